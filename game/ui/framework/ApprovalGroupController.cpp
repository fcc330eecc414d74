/*
 * Plays a short feedback: the panel with the multiplier punches, then the whole group fades out
 * and the panel is hidden. The first OnEnable resolves the group, panel and label, and
 * ShowMultiApproval depends on that. One sequence holds the running animation; each accepted call
 * kills it and builds a new one, and OnDisable kills it and resets the visible state.
 */
#include "game/ui/framework/ApprovalGroupController.h"

#include <stdexcept>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/ui/framework/CanvasGroupFade.h"
#include "game/util/StringParser.h"

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

void ApprovalGroupController::SetPanel(Engine::GameObject* panel) { _panel = panel; }

void ApprovalGroupController::SetMultiText(Engine::Label* text) { _multiText = text; }

Engine::Label* ApprovalGroupController::MultiText() const { return _multiText.Get(); }

Engine::CanvasGroup* ApprovalGroupController::Group() const { return _canvasGroup.Get(); }

bool ApprovalGroupController::IsPlaying() const { return _sequence.IsActive(); }

void ApprovalGroupController::OnEnable() {
    // Setup happens on the first enabling only, and a panel or label set in code before then is
    // kept.
    if (_initialised) return;
    _initialised = true;
    Engine::CanvasGroup* group = Owner().GetComponent<Engine::CanvasGroup>();
    if (!group)
        throw std::logic_error("ApprovalGroupController on '" + Owner().Path() + "': its object needs a CanvasGroup to fade");
    _canvasGroup = group;
    if (!_panel) _panel = Owner().FindDeep(_panelName);
    if (_panel.Get() == &Owner()) {
        // Hiding its own object would switch the controller off with it.
        Engine::Log::Warning("ApprovalGroupController on '" + Owner().Path() + "': the panel must be a child; ignoring it");
        _panel.Reset();
    }
    // Searches inactive children too, since the panel may already be switched off.
    if (!_multiText)
        if (Engine::GameObject* panel = _panel.Get()) _multiText = panel->GetComponentInChildren<Engine::Label>(true);
    if (!_panel) Engine::Log::Warning("ApprovalGroupController on '" + Owner().Path() + "': no panel '" + _panelName + "'; only the fade will show");
    HidePanel();
}

void ApprovalGroupController::OnDisable() {
    // Deactivation kills the sequence without its callbacks; leave nothing half shown behind.
    _sequence.Kill();
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(0.0f);
    HidePanel();
}

void ApprovalGroupController::HidePanel() {
    if (Engine::GameObject* panel = _panel.Get()) panel->SetActive(false);
}

void ApprovalGroupController::ShowMultiApproval(int32_t multi) {
    Engine::CanvasGroup* group = _canvasGroup.Get();
    if (!group) {
        Engine::Log::Warning("ApprovalGroupController on '" + Owner().Path() + "': shown before it was enabled; ignored");
        return;
    }
    // Read before Kill, which ends the sequence and would lose the answer.
    const bool wasPlaying = _sequence.IsActive();
    _sequence.Kill();
    Engine::Tweens::Kill(group);
    // A punch cut short would leave the panel out of shape.
    if (Engine::GameObject* panel = _panel.Get(); panel && wasPlaying) panel->GetTransform().SetLocalScale(Engine::Vector3(1.0f));
    const Engine::Handle<ApprovalGroupController> me(this);
    const auto hidePanel = [me] {
        if (me) me->HidePanel();
    };

    _sequence = Engine::Tweens::CreateSequence(Owner());
    if (multi <= 1) {
        // A cut feedback fades from where it stands, so the cut is seen as a quick fade-out.
        if (!wasPlaying) {
            // With nothing playing there is nothing to fade, so everything is hidden at once. The
            // sequence below still runs from 0 to 0, and IsPlaying stays true for its 0.3 s.
            group->SetAlpha(0.0f);
            HidePanel();
        }
        _sequence.Append(CanvasGroupFade::To(*group, 0.0f, FadeOutShortSec).SetEase(Engine::Ease::InQuart)).AppendCallback(hidePanel);
        return;
    }

    // With the default format "x{0}", a multi of 3 gives "x3".
    if (Engine::Label* text = _multiText.Get()) text->SetText(StringParser::FormatFirstArgument(_multiFormat, multi));
    group->SetAlpha(1.0f);
    Engine::GameObject* panel = _panel.Get();
    if (panel) {
        panel->SetActive(true);
        // The punch swings around the scale it starts from, so it has to start at 1.
        panel->GetTransform().SetLocalScale(Engine::Vector3(1.0f));
        _sequence.Append(Engine::Tweens::DoPunchScale(panel->GetTransform(), Engine::Vector3(0.3f, 0.3f, 0.0f), PunchDurationSec, 5, 1.0f));
    } else {
        // Stands in for the punch, so the feedback lasts 0.5 + 1.5 = 2 s with or without a panel.
        _sequence.AppendInterval(PunchDurationSec);
    }
    // InQuart follows the fourth power of time: halfway through, the fade has done 0.5^4, about 6
    // %, so the text stays readable for long and then vanishes quickly.
    _sequence.Append(CanvasGroupFade::To(*group, 0.0f, FadeOutLongSec).SetEase(Engine::Ease::InQuart)).AppendCallback(hidePanel);
}

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements
