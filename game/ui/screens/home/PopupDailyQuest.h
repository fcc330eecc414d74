#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/progression/DailyQuestInformationConfig.h"
#include "game/progression/IDailyQuestUI.h"
#include "game/ui/framework/AnimationObject.h"
#include "game/ui/framework/GUIPopup.h"
#include "game/ui/screens/ButtonBindings.h"
#include "game/ui/screens/home/QuestElementUI.h"

namespace Common::BaseLogic::UISystem::GameScreen {

// The daily-quest popup: one row per quest slot, the countdown to the next refresh, the coins
// waiting to be collected (plain, or times the multiplier after a rewarded video), new quests for
// a video and the progress toward the next avatar. It does no quest logic: it shows what the
// controller tells it (IDailyQuestUI) and raises the callbacks of Init.
//
// While a rewarded video it asked for runs, its video buttons start no second one and the plain
// collect waits, so one completion is paid once, by the video or without it.
class PopupDailyQuest : public GUIPopup, public GameLogic::DailyQuestSystem::IDailyQuestUI {
public:
    using DailyQuest = GameLogic::DailyQuestSystem::DailyQuest;
    using DailyQuestInformationConfig = GameLogic::DailyQuestSystem::DailyQuestInformationConfig;
    using AnimationObject = MainScreen::GUIElements::AnimationObject;
    using QuestElementUI = GUIElements::QuestElementUI;
    using AvatarVariantType = GameLogic::AvatarSystem::AvatarVariantType;

    struct Actions {
        std::function<void()> onCloseAction;
        std::function<void()> onUnlockAvatar;
        std::function<void(bool)> onGetRewardAction;  // true: the video reward
        std::function<void()> onUpdateQuestAction;
        std::function<void(IDailyQuestUI*, bool)> onChangeDailyQuestUiListener;
        std::function<int32_t()> onGetCountToUnlockAvatarFunc;
        // Told which avatar was won; the flow shows the new-skin popup with its picture.
        std::function<void(AvatarVariantType)> onShowNewSkinAction;
    };

    void Init(const DailyQuestInformationConfig& dailyQuestInformationConfig, const std::vector<DailyQuest>& dailyQuests, int64_t baseReward,
              int64_t multiReward, bool canUnlockSpecialReward, Actions actions);

    // IDailyQuestUI.
    void OnUpdateInformation(const DailyQuest& dailyQuest) override;
    void OnSetInformation(const DailyQuest& dailyQuest) override;
    void OnCompleteQuest(int64_t baseReward, int64_t multiReward) override;
    void OnCompleteCountQuest(int32_t count) override;
    void OnClaimReward() override;
    void OnUpdateTimer(const std::string& timerText) override;
    void OnCanUnlockSpecialReward(bool isCan) override;
    void OnUnlockSpecialReward(AvatarVariantType reward) override;

    // Button handlers.
    void OnUpdateQuest();
    void OnGetReward();
    void OnGetAdsReward();
    void OnGetAvatarButton();
    void OnClose();
    void BackButton() override { OnClose(); }

    void OnShow() override;
    void BindTemplate(ScreenBinder& binder) override;

    // The title of a quest of `type` needing `count`: the type's title format with {0} the
    // coloured count, {1} empty and {2} the counted word (one, two to four, or any other count).
    std::string QuestTitle(GameLogic::DailyQuestSystem::DailyQuestTypeEnum type, int32_t count) const;
    const std::string& CounterKey(int32_t count) const;

    // For checks.
    const std::vector<Engine::Handle<QuestElementUI>>& QuestElements() const { return _questElements; }
    const std::string& TimerText() const;
    int32_t CountToUnlockAvatar() const { return _countToUnlockAvatar; }
    bool IsVideoPending() const { return _isVideoPending; }

private:
    void BindButtons();
    void UpdateAvatarInfo();
    QuestElementUI* Row(int32_t id) const;
    // A rewarded video for `onFinished`; a failed or skipped one shows its toast. False while
    // another is running.
    void ShowVideo(void (PopupDailyQuest::*onFinished)());
    void OnVideoReward();
    void OnVideoUpdate();
    void OnVideoEnded() { _isVideoPending = false; }
    void PlayCoin() const;
    void SetRewardButtons(int64_t baseReward, int64_t multiReward);
    void ShowTimer();
    void OnScreenDestroy() override;

    Engine::Handle<Engine::Label> _questTimerText;
    Engine::Handle<Engine::GameObject> _mainPanel;
    Engine::Handle<Engine::Button> _getAvatarButton;
    std::vector<Engine::Handle<Engine::GameObject>> _unlockTransforms;
    Engine::Handle<Engine::Slider> _unlockSlider;
    std::vector<Engine::Handle<QuestElementUI>> _questElements;
    std::string _hexCodeCounter = "#F0508C";
    Engine::Handle<Engine::Button> _updateQuestButton;
    Engine::Handle<Engine::Button> _getRewardButton;
    Engine::Handle<Engine::Button> _getTripleRewardButton;
    Engine::Handle<Engine::Button> _closeButton;
    Engine::Handle<Engine::Label> _rewardText;
    Engine::Handle<Engine::Label> _tripleRewardText;
    Engine::Handle<Engine::GameObject> _rewardHint;  // shown while there is nothing to collect (may be absent)
    Engine::Handle<AnimationObject> _backAnimationObject;
    std::string _keyTimeMessage = "popup_daily_quest_time_message";
    std::string _keyCounter_1 = "daily_quest_counter_1";
    std::string _keyCounter_234 = "daily_quest_counter_234";
    std::string _keyCounterOther = "daily_quest_counter_other";
    std::string _getCoinClickAudioClip = "coin";
    DailyQuestInformationConfig _dailyQuestInformationConfig;
    std::string _timeMessageString;
    std::string _timerText;  // the last countdown the controller sent
    int32_t _countToUnlockAvatar = 0;
    bool _isAllUnlockAvatar = false;
    bool _isVideoPending = false;
    ButtonBindings _buttons;

    std::function<void()> OnCloseAction;
    std::function<void(AvatarVariantType)> OnShowNewSkinAction;
    std::function<void(bool)> OnGetRewardAction;
    std::function<void()> OnUpdateQuestAction;
    std::function<void(IDailyQuestUI*, bool)> OnChangeDailyQuestUiListener;
    std::function<int32_t()> OnGetCountToUnlockAvatarFunc;
    std::function<void()> OnUnlockAvatar;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen
