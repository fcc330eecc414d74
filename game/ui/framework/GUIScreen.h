#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/assets/AddressableAssets.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/framework/ScreenLayer.h"

namespace Common::BaseLogic::UISystem {

class ScreenBinder;

// The base of every window: a component on the root object of a screen, shown and hidden by the
// GUIController with an appear and a hide effect. Effects run 0.2 s on unscaled time, so they also
// play while the game's time scale is 0. OnShow arrives one frame after Show through a routine
// owned by the screen (a screen deactivated before then never gets it); OnHide arrives inside Hide.
class GUIScreen : public Engine::Component {
public:
    enum class EffectType : int32_t { Scale = 0, Alpha = 1, None = 2 };
    static constexpr float EffectDurationSec = 0.2f;

    bool IsIgnoreRoot() const { return isIgnoreRoot; }
    ScreenLayer GetScreenLayer() const { return guiLayer; }
    int32_t OffsetZ() const { return offsetZ; }
    void SetOffsetZ(int32_t value) { offsetZ = value; }
    bool IgnoreLastScreen() const { return ignoreLastScreen; }
    bool IsShowed() const { return showed; }
    EffectType AppearEffect() const { return appearEffect; }
    EffectType FadeEffect() const { return fadeEffect; }
    Engine::RectTransform* PanelScreenTransform() const { return panelScreenTransform.Get(); }
    Engine::CanvasGroup* GetCanvasGroup() const { return canvasGroup.Get(); }

    // The configured values, normally read from the screen template (see ScreenBinder); offered
    // for screens built in code.
    void SetIgnoreRoot(bool value) { isIgnoreRoot = value; }
    void SetScreenLayer(ScreenLayer layer) { guiLayer = layer; }
    void SetEffects(EffectType appear, EffectType fade) {
        appearEffect = appear;
        fadeEffect = fade;
    }
    void SetPanelScreenTransform(Engine::RectTransform* panel) { panelScreenTransform = panel; }
    void SetCanvasGroup(Engine::CanvasGroup* group) { canvasGroup = group; }
    void SetIgnoreLastScreen(bool value) { ignoreLastScreen = value; }

    void Show();
    void Hide();
    // Stores the asset load that produced this screen; it is released when the screen is destroyed
    // (also one that was never shown).
    void SetHandle(Engine::AssetHandle handle);
    const Engine::AssetHandle& LoadHandle() const { return _curLoadHandle; }

    virtual void UpdateListener() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    // Called when an appear effect that reports its end has finished.
    virtual void EndEffect() {}
    // The reaction to a back request (the device's back action reaches the topmost shown screen).
    virtual void BackButton() {}
    virtual void ShowTips() {}

    // Reads the configured values and binds the fields to the template's nodes when the screen is
    // built from a template. Overrides bind their own fields after calling the base.
    virtual void BindTemplate(ScreenBinder& binder);

    void OnDestroy() final;
    ~GUIScreen() override;

protected:
    void ApplyEffect(bool isAppear);
    // Runs `step` `realSeconds` of real time later also when the flow hides the screen meanwhile:
    // the call belongs to the scene's screen controller (to the screen when there is none), and it
    // never runs once the screen is destroyed, so `step` may use `this`.
    void AfterRealSecondsEvenIfHidden(double realSeconds, std::function<void()> step);
    // Every button of a screen plays this before it acts: the click configured as
    // "buttonClickAudioClip" in the template; nothing when none is set.
    void PlayClick() const;
    // The screen's own destruction hook, run after the load handle was released.
    virtual void OnScreenDestroy() {}

    bool isIgnoreRoot = false;
    ScreenLayer guiLayer = ScreenLayer::None;
    int32_t offsetZ = 0;
    EffectType appearEffect = EffectType::None;
    EffectType fadeEffect = EffectType::None;
    Engine::Handle<Engine::RectTransform> panelScreenTransform;
    Engine::Handle<Engine::CanvasGroup> canvasGroup;
    bool ignoreLastScreen = false;
    bool showed = false;
    std::string _buttonClickAudioClip;

private:
    Engine::Task<void> ShowNextFrame();
    void StopEffects();
    void ReleaseHandle();
    Engine::AssetHandle _curLoadHandle;
    // The service of the runtime whose world holds this screen; it outlives the screen.
    Engine::AddressableAssets* _assets = nullptr;
};

}  // namespace Common::BaseLogic::UISystem
