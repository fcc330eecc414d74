#pragma once
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/progression/DailyQuestConfig.h"

namespace Common::BaseLogic::Managers {
class FakeLoadingController;
}
namespace Common::GameLogic::DailyQuestSystem {
class DailyQuestController;
}

namespace Common::GameLogic::Flow {

// The first step of every mode scene's set-up, behind its loading screen:
//   1. wait until the data manager has read the save (a scene's first frame may come first);
//   2. `afterDataLoaded`, when given (the home scene decides its fast start from the save);
//   3. set the loading screen up (awaited) and start it: state Menu and the games-service sign-in
//      when it starts, its ad decision, then `onEnd`; it never ends before `mayFinish` holds;
//   4. the object pool;
//   5. the mode scene's daily quests, when given: Arcade and Battle count their wins there, with
//      no automatic refresh and no avatar rewards (those stay with the home scene's quests).
// The flow sets up its controllers and screens after it, while the loading screen runs, and then
// lets `mayFinish` hold. The loading controller is reached through a handle: a scene unloaded
// meanwhile ends the step.
class SceneLoadingStart {
public:
    struct Options {
        float fakeTimeValueSec = 2.0f;
        float startSliderValue = 0.1f;
        float fakeTimeStopValueSec = 1.9f;
        std::function<void()> afterDataLoaded;
        std::function<void()> onEnd;
        std::function<bool()> mayFinish;
        Engine::Handle<DailyQuestSystem::DailyQuestController> modeQuests;
        DailyQuestSystem::DailyQuestConfig modeQuestConfig;
    };

    static Engine::Task<void> Run(Engine::Handle<BaseLogic::Managers::FakeLoadingController> loading, Options options);
};

}  // namespace Common::GameLogic::Flow
