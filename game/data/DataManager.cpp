// DataManager: the only reader and writer of the player's data. Sections:
//   lifecycle ........................ the singleton's hooks and Init
//   file ............................. load, fresh profile, save, the deferred write, what a load applies
//   settings ......................... volumes, vibration, language, rate-us, ads
//   money, score, tickets ............ the counters and their listeners
//   Classic progress and statistics .. levels, tutorial, Free boards, achievements
//   wallpapers and avatars
//   arcade, battle, quests
#include "game/data/DataManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Settings.h"
#include "game/ads/AdsStaticData.h"
#include "game/core/LocalizationLink.h"
#include "game/data/SaveFile.h"
#include "game/services/RateUsManager.h"
#include "game/util/ToastMessage.h"
#include "platform/sound/ISoundService.h"

namespace Common::BaseLogic::Managers::DataSystem {

using Engine::AtomicFile;
using Engine::Log;
using GameLogic::AvatarSystem::AvatarVariantType;
using GameLogic::DefaultMode::LevelSystem::FidgetTypeEnum;
using GameLogic::WallpaperSystem::TypeWallpaperEnum;

namespace {
// Lives in the engine settings, not in the save file, so replacing the profile alone does not
// remove it.
constexpr const char* kFirstSessionKey = "FirstSession";
// How many different types CheckHelperFidget must have collected before it raises the
// TryEverything statistic.
constexpr size_t kAllFidgetTypes = 30;

Engine::Settings& StoredSettings() { return Engine::Runtime::Current().GetSettings(); }

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// One more of a counter that grows with play; it stays put at the limit the save keeps it within.
void CountUp(int32_t& counter) {
    if (counter < CounterLimit) ++counter;
}
}  // namespace

// ---- lifecycle -------------------------------------------------------------------------------

void DataManager::Awake() {
    // The singleton base leaves persistence to the manager; without this the object and its
    // unsaved changes would go with the scene.
    GetWorld().MarkPersistent(&Owner());
    // A change may still be waiting for its delay when the runtime flushes, so the pending write
    // is done at once.
    Engine::Runtime::Current().Flushing.Subscribe(Id(), [this] { FlushPendingWrite(); });
    Engine::Runtime::Current().Scenes().SceneLoaded.Subscribe(Id(), [this](const std::string&) { ShowSaveNotice(); });
}

// A change made while this object was inactive only set dataDirty, because SetDataDirty starts no
// routine then. The write it is owed gets scheduled here.
void DataManager::OnEnable() {
    Singleton::OnEnable();
    if (dataDirty) _deferredWrite = StartRoutine(DeferredWrite());
}

// Load and Clear both set _loaded, so a profile brought in before Start is not read a second time
// over changes already made to it.
void DataManager::Start() {
    if (_loaded) return;
    if (clearProfileOnStart) Clear();
    else Load();
}

void DataManager::OnDisable() {
    // The deferred write is a routine of this object and stops with it; write what it would have.
    FlushPendingWrite();
    Singleton::OnDisable();
}

// Does nothing when OnDisable has already written everything; after a failed write it is one more
// try.
void DataManager::OnDestroy() { FlushPendingWrite(); }

// Only stores the choices; reading the file is left to Start. The language goes into the default
// profile alone, so it affects fresh profiles and not a loaded one. Exactly "RU" selects Russian,
// and every other string selects English.
void DataManager::Init(const std::string& profileName_, bool clearProfileOnStart_, std::optional<DefaultProfile> defaultProfile_,
                       const std::string& instanceLanguage) {
    profileName = profileName_;
    clearProfileOnStart = clearProfileOnStart_;
    defaultProfile = std::move(defaultProfile_);
    if (defaultProfile)
        defaultProfile->profileData.TypeLanguage = instanceLanguage == "RU" ? TypeLanguageEnum::Russian : TypeLanguageEnum::English;
    // Outside development builds the request to clear is dropped, so neither Start nor
    // CheckFirstSession can wipe a player's profile or settings because of it.
    if (!Engine::Runtime::Current().App().IsDevelopmentBuild) clearProfileOnStart = false;
    FilePath();  // an unusable profile name fails here, at boot, not at the first write
}

std::string DataManager::FilePath() const { return Engine::Runtime::Current().Data().FilePath(profileName + ".json"); }

// ---- file --------------------------------------------------------------------------------------

bool DataManager::ReadSave(const std::string& path, GameData& out, std::string& reason, std::string* text) {
    // The reason tells two failures apart: false with an empty reason means there is no file,
    // false with a reason means a file is there but unusable. Load chooses its way of recovery by
    // this, so the reason must start empty.
    reason.clear();
    auto bytes = AtomicFile::Read(path);
    if (!bytes) {
        if (AtomicFile::Exists(path)) reason = "it cannot be read";
        return false;
    }
    const bool whole = SaveFile::Decode(*bytes, out, reason);
    // Handed over even when decoding failed, since LoadRepaired works on the text of exactly such
    // a file. The move comes after Decode, which still needs the bytes.
    if (text) *text = std::move(*bytes);
    return whole;
}

// Takes the first free number, so earlier damaged files are kept: with ".corrupt-1" present the
// file becomes ".corrupt-2". When the rename fails the old path is returned, and the log then
// names the place where the file really is.
std::string DataManager::MoveAside(const std::string& path) {
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
        if (!AtomicFile::Exists(aside)) break;
    }
    return AtomicFile::Rename(path, aside) ? aside : path;
}

// Tries four sources in order: the save as it is, the save with single values repaired, the
// backup, and a fresh profile. Each step is taken only when the one before it failed, so as much
// progress as possible is kept.
void DataManager::Load() {
    _loaded = true;
    const std::string path = FilePath();
    const std::string backup = BackupPath();
    GameData read;
    std::string reason;
    std::string text;
    if (ReadSave(path, read, reason, &text)) {
        data = std::move(read);
        // Lets the next Save keep this file as the backup.
        _fileIsWhole = true;
        UpdateRuntimeByLoadedData();
    } else if (!reason.empty() && LoadRepaired(text)) {
        UpdateRuntimeByLoadedData();
    } else {
        const bool damaged = !reason.empty();
        // The damaged file must be out of the way before Save or FreshProfile writes to the same
        // path, or its contents would be lost.
        const std::string aside = damaged ? MoveAside(path) : std::string();
        std::string backupReason;
        if (ReadSave(backup, read, backupReason)) {
            if (damaged)
                Log::Error("Save file " + path + " is damaged (" + reason + "); it was kept as " + aside + " and the backup " + backup + " was loaded");
            else
                Log::Warning("Save file " + path + " is missing; the backup " + backup + " was loaded");
            data = std::move(read);
            // Puts the recovered profile back under the main path, so the next start finds it
            // there without the backup.
            Save();
            UpdateRuntimeByLoadedData();
        } else {
            // A damaged backup is kept under another name too, and the fresh profile starts with
            // the backup path free if the rename works.
            if (!backupReason.empty()) MoveAside(backup);
            if (damaged)
                Log::Error("Save file " + path + " is damaged (" + reason + "); it was kept as " + aside +
                           (backupReason.empty() ? "; there is no backup" : "; the backup is damaged too (" + backupReason + ")") +
                           ", so a fresh profile starts");
            else if (!backupReason.empty())
                Log::Error("Save file " + path + " is missing and its backup is damaged (" + backupReason + "); a fresh profile starts");
            FreshProfile();
        }
    }
    // Both steps follow every way of loading. The reward in particular needs the final data in
    // place, because it adds to the score and money found there.
    CheckFirstSession();
    PayBankedLevelReward();
}

// Returns false, with the file untouched, when the text is beyond repair; Load then moves it aside
// and goes on to the backup. On success the repaired profile has already been put in data and
// handed to Save.
bool DataManager::LoadRepaired(const std::string& text) {
    // A save with a few values that do not fit keeps the rest of the profile. A misfit that cannot
    // be clamped takes the backup's value when the backup reads whole, else the field's default.
    GameData base;
    std::string backupReason;
    const bool backupWhole = ReadSave(BackupPath(), base, backupReason);
    // Drops whatever the failed read left in base, so that the fallback values are pure defaults.
    if (!backupWhole) base = GameData();
    std::vector<SaveFile::Repair> repairs;
    std::string error;
    if (!SaveFile::DecodeRepairing(text, base, repairs, error, backupWhole ? "the backup's value" : "its default")) return false;
    const std::string path = FilePath();
    for (const SaveFile::Repair& repair : repairs) Log::Error("Save file " + path + ": " + repair.Text());
    // Has to precede Save, which writes to this path; the original text stays available under the
    // new name.
    const std::string aside = MoveAside(path);
    Log::Error("Save file " + path + " held values that do not fit (each named above); it was kept as " + aside +
               " and the rest of its profile is loaded");
    data = std::move(base);
    // Makes the Save below pass no backup path, so the existing backup is left as it is.
    _fileIsWhole = false;
    Save();
    return true;
}

// Starts over without reading the existing file. Setting _loaded keeps a later Start from loading
// on top of it.
void DataManager::Clear() {
    _loaded = true;
    FreshProfile();
    CheckFirstSession();
}

// Writes the starting profile and reads it back, so play begins with the values that the file
// really holds, as it would after a normal load.
void DataManager::FreshProfile() {
    data = defaultProfile ? defaultProfile->profileData : GameData();
    Save();
    GameData read;
    std::string reason;
    if (ReadSave(FilePath(), read, reason)) {
        data = std::move(read);
        UpdateRuntimeByLoadedData();
    } else {
        data = GameData();
    }
    // Needed when the read failed, as UpdateRuntimeByLoadedData was skipped then; after a
    // successful read it only sets the same volumes again.
    ApplyVolumes();
}

// Writes at once, in fixed steps: bring values into range, encode, decode the result as a test,
// and only then touch the disk. Text that fails the test never replaces the file already there.
// The return value tells whether the profile reached the disk.
bool DataManager::Save() {
    const std::string path = FilePath();
    // The operations keep every value within what the file may hold; a value set past them
    // directly is brought back here rather than written into a file the reader would turn down.
    for (const SaveFile::Repair& repair : SaveFile::Normalize(data)) Log::Error("Player data " + repair.Text() + " (before writing " + path + ")");
    const std::string text = SaveFile::Encode(data);
    GameData check;
    std::string error;
    bool written = SaveFile::Decode(text, check, error);
    if (!written) Log::Error("Not writing " + path + ": the save would not read back (" + error + ")");
    // Only a file read back whole becomes the backup; one loaded with repairs has been moved
    // aside already.
    written = written && AtomicFile::Write(path, text, _fileIsWhole ? BackupPath() : std::string());
    // Remembers a failure beyond this call. DefferSave clears dataDirty whatever the outcome, so
    // this flag is what makes FlushPendingWrite try again.
    _unsavedChanges = !written;
    if (written) {
        // The text just written has passed the decoding test, so the next Save may turn this file
        // into the backup.
        _fileIsWhole = true;
        ++_writeCount;
    }
    SetSavingWorks(written);
    return written;
}

// Acts only when the state changes: ten failed writes in a row give one error and one request for
// a notice, and the first success after them gives one message more.
void DataManager::SetSavingWorks(bool works) {
    if (_savingWorks == works) return;
    _savingWorks = works;
    if (works) Log::Info("Progress is saved to " + FilePath() + " again");
    else Log::Error("Progress cannot be saved to " + FilePath() + " for now; the game goes on and tries again with every change");
    ShowSaveNotice();
}

void DataManager::ShowSaveNotice() {
    // The player hears once that progress is not being saved, and once that it is again; a notice
    // waits for a scene with a toast (the loading scene has none), and one overtaken by the next
    // change before it could be shown is dropped.
    if (_playerToldSavingWorks == _savingWorks) return;
    const char* key = _savingWorks ? SaveRestoredKey : SaveFailedKey;
    if (!ToastMessage::TryShowCustom(LocalizationLink::GetLocalText(key))) return;
    // Set only once the toast was shown. Setting it earlier would leave the SceneLoaded handler
    // nothing to retry in the next scene.
    _playerToldSavingWorks = _savingWorks;
}

// Removes what is stored, not what is in memory: data keeps its values, and a later Save writes
// them to a new file.
void DataManager::DeleteSave() {
    Engine::Settings& settings = StoredSettings();
    if (settings.HasKey(kFirstSessionKey)) settings.DeleteKey(kFirstSessionKey);
    // The backup goes too: otherwise the next load would bring the deleted profile back.
    AtomicFile::Remove(FilePath());
    AtomicFile::Remove(BackupPath());
}

// Gathers changes into one write: the first starts the delay and those that follow return early,
// so three changes within the delay cost one Save. On an inactive object only the flag is set, and
// OnEnable picks it up.
void DataManager::SetDataDirty() {
    if (dataDirty) return;
    dataDirty = true;
    if (IsActiveAndEnabled()) _deferredWrite = StartRoutine(DeferredWrite());
}

// The delay runs from the first change and is not restarted by later ones, so a steady stream of
// changes cannot hold the write off.
Engine::Task<> DataManager::DeferredWrite() {
    co_await Engine::Seconds(DeferredWriteDelaySec);
    DefferSave();
}

// The flag is cleared even if Save failed, so that the next change can schedule a new attempt.
void DataManager::DefferSave() {
    Save();
    dataDirty = false;
}

// Two things count as pending: a change still waiting for its delay, and an earlier write that
// failed. The routine is stopped first, since otherwise it would write the same data again when
// its delay ends.
void DataManager::FlushPendingWrite() {
    if (!dataDirty && !_unsavedChanges) return;
    StopRoutine(_deferredWrite);
    DefferSave();
}

// Passes the parts of the profile that other systems hold for themselves on to them. It must run
// whenever data has been replaced by a loaded profile.
void DataManager::UpdateRuntimeByLoadedData() {
    ApplyVolumes();
    // A one-time conversion: with a score of 500 the money becomes 500, whatever it was, and the
    // score stays. Clearing the flag keeps the next load from overwriting money earned or spent
    // since.
    if (data.PlayerData.convertScoreToMoney) {
        SetMoney(data.PlayerData.Score);
        data.PlayerData.convertScoreToMoney = false;
        SetDataDirty();
    }
    if (data.PlayerData.adsDisabled) Ads::AdsStaticData::DisableAds();
    RateUsManager::Instance().Init(!data.TimeShowRateUse);
}

// The order matters: the wipe comes before the key is tested, so the key is set again afterwards.
// The wipe takes all stored settings, including the statistics that IncrementStatistic keeps
// there.
void DataManager::CheckFirstSession() {
    Engine::Settings& settings = StoredSettings();
    if (clearProfileOnStart) settings.DeleteAll();
    if (!settings.HasKey(kFirstSessionKey)) settings.SetInt(kFirstSessionKey, 1);
    settings.Flush();
}

void DataManager::ApplyVolumes() {
    Platform::ISoundService& sound = Platform::ISoundService::Current();
    sound.SetSoundVolume(data.SoundValue);
    sound.SetMusicVolume(data.MusicValue);
}

// With a handler set, the increment goes to it alone and the stored count is not touched.
void DataManager::IncrementStatistic(StatisticValues statistic, int increment) {
    if (OnIncrementStatisticAction) {
        OnIncrementStatisticAction(statistic, increment);
        return;
    }
    Engine::Settings& settings = StoredSettings();
    const char* key = StatisticValuesName(statistic);
    // A stored statistic may hold anything; it stops at the ends of its 32 bits.
    const int64_t sum = static_cast<int64_t>(settings.GetInt(key, 0)) + increment;
    // With 2147483647 stored and an increment of 1, the 64-bit sum is 2147483648 and the stored
    // value stays 2147483647.
    settings.SetInt(key, static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

// ---- settings ----------------------------------------------------------------------------------

bool DataManager::AcceptVolume(float& volume, float current, const char* what) {
    // Tested before the clamp, because NaN fails every comparison and would pass through
    // std::clamp unchanged. Infinity is refused as well. The volume is a reference, so the caller
    // goes on with the clamped value: 1.4 becomes 1.0.
    if (!std::isfinite(volume)) {
        Log::Error(std::string("DataManager: a ") + what + " volume that is not a number was ignored; it stays " + std::to_string(current));
        return false;
    }
    volume = std::clamp(volume, 0.0f, 1.0f);
    return true;
}

// autoSave writes immediately instead of through the delay. Without it the value is heard at once
// but marks nothing as pending; it reaches the file with whichever Save comes next.
void DataManager::SetSoundValue(float soundValue, bool autoSave) {
    if (!AcceptVolume(soundValue, data.SoundValue, "sound")) return;
    data.SoundValue = soundValue;
    Platform::ISoundService::Current().SetSoundVolume(soundValue);
    if (autoSave) Save();
}

void DataManager::SetMusicValue(float musicValue, bool autoSave) {
    if (!AcceptVolume(musicValue, data.MusicValue, "music")) return;
    data.MusicValue = musicValue;
    Platform::ISoundService::Current().SetMusicVolume(musicValue);
    if (autoSave) Save();
}

void DataManager::SetVibrationValue(bool isVibration, bool autoSave) {
    data.Vibration = isVibration;
    if (autoSave) Save();
}

// The texts are switched before the listeners are told, so a listener that fetches its text again
// gets the new language. Unlike the volume setters, autoSave here means the delayed write.
void DataManager::SetLanguage(TypeLanguageEnum language, bool autoSave) {
    data.TypeLanguage = language;
    LocalizationLink::ChangeLanguage(language == TypeLanguageEnum::Russian ? "RU" : "EN");
    languageListeners.Notify([&](Interface::ILanguageListener& l) { l.OnLanguageChange(language); });
    if (autoSave) SetDataDirty();
}

void DataManager::SetRateUs() {
    data.TimeShowRateUse = true;
    SetDataDirty();
}

// Takes effect now and is also stored, so that UpdateRuntimeByLoadedData can repeat it after the
// next load.
void DataManager::DisableAds() {
    data.PlayerData.adsDisabled = true;
    SetDataDirty();
    Ads::AdsStaticData::DisableAds();
}

// ---- money, score, tickets -----------------------------------------------------------------------

bool DataManager::AddChecked(int64_t& value, int64_t amount) {
    // The limit test in wide arithmetic: a tampered file may hold any 64-bit value.
    const long double room = static_cast<long double>(MoneyLimit) - static_cast<long double>(value);
    int64_t sum = 0;
    // The comparison is strict, so the sum stays below MoneyLimit: with room for 10, adding 9
    // works and adding 10 is refused. The overflow test covers the other end, where a negative
    // amount added to a very low value has plenty of room yet would wrap. A refusal leaves value
    // as it was.
    if (!(room > static_cast<long double>(amount)) || __builtin_add_overflow(value, amount, &sum)) return false;
    value = sum;
    return true;
}

// Replaces the amount without the limit test of AddMoney, and tells the listeners even when the
// amount is the same.
void DataManager::SetMoney(int64_t money) {
    const int64_t old = data.PlayerData.Money;
    data.PlayerData.Money = money;
    moneyListeners.Notify([&](Interface::IMoneyListener& l) { l.OnMoneyChange(money, old); });
    SetDataDirty();
}

// An amount that AddChecked refuses is dropped whole, not cut down to fit: the balance stays and
// no listener is called.
void DataManager::AddMoney(int64_t money) {
    const int64_t old = data.PlayerData.Money;
    if (AddChecked(data.PlayerData.Money, money) && money != 0) {
        // A copy, so that every listener gets the same pair of amounts even if one of them changes
        // the money during the notification.
        const int64_t now = data.PlayerData.Money;
        moneyListeners.Notify([&](Interface::IMoneyListener& l) { l.OnMoneyChange(now, old); });
    }
    SetDataDirty();
}

// False means nothing happened: no change, no notification and no write.
bool DataManager::SpendMoney(int64_t money) {
    if (!CheckForSpend(money)) return false;
    const int64_t old = data.PlayerData.Money;
    data.PlayerData.Money = std::max<int64_t>(0, old - money);
    const int64_t now = data.PlayerData.Money;
    if (now != old) moneyListeners.Notify([&](Interface::IMoneyListener& l) { l.OnMoneyChange(now, old); });
    SetDataDirty();
    return true;
}

void DataManager::SetScore(int64_t score) {
    const int64_t old = data.PlayerData.Score;
    data.PlayerData.Score = score;
    scoreListeners.Notify([&](Interface::IScoreListener& l) { l.OnScoreChange(score, old); });
    SetDataDirty();
}

// Works as AddMoney does, down to the limit: AddChecked measures the score against MoneyLimit too.
void DataManager::AddScore(int64_t score) {
    const int64_t old = data.PlayerData.Score;
    if (AddChecked(data.PlayerData.Score, score) && score != 0) {
        const int64_t now = data.PlayerData.Score;
        scoreListeners.Notify([&](Interface::IScoreListener& l) { l.OnScoreChange(now, old); });
    }
    SetDataDirty();
}

bool DataManager::SpendScore(int64_t score) {
    if (!CheckForSpendScore(score)) return false;
    const int64_t old = data.PlayerData.Score;
    data.PlayerData.Score = std::max<int64_t>(0, old - score);
    const int64_t now = data.PlayerData.Score;
    if (now != old) scoreListeners.Notify([&](Interface::IScoreListener& l) { l.OnScoreChange(now, old); });
    SetDataDirty();
    return true;
}

void DataManager::ChangeScoreListener(Interface::IScoreListener* listener, bool isAdd) {
    if (isAdd) AddScoreListener(listener);
    else RemoveScoreListener(listener);
}

// Adds in 64 bits, then applies the cap and last the floor of zero. Holding 4 with a cap of 5,
// adding 3 gives 5. The cap covers the whole total, so 8 tickets held under a cap of 5 come down
// to 5 even when nothing is added.
void DataManager::AddTickets(int32_t tickets, int32_t maxTickets) {
    const int32_t old = Tickets();
    int64_t value = static_cast<int64_t>(old) + tickets;
    value = std::min<int64_t>(value, maxTickets);
    value = std::max<int64_t>(value, 0);
    data.PlayerData.BattleModeData.Tickets = static_cast<int32_t>(value);
    const int32_t now = Tickets();
    if (now != old) ticketsListeners.Notify([&](Interface::ITicketsListener& l) { l.OnTicketsChange(now, maxTickets); });
    SetDataDirty();
}

// maxTickets is only passed on to the listeners; it does not limit the remaining count.
bool DataManager::SpendTickets(int32_t tickets, int32_t maxTickets) {
    if (!CheckForSpendTickets(tickets)) return false;
    const int32_t old = Tickets();
    data.PlayerData.BattleModeData.Tickets = static_cast<int32_t>(std::max<int64_t>(0, static_cast<int64_t>(old) - tickets));
    const int32_t now = Tickets();
    if (now != old) ticketsListeners.Notify([&](Interface::ITicketsListener& l) { l.OnTicketsChange(now, maxTickets); });
    SetDataDirty();
    return true;
}

// Sets the mark rather than counting up, so banking twice still leaves one ticket.
void DataManager::BankBattleTicket() {
    data.PlayerData.BattleModeData.PendingBattleTicket = 1;
    SetDataDirty();
}

void DataManager::ClearBankedBattleTicket() {
    if (!HasBankedBattleTicket()) return;
    data.PlayerData.BattleModeData.PendingBattleTicket = 0;
    SetDataDirty();
}

// ---- Classic progress and statistics -------------------------------------------------------------

void DataManager::SetIdLevel(int32_t id) {
    data.PlayerData.IdLastLevel = id;
    SetDataDirty();
}

void DataManager::LevelUp() {
    CountUp(data.PlayerData.IdLastLevel);
    SetDataDirty();
}

// A second level counter beside IdLastLevel; CheckAchievementCompleteLevel works with the sum of
// both.
void DataManager::LevelUpHelper() {
    CountUp(data.PlayerData.IdLastLevelSecond);
    SetDataDirty();
}

// Replaces any amount banked before. Zero means nothing is owed, and a negative reward is stored
// as zero.
void DataManager::BankLevelReward(int64_t reward) {
    data.PlayerData.PendingLevelReward = std::max<int64_t>(0, reward);
    SetDataDirty();
}

void DataManager::ClearBankedLevelReward() {
    if (data.PlayerData.PendingLevelReward == 0) return;
    data.PlayerData.PendingLevelReward = 0;
    SetDataDirty();
}

// Pays a reward that was banked but not cleared before the last run ended. A banked 50 adds 50 to
// the score and 50 to the money. Emptying the bank shares their deferred write, and without it the
// next load would pay again.
void DataManager::PayBankedLevelReward() {
    const int64_t reward = data.PlayerData.PendingLevelReward;
    if (reward <= 0) return;
    Log::Info("The last run ended before a won level's reward of " + std::to_string(reward) + " was paid; it is paid now");
    AddScore(reward);
    AddMoney(reward);
    ClearBankedLevelReward();
}

void DataManager::FinishTutor() {
    data.PlayerData.TutorCompleted = true;
    SetDataDirty();
}

bool DataManager::IsUnlockFreeLevel(int32_t indexLevel) const { return Contains(data.PlayerData.UnlockFreeLevels, indexLevel); }

void DataManager::UnlockFreeLevel(int32_t indexLevel) {
    if (IsUnlockFreeLevel(indexLevel)) return;
    data.PlayerData.UnlockFreeLevels.push_back(indexLevel);
    SetDataDirty();
}

void DataManager::CheckAchievementCompleteLevel(int32_t maxValueLevel) {
    auto& p = data.PlayerData;
    const int64_t levels = static_cast<int64_t>(p.IdLastLevel) + p.IdLastLevelSecond;
    // A negative value means no starting point yet, so the first call records one. Called first at
    // 3 levels it stores 2, and the test below gives 3 - 2 - 1 = 0; at 7 levels it gives 4 and
    // passes.
    if (p.HelperAchievementCompleteLevel < 0) p.HelperAchievementCompleteLevel = static_cast<int32_t>(levels - 1);
    if (levels - p.HelperAchievementCompleteLevel - 1 >= 4) IncrementStatistic(StatisticValues::NewLevel, 1);
    if (levels >= maxValueLevel) IncrementStatistic(StatisticValues::LevelUp, 1);
    SetDataDirty();
}

// The list holds each type once. A type seen before returns early, so replaying it cannot raise
// the statistic again.
void DataManager::CheckHelperFidget(FidgetTypeEnum fidgetType) {
    auto& used = data.PlayerData.HelperAchievementUseFidget;
    if (Contains(used, fidgetType)) return;
    used.push_back(fidgetType);
    if (used.size() >= kAllFidgetTypes) IncrementStatistic(StatisticValues::TryEverything, 1);
    SetDataDirty();
}

// Appends without looking for an earlier entry, and saves at once rather than after the delay.
void DataManager::AddGetAchievement(AchievementNames achievementName, bool autoSave) {
    data.PlayerData.GetAchievement.push_back(achievementName);
    if (autoSave) Save();
}

bool DataManager::IsGetAchievement(AchievementNames achievementName) const { return Contains(data.PlayerData.GetAchievement, achievementName); }

// ---- wallpapers and avatars -----------------------------------------------------------------------

bool DataManager::CheckUnlockWallpaper(TypeWallpaperEnum type) const { return Contains(data.PlayerData.UnlockWallpapers, type); }

void DataManager::UnlockWallpaper(TypeWallpaperEnum type) {
    if (!CheckUnlockWallpaper(type)) data.PlayerData.UnlockWallpapers.push_back(type);
    SetDataDirty();
}

// Stores the choice without asking whether the wallpaper is unlocked; that check is left to the
// caller.
void DataManager::SetCurrentWallpaper(TypeWallpaperEnum type) {
    data.PlayerData.CurrentWallpaper = type;
    SetDataDirty();
}

bool DataManager::CheckUnlockAvatar(AvatarVariantType type) const { return Contains(data.PlayerData.AvatarData.UnlockAvatarTypes, type); }

void DataManager::UnlockAvatar(AvatarVariantType type) {
    if (CheckUnlockAvatar(type)) return;
    data.PlayerData.AvatarData.UnlockAvatarTypes.push_back(type);
    SetDataDirty();
}

void DataManager::SetCurrentAvatar(AvatarVariantType type) {
    data.PlayerData.AvatarData.CurrentAvatarType = type;
    SetDataDirty();
}

// ---- arcade, battle, quests ---------------------------------------------------------------------

void DataManager::SetIdArcadeLevel(int32_t id) {
    data.PlayerData.ArcadeSave.IdLastLevel = id;
    SetDataDirty();
}

void DataManager::SetLastTypeFidgetArcade(int32_t id) {
    data.PlayerData.ArcadeSave.LastFidgetType = id;
    SetDataDirty();
}

// Returns true only for a new record. With a record of 5, moving from level 4 to 5 returns false;
// moving from 5 to 6 returns true and raises the record to 6.
bool DataManager::LevelUpArcadeLevel() {
    auto& arcade = data.PlayerData.ArcadeSave;
    CountUp(arcade.IdLastLevel);
    if (arcade.IdLastLevel <= arcade.RecordLevel) return false;
    arcade.RecordLevel = arcade.IdLastLevel;
    SetDataDirty();
    return true;
}

void DataManager::SetNickName(const std::string& nickName) {
    data.PlayerData.BattleModeData.NickName = nickName;
    SetDataDirty();
}

void DataManager::SetIdNameBot(int32_t idBot) {
    data.PlayerData.BattleModeData.IdBot = idBot;
    SetDataDirty();
}

void DataManager::WinBattleGame() {
    CountUp(data.PlayerData.BattleModeData.CountCompleteBattle);
    SetDataDirty();
}

void DataManager::SetTimeNextGetTicket(const std::string& time) {
    data.PlayerData.BattleModeData.TimeNextGetTicket = time;
    SetDataDirty();
}

// Replaces the whole list; UpdateDailyQuestData changes a single entry in it.
void DataManager::SetDailyQuestData(const std::vector<DailyQuestData>& list) {
    data.PlayerData.DailyQuestData.DailyQuestDataset = list;
    SetDataDirty();
}

void DataManager::UpdateDailyQuestData(const DailyQuestData& quest) {
    for (auto& stored : data.PlayerData.DailyQuestData.DailyQuestDataset)
        if (stored._id == quest._id) {
            // The first entry with this id is overwritten in full. An id that is not in the list
            // changes nothing and schedules no write.
            stored = quest;
            SetDataDirty();
            return;
        }
}

void DataManager::SetTimeNextUpdateDailyQuest(const std::string& time) {
    data.PlayerData.DailyQuestData.TimeNextUpdateQuest = time;
    SetDataDirty();
}

void DataManager::CompleteFirstDailyQuestShow() {
    data.PlayerData.DailyQuestData.IsCompleteFirst = true;
    SetDataDirty();
}

// Counts up to the common limit until ClearCompleteQuest sets it back to zero.
void DataManager::CompleteQuest() {
    CountUp(data.PlayerData.DailyQuestData.CountCompleteForUnlock);
    SetDataDirty();
}

void DataManager::ClearCompleteQuest() {
    data.PlayerData.DailyQuestData.CountCompleteForUnlock = 0;
    SetDataDirty();
}

}  // namespace Common::BaseLogic::Managers::DataSystem
