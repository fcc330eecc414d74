#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/progression/DailyQuest.h"

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

// One quest row of the daily-quest popup: the title, the progress bar and "current/needed", the
// coins it pays and a look for each state. The row keeps a copy of the quest it shows, refreshed
// by every UpdateInformation.
//
// Looks (the row's background colour and its state badge's colour and icon):
//   in progress             the badge of the quest's mode (the default badge for an unknown one), default colour
//   complete, not collected complete badge, default colour
//   complete and collected  collected badge, complete colour
class QuestElementUI : public Engine::Component {
public:
    using DailyQuest = GameLogic::DailyQuestSystem::DailyQuest;
    // A badge look: its colour and the icon glyph it shows (empty: no icon).
    struct BadgeLook {
        Engine::Color color;
        std::string icon;
    };

    // The row's parts, found below its object by name when it wakes: "progressSlider" (may be
    // absent; its fill is the child "fill"), "questTitleText", "rewardCountText", "counterText",
    // "backGroundColor" (an Image), "stateBadge" (an Image, may be absent) and its icon label
    // "stateIcon".
    void BindParts();
    void SetLooks(BadgeLook defaultSprite, BadgeLook completeSprite, BadgeLook getSprite, Engine::Color defaultColor, Engine::Color completeColor);

    void Init(const DailyQuest& currentDailyQuest, const std::string& title);
    void UpdateInformation(const DailyQuest& currentDailyQuest);

    const std::optional<DailyQuest>& CurrentDailyQuest() const { return _currentDailyQuest; }
    const Engine::Label* QuestTitleText() const { return _questTitleText.Get(); }
    const Engine::Label* CounterText() const { return _counterText.Get(); }
    const Engine::Label* RewardCountText() const { return _rewardCountText.Get(); }
    const Engine::Slider* ProgressSlider() const { return _progressSlider.Get(); }
    Engine::Color BackgroundColor() const;

protected:
    void Awake() override { BindParts(); }

private:
    BadgeLook ModeLook(GameLogic::DailyQuestSystem::DailyQuestTypeEnum type) const;

    Engine::Handle<Engine::Slider> _progressSlider;
    Engine::Handle<Engine::Label> _questTitleText;
    Engine::Handle<Engine::Label> _rewardCountText;
    Engine::Handle<Engine::Label> _counterText;
    Engine::Handle<Engine::Image> _backGroundColor;
    Engine::Handle<Engine::Image> _stateBadge;
    Engine::Handle<Engine::Label> _stateIcon;
    BadgeLook _defaultSprite{{0.86f, 0.84f, 0.93f, 1.0f}, ""};
    BadgeLook _completeSprite{{1.0f, 0.76f, 0.2f, 1.0f}, "star"};  // ready to collect
    BadgeLook _getSprite{{0.36f, 0.78f, 0.5f, 1.0f}, "check"};
    Engine::Color _defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color _completeColor{0.9f, 0.97f, 0.91f, 1.0f};
    std::optional<DailyQuest> _currentDailyQuest;
    bool _bound = false;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements
