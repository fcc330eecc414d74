#pragma once
#include <cstdint>
#include <string>

#include "game/progression/AvatarVariantType.h"
#include "game/progression/DailyQuest.h"

namespace Common::GameLogic::DailyQuestSystem {

// A display of the daily quests (the menu, the daily-quest popup). The controller calls it on the
// main thread, for each quest in slot order where a quest is passed.
class IDailyQuestUI {
public:
    virtual ~IDailyQuestUI() = default;
    virtual void OnUpdateInformation(const DailyQuest& dailyQuest) = 0;
    virtual void OnSetInformation(const DailyQuest& dailyQuest) = 0;
    // The coins waiting to be collected, plain and multiplied by the video.
    virtual void OnCompleteQuest(int64_t baseReward, int64_t multiReward) = 0;
    // The number of quests complete and not collected.
    virtual void OnCompleteCountQuest(int32_t count) = 0;
    virtual void OnClaimReward() = 0;
    virtual void OnUpdateTimer(const std::string& timerText) = 0;
    virtual void OnCanUnlockSpecialReward(bool isCan) = 0;
    virtual void OnUnlockSpecialReward(AvatarSystem::AvatarVariantType reward) = 0;
};

}  // namespace Common::GameLogic::DailyQuestSystem
