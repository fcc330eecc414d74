/*
 * Builds and runs the consent window. BindTemplate finds the landscape and portrait layouts and
 * hides both, then Init picks one, styles it, writes its texts, connects its OK button and shows
 * it. Update raises the alpha of the transition group frame by frame, independently of Init.
 * BindTemplate has to come before Init, which otherwise finds no layout and only logs an error.
 */
#include "game/ui/screens/home/PolicyView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/ui/framework/ScreenBinder.h"
#include "game/util/LinkOpener.h"

namespace PolicyPopup {

using QTools::SystemLanguage;

PolicyView::PolicyView()
    : _SystemLanguagesToCodes{{SystemLanguage::English, "EN"},  {SystemLanguage::Russian, "RU"},    {SystemLanguage::Japanese, "JP"},
                              {SystemLanguage::German, "DE"},   {SystemLanguage::Portuguese, "PT"}, {SystemLanguage::Korean, "KO"}} {}

void PolicyView::BindTemplate(Common::BaseLogic::UISystem::ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.Value("transitionsDuration", transitionsDuration);
    for (auto [name, field] : {std::pair{"windowLandscape", &windowLandscape}, std::pair{"windowPortrait", &windowPortrait}}) {
        Engine::Handle<Engine::GameObject> node;
        // A template may lack one of the layouts; its handle then stays empty and Init reports it
        // when that orientation is asked for.
        if (!binder.BindOptional(name, node)) continue;
        PolicyWindow* layout = node->GetComponent<PolicyWindow>();
        if (!layout) layout = &node->AddComponent<PolicyWindow>();
        layout->BindParts();
        // The policy link in the body text opens the policy.
        if (Engine::Label* body = layout->mainText.Get())
            if (!body->Owner().GetComponent<LinkOpener>()) body->Owner().AddComponent<LinkOpener>();
        *field = Engine::Handle<PolicyWindow>(layout);
        // Hidden until Init shows the chosen layout.
        node->SetActive(false);
    }
    if (!binder.BindOptional("transitionCanvas", transitionCanvas))
        if (auto* group = Owner().GetComponent<Engine::CanvasGroup>()) transitionCanvas = group;
}

std::string PolicyView::CodeOf(SystemLanguage systemLanguage) const {
    auto it = _SystemLanguagesToCodes.find(systemLanguage);
    // An entry with an empty code counts as missing.
    return it == _SystemLanguagesToCodes.end() || it->second.empty() ? DEFAULT_LANGUAGE_CODE : it->second;
}

std::string PolicyView::BodyText(const std::string& languageCode, const std::string& url, const std::string& mainText,
                                 const std::string& policyText) {
    const std::string link = "<link=" + url + "><#0099ff>" + policyText + "</color></link>";
    // With main text "Read our" and policy text "Policy", KO gives the link, a space and "Read
    // our"; JP gives the same without the space; other codes give "Read our", a space and the
    // link.
    if (languageCode == "KO") return link + " " + mainText;
    if (languageCode == "JP") return link + mainText;
    return mainText + " " + link;
}

void PolicyView::Init(PolicyViewOrientation orientation, const PolicyViewStyle& style, const std::string& urlLink,
                      QTools::QTextSource& textSource) {
    window = orientation == PolicyViewOrientation::Landscape ? windowLandscape : windowPortrait;
    PolicyWindow* layout = window.Get();
    if (!layout) {
        Engine::Log::Error("PolicyView: the template has no window for this orientation; the consent window cannot be shown");
        return;
    }
    layout->SetStyle(style);
    // The code only decides the order inside BodyText; the texts themselves come from textSource
    // by key.
    language = CodeOf(QTools::QTextSource::CurrentSystemLanguage());
    if (Engine::Label* header = layout->headerText.Get()) header->SetText(textSource.GetLocalText("header_text"));
    if (Engine::Label* body = layout->mainText.Get())
        body->SetText(BodyText(language, urlLink, textSource.GetLocalText("main_text"), textSource.GetLocalText("main_text_policy")));
    if (Engine::Label* ok = layout->okText.Get()) ok->SetText(textSource.GetLocalText("button_ok"));
    if (Engine::Button* button = layout->okButton.Get()) {
        // Drops the subscription of an earlier Init, so one press does not call the callback
        // twice.
        button->OnClick.Unsubscribe(_okToken);
        // The handler holds a handle instead of a raw pointer, so a press after the view is gone
        // does nothing. OnUserAcceptsPolicy is read at the press and may be set after Init.
        const Engine::Handle<PolicyView> self(this);
        _okToken = button->OnClick.Subscribe(Id(), [self] {
            if (self && self->OnUserAcceptsPolicy) self->OnUserAcceptsPolicy();
        });
    }
    layout->Owner().SetActive(true);
}

void PolicyView::Update() {
    Engine::CanvasGroup* group = transitionCanvas.Get();
    if (!group || group->Alpha() >= 1.0f) return;
    const float stepSec = Engine::Runtime::Current().GetTime().DeltaTime();
    // A frame of 0.1 s with a duration of 0.5 s adds 0.2, so a fade from 0 takes about five
    // frames. A zero or negative duration completes it in one step and avoids the division.
    const float step = transitionsDuration > 0.0f ? stepSec / transitionsDuration : 1.0f;
    group->SetAlpha(std::clamp(group->Alpha() + step, 0.0f, 1.0f));
}

}  // namespace PolicyPopup
