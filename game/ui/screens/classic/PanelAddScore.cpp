/*
 * Runs one floating score label from start to finish: it places and colours the label, grows and
 * lifts it, fades it, then calls back. The four Init overloads end in the one that takes only a
 * count and a callback; the others set place or colour first and pass the rest on. A single
 * sequence drives the motion, so killing it on reuse or destruction stops everything at once.
 */
#include "game/ui/screens/classic/PanelAddScore.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/ui/screens/CanvasPlacement.h"

namespace Common::BaseLogic::UISystem::GameScreen {

namespace Tweens = Engine::Tweens;

// Zero counts as a gain and gives "+0"; a negative number brings its own sign, so -5 gives "-5".
std::string PanelAddScore::CountText(int64_t count) { return count >= 0 ? "+" + std::to_string(count) : std::to_string(count); }

void PanelAddScore::Awake() {
    if (!_scoreText) SetScoreText(Owner().GetComponentInChildren<Engine::Label>());
    if (!_backImage) SetBackImage(Owner().GetComponent<Engine::Image>());
}

// Remembers the picture's alpha as its full opacity: with 0.6 remembered, an opacity of 0.5 sets
// 0.3. Call it only while the picture is unfaded; after a finished run the alpha is 0, and
// remembering that would keep the picture invisible.
void PanelAddScore::SetBackImage(Engine::Image* image) {
    _backImage = Engine::Handle<Engine::Image>(image);
    _backAlpha = image ? image->GetColor().a : 1.0f;
}

void PanelAddScore::SetOpacity(float opacity) {
    if (Engine::Label* text = _scoreText.Get()) {
        Engine::Color color = text->GetColor();
        color.a = opacity;
        text->SetColor(color);
    }
    if (Engine::Image* back = _backImage.Get()) {
        Engine::Color color = back->GetColor();
        color.a = opacity * _backAlpha;
        back->SetColor(color);
    }
}

void PanelAddScore::OnDestroy() {
    _sequence.Kill();
    OnEndAction = nullptr;
}

bool PanelAddScore::IsPlaying() const { return _sequence.IsActive(); }

// Only the colour's red, green and blue last: the shared Init sets the text's alpha to 1.
void PanelAddScore::Init(int64_t count, Engine::Color color, std::function<void()> onEndAction) {
    if (Engine::Label* text = _scoreText.Get()) text->SetColor(color);
    Init(count, std::move(onEndAction));
}

// Placing comes before the shared Init because the rise is measured from where the label stands at
// that moment.
void PanelAddScore::Init(int64_t count, const Engine::Transform* transformPosition, std::function<void()> onEndAction) {
    if (transformPosition) {
        if (Engine::RectTransform* rect = Owner().GetRectTransform())
            CanvasPlacement::PlaceAt(*rect, CanvasPlacement::CanvasPointOf(*transformPosition));
        else
            GetTransform().SetPosition(transformPosition->Position());
    }
    Init(count, std::move(onEndAction));
}

void PanelAddScore::Init(int64_t count, const Engine::Transform* transformPosition, Engine::Color colorText,
                         std::function<void()> onEndAction) {
    if (Engine::Label* text = _scoreText.Get()) text->SetColor(colorText);
    Init(count, transformPosition, std::move(onEndAction));
}

void PanelAddScore::Init(int64_t count, std::function<void()> onEndAction) {
    // A label handed out again cuts its old run short; that run's end call must not fire.
    _sequence.Kill();
    OnEndAction = std::move(onEndAction);
    if (!_scoreText) SetScoreText(Owner().GetComponentInChildren<Engine::Label>());
    if (!_backImage) SetBackImage(Owner().GetComponent<Engine::Image>());

    Engine::Transform& transform = GetTransform();
    transform.SetLocalScale(Engine::Vector3(0.0f));
    _sequence = Tweens::CreateSequence(Owner());
    _sequence.Insert(0.0f, Tweens::DoScale(transform, 1.0f, GrowSec));
    if (Engine::RectTransform* rect = Owner().GetRectTransform())
        // Canvas y runs down: rising is a smaller y.
        _sequence.Insert(0.0f, Tweens::DoAnchorPos(*rect, rect->AnchoredPosition() - Engine::Vector2(0.0f, RiseUnits), GrowSec));
    if (Engine::Label* text = _scoreText.Get()) text->SetText(CountText(count));
    // Undoes the fade of an earlier run, which left text and picture at alpha 0.
    SetOpacity(1.0f);
    const Engine::Handle<PanelAddScore> self(this);
    // The fade runs from 0.5 to 0.75 s and so ends together with the growth and the rise.
    _sequence.Insert(FadeStartSec, Tweens::DoValue(Owner(), 1.0f, 0.0f, FadeSec, [self](float opacity) {
        if (self) self->SetOpacity(opacity);
    }));
    _sequence.OnComplete([self] {
        if (!self) return;
        // Taken out first: the end call usually returns the label, which may hand it out again.
        std::function<void()> action = std::move(self->OnEndAction);
        // A moved-from function has no guaranteed state, so it is emptied explicitly. This must
        // precede the call, which may start a new Init whose callback would otherwise be wiped.
        self->OnEndAction = nullptr;
        if (action) action();
    });
    _sequence.SetUpdate(true);
}

}  // namespace Common::BaseLogic::UISystem::GameScreen
