/*
 * Finds the parts of a shop button by name, switches its locked and marked looks, and plays the
 * two roulette effects. The setters call BindParts themselves, so a subclass may use them before
 * the button wakes. A part that was not found is skipped, not treated as an error. Both effects
 * stop earlier tweens, start new ones and then wait by the clock, not on the tweens.
 */
#include "game/ui/screens/home/ShopItemButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "platform/sound/ISoundService.h"

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

namespace Tweens = Engine::Tweens;

namespace {
constexpr Engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
// Equal channels darken the picture without colouring it, and alpha 1 keeps it opaque.
constexpr Engine::Color Grey{ShopItemButton::LockedTint, ShopItemButton::LockedTint, ShopItemButton::LockedTint, 1.0f};
}  // namespace

void ShopItemButton::BindParts() {
    if (_bound) return;
    // Set before the search, so a part missing now is not looked for again.
    _bound = true;
    Engine::GameObject& root = Owner();
    // The root may itself be the button, so its own name is tried before the objects below it.
    Engine::GameObject* button = root.Name() == "selectButton" ? &root : root.FindDeep("selectButton");
    _selectButton = Engine::Handle<Engine::Button>(button ? button->GetComponent<Engine::Button>() : nullptr);
    Engine::GameObject* picture = root.FindDeep(PictureNodeName());
    _picture = Engine::Handle<Engine::Image>(picture ? picture->GetComponent<Engine::Image>() : nullptr);
    _selectImage = Engine::Handle<Engine::GameObject>(root.FindDeep("selectImage"));
    _lockTransform = Engine::Handle<Engine::GameObject>(root.FindDeep("lockTransform"));
}

void ShopItemButton::SetPicture(std::shared_ptr<Engine::Texture> picture) {
    BindParts();
    if (Engine::Image* image = _picture.Get()) image->SetTexture(std::move(picture));
}

void ShopItemButton::ShowLocked(bool locked) {
    BindParts();
    if (Engine::GameObject* lock = _lockTransform.Get()) lock->SetActive(locked);
    if (Engine::Image* image = _picture.Get()) image->SetColor(locked ? Grey : White);
}

void ShopItemButton::SetMarked(bool marked) {
    BindParts();
    if (Engine::GameObject* marker = _selectImage.Get()) marker->SetActive(marked);
}

bool ShopItemButton::IsMarked() const {
    const Engine::GameObject* marker = _selectImage.Get();
    return marker && marker->ActiveSelf();
}

bool ShopItemButton::IsLockShown() const {
    const Engine::GameObject* lock = _lockTransform.Get();
    return lock && lock->ActiveSelf();
}

Engine::Color ShopItemButton::PictureColor() const {
    const Engine::Image* image = _picture.Get();
    // With no picture the answer is transparent black, which matches neither the locked nor the
    // available look.
    return image ? image->GetColor() : Engine::Color{0, 0, 0, 0};
}

void ShopItemButton::PlayClick() const {
    // An empty clip name turns the click off.
    if (!_buttonClickAudioClip.empty()) Platform::ISoundService::Current().PlaySound(_buttonClickAudioClip);
}

void ShopItemButton::StopTweens() {
    // One call for each thing the effects animate: the button's scale, the lock's scale and the
    // picture's colour.
    Tweens::Kill(&Owner().GetTransform(), true);
    if (Engine::GameObject* lock = _lockTransform.Get()) Tweens::Kill(&lock->GetTransform(), true);
    if (Engine::Image* image = _picture.Get()) Tweens::Kill(&image->Owner(), true);
}

Engine::Task<void> ShopItemButton::PlayRandomSelectEffect(double durationSec) {
    StopTweens();
    Engine::Transform& button = Owner().GetTransform();
    // The callback runs later, when the object may be gone, so it holds a handle and tests it
    // instead of keeping a reference.
    const Engine::Handle<Engine::GameObject> self(&Owner());
    Tweens::DoScale(button, 0.85f, 0.1f).OnComplete([self] {
        if (self) Tweens::DoScale(self->GetTransform(), 1.0f, 0.15f).SetEase(Engine::Ease::OutBack);
    });
    if (Engine::GameObject* lock = _lockTransform.Get()) {
        const Engine::Handle<Engine::GameObject> lockHandle(lock);
        Tweens::DoScale(lock->GetTransform(), 0.5f, 0.1f).OnComplete([lockHandle] {
            if (lockHandle) Tweens::DoScale(lockHandle->GetTransform(), 1.0f, 0.25f).SetEase(Engine::Ease::OutBack);
        });
    }
    PlayClick();
    SetMarked(true);
    // The tweens run on during this wait. The button needs 0.1 + 0.15 = 0.25 s and the lock 0.1 +
    // 0.25 = 0.35 s, so a shorter `durationSec` takes the marker away before they settle.
    co_await Engine::Seconds(durationSec);
    SetMarked(false);
}

Engine::Task<void> ShopItemButton::PlayUnlockEffect() {
    StopTweens();
    SetMarked(true);
    // The lock opens: it pops and fades away, then is put back for the look CheckUnlock decides.
    if (Engine::GameObject* lock = _lockTransform.Get()) {
        const Engine::Handle<Engine::GameObject> lockHandle(lock);
        Tweens::DoPunchScale(lock->GetTransform(), Engine::Vector3(0.6f), 0.5f, 6, 0.6f).OnComplete([lockHandle] {
            if (lockHandle) lockHandle->SetActive(false);
        });
    }
    Engine::Image* image = _picture.Get();
    const Engine::Handle<Engine::Image> picture(image);
    Engine::Sequence sequence = Tweens::CreateSequence(Owner());
    // The brightening starts when the shrink completes at 0.5 s and runs beside the elastic
    // return. Both last 0.5 s, so they end together at 1 s, the time UnlockEffectSec waits for.
    sequence.Append(Tweens::DoScale(Owner().GetTransform(), 0.75f, 0.5f).SetEase(Engine::Ease::OutQuad).OnComplete([picture] {
        if (Engine::Image* shown = picture.Get())
            Tweens::To(
                shown->Owner(), [picture] { return picture ? picture->GetColor() : White; },
                [picture](Engine::Color c) {
                    if (picture) picture->SetColor(c);
                },
                White, 0.5f);
    }));
    sequence.Append(Tweens::DoScale(Owner().GetTransform(), 1.0f, 0.5f).SetEase(Engine::Ease::OutElastic));
    // Unlike the roulette step, this leaves the marker on when it ends.
    co_await Engine::Seconds(UnlockEffectSec);
}

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements
