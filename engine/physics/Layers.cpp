/*
 * Keeps one table of layer names, where a name's index is its layer number. Lookups by name may
 * fill a free slot, and masks are built from those lookups.
 */
#include "engine/physics/Layers.h"

#include <stdexcept>

namespace Engine {

// A function-local static is built on first use, so other static initialisers can already ask for
// layers.
std::array<std::string, Layers::Count>& Layers::Names() {
    static std::array<std::string, Count> names = [] {
        std::array<std::string, Count> n;
        n[Default] = "Default";
        n[Ui] = "UI";
        return n;
    }();
    return names;
}

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) throw std::logic_error("Layers::NameToLayer: a layer needs a non-empty name");
    auto& names = Names();
    for (int i = 0; i < Count; ++i)
        if (names[i] == name) return i;
    // The first new name gets 8; once 8 to 31 are full, slots 1 to 4, 6 and 7 follow.
    for (int i = FirstUserLayer; i < Count; ++i)
        if (names[i].empty()) return names[i] = std::string(name), i;
    for (int i = 0; i < FirstUserLayer; ++i)
        if (names[i].empty()) return names[i] = std::string(name), i;
    throw std::logic_error("Layers::NameToLayer: all 32 layers are named; '" + std::string(name) +
                           "' needs one of the existing layers instead");
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= Count) return {};
    return Names()[layer];
}

bool Layers::IsNamed(std::string_view name) {
    for (const std::string& n : Names())
        if (!name.empty() && n == name) return true;
    return false;
}

LayerMask Layers::Mask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    // Unknown names are assigned a layer here too; an empty list gives mask 0.
    for (std::string_view name : names) mask |= Mask(name);
    return mask;
}

}  // namespace Engine
