/*
 * Loads the scene of the current game mode and shows the progress as a row of bubbles. Start
 * launches the LoadScene coroutine, which prepares the game manager, starts the load and feeds its
 * scaled progress to ChangeVisualLoad every frame until it is done.
 */
#include "game/ui/screens/home/ScreenLoadingScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "game/core/GameManager.h"
#include "game/ui/framework/ScreenBinder.h"

namespace Common::BaseLogic::UISystem::MainScreen {

using Managers::MainSystem::GameManager;
using Managers::MainSystem::TypeGameEnum;

void ScreenLoadingScene::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.Value("_helperGameValue", _helperGameValue);
    // Cleared before the early return, so a template without the row leaves no bubbles of an
    // earlier binding.
    _bubbleItems.clear();
    Engine::Handle<Engine::GameObject> row;
    if (!binder.Bind("_bubbleItems", row)) return;
    for (size_t i = 0; i < row->ChildCount(); ++i)
        if (auto* image = row->Child(i)->GetComponent<Engine::Image>()) _bubbleItems.emplace_back(image);
}

void ScreenLoadingScene::ChangeVisualLoad(float value) {
    _shownValue = value;
    // Three bubbles give 4 slots and thresholds of 0.25, 0.5 and 0.75, so a value of 0.6 shows
    // two. The extra slot lets the last bubble appear before the value reaches 1.
    const float slots = static_cast<float>(_bubbleItems.size() + 1);
    for (size_t i = 0; i < _bubbleItems.size(); ++i)
        if (Engine::Image* bubble = _bubbleItems[i].Get()) bubble->Owner().SetActive(value >= static_cast<float>(i + 1) / slots);
}

void ScreenLoadingScene::Start() { StartRoutine(LoadScene()); }

Engine::Task<void> ScreenLoadingScene::LoadScene() {
    co_await Engine::NextFrame();
    GameManager& gameManager = GameManager::Instance();
    gameManager.RestoreLoad();
    ChangeVisualLoad(0.0f);
    if (gameManager.CurrentTypeGame() == TypeGameEnum::FreeMode) gameManager.ClearMode();
    // The mode is read again here because ClearMode may just have changed it.
    const std::string sceneName = GameManager::GetNameScene(gameManager.CurrentTypeGame());
    // The factor is fixed for this load; a later SetHelperGameValue does not affect it.
    _helperValue = _helperGameValue;
    if (sceneName.empty()) {
        Engine::Log::Error("Loading scene is empty! Stopped.");
        co_return;
    }
    _asyncLoad = Engine::Runtime::Current().Scenes().LoadSceneAsync(sceneName);
    while (!_asyncLoad->IsDone()) {
        // With a factor of 0.8, a load that is half done shows 0.4.
        ChangeVisualLoad(_helperValue * _asyncLoad->Progress());
        co_await Engine::NextFrame();
    }
    co_await Engine::NextFrame();
    ChangeVisualLoad(_helperValue);
    // Dropping the operation makes IsLoading false again.
    _asyncLoad.reset();
}

}  // namespace Common::BaseLogic::UISystem::MainScreen
