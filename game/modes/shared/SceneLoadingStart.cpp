/*
 * Runs the opening steps of a mode scene as one coroutine: wait for the save, prepare and start
 * the loading screen, then set up the pool and the optional quests. Both parameters are taken by
 * value, so they stay alive in the coroutine while it is suspended.
 */
#include "game/modes/shared/SceneLoadingStart.h"

#include <stdexcept>

#include "engine/core/Routine.h"
#include "game/core/GameManager.h"
#include "game/data/DataManager.h"
#include "game/progression/DailyQuestController.h"
#include "game/services/FakeLoadingController.h"
#include "game/services/PoolManager.h"

namespace Common::GameLogic::Flow {

namespace {
using BaseLogic::Managers::DataSystem::DataManager;
using BaseLogic::Managers::MainSystem::GameManager;
using BaseLogic::Managers::MainSystem::StateGameEnum;
}  // namespace

Engine::Task<void> SceneLoadingStart::Run(Engine::Handle<BaseLogic::Managers::FakeLoadingController> loading, Options options) {
    if (!loading) throw std::logic_error("SceneLoadingStart::Run: give the scene's loading controller (the flow's SetControllers)");
    if (!DataManager::Instance().IsLoaded()) co_await Engine::Until([] { return DataManager::Instance().IsLoaded(); });
    if (options.afterDataLoaded) options.afterDataLoaded();

    co_await loading->Init();
    // The scene may have been unloaded during the await, so the handle is tested again before use.
    if (!loading) co_return;
    loading->InitActions();
    loading->StartMenu(
        options.fakeTimeValueSec, options.startSliderValue,
        [] {
            GameManager::Instance().SetStateGame(StateGameEnum::Menu);
            GameManager::Instance().SingInStart();
        },
        std::move(options.onEnd), std::move(options.mayFinish), options.fakeTimeStopValueSec, true);

    BaseLogic::Managers::PoolSystem::PoolManager::Instance().Init();
    // An unset or expired handle skips the quests. The unlock count is passed as a function, so it
    // can be read afresh.
    if (DailyQuestSystem::DailyQuestController* quests = options.modeQuests.Get())
        quests->Init(std::move(options.modeQuestConfig), false, {}, {}, [] { return DataManager::Instance().CountCompleteForUnlock(); });
}

}  // namespace Common::GameLogic::Flow
