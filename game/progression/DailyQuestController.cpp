/*
 * Runs the life of the daily quests: Init loads the saved ones or draws new ones, the modes' hooks
 * add progress, ClaimReward pays, and Update watches the refresh time. Changes are written to the
 * data manager first and then told to the displays. _usedDailyQuestTypes holds the type of each
 * entry of _dailyQuests and is rebuilt together with it. _timeUpdate counts only while _timerInit
 * is true. Init has to come first, since drawing, cooldown and multiplier all read the
 * configuration it stores.
 */
#include "game/progression/DailyQuestController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/time/Culture.h"
#include "engine/time/WallClock.h"
#include "game/core/GameManager.h"
#include "game/data/DataManager.h"
#include "game/util/Extensions.h"
#include "game/util/StringParser.h"
#include "game/util/UtilityQX.h"

namespace Common::GameLogic::DailyQuestSystem {

namespace {

using BaseLogic::Managers::DataSystem::DailyQuestData;
using BaseLogic::Managers::DataSystem::DataManager;
using BaseLogic::Managers::MainSystem::GameManager;

constexpr int32_t UsableQuestTypes = 3;  // CheckCanUseQuest: a type is usable below this value
constexpr int ShuffleRounds = 5;

// A further quest type needs UsableQuestTypes raised, and also the 0..2 limits in the parsers of
// the templates and of the titles.
bool CheckCanUseQuest(DailyQuestTypeEnum type) { return static_cast<int32_t>(type) < UsableQuestTypes; }

bool Contains(const std::vector<DailyQuestTypeEnum>& types, DailyQuestTypeEnum type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Refresh times are both stored and compared in this local time; mixing in another clock would
// shift the refresh by the difference between the two.
Engine::DateTime Now() { return Engine::Runtime::Current().Wall().LocalNow(); }

}  // namespace

// The configuration and the auto flag are set before LoadQuest, because an empty save makes it
// call GenerateQuests, which reads both. With the flag off the timer never starts: Update then
// does nothing and NextRefresh is empty.
void DailyQuestController::Init(DailyQuestConfig dailyQuestConfig, bool needUpdateQuestAuto, std::function<AvatarVariantType()> onUnlockAvatarFunc,
                                std::function<bool()> onUnlockAllAvatarsFunc, std::function<int32_t()> onGetCountToUnlockAvatarFunc) {
    _timerInit = false;
    _dailyQuestConfig = std::move(dailyQuestConfig);
    _needUpdateQuestAuto = needUpdateQuestAuto;
    OnUnlockAvatarFunc = std::move(onUnlockAvatarFunc);
    OnUnlockAllAvatarsFunc = std::move(onUnlockAllAvatarsFunc);
    OnGetCountToUnlockAvatarFunc = std::move(onGetCountToUnlockAvatarFunc);
    LoadQuest();
    if (!_needUpdateQuestAuto) return;
    // Needed even though GenerateQuests may have called it already: with saved quests LoadQuest
    // does not touch the timer.
    CheckTimer();
    // A refresh time that passed while the game was closed refreshes now, not a frame later.
    if (_timerInit) OnUpdateTimer();
}

// Saved quests come back as they are, even when the configuration has changed since; new rules
// apply from the next draw. An empty save draws at once, in scenes without the timer too.
void DailyQuestController::LoadQuest() {
    const std::vector<DailyQuestData>& saved = DataManager::Instance().GetDailyQuestDataset();
    if (saved.empty()) {
        GenerateQuests();
        return;
    }
    _dailyQuests.clear();
    _usedDailyQuestTypes.clear();
    for (const DailyQuestData& record : saved) {
        _dailyQuests.emplace_back(record);
        _usedDailyQuestTypes.push_back(record._dailyQuestType);
    }
    SetInformation();
}

// Builds a new set, carrying over quests that are complete but not collected. Those are copied out
// of the save first, because SetInformation overwrites it further down.
void DailyQuestController::GenerateQuests() {
    const int32_t count = _dailyQuestConfig.MaxQuestCount();
    std::vector<DailyQuestData> kept;
    for (const DailyQuestData& record : DataManager::Instance().GetDailyQuestDataset())
        if (record._isComplete && !record._isRewardClaimed) kept.push_back(record);
    std::vector<DailyQuestTypeEnum> questTypes;
    for (int32_t t = 0; t < UsableQuestTypes; ++t) {
        const auto type = static_cast<DailyQuestTypeEnum>(t);
        // The type of a kept quest is withheld from the draw from the start. If slot 2 keeps its
        // quest, slots 0 and 1 would otherwise be filled first and could take the same type.
        const bool isKept = std::any_of(kept.begin(), kept.end(), [type](const DailyQuestData& r) { return r._dailyQuestType == type; });
        if (CheckCanUseQuest(type) && !isKept) questTypes.push_back(type);
    }

    _dailyQuests.clear();
    _usedDailyQuestTypes.clear();
    for (int32_t i = 0; i < count; ++i) {
        // A kept quest returns to the slot given by its id, so its place among the displays does
        // not change.
        auto keptRecord = std::find_if(kept.begin(), kept.end(), [i](const DailyQuestData& r) { return r._id == i; });
        if (keptRecord != kept.end()) {
            _dailyQuests.emplace_back(*keptRecord);
        } else {
            // Slots 0, 1 and 2 ask for Low, Middle and Hard, and each later slot asks for Hard
            // again.
            const auto level = static_cast<DailyQuestLevelTypeEnum>(std::min(i, 2));
            const DailyQuestTemplateData* data =
                GetDailyQuestTemplateData(level, questTypes, _dailyQuestConfig.DailyQuestTemplateDataset(), _usedDailyQuestTypes);
            if (!data) {
                // More slots than quest types, or a table without a Hard template for a type.
                Engine::Log::Warning("Daily quests: no template fits slot " + std::to_string(i) + "; the slot stays empty until the next refresh");
                // A skipped slot leaves a gap in the ids, so a position in _dailyQuests is not a
                // slot number: with slot 1 empty, position 1 holds id 2.
                continue;
            }
            _dailyQuests.push_back(CreateQuest(i, *data, -1));
        }
        _usedDailyQuestTypes.push_back(_dailyQuests.back().DailyQuestType());
    }
    SetInformation();
    // The new time must be stored before CheckTimer, which reads it back from the save. In the
    // other order an empty time would make CheckTimer and GenerateQuests call each other without
    // end. It is stored with the timer off as well, ready for the scene that runs it.
    DataManager::Instance().SetTimeNextUpdateDailyQuest(Engine::Culture::Current().FormatDateTime(Now().AddSeconds(CooldownSec())));
    if (_needUpdateQuestAuto) CheckTimer();
}

const DailyQuestTemplateData* DailyQuestController::GetDailyQuestTemplateData(DailyQuestLevelTypeEnum dailyQuestLevelType,
                                                                              const std::vector<DailyQuestTypeEnum>& questTypes,
                                                                              const std::vector<DailyQuestTemplateData>& dailyQuestTemplateDataset,
                                                                              const std::vector<DailyQuestTypeEnum>& usedTypes) {
    // The search only climbs: a Low slot may end up with a Hard template, but a Hard slot never
    // gets an easier one.
    for (int32_t level = std::clamp(static_cast<int32_t>(dailyQuestLevelType), 0, 2); level <= 2; ++level) {
        std::vector<const DailyQuestTemplateData*> candidates;
        for (const DailyQuestTemplateData& data : dailyQuestTemplateDataset)
            if (static_cast<int32_t>(data.DailyQuestLevelType()) == level && !Contains(usedTypes, data.DailyQuestType()) &&
                Contains(questTypes, data.DailyQuestType()))
                candidates.push_back(&data);
        if (candidates.empty()) continue;
        // Only the pointers are shuffled. The result points into the caller's dataset, so that
        // must outlive its use.
        for (int round = 0; round < ShuffleRounds; ++round) UtilityQX::Shuffle(candidates);
        return candidates.front();
    }
    return nullptr;
}

DailyQuest DailyQuestController::CreateQuest(int32_t id, const DailyQuestTemplateData& data, int32_t helperValue) {
    // For {2, 4} the index is drawn below 2, giving 2 + 0 or 2 + 1; {5, 5} skips the draw and
    // gives 5. The subtraction is done in int64 because the distance between two int32 values may
    // not fit in an int32.
    const auto [x, y] = data.ProgressValue();
    const int32_t need = y > x ? x + static_cast<int32_t>(Extensions::RandomIndex(static_cast<size_t>(int64_t{y} - x))) : x;
    return DailyQuest(DailyQuestData{id, data.DailyQuestType(), 0, need, helperValue, data.RewardQuest(), false, false, data.IsShowInGame()});
}

// Publishes the whole set, as after a load or a draw. The displays are told even when nothing had
// to be written, since they may not have seen these quests yet.
void DailyQuestController::SetInformation() {
    std::vector<DailyQuestData> records;
    for (const DailyQuest& quest : _dailyQuests) records.push_back(quest.QuestData());
    // Loading the saved quests changes nothing, so it asks for no write.
    if (records != DataManager::Instance().GetDailyQuestDataset()) DataManager::Instance().SetDailyQuestData(records);
    for (const DailyQuest& quest : _dailyQuests) _dailyQuestUiListener.Notify([&](IDailyQuestUI& ui) { ui.OnSetInformation(quest); });
}

// Publishes one quest after a change. The save comes first, so a display that reads the stored
// data from its notification finds the new values.
void DailyQuestController::UpdateInformation(const DailyQuest& dailyQuest) {
    DataManager::Instance().UpdateDailyQuestData(dailyQuest.QuestData());
    _dailyQuestUiListener.Notify([&](IDailyQuestUI& ui) { ui.OnUpdateInformation(dailyQuest); });
}

void DailyQuestController::CheckTimer() {
    // `text` refers to the stored string itself, which both GenerateQuests and RestartTimerFromNow
    // replace, so it must not be used after either call. The warning below copies it into its own
    // message first.
    const std::string& text = DataManager::Instance().GetCurrentData().PlayerData.DailyQuestData.TimeNextUpdateQuest;
    if (text.empty()) {
        GenerateQuests();
        return;
    }
    Engine::DateTime stored;
    if (!Engine::Culture::Current().TryParseDateTime(text, stored)) {
        // Written in another culture, or damaged: the quests keep their progress and refresh in
        // one cooldown rather than never.
        RestartTimerFromNow(("the stored refresh time '" + text + "' cannot be read").c_str());
        return;
    }
    // A time in the past or far ahead is accepted here; OnUpdateTimer judges it.
    _timeUpdate = stored;
    _timerInit = true;
}

// Sets the time in memory and in the save together, so a restart of the game continues the same
// wait. The quests and their progress are left alone.
void DailyQuestController::RestartTimerFromNow(const char* why) {
    _timeUpdate = Now().AddSeconds(CooldownSec());
    DataManager::Instance().SetTimeNextUpdateDailyQuest(Engine::Culture::Current().FormatDateTime(_timeUpdate));
    _timerInit = true;
    Engine::Log::Warning(std::string("Daily quests: ") + why + "; the next refresh is one cooldown from now (" + _timeUpdate.ToIso() + ")");
}

void DailyQuestController::Update() {
    if (_timerInit) OnUpdateTimer();
}

void DailyQuestController::OnUpdateTimer() {
    const double remaining = _timeUpdate.SecondsSince(Now());
    if (remaining <= RefreshAtRemainingSec) {
        // Off while the quests are replaced, so a display that asks for NextRefresh during the
        // change gets none rather than the old time. GenerateQuests turns it on again through
        // CheckTimer.
        _timerInit = false;
        GenerateQuests();
        return;
    }
    // A clock moved back would otherwise hold the quests for as long as it was moved.
    if (remaining > CooldownSec() + RefreshAtRemainingSec) {
        RestartTimerFromNow("the refresh time lies more than one cooldown ahead (the clock was moved back)");
        return;
    }
    // Spares building the text each frame when no display is registered.
    if (_dailyQuestUiListener.Count() == 0) return;
    const std::string timerText = StringParser::GetTimeString(remaining);
    _dailyQuestUiListener.Notify([&](IDailyQuestUI& ui) { ui.OnUpdateTimer(timerText); });
}

std::optional<Engine::DateTime> DailyQuestController::NextRefresh() const {
    if (!_timerInit) return std::nullopt;
    return _timeUpdate;
}

// The pointer leads into _dailyQuests and is good only until the set is loaded or drawn again. If
// a save holds two quests of one type, the first gets the progress.
DailyQuest* DailyQuestController::FirstOfType(DailyQuestTypeEnum type) {
    if (!Contains(_usedDailyQuestTypes, type)) return nullptr;
    auto it = std::find_if(_dailyQuests.begin(), _dailyQuests.end(), [type](const DailyQuest& q) { return q.DailyQuestType() == type; });
    return it == _dailyQuests.end() ? nullptr : &*it;
}

void DailyQuestController::IncrementDailyQuest(DailyQuestTypeEnum dailyQuestType, int32_t increment) {
    DailyQuest* quest = FirstOfType(dailyQuestType);
    if (!quest) return;
    // Read before the update to tell the completing call from later ones. With progress 2 of 3, an
    // increment of 1 completes the quest and counts it once; a further win changes and saves
    // nothing, but tells the displays again.
    const bool wasComplete = quest->IsComplete();
    if (quest->UpdateProgress(increment)) UpdateInformation(*quest);
    if (!quest->IsComplete()) return;
    if (!wasComplete) {
        GameManager::Instance().SetNeedShowDailyQuest(true);
        DataManager::Instance().CompleteQuest();
    }
    // The sums cover all quests waiting to be collected, not just this one.
    const int64_t reward = GetRewardCompleteQuest(), multiReward = GetAdsRewardCompleteQuest();
    const int32_t count = GetCountCanReward();
    _dailyQuestUiListener.Notify([&](IDailyQuestUI& ui) { ui.OnCompleteQuest(reward, multiReward); });
    _dailyQuestUiListener.Notify([&](IDailyQuestUI& ui) { ui.OnCompleteCountQuest(count); });
}

// Mind the argument order: with three arguments the second is the helper value, not the increment.
// A call whose helper value does not match changes nothing and tells no display.
void DailyQuestController::IncrementDailyQuest(DailyQuestTypeEnum dailyQuestType, int32_t helperValue, int32_t increment) {
    DailyQuest* quest = FirstOfType(dailyQuestType);
    if (!quest || quest->HelperValue() != helperValue) return;
    if (quest->UpdateProgress(increment)) UpdateInformation(*quest);
    if (!quest->IsComplete()) return;
    const int64_t reward = GetRewardCompleteQuest(), multiReward = GetAdsRewardCompleteQuest();
    const int32_t count = GetCountCanReward();
    _dailyQuestUiListener.Notify([&](IDailyQuestUI& ui) { ui.OnCompleteQuest(reward, multiReward); });
    _dailyQuestUiListener.Notify([&](IDailyQuestUI& ui) { ui.OnCompleteCountQuest(count); });
}

void DailyQuestController::ClaimReward(bool isAdsReward) {
    // Nothing to collect: a second press, or a video that ended after the coins were taken.
    if (GetCountCanReward() == 0) return;
    // Must be worked out before the loop, since marking the quests collected brings the sum down
    // to 0. With 60 and 120 waiting it is 180, or 540 for a multiplier of 3.
    const int64_t money = isAdsReward ? GetAdsRewardCompleteQuest() : GetRewardCompleteQuest();
    for (DailyQuest& quest : _dailyQuests)
        if (quest.IsComplete() && !quest.IsRewardClaimed() && quest.ClaimReward()) UpdateInformation(quest);
    DataManager::Instance().AddMoney(money);
    DataManager::Instance().AddScore(money);
    GetSpecialReward();
    _dailyQuestUiListener.Notify([](IDailyQuestUI& ui) { ui.OnClaimReward(); });
    _dailyQuestUiListener.Notify([](IDailyQuestUI& ui) { ui.OnCompleteCountQuest(0); });
}

// An unset callback means no avatar, which is how a scene opts out of this reward.
void DailyQuestController::GetSpecialReward() {
    if (OnGetCountToUnlockAvatarFunc && OnGetCountToUnlockAvatarFunc() >= QuestsPerAvatar) GetAvatar();
}

void DailyQuestController::GetAvatar() {
    // With all avatars unlocked it returns before the count is cleared, so the completed quests
    // stay counted.
    if (!OnUnlockAllAvatarsFunc || OnUnlockAllAvatarsFunc() || !OnUnlockAvatarFunc) return;
    // The count goes back to 0 before the displays hear of the avatar: one that asks for the
    // reward again from its notification gets nothing more.
    DataManager::Instance().ClearCompleteQuest();
    const AvatarVariantType reward = OnUnlockAvatarFunc();
    if (_dailyQuestUiListener.Count() == 0) return;
    _dailyQuestUiListener.Notify([reward](IDailyQuestUI& ui) { ui.OnUnlockSpecialReward(reward); });
    // Asked again after the unlock, so that granting the last avatar reports false. Without
    // displays the avatar is granted all the same; only the messages are skipped.
    const bool canMore = !OnUnlockAllAvatarsFunc();
    _dailyQuestUiListener.Notify([canMore](IDailyQuestUI& ui) { ui.OnCanUnlockSpecialReward(canMore); });
}

// Starts a full new cooldown as well, because GenerateQuests stores the next refresh time.
void DailyQuestController::UpdateForceAllQuest() { GenerateQuests(); }

int32_t DailyQuestController::GetCountCanReward() const {
    return static_cast<int32_t>(std::count_if(_dailyQuests.begin(), _dailyQuests.end(), [](const DailyQuest& q) { return q.IsComplete() && !q.IsRewardClaimed(); }));
}

// Its test must stay the same as in GetCountCanReward and in the loop of ClaimReward; otherwise
// the coins paid would not match the quests marked collected.
int64_t DailyQuestController::GetRewardCompleteQuest() const {
    int64_t sum = 0;
    for (const DailyQuest& quest : _dailyQuests)
        if (quest.IsComplete() && !quest.IsRewardClaimed()) sum += quest.Reward();
    return sum;
}

int64_t DailyQuestController::GetAdsRewardCompleteQuest() const { return GetRewardCompleteQuest() * _dailyQuestConfig.AdsMultyReward(); }

void DailyQuestController::OnChangeDailyQuestUIListener(IDailyQuestUI* listener, bool isAdd) {
    if (isAdd) AddDailyQuestUIListener(listener);
    else RemoveDailyQuestUIListener(listener);
}

}  // namespace Common::GameLogic::DailyQuestSystem
