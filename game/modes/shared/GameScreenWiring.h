#pragma once
#include "game/ui/screens/GameScreenTypes.h"

namespace Common::GameLogic::ScoreSystem {
class ScoreController;
}

namespace Common::GameLogic::Flow {

// What every mode's game screens are given: the scene pool's take and give-back and the level
// score's listener registration. Each reaches its service only while the service is there, so a
// screen torn down after the pool or the score makes nothing anew.
class GameScreenWiring {
public:
    static BaseLogic::UISystem::GameScreen::GameScreenServices ServicesFor(ScoreSystem::ScoreController* score);
};

}  // namespace Common::GameLogic::Flow
