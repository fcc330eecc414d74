#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/time/DateTime.h"
#include "game/core/ListenerList.h"
#include "game/progression/AvatarVariantType.h"
#include "game/progression/DailyQuest.h"
#include "game/progression/DailyQuestConfig.h"
#include "game/progression/IDailyQuestUI.h"

namespace Common::GameLogic::DailyQuestSystem {

// The daily quests of the scene: one quest per slot, drawn from the configured templates (slot 0
// Low, slot 1 Middle, the rest Hard, each of another type), saved through the data manager and
// shown by the registered displays. With the refresh timer on (the home scene), the quests are
// replaced when the stored refresh time comes, except those complete and not yet collected;
// the home scene also grants an avatar every third completed quest. Arcade and Battle scenes use
// the controller for progress only (IncrementDailyQuest).
//
// The refresh time is the device's local wall clock, which players move. A stored time that
// cannot be read, or that lies more than one cooldown ahead (the clock was moved back), is set
// to one cooldown from now with one log line, so the quests never freeze; a time that has passed
// refreshes within the first frame, also across a restart.
//
// Every coin is paid once: ClaimReward pays only quests complete and not collected, marks them
// collected in the same change, and does nothing when there are none (a second press, a video
// that ends after a plain collect).
class DailyQuestController : public Engine::Component {
public:
    using AvatarVariantType = AvatarSystem::AvatarVariantType;
    // The remaining time at which the timer refreshes (seconds).
    static constexpr double RefreshAtRemainingSec = 1.0;
    // Completed quests per avatar reward.
    static constexpr int32_t QuestsPerAvatar = 3;

    void Init(DailyQuestConfig dailyQuestConfig, bool needUpdateQuestAuto, std::function<AvatarVariantType()> onUnlockAvatarFunc,
              std::function<bool()> onUnlockAllAvatarsFunc, std::function<int32_t()> onGetCountToUnlockAvatarFunc);

    // The progress hooks of the modes' flows (a won level or battle: increment 1).
    void IncrementDailyQuest(DailyQuestTypeEnum dailyQuestType, int32_t increment);
    // Counts only for a quest whose HelperValue equals `helperValue`.
    void IncrementDailyQuest(DailyQuestTypeEnum dailyQuestType, int32_t helperValue, int32_t increment);
    // Collects every quest complete and not collected: the coins (times AdsMultyReward when
    // `isAdsReward`) go to money and score, then the avatar reward if one is due.
    void ClaimReward(bool isAdsReward);
    // Grants an avatar when QuestsPerAvatar quests have been completed since the last one.
    void GetSpecialReward();
    // New quests now (the popup's refresh after a video); complete, uncollected ones stay.
    void UpdateForceAllQuest();
    int32_t GetCountCanReward() const;
    int64_t GetRewardCompleteQuest() const;
    int64_t GetAdsRewardCompleteQuest() const;
    const std::vector<DailyQuest>& DailyQuests() const { return _dailyQuests; }
    const DailyQuestConfig& Config() const { return _dailyQuestConfig; }

    void AddDailyQuestUIListener(IDailyQuestUI* listener) { _dailyQuestUiListener.Add(listener); }
    void RemoveDailyQuestUIListener(IDailyQuestUI* listener) { _dailyQuestUiListener.Remove(listener); }
    void OnChangeDailyQuestUIListener(IDailyQuestUI* listener, bool isAdd);

    // The next refresh while the timer runs.
    std::optional<Engine::DateTime> NextRefresh() const;

    // The template for a slot of `dailyQuestLevelType`: the first of a shuffled list of the
    // templates of that level whose type is in `questTypes` and not in `usedTypes`, else the same
    // at the next level up; null when even Hard has none.
    static const DailyQuestTemplateData* GetDailyQuestTemplateData(DailyQuestLevelTypeEnum dailyQuestLevelType,
                                                                   const std::vector<DailyQuestTypeEnum>& questTypes,
                                                                   const std::vector<DailyQuestTemplateData>& dailyQuestTemplateDataset,
                                                                   const std::vector<DailyQuestTypeEnum>& usedTypes);
    // A new quest of slot `id` from `data`: its target drawn from [x, y) (x when equal).
    static DailyQuest CreateQuest(int32_t id, const DailyQuestTemplateData& data, int32_t helperValue);

protected:
    void Update() override;

private:
    void LoadQuest();
    void GenerateQuests();
    void SetInformation();
    void UpdateInformation(const DailyQuest& dailyQuest);
    void CheckTimer();
    void OnUpdateTimer();
    // The refresh at one cooldown from now, stored, with one log line saying why.
    void RestartTimerFromNow(const char* why);
    void GetAvatar();
    DailyQuest* FirstOfType(DailyQuestTypeEnum type);
    double CooldownSec() const { return static_cast<double>(_dailyQuestConfig.QuestCooldown()); }

    std::function<bool()> OnUnlockAllAvatarsFunc;
    std::function<AvatarVariantType()> OnUnlockAvatarFunc;
    std::function<int32_t()> OnGetCountToUnlockAvatarFunc;
    DailyQuestConfig _dailyQuestConfig;
    std::vector<DailyQuest> _dailyQuests;
    std::vector<DailyQuestTypeEnum> _usedDailyQuestTypes;
    Engine::DateTime _timeUpdate;
    bool _timerInit = false;
    bool _needUpdateQuestAuto = false;
    Utilities::ListenerList<IDailyQuestUI> _dailyQuestUiListener;
};

}  // namespace Common::GameLogic::DailyQuestSystem
