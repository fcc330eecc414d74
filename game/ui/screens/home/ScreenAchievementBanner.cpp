/*
 * Slides a banner panel in, holds it, slides it out and hides the screen, all on real time.
 * BindTemplate records the panel's resting place and parks it out of view, so it must run before
 * Present. Present starts the slide and chains two timed steps after it. Finish, which reports the
 * end to the caller, is shared by the timed end, a new Present and the screen's destruction.
 */
#include "game/ui/screens/home/ScreenAchievementBanner.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/ScreenBinder.h"
#include "platform/sound/ISoundService.h"

namespace Common::BaseLogic::UISystem::MenuScreen {

namespace Tweens = Engine::Tweens;

void ScreenAchievementBanner::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.Bind("bannerPanel", _bannerPanel);
    binder.Bind("bannerTitle", _bannerTitle);
    binder.BindOptional("bannerIcon", _bannerIcon);
    binder.Value("showSec", _showSec);
    binder.Value("slideSec", _slideSec);
    binder.Value("hiddenY", _hiddenY);
    binder.Value("showAudioClip", _showAudioClip);
    if (Engine::RectTransform* panel = _bannerPanel.Get()) {
        // The template's own position is the shown one, so it is read before the next line moves
        // the panel to _hiddenY.
        _shownY = panel->AnchoredPosition().y;
        panel->SetAnchoredPosition({panel->AnchoredPosition().x, _hiddenY});
    }
}

void ScreenAchievementBanner::Present(const std::string& title, const std::string& icon, std::function<void()> onDone) {
    Finish();  // a banner still up is replaced; its owner hears that it is done
    _title = title;
    _onDone = std::move(onDone);
    if (Engine::Label* text = _bannerTitle.Get()) text->SetText(title);
    // An empty icon name leaves the glyph already on the label.
    if (Engine::Label* glyph = _bannerIcon.Get(); glyph && !icon.empty()) glyph->SetIcon(icon);
    Platform::ISoundService::Current().PlaySound(_showAudioClip);
    Engine::RectTransform* panel = _bannerPanel.Get();
    if (!panel) return;
    // Stops a slide still running on the panel, which would otherwise compete with the new one for
    // its position.
    Tweens::Kill(panel);
    panel->SetAnchoredPosition({panel->AnchoredPosition().x, _hiddenY});
    // Real time: the banner also comes and goes while the game's time stands still.
    Tweens::DoAnchorPos(*panel, {panel->AnchoredPosition().x, _shownY}, _slideSec).SetEase(Engine::Ease::OutBack).SetUpdate(true);
    // With the default times the slide out starts at 0.35 + 2.6 = 2.95 s and the inner step runs
    // 0.35 s later, at about 3.3 s.
    AfterRealSeconds(_slideSec + _showSec, [this] {
        if (Engine::RectTransform* p = _bannerPanel.Get())
            Tweens::DoAnchorPos(*p, {p->AnchoredPosition().x, _hiddenY}, _slideSec).SetEase(Engine::Ease::InBack).SetUpdate(true);
        AfterRealSeconds(_slideSec, [this] {
            Finish();
            if (GUIController::IsAwake()) GUIController::Instance().HideScreen(*this);
            else Hide();
        });
    });
}

void ScreenAchievementBanner::Finish() {
    // The callback is taken out of the member before it runs, so IsPresenting is already false
    // inside it and a further Finish does not call it again.
    std::function<void()> done = std::move(_onDone);
    _onDone = nullptr;
    if (done) done();
}

void ScreenAchievementBanner::OnScreenDestroy() { Finish(); }

}  // namespace Common::BaseLogic::UISystem::MenuScreen
