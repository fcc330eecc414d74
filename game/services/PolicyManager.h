#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/localization/QTextSource.h"
#include "game/services/PolicyTypeStyleEnum.h"
#include "game/services/PolicyViewOrientation.h"
#include "game/ui/screens/home/PolicyView.h"
#include "game/ui/screens/home/PolicyViewStyle.h"

namespace PolicyPopup {

// The consent scene's manager: until the player accepts the privacy policy it shows the consent
// window; acceptance is stored ("PrivacyPolicyAccepted" = 1) and the scene after this one in the
// app's scene order loads. An accepted policy skips the scene as soon as the manager is created.
class PolicyManager : public Engine::Component {
public:
    static constexpr const char* PREFS_KEY = "PrivacyPolicyAccepted";

    bool IsPolicyAccepted();
    void SetIsPolicyAccepted(bool accepted);

    // Loads the next scene when the policy is accepted or skipped.
    void TryLoadNextScene();
    void AcceptPolicy();
    // Waits half a second, then loads the next scene when accepted.
    Engine::Task<void> InitWait();
    void QuitApplication() {}
    // The first style of typeStyle, else the first style; the light theme when there is none.
    PolicyViewStyle ChooseStyle() const;

    void Awake() override;
    void Start() override;

    // Scene data.
    Engine::Handle<QTools::QTextSource> textSource;  // null: the localization manager
    Engine::Handle<PolicyView> view;
    PolicyViewOrientation viewOrientation = PolicyViewOrientation::Portrait;
    std::string urlLink;
    PolicyTypeStyleEnum typeStyle = PolicyTypeStyleEnum::Light;
    bool showOnIos = false;
    bool skipPolicy = false;
    std::vector<PolicyViewStyle> styles;

private:
    std::optional<bool> m_isPolicyAccepted;
    bool _loadRequested = false;
};

}  // namespace PolicyPopup
