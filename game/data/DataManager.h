#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/ILanguageListener.h"
#include "game/core/IMoneyListener.h"
#include "game/core/IScoreListener.h"
#include "game/core/ITicketsListener.h"
#include "game/core/ListenerList.h"
#include "game/core/Singleton.h"
#include "game/data/DefaultProfile.h"
#include "game/data/GameData.h"
#include "game/services/StatisticValues.h"

namespace Common::BaseLogic::Managers::DataSystem {

// The single owner of the player's data: loads the save file at the first frame, offers one
// operation per change, tells listeners about money, score, tickets and language, and writes the
// file back one second of game time after the first change of a burst (one write per burst).
// A pending write is also flushed when the app is paused or quits and when the manager goes away.
//
// Every write is checked before it replaces the file: the data is first brought within what the
// file may hold, the text must read back whole in memory, and the file written must read back as
// written. The file is replaced atomically and the one it replaces, which was read back whole
// (loaded or written), is kept as "<profile>.json.bak".
//
// Loading: a file that reads whole is loaded. A file with values that do not fit (wrong type,
// outside their range) keeps the rest of its profile: numbers are clamped, list items that do not
// fit are dropped, other values take the backup's value when the backup reads whole, else their
// default, with one log line per value; the original is moved aside as "<profile>.json.corrupt-<n>".
// A file that is not a save at all (not Base64 or not JSON) is moved aside the same way and the
// backup is loaded instead; only when there is no good backup does a fresh profile start. One log
// line says which.
//
// When a write fails (a full or read-only disk), the game goes on, the previous file stays, every
// later change tries again, and the player is told once, by a toast, that progress is not being
// saved, and once more when it is saved again.
class DataManager : public Utilities::Singleton<DataManager> {
public:
    static constexpr double DeferredWriteDelaySec = 1.0;
    // Money and score stop growing below the 32-bit limit, although they are 64-bit.
    static constexpr int64_t MoneyLimit = 2147483647;
    static constexpr const char* BackupSuffix = ".bak";
    static constexpr const char* SaveFailedKey = "save_failed";
    static constexpr const char* SaveRestoredKey = "save_restored";

    // Lifecycle and file.
    void Init(const std::string& profileName, bool clearProfileOnStart, std::optional<DefaultProfile> defaultProfile,
              const std::string& instanceLanguage);
    void Load();
    void Clear();
    // Writes the whole data now; false (one log line, the previous file kept) when it fails.
    bool Save();
    void DeleteSave();
    std::string FilePath() const;
    std::string BackupPath() const { return FilePath() + BackupSuffix; }
    bool IsLoaded() const { return _loaded; }
    GameData& GetCurrentData() { return data; }
    DataSystem::PlayerData& PlayerData() { return data.PlayerData; }
    void SetDataDirty();
    // The deferred write itself: Save, then clean.
    void DefferSave();
    bool IsDataDirty() const { return dataDirty; }
    // Writes a pending deferred write now (pause, quit, teardown).
    void FlushPendingWrite();
    // Successful file writes so far, for diagnostics.
    int WriteCount() const { return _writeCount; }
    // False from a failed write until the next one that succeeds.
    bool IsSavingWorking() const { return _savingWorks; }

    // Settings.
    float SoundValue() const { return data.SoundValue; }
    float MusicValue() const { return data.MusicValue; }
    bool Vibration() const { return data.Vibration; }
    void SetSoundValue(float soundValue, bool autoSave);
    void SetMusicValue(float musicValue, bool autoSave);
    void SetVibrationValue(bool isVibration, bool autoSave);
    void SetLanguage(TypeLanguageEnum language, bool autoSave);
    void AddLanguageListener(Interface::ILanguageListener* listener) { languageListeners.Add(listener); }
    void RemoveLanguageListener(Interface::ILanguageListener* listener) { languageListeners.Remove(listener); }
    void SetRateUs();
    void DisableAds();
    bool IsAdsDisabled() const { return data.PlayerData.adsDisabled; }

    // Money, score and tickets.
    int64_t Money() const { return data.PlayerData.Money; }
    void SetMoney(int64_t money);
    void AddMoney(int64_t money);
    bool CheckForSpend(int64_t money) const { return data.PlayerData.Money >= money; }
    bool SpendMoney(int64_t money);
    int64_t Score() const { return data.PlayerData.Score; }
    void SetScore(int64_t score);
    void AddScore(int64_t score);
    bool CheckForSpendScore(int64_t score) const { return data.PlayerData.Score >= score; }
    bool SpendScore(int64_t score);
    void AddMoneyListener(Interface::IMoneyListener* listener) { moneyListeners.Add(listener); }
    void RemoveMoneyListener(Interface::IMoneyListener* listener) { moneyListeners.Remove(listener); }
    void AddScoreListener(Interface::IScoreListener* listener) { scoreListeners.Add(listener); }
    void RemoveScoreListener(Interface::IScoreListener* listener) { scoreListeners.Remove(listener); }
    void ChangeScoreListener(Interface::IScoreListener* listener, bool isAdd);
    int32_t Tickets() const { return data.PlayerData.BattleModeData.Tickets; }
    void AddTickets(int32_t tickets, int32_t maxTickets);
    bool CheckForSpendTickets(int32_t tickets) const { return Tickets() >= tickets; }
    bool SpendTickets(int32_t tickets, int32_t maxTickets);
    void AddTicketsListener(Interface::ITicketsListener* listener) { ticketsListeners.Add(listener); }
    void RemoveTicketsListener(Interface::ITicketsListener* listener) { ticketsListeners.Remove(listener); }
    // The ticket spent on the way into a battle, kept in the save until that battle's race starts
    // (ClearBankedBattleTicket); one still kept when the home scene sets up belongs to a battle
    // that was never raced (the run ended during the search or the loading) and is given back.
    void BankBattleTicket();
    void ClearBankedBattleTicket();
    bool HasBankedBattleTicket() const { return data.PlayerData.BattleModeData.PendingBattleTicket > 0; }

    // Classic progress and statistics.
    int32_t LastLevel() const { return data.PlayerData.IdLastLevel; }
    int32_t LastLevelSecond() const { return data.PlayerData.IdLastLevelSecond; }
    void SetIdLevel(int32_t id);
    void LevelUp();
    void LevelUpHelper();
    // A won level's reward, kept in the save until the win screen pays it (ClearBankedLevelReward
    // in the same change as the payment); a reward still kept at load was never paid and is paid
    // then, once.
    void BankLevelReward(int64_t reward);
    void ClearBankedLevelReward();
    int64_t BankedLevelReward() const { return data.PlayerData.PendingLevelReward; }
    void FinishTutor();
    bool IsUnlockFreeLevel(int32_t indexLevel) const;
    void UnlockFreeLevel(int32_t indexLevel);
    void CheckAchievementCompleteLevel(int32_t maxValueLevel);
    void CheckHelperFidget(GameLogic::DefaultMode::LevelSystem::FidgetTypeEnum fidgetType);
    // Counts a statistic up (see OnIncrementStatisticAction for where it goes).
    void IncrementStatistic(StatisticValues statistic, int increment);
    void AddGetAchievement(AchievementNames achievementName, bool autoSave);
    bool IsGetAchievement(AchievementNames achievementName) const;

    // Wallpapers and avatars.
    bool CheckUnlockWallpaper(GameLogic::WallpaperSystem::TypeWallpaperEnum type) const;
    void UnlockWallpaper(GameLogic::WallpaperSystem::TypeWallpaperEnum type);
    void SetCurrentWallpaper(GameLogic::WallpaperSystem::TypeWallpaperEnum type);
    bool CheckUnlockAvatar(GameLogic::AvatarSystem::AvatarVariantType type) const;
    void UnlockAvatar(GameLogic::AvatarSystem::AvatarVariantType type);
    void SetCurrentAvatar(GameLogic::AvatarSystem::AvatarVariantType type);

    // Arcade.
    int32_t LastArcadeLevel() const { return data.PlayerData.ArcadeSave.IdLastLevel; }
    int32_t RecordArcadeLevel() const { return data.PlayerData.ArcadeSave.RecordLevel; }
    int32_t LastTypeFidgetArcade() const { return data.PlayerData.ArcadeSave.LastFidgetType; }
    void SetIdArcadeLevel(int32_t id);
    void SetLastTypeFidgetArcade(int32_t id);
    // True when the new level is a record.
    bool LevelUpArcadeLevel();

    // Battle.
    const std::string& GetNickName() const { return data.PlayerData.BattleModeData.NickName; }
    void SetNickName(const std::string& nickName);
    void SetIdNameBot(int32_t idBot);
    void WinBattleGame();
    void SetTimeNextGetTicket(const std::string& time);

    // Daily quests.
    const std::vector<DailyQuestData>& GetDailyQuestDataset() const { return data.PlayerData.DailyQuestData.DailyQuestDataset; }
    void SetDailyQuestData(const std::vector<DailyQuestData>& list);
    void UpdateDailyQuestData(const DailyQuestData& quest);
    void SetTimeNextUpdateDailyQuest(const std::string& time);
    bool IsCompleteFirstDailyQuestShow() const { return data.PlayerData.DailyQuestData.IsCompleteFirst; }
    void CompleteFirstDailyQuestShow();
    int32_t CountCompleteForUnlock() const { return data.PlayerData.DailyQuestData.CountCompleteForUnlock; }
    void CompleteQuest();
    void ClearCompleteQuest();

    // Where statistic increments go (the achievements controller sets it). While unset, an
    // increment is added to the statistic's stored setting, where the controller reads it at its
    // start, so no progress is lost.
    std::function<void(StatisticValues, int)> OnIncrementStatisticAction;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Task<> DeferredWrite();
    void UpdateRuntimeByLoadedData();
    void CheckFirstSession();
    void PayBankedLevelReward();
    void FreshProfile();
    void ApplyVolumes();
    // Reads and decodes a save whole; false with a reason, or with an empty reason when there is
    // no file. `text`, when given, gets the file's bytes.
    static bool ReadSave(const std::string& path, GameData& out, std::string& reason, std::string* text = nullptr);
    // Loads a save that is a document with values that do not fit; false when it is not one.
    bool LoadRepaired(const std::string& text);
    bool AcceptVolume(float& volume, float current, const char* what);
    void SetSavingWorks(bool works);
    void ShowSaveNotice();
    static std::string MoveAside(const std::string& path);
    bool AddChecked(int64_t& value, int64_t amount);

    std::string profileName = "MainProfile";
    bool clearProfileOnStart = false;
    GameData data;
    bool dataDirty = false;
    std::optional<DefaultProfile> defaultProfile;
    Utilities::ListenerList<Interface::IMoneyListener> moneyListeners;
    Utilities::ListenerList<Interface::IScoreListener> scoreListeners;
    Utilities::ListenerList<Interface::ILanguageListener> languageListeners;
    Utilities::ListenerList<Interface::ITicketsListener> ticketsListeners;

    bool _loaded = false;
    bool _unsavedChanges = false;  // a write failed; the next flush tries again
    bool _fileIsWhole = false;     // the file at FilePath() was read back whole by this manager
    bool _savingWorks = true;
    bool _playerToldSavingWorks = true;
    int _writeCount = 0;
    Engine::RoutineHandle _deferredWrite;
};

}  // namespace Common::BaseLogic::Managers::DataSystem
