/*
 * Builds the countdown card in code and drives it from Update through Opening, Counting and
 * Closing. Create makes the objects, then Init and the two callback setters are chained on the
 * returned reference. The timer's end and the cancel button both go through BeginClose, which
 * records in _completed which callback is due. It runs when the closing animation ends, after the
 * popup has asked the world to destroy it.
 */
#include "game/ads/RewardedInterAdPopup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/localization/QLocalizationManager.h"

namespace Ads {

namespace {
Engine::Label& AddText(Engine::GameObject& parent, const char* name, float y, float height, float size, bool bold) {
    Engine::GameObject* object = parent.CreateUiChild(name);
    object->GetRectTransform()->Place({0.5f, 0.0f}, {0.0f, y}, {500.0f, height});
    auto& label = object->AddComponent<Engine::Label>();
    label.SetFontFace(bold ? Engine::FontLibrary::kDisplayBold : Engine::FontLibrary::kDisplay);
    label.SetFontSize(size);
    // The text may shrink to 60 percent of its size to fit its box: a title of 42 goes down to
    // 25.2 at the least.
    label.SetBestFit(true, size * 0.6f, size);
    label.SetWordWrap(true);
    label.SetColor({0.24f, 0.16f, 0.32f, 1.0f});
    label.SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
    // Labels take no raycasts, so the text lying on the cancel button does not catch the press
    // meant for the button.
    label.SetRaycastTarget(false);
    return label;
}
std::string Text(const std::string& key) { return key.empty() ? std::string() : QTools::QLocalizationManager::Instance().GetLocalText(key); }
}  // namespace

RewardedInterAdPopup& RewardedInterAdPopup::Create() {
    Engine::GameObject* root = Engine::Runtime::Current().GetWorld().CreateUiObject("RewardedInterAdPopup");
    root->GetRectTransform()->Stretch();
    root->AddComponent<Engine::Canvas>().SetSortingOrder(SortingOrder);
    auto& popup = root->AddComponent<RewardedInterAdPopup>();
    // Build has to come before Init, which writes into the labels made here. The world owns the
    // popup, so the returned reference must not be kept past its closing.
    popup.Build();
    return popup;
}

void RewardedInterAdPopup::Build() {
    Engine::GameObject& root = Owner();
    auto& dim = root.AddComponent<Engine::Image>();
    dim.SetColor({0.11f, 0.07f, 0.16f, 0.55f});
    // The stretched dim layer catches presses around the card, keeping them from what lies below
    // the popup.
    dim.SetRaycastTarget(true);
    _canvasGroup = Engine::Handle<Engine::CanvasGroup>(&root.AddComponent<Engine::CanvasGroup>());
    Engine::GameObject* base = root.CreateUiChild("popupBase");
    base->GetRectTransform()->Place({0.5f, 0.5f}, {0.0f, HiddenOffsetY}, {580.0f, 440.0f});
    auto& card = base->AddComponent<Engine::Image>();
    card.SetColor({1.0f, 0.97f, 0.98f, 1.0f});
    card.SetCornerRadius(40.0f);
    card.SetShadow({0, 0, 0, 0.3f}, {0, 8}, 24);
    _popupBase = Engine::Handle<Engine::GameObject>(base);
    _titleText = Engine::Handle<Engine::Label>(&AddText(*base, "titleText", 70.0f, 64.0f, 42.0f, true));
    _contentText = Engine::Handle<Engine::Label>(&AddText(*base, "contentText", 165.0f, 110.0f, 30.0f, false));
    _counterText = Engine::Handle<Engine::Label>(&AddText(*base, "counterText", 262.0f, 50.0f, 32.0f, true));
    Engine::GameObject* cancel = base->CreateUiChild("cancelButton");
    cancel->GetRectTransform()->Place({0.5f, 0.0f}, {0.0f, 360.0f}, {300.0f, 80.0f});
    auto& back = cancel->AddComponent<Engine::Image>();
    back.SetColor({0.96f, 0.36f, 0.56f, 1.0f});
    back.SetCornerRadius(40.0f);
    back.SetRaycastTarget(true);
    auto& button = cancel->AddComponent<Engine::Button>();
    button.OnClick.Subscribe(*this, &RewardedInterAdPopup::Cancel);
    _cancelButton = Engine::Handle<Engine::Button>(&button);
    Engine::Label& cancelText = AddText(*cancel, "cancelText", 40.0f, 60.0f, 32.0f, true);
    // AddText anchors to the top edge; on the button the label is placed again, at the centre.
    cancelText.Owner().GetRectTransform()->Place({0.5f, 0.5f}, {0, 0}, {280.0f, 60.0f});
    cancelText.SetColor({1, 1, 1, 1});
    _cancelText = Engine::Handle<Engine::Label>(&cancelText);
    _canvasGroup->SetAlpha(0.0f);
}

RewardedInterAdPopup& RewardedInterAdPopup::Init(const TextLocalizationKeys& keys, int timeToShow) {
    if (_titleText) _titleText->SetText(Text(keys.titleKey));
    if (_contentText) _contentText->SetText(Text(keys.contentKey));
    if (_cancelText) _cancelText->SetText(Text(keys.cancelKey));
    // The translated word is kept, so the ticks do not look it up again.
    _counterWord = Text(keys.counterKey);
    // A negative time counts as 0; the card then opens fully and closes as completed without
    // counting.
    _secondsLeft = std::max(0, timeToShow);
    _phase = Phase::Opening;
    _phaseSec = 0.0f;
    ShowCount();
    return *this;
}

RewardedInterAdPopup& RewardedInterAdPopup::OnTimerComplete(std::function<void()> action) {
    _onTimerComplete = std::move(action);
    return *this;
}

RewardedInterAdPopup& RewardedInterAdPopup::OnPopupCanceled(std::function<void()> action) {
    _onPopupCanceled = std::move(action);
    return *this;
}

void RewardedInterAdPopup::ShowCount() {
    if (_counterText) _counterText->SetText(_counterWord + " " + std::to_string(_secondsLeft) + "...");
}

void RewardedInterAdPopup::Cancel() {
    // A press during Closing is ignored, so it cannot turn a completed countdown into a cancel.
    // Cancelling during Opening is allowed.
    if (_phase == Phase::Closing) return;
    BeginClose(false);
}

void RewardedInterAdPopup::BeginClose(bool completed) {
    _completed = completed;
    _phase = Phase::Closing;
    // Restarted because Closing measures its own progress from 0, while _phaseSec has been running
    // since the opening.
    _phaseSec = 0.0f;
    if (_cancelButton) _cancelButton->SetInteractable(false);
}

void RewardedInterAdPopup::Update() {
    const Engine::Time& time = Engine::Runtime::Current().GetTime();
    // Unscaled time lets the card open and close even while the game is paused.
    _phaseSec += time.UnscaledDeltaTime();
    auto place = [this](float y) {
        if (_popupBase) _popupBase->GetRectTransform()->SetAnchoredPosition({0.0f, y});
    };
    switch (_phase) {
        case Phase::Opening: {
            const float t = std::min(_phaseSec / OpenSec, 1.0f);
            if (_canvasGroup) _canvasGroup->SetAlpha(t);
            // The offset runs from 960 to 0. OutBack passes 1 on its way, so the card rises
            // slightly above its place before it settles.
            place(HiddenOffsetY * (1.0f - Engine::EaseEvaluate(Engine::Ease::OutBack, t)));
            if (t >= 1.0f) {
                _phase = Phase::Counting;
                _tickSec = 0.0f;
                if (_secondsLeft <= 0) BeginClose(true);
            }
            break;
        }
        case Phase::Counting:
            // The countdown runs on game time: it stands still while the game is paused.
            _tickSec += time.DeltaTime();
            if (_tickSec >= 1.0f) {
                // The remainder is carried over so that the count does not drift: 1.02 leaves
                // 0.02. One second is taken per update, so after a long frame the rest is counted
                // down in the following ones.
                _tickSec -= 1.0f;
                --_secondsLeft;
                ShowCount();
                if (_secondsLeft <= 0) BeginClose(true);
            }
            break;
        case Phase::Closing: {
            // With CloseSec at 0.15, 0.06 seconds give t = 0.4 and an alpha of 0.6.
            const float t = std::min(_phaseSec / CloseSec, 1.0f);
            if (_canvasGroup) _canvasGroup->SetAlpha(1.0f - t);
            place(HiddenOffsetY * Engine::EaseEvaluate(Engine::Ease::OutCubic, t));
            if (t >= 1.0f) {
                // The chosen callback is moved to a local and both members are emptied before
                // Destroy. The call then needs nothing from the popup, and another pass through
                // here would find no callback to run.
                auto action = _completed ? std::move(_onTimerComplete) : std::move(_onPopupCanceled);
                _onTimerComplete = nullptr;
                _onPopupCanceled = nullptr;
                GetWorld().Destroy(&Owner());
                if (action) action();
            }
            break;
        }
    }
}

}  // namespace Ads
