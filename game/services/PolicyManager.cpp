/*
 * Holds the player in the consent scene until a stored flag says the policy was accepted. Awake
 * tries to leave at once; Start connects the window, whose callback stores the flag and tries
 * again. Both go through TryLoadNextScene, so the acceptance test, the guard against a repeated
 * load and the scene-order test apply to each path.
 */
#include "game/services/PolicyManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Settings.h"
#include "game/localization/QLocalizationManager.h"

namespace PolicyPopup {

bool PolicyManager::IsPolicyAccepted() {
    // Settings are read once and the answer cached; a missing key reads as 0, so not accepted.
    // SetIsPolicyAccepted updates both copies to keep them equal.
    if (!m_isPolicyAccepted) m_isPolicyAccepted = Engine::Runtime::Current().GetSettings().GetInt(PREFS_KEY, 0) == 1;
    return *m_isPolicyAccepted;
}

void PolicyManager::SetIsPolicyAccepted(bool accepted) {
    Engine::Runtime::Current().GetSettings().SetInt(PREFS_KEY, accepted ? 1 : 0);
    m_isPolicyAccepted = accepted;
}

void PolicyManager::TryLoadNextScene() {
    if (!skipPolicy && !IsPolicyAccepted()) return;
    // A second tap before the switch must not queue the load again.
    if (_loadRequested) return;
    Engine::SceneManager& scenes = Engine::Runtime::Current().Scenes();
    const int next = scenes.ActiveSceneIndex() + 1;
    // With three scenes and index 2 active, next is 3 and nothing loads. _loadRequested is still
    // false here, so a later call can try again.
    if (scenes.ActiveSceneIndex() < 0 || next >= scenes.SceneCount()) {
        Engine::Log::Error("PolicyManager: no scene follows '" + scenes.ActiveSceneName() + "' in the scene order; staying here");
        return;
    }
    _loadRequested = true;
    scenes.LoadScene(scenes.SceneNameAt(next));
}

void PolicyManager::AcceptPolicy() {
    SetIsPolicyAccepted(true);
    TryLoadNextScene();
}

Engine::Task<void> PolicyManager::InitWait() {
    co_await Engine::Seconds(0.5);
    if (IsPolicyAccepted()) TryLoadNextScene();
}

PolicyViewStyle PolicyManager::ChooseStyle() const {
    for (const PolicyViewStyle& style : styles)
        if (style.typeStyle == typeStyle) return style;
    if (!styles.empty()) return styles.front();
    return PolicyViewStyle::Light();
}

void PolicyManager::Awake() { TryLoadNextScene(); }

void PolicyManager::Start() {
    PolicyView* policyView = view.Get();
    if (!policyView) {
        Engine::Log::Error("PolicyManager: no consent window in the scene; the policy cannot be accepted here");
        return;
    }
    QTools::QTextSource& source = textSource ? *textSource.Get() : static_cast<QTools::QTextSource&>(QTools::QLocalizationManager::Instance());
    policyView->Init(viewOrientation, ChooseStyle(), urlLink, source);
    // The window keeps this callback, so it captures a handle, which tests false once the manager
    // is destroyed, instead of a bare `this`.
    const Engine::Handle<PolicyManager> self(this);
    policyView->OnUserAcceptsPolicy = [self] {
        if (self) self->AcceptPolicy();
    };
}

}  // namespace PolicyPopup
