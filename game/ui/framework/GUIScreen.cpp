/*
 * Carries a screen through its life: reads its configured values, shows and hides it with tweened
 * effects and gives back the asset load it came from. Show and Hide set the showed flag at once
 * and leave the visible change to ApplyEffect, so a screen can count as hidden while its object is
 * still active and fading. ApplyEffect stops running effects before it starts the one for the new
 * direction, and a hide finishes by deactivating the object.
 */
#include "game/ui/framework/GUIScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/ScreenBinder.h"
#include "platform/sound/ISoundService.h"

namespace Common::BaseLogic::UISystem {

using Engine::Ease;
using Engine::Handle;
using Engine::Vector3;
namespace Tweens = Engine::Tweens;

void GUIScreen::BindTemplate(ScreenBinder& binder) {
    binder.Value("isIgnoreRoot", isIgnoreRoot);
    binder.Enum("guiLayer", guiLayer, {"None", "Bottom", "Main", "Top", "Popup", "Message"});
    binder.Value("offsetZ", offsetZ);
    // The names follow the order of EffectType's values, Scale 0, Alpha 1, None 2; keep both in
    // step.
    binder.Enum("appearEffect", appearEffect, {"Scale", "Alpha", "None"});
    binder.Enum("fadeEffect", fadeEffect, {"Scale", "Alpha", "None"});
    binder.Value("ignoreLastScreen", ignoreLastScreen);
    binder.Value("_buttonClickAudioClip", _buttonClickAudioClip);
    binder.BindOptional("panelScreenTransform", panelScreenTransform);
    // The alpha effect's group: the named node's, else the one on the screen's root.
    if (!binder.BindOptional("canvasGroup", canvasGroup))
        if (auto* group = Owner().GetComponent<Engine::CanvasGroup>()) canvasGroup = group;
}

void GUIScreen::AfterRealSecondsEvenIfHidden(double realSeconds, std::function<void()> step) {
    Engine::Component& owner = GUIController::IsAwake() ? static_cast<Engine::Component&>(GUIController::Instance()) : *this;
    const Handle<GUIScreen> self(this);
    owner.AfterRealSeconds(realSeconds, [self, step = std::move(step)] {
        if (self) step();
    });
}

void GUIScreen::PlayClick() const {
    if (!_buttonClickAudioClip.empty()) Platform::ISoundService::Current().PlaySound(_buttonClickAudioClip);
}

void GUIScreen::Show() {
    showed = true;
    // Must come before the check below, since it activates the object and an inactive one gets no
    // routine.
    ApplyEffect(true);
    // A screen under an inactive parent cannot run routines: it gets no OnShow until shown again.
    if (Owner().ActiveInHierarchy()) StartRoutine(ShowNextFrame());
}

void GUIScreen::Hide() {
    showed = false;
    ApplyEffect(false);
    // With the None effect the object is already inactive here; with a tween it is still active
    // and the effect has only begun. There is no check of the old state, so hiding twice calls
    // OnHide twice.
    OnHide();
}

Engine::Task<void> GUIScreen::ShowNextFrame() {
    co_await Engine::NextFrame();
    OnShow();
}

void GUIScreen::SetHandle(Engine::AssetHandle handle) {
    // Storing the handle already held must not release it. A reused id with another generation
    // counts as a different load.
    const bool same = handle.id == _curLoadHandle.id && handle.generation == _curLoadHandle.generation;
    // A screen holds one load; a replaced one would never be released.
    if (!same) ReleaseHandle();
    _assets = &Engine::Runtime::Current().Assets();
    _curLoadHandle = std::move(handle);
}

void GUIScreen::ReleaseHandle() {
    if (_assets && _assets->IsValid(_curLoadHandle)) _assets->Release(_curLoadHandle);
    // Clearing the handle lets OnDestroy and the destructor both call this while the load is
    // released once.
    _curLoadHandle = {};
}

// Components that never woke (a screen created hidden and never shown) get no OnDestroy, so the
// load is released here at the latest.
GUIScreen::~GUIScreen() { ReleaseHandle(); }

void GUIScreen::OnDestroy() {
    ReleaseHandle();
    OnScreenDestroy();
}

// An effect in the other direction that is still playing would finish later and undo this one
// (a hide fading out after the screen was shown again would deactivate the shown screen).
void GUIScreen::StopEffects() {
    // An effect may run on the root, the panel or the group, so all three are stopped. This also
    // ends a CanvasGroupFade on the same group.
    Tweens::Kill(&GetTransform());
    if (auto* panel = panelScreenTransform.Get()) Tweens::Kill(panel);
    if (auto* group = canvasGroup.Get()) Tweens::Kill(group);
}

void GUIScreen::ApplyEffect(bool isAppear) {
    Engine::GameObject& self = Owner();
    Engine::Transform& transform = GetTransform();
    Engine::RectTransform* panel = panelScreenTransform.Get();
    Engine::CanvasGroup* group = canvasGroup.Get();
    const Handle<GUIScreen> me(this);
    StopEffects();

    if (isAppear) {
        self.SetActive(true);
        switch (appearEffect) {
            case EffectType::None:
                // A Scale hide without a panel leaves the root at scale 0; without this reset the
                // screen would be active but invisible.
                transform.SetLocalScale(Vector3(1.0f));
                break;
            case EffectType::Alpha: {
                // Without a group the screen just appears, and EndEffect is not called.
                if (!group) break;
                // The Alpha hide switches the panel off, so it has to be switched on again here.
                if (panel) panel->Owner().SetActive(true);
                const Handle<Engine::CanvasGroup> g(group);
                // The fade starts from 0 even when it interrupts a hide that was only half done.
                group->SetAlpha(0.0f);
                Tweens::To(self, [g] { return g ? g->Alpha() : 0.0f; }, [g](float a) { if (g) g->SetAlpha(a); }, 1.0f, EffectDurationSec)
                    .SetTarget(group)
                    .SetUpdate(true)
                    .OnComplete([g, me] {
                        if (g) g->SetAlpha(1.0f);
                        // Alpha and the panel form of Scale report their end; None and scaling the
                        // root do not.
                        if (me) me->EndEffect();
                    });
                break;
            }
            case EffectType::Scale:
                if (panel) {
                    const Handle<Engine::RectTransform> p(panel);
                    panel->SetLocalScale(Vector3(0.0f));
                    Tweens::DoScale(*panel, 1.0f, EffectDurationSec).SetUpdate(true).OnComplete([p, me] {
                        if (p) p->SetLocalScale(Vector3(1.0f));
                        if (me) me->EndEffect();
                    });
                } else {
                    transform.SetLocalScale(Vector3(0.0f));
                    Tweens::DoScale(transform, 1.0f, EffectDurationSec).SetEase(Ease::OutExpo).SetUpdate(true).OnComplete([me] {
                        if (me) me->GetTransform().SetLocalScale(Vector3(1.0f));
                    });
                }
                break;
        }
        return;
    }

    // Runs when a hide tween completes. A Show before that kills the tween, so the screen stays
    // active.
    const auto deactivate = [me] {
        if (me) me->Owner().SetActive(false);
    };
    switch (fadeEffect) {
        case EffectType::None:
            self.SetActive(false);
            break;
        case EffectType::Alpha: {
            // With no group there is nothing to fade, so the object is switched off at once
            // instead of staying active.
            if (!group) {
                self.SetActive(false);
                break;
            }
            // The panel disappears immediately; only what else the group covers is seen fading.
            if (panel) panel->Owner().SetActive(false);
            const Handle<Engine::CanvasGroup> g(group);
            Tweens::To(self, [g] { return g ? g->Alpha() : 0.0f; }, [g](float a) { if (g) g->SetAlpha(a); }, 0.0f, EffectDurationSec)
                .SetTarget(group)
                .SetUpdate(true)
                .OnComplete([g, deactivate] {
                    if (g) g->SetAlpha(0.0f);
                    deactivate();
                });
            break;
        }
        case EffectType::Scale:
            // Shrinks the panel alone when there is one, yet the whole screen object is
            // deactivated at the end.
            if (panel)
                Tweens::DoScale(*panel, 0.0f, EffectDurationSec).SetUpdate(true).OnComplete(deactivate);
            else
                Tweens::DoScale(transform, 0.0f, EffectDurationSec).SetEase(Ease::OutExpo).SetUpdate(true).OnComplete(deactivate);
            break;
    }
}

}  // namespace Common::BaseLogic::UISystem
