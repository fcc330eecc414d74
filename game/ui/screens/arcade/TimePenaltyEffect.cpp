/*
 * Plays one penalty label from start to finish. Init resets the pooled object and starts a single
 * value tween whose number is the elapsed seconds, and its callback works out scale, opacity and
 * position from that number alone. The tween callbacks hold a handle instead of a bare pointer, so
 * they do nothing once the component is gone. Deactivate, also run on destroy, stops the tween and
 * drops the end callback.
 */
#include "game/ui/screens/arcade/TimePenaltyEffect.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/screens/CanvasPlacement.h"

namespace Common::BaseLogic::UISystem::GameScreen {

void TimePenaltyEffect::Init(int32_t missTime, Engine::Vector2 startCanvas, Engine::Vector2 endCanvas, std::function<void()> onEndAction) {
    // A copy handed out again cuts its old flight short; that flight's end must not run.
    _sequence.Kill();
    _onEndAction = std::move(onEndAction);
    if (Engine::Label* text = Owner().GetComponentInChildren<Engine::Label>()) text->SetText("-" + std::to_string(missTime));
    Engine::RectTransform* rect = Owner().GetRectTransform();
    if (rect) CanvasPlacement::PlaceAt(*rect, startCanvas);
    // Hidden at scale 0 until the tween's first step, so a reused copy does not flash at the size
    // its last flight ended with.
    GetTransform().SetLocalScale(Engine::Vector3(0.0f));
    SetOpacity(1.0f);
    const float total = PopSec + HoldSec + FlySec;
    const Engine::Handle<TimePenaltyEffect> self(this);
    _sequence = Engine::Tweens::CreateSequence(Owner());
    // The value runs linearly from 0 to total over total seconds, so t reads as seconds; the
    // easing is applied per phase inside the callback.
    _sequence
        .Append(Engine::Tweens::DoValue(Owner(), 0.0f, total, total,
                                        [self, startCanvas, endCanvas](float t) {
                                            TimePenaltyEffect* effect = self.Get();
                                            if (!effect) return;
                                            float scale = 1.0f, opacity = 1.0f;
                                            Engine::Vector2 at = startCanvas;
                                            if (t < PopSec) {
                                                scale = Engine::EaseEvaluate(Engine::Ease::OutBack, t / PopSec) * 1.25f;
                                            } else if (t < PopSec + HoldSec) {
                                                scale = 1.25f;
                                            } else {
                                                // At t = 0.805, f is 0.275 / 0.55 = 0.5 and eased is
                                                // 0.25: a quarter of the way, scale 1.0625, opacity
                                                // 0.825. The flight ends at scale 0.5 and opacity
                                                // 0.3; min keeps rounding from carrying f past 1.
                                                const float f = std::min((t - PopSec - HoldSec) / FlySec, 1.0f);
                                                const float eased = Engine::EaseEvaluate(Engine::Ease::InQuad, f);
                                                at = startCanvas + (endCanvas - startCanvas) * eased;
                                                scale = 1.25f - 0.75f * eased;
                                                opacity = 1.0f - 0.7f * eased;
                                            }
                                            effect->GetTransform().SetLocalScale(Engine::Vector3(scale));
                                            effect->SetOpacity(opacity);
                                            if (Engine::RectTransform* r = effect->Owner().GetRectTransform()) CanvasPlacement::PlaceAt(*r, at);
                                        })
                    .SetEase(Engine::Ease::Linear))
        .SetUpdate(true)
        .OnComplete([self] {
            TimePenaltyEffect* effect = self.Get();
            if (!effect) return;
            // Moved into a local first, so the callback may call Init or Deactivate on this object
            // without destroying the function that is running.
            if (std::function<void()> end = std::move(effect->_onEndAction)) end();
        });
}

void TimePenaltyEffect::SetOpacity(float opacity) {
    if (Engine::Label* text = Owner().GetComponentInChildren<Engine::Label>()) {
        Engine::Color c = text->GetColor();
        c.a = opacity;
        text->SetColor(c);
    }
    if (Engine::Image* back = Owner().GetComponent<Engine::Image>()) {
        Engine::Color c = back->GetColor();
        // The backing is a little see-through even at full opacity: 0.95 at the start, 0.285 at
        // the end of the flight.
        c.a = 0.95f * opacity;
        back->SetColor(c);
    }
}

void TimePenaltyEffect::Deactivate() {
    _sequence.Kill();
    _onEndAction = nullptr;
}

void TimePenaltyEffect::OnDestroy() { Deactivate(); }

}  // namespace Common::BaseLogic::UISystem::GameScreen
