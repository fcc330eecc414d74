/*
 * Eases a progress bar towards the reported value and keeps segment markers, a glow and a damage
 * flash in step with the level. OnProgressChange marks finished segments at once but only sets the
 * bar's target; UpdateProgress moves the bar and switches the glow. Bar, markers and overlays are
 * held through handles, so one that has been destroyed is skipped. InitPart needs the template and
 * container set beforehand if it is to make markers.
 */
#include "game/ui/framework/ProgressViewer.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/ui/framework/CanvasGroupFade.h"
#include "game/ui/framework/PartProgressUI.h"

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

void ProgressViewer::SetProgressSlider(Engine::Slider* progressSlider) { _progressSlider = progressSlider; }

void ProgressViewer::SetContent(Engine::GameObject* content) {
    if (content && !content->GetRectTransform()) throw std::logic_error("ProgressViewer::SetContent: the marker container must be a UI object");
    _content = content;
}

void ProgressViewer::SetEffectTransform(Engine::CanvasGroup* effectTransform) { _effectTransform = effectTransform; }

void ProgressViewer::SetRedCanvasGroup(Engine::CanvasGroup* redCanvasGroup) { _redCanvasGroup = redCanvasGroup; }

Interface::IProgressListener* ProgressViewer::Init(float startValue) {
    _smoothFloatChanger.Init(startValue);
    if (Engine::Slider* slider = _progressSlider.Get()) slider->SetValue(startValue);
    _currentPart = 0;
    _isActivateEffect = false;
    return this;
}

void ProgressViewer::ClearParts() {
    for (const auto& handle : _countParts)
        if (PartProgressUI* part = handle.Get()) {
            // Destruction waits for the frame's end; hidden now, the old markers never show beside the new.
            part->Owner().SetActive(false);
            part->Owner().GetWorld().Destroy(&part->Owner());
        }
    _countParts.clear();
}

// The old markers go first, so the early returns below all leave the viewer with none. The current
// part is left as it was, and new markers start in the default look.
void ProgressViewer::InitPart(int32_t countParts) {
    ClearParts();
    if (countParts < 0) {
        Engine::Log::Warning("ProgressViewer: a level cannot have " + std::to_string(countParts) + " parts; showing no markers");
        return;
    }
    // Tested before the template, so a level without segments needs no template.
    if (countParts == 0) return;
    if (!_partTemplate.IsValid()) throw std::logic_error("ProgressViewer::InitPart: set a marker template first (SetPartTemplate)");
    Engine::GameObject* content = _content.Get();
    if (!content) {
        Engine::Log::Warning("ProgressViewer: no marker container; showing no markers");
        return;
    }
    for (int32_t i = 0; i < countParts; ++i) {
        Engine::GameObject* marker = _partTemplate.Instantiate(content);
        PartProgressUI* part = marker->GetComponent<PartProgressUI>();
        if (!part) {
            // The copy already sits in the container, so it is destroyed before the throw rather
            // than left there untracked.
            marker->GetWorld().Destroy(marker);
            throw std::logic_error("ProgressViewer::InitPart: the marker template '" + _partTemplate.Name() + "' must carry a PartProgressUI");
        }
        if (Engine::RectTransform* rect = marker->GetRectTransform()) {
            // With four parts the markers land at 0.25, 0.5, 0.75 and 1.0. Equal minimum and
            // maximum anchors make a point, so the marker keeps its own size.
            const float x = static_cast<float>(i + 1) / static_cast<float>(countParts);
            rect->SetAnchors({x, 0.5f}, {x, 0.5f});
            rect->SetAnchoredPosition(Engine::Vector2(0.0f));
        }
        // False only for the last marker, where i is countParts - 1. It is still created and
        // stored, so the list keeps one entry per segment.
        part->Init(countParts - i != 1);
        _countParts.emplace_back(part);
    }
}

std::vector<PartProgressUI*> ProgressViewer::Parts() const {
    std::vector<PartProgressUI*> parts;
    for (const auto& handle : _countParts)
        if (PartProgressUI* part = handle.Get()) parts.push_back(part);
    return parts;
}

void ProgressViewer::OnProgressChange(float newProgress, int32_t currentPart) {
    if (currentPart != _currentPart) {
        _currentPart = currentPart;
        // Starts from the first marker so that a jump over several parts misses none: going from 0
        // to 3 completes markers 0, 1 and 2. The signed comparison makes a negative part complete
        // none. A lower part number does not undo markers already completed.
        for (size_t i = 0; i < _countParts.size() && static_cast<int64_t>(i) < currentPart; ++i)
            if (PartProgressUI* part = _countParts[i].Get()) part->SetProgress(true);
    }
    _smoothFloatChanger.SetNewValue(newProgress);
}

void ProgressViewer::UpdateProgress() {
    Engine::Slider* slider = _progressSlider.Get();
    // UpdateValue stands first so that the value advances even without a bar; the glow needs both
    // a moving value and a bar.
    if (_smoothFloatChanger.UpdateValue() && slider) {
        slider->SetValue(_smoothFloatChanger.CurValue());
        SetEffect(true);
    } else {
        SetEffect(false);
    }
}

void ProgressViewer::SetEffect(bool isActive) {
    // UpdateProgress calls this every frame. Without this test the fade would be killed and
    // restarted each time.
    if (isActive == _isActivateEffect) return;
    _isActivateEffect = isActive;
    Engine::CanvasGroup* glow = _effectTransform.Get();
    // The flag is already stored, so IsEffectActive answers the same with or without a glow
    // object.
    if (!glow) return;
    Engine::Tweens::Kill(glow);
    CanvasGroupFade::To(*glow, isActive ? 1.0f : 0.0f, isActive ? GlowOnSec : GlowOffSec);
}

// Flashes the overlay twice: four steps of 0.15 s, 0.6 s in all. A new hit during a flash drops
// the running one and begins again from transparent.
void ProgressViewer::DamageEffect() {
    Engine::CanvasGroup* red = _redCanvasGroup.Get();
    if (!red) return;
    Engine::Tweens::Kill(red);
    red->SetAlpha(0.0f);
    red->Owner().SetActive(true);
    // The completion callback runs later, when the overlay may be gone, so it checks a handle
    // instead of using the raw pointer.
    const Engine::Handle<Engine::CanvasGroup> g(red);
    Engine::Tweens::CreateSequence(red->Owner())
        .Append(CanvasGroupFade::To(*red, 1.0f, FlashStepSec))
        .Append(CanvasGroupFade::To(*red, 0.0f, FlashStepSec))
        .Append(CanvasGroupFade::To(*red, 1.0f, FlashStepSec))
        .Append(CanvasGroupFade::To(*red, 0.0f, FlashStepSec))
        .SetTarget(red)
        .SetUpdate(true)
        .OnComplete([g] {
            if (!g) return;
            g->SetAlpha(0.0f);
            g->Owner().SetActive(false);
        });
}

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements
