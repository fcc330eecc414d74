#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class CanvasGroup;
class Label;
}  // namespace Engine

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

// Pops a multiplier ("x3") up as feedback and lets it fade away. It sits on an object with a
// CanvasGroup (its fade). The panel (shown while the feedback plays) is set in code or found when
// first enabled as the descendant named PanelName ("panel" unless set); the label is set in code
// or is the first Label below the panel. A new call cuts the running animation.
class ApprovalGroupController : public Engine::Component {
public:
    static constexpr float FadeOutShortSec = 0.3f;
    static constexpr float PunchDurationSec = 0.5f;
    static constexpr float FadeOutLongSec = 1.5f;

    // Throws std::logic_error when its object has no CanvasGroup.
    void OnEnable() override;
    // Drops a running feedback: hidden and transparent.
    void OnDisable() override;

    // multi <= 1 fades whatever shows out; multi > 1 shows the formatted multiplier with a punch.
    void ShowMultiApproval(int32_t multi);

    // "{0}" stands for the multiplier.
    void SetMultiFormat(std::string format) { _multiFormat = std::move(format); }
    const std::string& MultiFormat() const { return _multiFormat; }
    void SetPanel(Engine::GameObject* panel);
    void SetPanelName(std::string name) { _panelName = std::move(name); }
    void SetMultiText(Engine::Label* text);
    Engine::GameObject* Panel() const { return _panel.Get(); }
    Engine::Label* MultiText() const;
    Engine::CanvasGroup* Group() const;
    bool IsPlaying() const;

private:
    void HidePanel();

    Engine::Handle<Engine::GameObject> _panel;
    Engine::Handle<Engine::Label> _multiText;
    std::string _multiFormat = "x{0}";
    std::string _panelName = "panel";
    Engine::Handle<Engine::CanvasGroup> _canvasGroup;
    Engine::Sequence _sequence;
    bool _initialised = false;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements
