#pragma once
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Label.h"
#include "game/ui/framework/GUIScreen.h"

namespace Common::BaseLogic::UISystem::MenuScreen {

// A short banner over whatever is on screen: an earned achievement's icon and title slide down
// from the top, stay showSec, slide back and hide. It takes no touches. `onDone` runs once when
// it has gone (also when it is torn down with its scene).
class ScreenAchievementBanner : public GUIScreen {
public:
    static constexpr const char* Address = "ScreenAchievementBanner";

    void Present(const std::string& title, const std::string& icon, std::function<void()> onDone);
    bool IsPresenting() const { return static_cast<bool>(_onDone); }
    const std::string& Title() const { return _title; }

    void BindTemplate(ScreenBinder& binder) override;

protected:
    void OnScreenDestroy() override;

private:
    void Finish();

    Engine::Handle<Engine::RectTransform> _bannerPanel;
    Engine::Handle<Engine::Label> _bannerTitle;
    Engine::Handle<Engine::Label> _bannerIcon;
    float _showSec = 2.6f;
    float _slideSec = 0.35f;
    float _hiddenY = -140.0f;
    std::string _showAudioClip;
    float _shownY = 110.0f;
    std::string _title;
    std::function<void()> _onDone;
};

}  // namespace Common::BaseLogic::UISystem::MenuScreen
