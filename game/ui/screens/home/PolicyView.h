#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "game/localization/QTextSource.h"
#include "game/localization/SystemLanguage.h"
#include "game/services/PolicyViewOrientation.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/screens/home/PolicyViewStyle.h"
#include "game/ui/screens/home/PolicyWindow.h"

namespace PolicyPopup {

// The consent window's screen: picks the layout for the orientation, styles it, fills its texts
// (the policy link goes before the text in Korean and Japanese) and fades in. Its OK button calls
// OnUserAcceptsPolicy. Built from the template "PolicyView": the nodes "windowLandscape" and
// "windowPortrait" are the two layouts; the fade acts on "transitionCanvas", else the root's group.
class PolicyView : public Common::BaseLogic::UISystem::GUIScreen {
public:
    static constexpr const char* DEFAULT_LANGUAGE_CODE = "EN";

    PolicyView();

    void Init(PolicyViewOrientation orientation, const PolicyViewStyle& style, const std::string& urlLink, QTools::QTextSource& textSource);
    // The body text for a language code: the main text and the policy link, in that code's order.
    static std::string BodyText(const std::string& languageCode, const std::string& url, const std::string& mainText,
                                const std::string& policyText);
    // The code of a system language, DEFAULT_LANGUAGE_CODE when it has none here.
    std::string CodeOf(QTools::SystemLanguage systemLanguage) const;

    const std::string& Language() const { return language; }
    PolicyWindow* Window() const { return window.Get(); }

    void BindTemplate(Common::BaseLogic::UISystem::ScreenBinder& binder) override;
    void Update() override;

    std::function<void()> OnUserAcceptsPolicy;
    float transitionsDuration = 0.5f;

private:
    std::map<QTools::SystemLanguage, std::string> _SystemLanguagesToCodes;
    std::string language;
    Engine::Handle<PolicyWindow> windowLandscape;
    Engine::Handle<PolicyWindow> windowPortrait;
    Engine::Handle<PolicyWindow> window;
    Engine::Handle<Engine::CanvasGroup> transitionCanvas;
    Engine::SubscriptionToken _okToken;
};

}  // namespace PolicyPopup
