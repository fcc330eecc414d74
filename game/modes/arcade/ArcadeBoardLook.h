#pragma once
#include <string>

#include "engine/core/Math.h"
#include "game/board/FidgetTypeEnum.h"
#include "game/board/TypeDifficultyEnum.h"
#include "game/modes/arcade/ColorData.h"

namespace Common::GameLogic::ArcadeMode::ObjectSystem {

// One authored arcade board: which of our board shapes it is built from (and at which density),
// the colour of its body and the four looks of its bubbles. Colours on the 0..1 scale.
struct ArcadeBoardLook {
    DefaultMode::LevelSystem::FidgetTypeEnum shape = DefaultMode::LevelSystem::FidgetTypeEnum::Fidget1;
    DefaultMode::LevelSystem::TypeDifficultyEnum variant = DefaultMode::LevelSystem::TypeDifficultyEnum::Middle;
    Engine::Color bodyColor{0.2f, 0.2f, 0.3f, 1.0f};
    Engine::Color markColor{1.0f, 1.0f, 1.0f, 1.0f};  // the ring around a raised target
    LevelSystem::ColorData colorData, colorBurstData, failColorData, failColorBurstData;
};

}  // namespace Common::GameLogic::ArcadeMode::ObjectSystem
