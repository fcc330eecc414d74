#pragma once
#include <string>
#include <vector>

#include "game/modes/arcade/ArcadeBoardLook.h"
#include "game/modes/arcade/FidgetData.h"

namespace Engine {
class Resources;
}

namespace Common::GameLogic::ArcadeMode::ObjectSystem {

// The arcade board templates, shared by Arcade and Battle; an entry's index is its board type.
// Authored as the JSON resource "config/FidgetArcadeInfoConfig" (colours 0..255, RGBA):
//   { "_fidgetsData": [ { "shape": "Fidget3", "variant": "Middle", "bodyColor": [r, g, b, a],
//       "markColor": [r, g, b, a],
//       "_colorData": { "_mainColor": [...], "_lightColor": [...] }, "_colorBurstData": {...},
//       "_failColorData": {...}, "_failColorBurstData": {...} }, ... ] }
// The shapes are our board descriptions (content/boards). The level controller never draws the
// type of the last won level, so a table holds at least two boards.
class FidgetArcadeInfoConfig {
public:
    static constexpr const char* ResourceName = "config/FidgetArcadeInfoConfig";
    static constexpr size_t MinBoards = 2;
    static constexpr size_t MaxBoards = 64;

    FidgetArcadeInfoConfig() = default;
    explicit FidgetArcadeInfoConfig(std::vector<FidgetData> fidgetsData) : _fidgetsData(std::move(fidgetsData)) {}

    const std::vector<FidgetData>& FidgetsData() const { return _fidgetsData; }

    // False with a reason when the text is not a valid table; `out` is then untouched.
    static bool ParseLooks(const std::string& text, std::vector<ArcadeBoardLook>& out, std::string& error);
    // Two plain boards, used when the resource is absent or malformed.
    static std::vector<ArcadeBoardLook> DefaultLooks();
    // The resource's boards built from their shapes; the default boards with one log line when
    // it is absent or malformed. A shape whose description is broken is played on a plain round
    // board (one log line), so the table keeps its board types.
    static FidgetArcadeInfoConfig Load(const Engine::Resources& resources, const std::string& name = ResourceName);
    static FidgetArcadeInfoConfig Make(const Engine::Resources& resources, const std::vector<ArcadeBoardLook>& looks);

private:
    std::vector<FidgetData> _fidgetsData;
};

}  // namespace Common::GameLogic::ArcadeMode::ObjectSystem
