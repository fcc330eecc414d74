#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace Common::GameLogic::DefaultMode::LevelSystem {

// The press count of a Classic level (the level controller's _countItem / _countItemKill).
// The board turns over on the press that makes exactly half of its bubbles pressed (a board with
// an odd number of bubbles never turns), and the level is complete once every bubble is pressed.
class LevelProgress {
public:
    static constexpr float HalfWayTurnDurationSec = 2.0f;

    struct KillResult {
        bool turnHalfWay = false;  // start the half-way turn now
        bool isComplete = false;
    };

    void Reset(int32_t countItem) {
        _countItem = countItem;
        _countItemKill = 0;
    }
    // One more bubble pressed. Free boards never turn.
    KillResult KillItem(bool isFreeMode) {
        ++_countItemKill;
        KillResult result;
        result.turnHalfWay = !isFreeMode && _countItem == 2 * _countItemKill;
        result.isComplete = _countItemKill >= _countItem;
        return result;
    }

    int32_t CountItem() const { return _countItem; }
    int32_t CountItemKill() const { return _countItemKill; }

    // The world Euler angles (degrees) the half-way turn animates to, along the shortest rotation:
    // half a turn about the vertical axis.
    static Engine::Vector3 HalfWayTurnEuler(Engine::Vector3 worldEulerDegrees) {
        return {worldEulerDegrees.x, worldEulerDegrees.y + 180.0f, worldEulerDegrees.z};
    }

private:
    int32_t _countItem = 0;
    int32_t _countItemKill = 0;
};

}  // namespace Common::GameLogic::DefaultMode::LevelSystem
