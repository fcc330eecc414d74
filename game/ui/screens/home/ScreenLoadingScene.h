#pragma once
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Task.h"
#include "engine/ui/Image.h"
#include "game/ui/framework/GUIScreen.h"

namespace Common::BaseLogic::UISystem::MainScreen {

// The screen of the scene "loading": one frame after it starts it restores the game manager's
// scene-loaded hook, leaves Free mode for the Classic scene, and loads the current mode's scene in
// the background while its bubbles show the load's progress. Nothing of it survives the switch.
class ScreenLoadingScene : public GUIScreen {
public:
    // With n bubbles, bubble i (from 1) is visible exactly when value >= i / (n + 1).
    void ChangeVisualLoad(float value);
    float ShownValue() const { return _shownValue; }
    float HelperGameValue() const { return _helperGameValue; }
    const std::vector<Engine::Handle<Engine::Image>>& BubbleItems() const { return _bubbleItems; }
    bool IsLoading() const { return static_cast<bool>(_asyncLoad); }

    void SetHelperGameValue(float value) { _helperGameValue = value; }
    // The bubbles are the images under the node "bubbleItems", in order.
    void BindTemplate(ScreenBinder& binder) override;
    void Start() override;

private:
    Engine::Task<void> LoadScene();

    std::vector<Engine::Handle<Engine::Image>> _bubbleItems;
    float _helperGameValue = 1.0f;
    std::shared_ptr<Engine::AsyncOperation> _asyncLoad;
    float _helperValue = 0.0f;
    float _shownValue = 0.0f;
};

}  // namespace Common::BaseLogic::UISystem::MainScreen
