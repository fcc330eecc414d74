#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

using LayerMask = uint32_t;

// The project's named object layers: up to 32, "Default" = 0 and "UI" = 5 built in. A name is
// given the first free user layer (8 and up, then any free slot) the first time it is asked for,
// so every part of the game that names a layer agrees on its number without a central table.
class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int Ui = 5;
    static constexpr int FirstUserLayer = 8;
    static constexpr LayerMask Everything = 0xFFFFFFFFu;

    // The layer of `name`, assigned on first use. Throws std::logic_error for an empty name or
    // when all 32 layers are taken.
    static int NameToLayer(std::string_view name);
    // Empty for a layer without a name or out of range.
    static std::string_view LayerToName(int layer);
    // Whether `name` has been given a layer (never assigns one).
    static bool IsNamed(std::string_view name);
    static LayerMask Mask(std::string_view name) { return LayerMask{1} << NameToLayer(name); }
    static LayerMask Mask(std::initializer_list<std::string_view> names);
    // Whether `layer` is one of the layers of `mask`; a layer out of range is in no mask.
    static bool Contains(LayerMask mask, int layer) {
        return layer >= 0 && layer < Count && (mask & (LayerMask{1} << layer)) != 0;
    }

private:
    static std::array<std::string, Count>& Names();
};

}  // namespace Engine
