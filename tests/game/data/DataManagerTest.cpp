/*
 * Exercises the data manager on real files in the data folder of a GameRun: loading, deferred and
 * direct writes, backup and recovery, repair of values that do not fit, and the toasts about
 * saving. A typical test puts a save file in place, calls Init, steps one frame so that the
 * profile loads, acts on the manager, lets time pass or calls Save, and decodes the file to
 * compare it with memory. Captured log lines, stored settings and listener recorders are the other
 * evidence. Tests that count log lines clear the log just before the step they measure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Settings.h"
#include "game/core/LocalizationLink.h"
#include "game/data/Base64.h"
#include "game/data/DataManager.h"
#include "game/data/SaveFile.h"
#include "game/util/CustomToast.h"
#include "game/util/ToastMessage.h"
#include "tests/support/GameRun.h"

using namespace Common::BaseLogic::Managers::DataSystem;
using Common::BaseLogic::Interface::IMoneyListener;
using Common::BaseLogic::Interface::IScoreListener;
using Common::BaseLogic::Interface::ITicketsListener;
using Common::GameLogic::AvatarSystem::AvatarVariantType;
using Common::GameLogic::DefaultMode::LevelSystem::FidgetTypeEnum;
using Common::GameLogic::WallpaperSystem::TypeWallpaperEnum;

namespace {

struct MoneyRecorder : IMoneyListener {
    // Pairs are (new, old), in the order of the callback's arguments.
    std::vector<std::pair<int64_t, int64_t>> changes;
    void OnMoneyChange(int64_t newMoney, int64_t oldMoney) override { changes.emplace_back(newMoney, oldMoney); }
};
struct ScoreRecorder : IScoreListener {
    std::vector<std::pair<int64_t, int64_t>> changes;
    void OnScoreChange(int64_t newScore, int64_t oldScore) override { changes.emplace_back(newScore, oldScore); }
};
struct TicketsRecorder : ITicketsListener {
    // Unlike the money and score pairs, the second number is the cap passed with the change, not
    // the old count.
    std::vector<std::pair<int32_t, int32_t>> changes;
    void OnTicketsChange(int32_t newTicket, int32_t maxTicket) override { changes.emplace_back(newTicket, maxTicket); }
};

// Binary mode keeps the bytes exact, since some tests compare whole files. A file that cannot be
// opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
// Replaces any earlier content, so a test can plant a file over one that is already there.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
GameData DecodeFile(const std::string& path) {
    GameData d;
    std::string error;
    // A failed decode is reported but does not stop the caller, which then compares against
    // whatever is in d.
    EXPECT_TRUE(SaveFile::Decode(ReadFile(path), d, error)) << error;
    return d;
}
bool ReadsWhole(const std::string& path) {
    GameData d;
    std::string error;
    // Leaves the verdict to the caller, where DecodeFile would record a failure itself.
    return SaveFile::Decode(ReadFile(path), d, error);
}
// Counts every captured line above or below Info, warnings as well as errors. A line counts once
// however often it contains the text.
size_t CountErrorsMentioning(const std::string& text) {
    size_t n = 0;
    for (const auto& line : Engine::Log::Captured())
        if (line.level != Engine::LogLevel::Info && line.text.find(text) != std::string::npos) ++n;
    return n;
}

class DataManagerTest : public ::testing::Test {
protected:
    // Lines logged by earlier tests would otherwise be counted by CountErrorsMentioning.
    void SetUp() override { Engine::Log::ClearCaptured(); }

    // The data manager as boot sets it up, loaded by its first frame.
    DataManager& Boot(std::optional<DefaultProfile> profile = std::nullopt) {
        // A test that wants a certain save loaded writes it before calling this, because the step
        // reads the file. The reference belongs to the current run, so tests call Boot again after
        // a restart.
        DataManager& dm = DataManager::Instance();
        dm.Init("MainProfile", false, std::move(profile), "EN");
        run.Step();
        return dm;
    }
    std::string SavePath() const { return run.DataFile("MainProfile.json"); }
    void WriteSave(const GameData& d) { WriteFile(SavePath(), SaveFile::Encode(d)); }

    // gtest builds a new fixture for each test, so no test sees the files or the manager of
    // another.
    Tests::GameRun run;
};

TEST_F(DataManagerTest, FirstRunWritesTheDefaultProfileAndReadsItBack) {
    DefaultProfile profile;
    profile.profileData.PlayerData.Money = 25;
    DataManager& dm = Boot(profile);
    ASSERT_TRUE(Engine::AtomicFile::Exists(SavePath()));
    const GameData onDisk = DecodeFile(SavePath());
    EXPECT_EQ(onDisk.PlayerData.Money, 25);
    // The test set only Money, so the values from here on are what an otherwise untouched
    // DefaultProfile gives: 3 tickets, the first avatar unlocked and worn, full volumes, and -1
    // rather than 0 for the two arcade values.
    EXPECT_EQ(dm.Tickets(), 3);
    EXPECT_TRUE(dm.CheckUnlockAvatar(AvatarVariantType::Avatar1));
    EXPECT_EQ(dm.PlayerData().AvatarData.CurrentAvatarType, AvatarVariantType::Avatar1);
    EXPECT_EQ(dm.LastTypeFidgetArcade(), -1);
    EXPECT_EQ(dm.RecordArcadeLevel(), -1);
    EXPECT_EQ(dm.SoundValue(), 1.0f);
    EXPECT_EQ(dm.MusicValue(), 1.0f);
    EXPECT_TRUE(dm.Vibration());
    EXPECT_EQ(run.Sound().SoundVolume(), 1.0f);
    EXPECT_TRUE(run.Rt().GetSettings().HasKey("FirstSession"));
}

TEST_F(DataManagerTest, InstanceLanguageSetsTheNewPlayersLanguage) {
    DataManager& dm = DataManager::Instance();
    // Init is called directly because Boot passes "EN".
    dm.Init("MainProfile", false, DefaultProfile{}, "RU");
    run.Step();
    EXPECT_EQ(dm.GetCurrentData().TypeLanguage, TypeLanguageEnum::Russian);
}

TEST_F(DataManagerTest, ScoreToMoneyConversionRunsOnceAndIsWrittenWithinASecond) {
    GameData old;
    old.PlayerData.convertScoreToMoney = true;
    old.PlayerData.Score = 500;
    old.PlayerData.Money = 3;
    WriteSave(old);
    DataManager& dm = Boot();
    // The score replaces the money and is not added to it: 500, not 503.
    EXPECT_EQ(dm.Money(), 500);
    EXPECT_FALSE(dm.PlayerData().convertScoreToMoney);
    // The load changes memory only; the file follows with the deferred write. A run that ended
    // before it would find the flag still set and convert the same 500 again.
    EXPECT_TRUE(DecodeFile(SavePath()).PlayerData.convertScoreToMoney) << "not yet written";
    run.StepSeconds(1.1);
    const GameData written = DecodeFile(SavePath());
    EXPECT_FALSE(written.PlayerData.convertScoreToMoney);
    EXPECT_EQ(written.PlayerData.Money, 500);
}

TEST_F(DataManagerTest, ABurstOfChangesIsWrittenOnceAboutASecondAfterItsFirstChange) {
    DataManager& dm = Boot(DefaultProfile{});
    const int writesBefore = dm.WriteCount();
    // The changes come at 0, 0.1, 0.2, 0.3 and 0.4 s, and the loop ends at 0.5 s. Only the first
    // one starts the delay; the later ones join the same write.
    for (int i = 0; i < 5; ++i) {
        dm.AddMoney(10);
        run.StepSeconds(0.1);
    }
    EXPECT_EQ(DecodeFile(SavePath()).PlayerData.Money, 0);
    run.StepSeconds(0.45);  // 0.95 s after the first change
    EXPECT_EQ(dm.WriteCount(), writesBefore);
    // Now 1.05 s after the first change but only 0.65 s after the last, so a delay restarted by
    // each change would not have run out yet.
    run.StepSeconds(0.1);
    EXPECT_EQ(dm.WriteCount(), writesBefore + 1);
    EXPECT_EQ(DecodeFile(SavePath()).PlayerData.Money, 50);
    // Two more quiet seconds show that the burst caused a single write.
    run.StepSeconds(2);
    EXPECT_EQ(dm.WriteCount(), writesBefore + 1);
    EXPECT_FALSE(dm.IsDataDirty());
}

TEST_F(DataManagerTest, TheDeferredWriteWaitsWhileGameTimeStands) {
    DataManager& dm = Boot(DefaultProfile{});
    const int writesBefore = dm.WriteCount();
    // The delay counts game time. With the scale at 0, three stepped seconds do not move it at
    // all, and the change stays pending until the scale is back at 1.
    run.Rt().GetTime().SetTimeScale(0);
    dm.AddMoney(5);
    run.StepSeconds(3);
    EXPECT_EQ(dm.WriteCount(), writesBefore);
    run.Rt().GetTime().SetTimeScale(1);
    run.StepSeconds(1.1);
    EXPECT_EQ(dm.WriteCount(), writesBefore + 1);
}

TEST_F(DataManagerTest, PendingWriteIsFlushedOnPauseAndOnShutdown) {
    DataManager& dm = Boot(DefaultProfile{});
    dm.AddMoney(7);
    // No time is stepped between the change and the check, so the write must happen within the
    // pause itself and not through the delay.
    run.Rt().SetPaused(true);
    EXPECT_EQ(DecodeFile(SavePath()).PlayerData.Money, 7);
    EXPECT_FALSE(dm.IsDataDirty());
    run.Rt().SetPaused(false);
    dm.AddMoney(8);
    // Shutdown has to flush the same way: 7 from before the pause plus 8 gives 15 in the file.
    run.Rt().Shutdown();
    EXPECT_EQ(DecodeFile(SavePath()).PlayerData.Money, 15);
    const int writes = dm.WriteCount();
    // Longer than the write delay, so a timer left running from the second change would show up in
    // the count.
    run.StepSeconds(1.5);
    EXPECT_EQ(dm.WriteCount(), writes) << "the flushed write is not repeated";
}

TEST_F(DataManagerTest, MoneyAndScoreStopBelowThe32BitLimit) {
    DataManager& dm = Boot(DefaultProfile{});
    MoneyRecorder money;
    ScoreRecorder score;
    dm.AddMoneyListener(&money);
    dm.AddScoreListener(&score);
    dm.SetMoney(DataManager::MoneyLimit - 7);
    dm.SetScore(DataManager::MoneyLimit - 7);
    // Setting the start values notified the listeners; dropping those entries leaves only what the
    // additions cause.
    money.changes.clear();
    score.changes.clear();
    // Seven below the limit, adding 10 would pass it. The whole addition is refused, not cut to
    // the part that fits, and the listeners hear nothing.
    dm.AddMoney(10);
    dm.AddScore(10);
    EXPECT_EQ(dm.Money(), DataManager::MoneyLimit - 7);
    EXPECT_EQ(dm.Score(), DataManager::MoneyLimit - 7);
    EXPECT_TRUE(money.changes.empty());
    EXPECT_TRUE(score.changes.empty());
    // MoneyLimit - 7 + 6 is MoneyLimit - 1, the highest amount these additions can reach.
    dm.AddMoney(6);
    dm.AddScore(6);
    EXPECT_EQ(dm.Money(), DataManager::MoneyLimit - 1);
    EXPECT_EQ(dm.Score(), DataManager::MoneyLimit - 1);
    dm.AddMoney(1);
    EXPECT_EQ(dm.Money(), DataManager::MoneyLimit - 1) << "reaching the limit adds nothing";
    // One above the smallest int64, so adding -10 would leave the range of the type. The value
    // must stay as it was.
    dm.SetMoney(std::numeric_limits<int64_t>::min() + 1);
    dm.AddMoney(-10);
    EXPECT_EQ(dm.Money(), std::numeric_limits<int64_t>::min() + 1) << "no signed overflow on a tampered value";
}

TEST_F(DataManagerTest, MoneyNotificationsFollowTheRules) {
    DataManager& dm = Boot(DefaultProfile{});
    MoneyRecorder money;
    dm.AddMoneyListener(&money);
    // Registering twice must not double the entries compared below.
    dm.AddMoneyListener(&money);
    dm.SetMoney(40);
    dm.SetMoney(40);
    dm.AddMoney(0);
    EXPECT_FALSE(dm.SpendMoney(41));
    EXPECT_TRUE(dm.SpendMoney(15));
    EXPECT_TRUE(dm.SpendMoney(0));
    using Change = std::pair<int64_t, int64_t>;
    // Setting 40 over 40 still notifies, which gives the pair {40, 40}. Adding 0, spending 0 and
    // the refused spending of 41 out of 40 leave no entry; spending 15 gives {25, 40}.
    EXPECT_EQ(money.changes, (std::vector<Change>{{40, 0}, {40, 40}, {25, 40}}));
    EXPECT_EQ(dm.Money(), 25);
    dm.RemoveMoneyListener(&money);
    // Removing a listener that is no longer registered has to be accepted quietly.
    dm.RemoveMoneyListener(&money);
    dm.AddMoney(1);
    EXPECT_EQ(money.changes.size(), 3u);
}

TEST_F(DataManagerTest, TicketsAreClampedAndChangesReported) {
    DataManager& dm = Boot(DefaultProfile{});
    TicketsRecorder tickets;
    dm.AddTicketsListener(&tickets);
    struct Case {
        const char* what;
        int32_t start;
        bool spend;
        int32_t amount;
        int32_t max;
        bool result;
        int32_t end;
        // Whether the listener hears of it. In these cases that follows from the count having
        // changed, not from the call having succeeded: adding at the cap changes nothing and is
        // not reported.
        bool told;
    };
    // Adding 3 to 4 with a cap of 5 ends at 5, and adding -9 to 2 ends at 0. In the last case 5
    // plus the largest int32 does not fit in 32 bits, yet the result must be the cap of 7.
    const Case cases[] = {
        {"spend without tickets", 0, true, 1, 5, false, 0, false},
        {"add over the cap", 4, false, 3, 5, true, 5, true},
        {"add at the cap", 5, false, 1, 5, true, 5, false},
        {"add below zero", 2, false, -9, 5, true, 0, true},
        {"spend one", 3, true, 1, 5, true, 2, true},
        {"add near int32 max", 5, false, std::numeric_limits<int32_t>::max(), 7, true, 7, true},
    };
    for (const Case& c : cases) {
        // Written straight into the data so that no notification comes from setting up the case,
        // and so that each case is independent of the one before.
        dm.PlayerData().BattleModeData.Tickets = c.start;
        tickets.changes.clear();
        // AddTickets gives no result to compare, so the adding cases keep this true and expect
        // true.
        bool result = true;
        if (c.spend) result = dm.SpendTickets(c.amount, c.max);
        else dm.AddTickets(c.amount, c.max);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(dm.Tickets(), c.end) << c.what;
        // Fatal on purpose, since the next check reads the first entry.
        ASSERT_EQ(tickets.changes.size(), c.told ? 1u : 0u) << c.what;
        if (c.told) EXPECT_EQ(tickets.changes[0], std::make_pair(c.end, c.max)) << c.what;
    }
}

TEST_F(DataManagerTest, NewLevelStatisticCountsFromTheFirstBaseline) {
    DataManager& dm = Boot(DefaultProfile{});
    dm.SetIdLevel(3);
    dm.CheckAchievementCompleteLevel(100);
    // The first check at level 3 only stores a baseline of 2, one below the level.
    EXPECT_EQ(dm.PlayerData().HelperAchievementCompleteLevel, 2);
    Engine::Settings& settings = run.Rt().GetSettings();
    // LevelUp takes the level to 4, 5 and 6. At 6 the distance to the baseline is 4 and nothing is
    // counted; at 7 it is 5 and the first count appears.
    for (int level = 4; level <= 6; ++level) {
        dm.LevelUp();
        dm.CheckAchievementCompleteLevel(100);
        EXPECT_EQ(settings.GetInt("NewLevel", 0), 0) << "at L+S = " << level;
    }
    dm.LevelUp();
    dm.CheckAchievementCompleteLevel(100);
    EXPECT_EQ(settings.GetInt("NewLevel", 0), 1) << "first counted when L+S reaches 7";
    // The argument is the number of the last level. The sum stands at 7, far from 100, so this
    // statistic has not moved.
    EXPECT_EQ(settings.GetInt("LevelUp", 0), 0);
    // Raises the second level counter, not the first. The sum becomes 7 + 1 = 8, equal to the last
    // level passed on the next line.
    dm.LevelUpHelper();
    dm.CheckAchievementCompleteLevel(8);
    EXPECT_EQ(settings.GetInt("LevelUp", 0), 1) << "L+S reached the last level";
}

TEST_F(DataManagerTest, StatisticsGoToTheInstalledSinkWhenThereIsOne) {
    DataManager& dm = Boot(DefaultProfile{});
    std::vector<std::pair<StatisticValues, int>> sent;
    dm.OnIncrementStatisticAction = [&](StatisticValues s, int n) { sent.emplace_back(s, n); };
    dm.SetIdLevel(10);
    dm.CheckAchievementCompleteLevel(5);
    // Level 10 is past the last level 5, and this very first check reports LevelUp once and
    // nothing else.
    EXPECT_EQ(sent, (std::vector<std::pair<StatisticValues, int>>{{StatisticValues::LevelUp, 1}}));
    // With a sink installed the settings are left alone; the statistic goes to one place or the
    // other.
    EXPECT_FALSE(run.Rt().GetSettings().HasKey("LevelUp"));
    // The sink refers to the local vector, while the manager lives on in the fixture after this
    // body ends, so it has to be taken out first.
    dm.OnIncrementStatisticAction = nullptr;
}

TEST_F(DataManagerTest, TryEverythingCountsOnceAtTheThirtiethDistinctBoard) {
    DataManager& dm = Boot(DefaultProfile{});
    Engine::Settings& settings = run.Rt().GetSettings();
    // Each board is reported twice: 58 calls leave 29 distinct entries, one short of the count
    // that matters.
    for (int type = 0; type < 29; ++type) {
        dm.CheckHelperFidget(static_cast<FidgetTypeEnum>(type));
        dm.CheckHelperFidget(static_cast<FidgetTypeEnum>(type));
    }
    EXPECT_EQ(dm.PlayerData().HelperAchievementUseFidget.size(), 29u);
    EXPECT_EQ(settings.GetInt("TryEverything", 0), 0);
    dm.CheckHelperFidget(FidgetTypeEnum::Fidget30);
    EXPECT_EQ(settings.GetInt("TryEverything", 0), 1);
    // Reports after the thirtieth board, whether of the last one or of the first, must not count
    // again.
    dm.CheckHelperFidget(FidgetTypeEnum::Fidget30);
    dm.CheckHelperFidget(FidgetTypeEnum::Fidget1);
    EXPECT_EQ(settings.GetInt("TryEverything", 0), 1);
}

TEST_F(DataManagerTest, ChangesThatChangeNothingDoNotMarkDirty) {
    DataManager& dm = Boot(DefaultProfile{});
    // Longer than the write delay, so that nothing left pending from the load keeps the manager
    // dirty.
    run.StepSeconds(1.5);
    ASSERT_FALSE(dm.IsDataDirty());
    dm.UnlockFreeLevel(2);
    EXPECT_TRUE(dm.IsDataDirty());
    // Lets the first unlocking be written. A dirty flag seen in the loop can then only come from
    // one of the cases.
    run.StepSeconds(1.5);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The arcade case puts its record of 50 straight into the data, which marks nothing, so only
    // the level-up call itself is judged. The achievement is added with its second argument false,
    // which must leave the manager clean even though the data grew.
    const Case cases[] = {
        {"unlocking a free level twice", [&] { dm.UnlockFreeLevel(2); }},
        {"unlocking the first avatar", [&] { dm.UnlockAvatar(AvatarVariantType::Avatar1); }},
        {"updating an unknown quest", [&] { DailyQuestData q; q._id = 77; dm.UpdateDailyQuestData(q); }},
        {"an arcade level below the record", [&] { dm.PlayerData().ArcadeSave.RecordLevel = 50; EXPECT_FALSE(dm.LevelUpArcadeLevel()); }},
        {"an achievement without autoSave", [&] { dm.AddGetAchievement(AchievementNames::Jump5, false); }},
    };
    // No time passes between the cases, so a case that marks the data dirty makes the ones after
    // it fail too. The first message names the culprit.
    for (const Case& c : cases) {
        c.change();
        EXPECT_FALSE(dm.IsDataDirty()) << c.what;
    }
}

// ---- damaged files -------------------------------------------------------------------------------

class DamagedSaveTest : public DataManagerTest {
protected:
    static std::string Valid(int64_t money) {
        GameData d;
        // With this flag set, loading would put the score in place of the money, and the tests
        // could not recognise their amount.
        d.PlayerData.convertScoreToMoney = false;
        d.PlayerData.Money = money;
        return SaveFile::Encode(d);
    }
    struct Case {
        const char* what;
        std::string bytes;
    };
    // None of these yields a JSON object, so there is no value in them to rescue. That separates
    // them from ValueCases, whose documents parse.
    static std::vector<Case> Cases() {
        const std::string good = Valid(99);
        std::string random;
        // A fixed seed gives the same 300 bytes on every run. The unsigned product wraps around,
        // which is defined, and the top byte is used because the low bits of such a generator
        // repeat after short periods.
        uint32_t x = 12345;
        for (int i = 0; i < 300; ++i) {
            x = x * 1103515245u + 12345u;
            random += static_cast<char>(x >> 24);
        }
        return {
            {"truncated mid-file", good.substr(0, good.size() / 2)},
            {"random bytes", random},
            {"Base64 of text that is not JSON", Base64::Encode("{\"Version\":\"1.0\",\"PlayerData\":{")},
            {"JSON array instead of an object", Base64::Encode("[1,2,3]")},
            {"empty file", ""},
        };
    }
    // Documents with values that do not fit: the rest of the profile loads (see the repair tests).
    static std::vector<Case> ValueCases() {
        return {
            {"JSON with a wrong type", Base64::Encode(R"({"Version":"1.0","PlayerData":{"Money":"lots"}})")},
            {"JSON with an enum out of range", Base64::Encode(R"({"PlayerData":{"CurrentWallpaper":42}})")},
        };
    }
    // Both kinds together, for the test with a backup: it can replace a whole file as well as a
    // single value.
    static std::vector<Case> AllCases() {
        std::vector<Case> all = Cases();
        for (Case& c : ValueCases()) all.push_back(std::move(c));
        return all;
    }
};

TEST_F(DamagedSaveTest, ADamagedSaveIsKeptAsideAndTheBackupLoaded) {
    for (const Case& c : AllCases()) {
        SCOPED_TRACE(c.what);
        // A run of its own for each case, beside the fixture's. From here on Instance gives the
        // manager of this newer run, which is why local is stepped and not run.
        Tests::GameRun local;
        WriteFile(local.DataFile("MainProfile.json"), c.bytes);
        WriteFile(local.DataFile("MainProfile.json.bak"), Valid(1234));
        Engine::Log::ClearCaptured();
        DataManager& dm = DataManager::Instance();
        dm.Init("MainProfile", false, DefaultProfile{}, "EN");
        local.Step();
        // Holds for the value cases too: there Money is a string or is missing, and the backup
        // supplies it.
        EXPECT_EQ(dm.Money(), 1234);
        EXPECT_EQ(ReadFile(local.DataFile("MainProfile.json.corrupt-1")), c.bytes) << "the bad file is kept";
        EXPECT_EQ(CountErrorsMentioning("backup"), 1u);
        // No Save is called in this test, so it is the load that has to put a readable file back
        // in place.
        GameData reread;
        std::string error;
        EXPECT_TRUE(SaveFile::Decode(ReadFile(local.DataFile("MainProfile.json")), reread, error)) << "a good save is in place again";
        EXPECT_EQ(reread.PlayerData.Money, 1234);
    }
}

TEST_F(DamagedSaveTest, ADamagedSaveWithoutBackupStartsAFreshProfile) {
    // The value cases are left out because their documents still load in part, so no fresh profile
    // is started for them.
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        Tests::GameRun local;
        WriteFile(local.DataFile("MainProfile.json"), c.bytes);
        Engine::Log::ClearCaptured();
        DefaultProfile profile;
        profile.profileData.PlayerData.Money = 5;
        // Keeps the conversion from replacing the 5 with the score of the fresh profile.
        profile.profileData.PlayerData.convertScoreToMoney = false;
        DataManager& dm = DataManager::Instance();
        dm.Init("MainProfile", false, profile, "EN");
        local.Step();
        EXPECT_EQ(dm.Money(), 5);
        EXPECT_EQ(ReadFile(local.DataFile("MainProfile.json.corrupt-1")), c.bytes);
        EXPECT_EQ(CountErrorsMentioning("fresh profile"), 1u);
    }
}

TEST_F(DataManagerTest, EverySaveKeepsThePreviousOneAsBackup) {
    DataManager& dm = Boot(DefaultProfile{});
    dm.SetMoney(10);
    ASSERT_TRUE(dm.Save());
    dm.SetMoney(20);
    ASSERT_TRUE(dm.Save());
    // The second save moved the file with 10 to the backup before putting 20 in its place.
    EXPECT_EQ(DecodeFile(SavePath()).PlayerData.Money, 20);
    EXPECT_EQ(DecodeFile(dm.BackupPath()).PlayerData.Money, 10);
}

TEST_F(DataManagerTest, ACrashBeforeTheRenameLeavesALoadableSave) {
    DataManager& dm = Boot(DefaultProfile{});
    dm.SetMoney(10);
    ASSERT_TRUE(dm.Save());
    dm.SetMoney(20);
    // The temporary file is written in full, and the write then stops before it takes the place of
    // the save.
    Engine::AtomicFile::SetFailPointForTests(Engine::AtomicFile::FailPoint::BeforeRename);
    EXPECT_FALSE(dm.Save());
    // Memory already holds 20, but the file must still be the one from the last write that
    // succeeded.
    EXPECT_EQ(DecodeFile(SavePath()).PlayerData.Money, 10) << "the previous save is in place";
    ASSERT_TRUE(Engine::AtomicFile::Exists(Engine::AtomicFile::TemporaryPath(SavePath())));

    // What a process killed at that moment leaves, and a kill one step earlier (the old save
    // already moved to the backup): the next run on those files loads the previous progress.
    struct Case {
        const char* what;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"save and stale temporary file", {"MainProfile.json", "MainProfile.json.tmp"}},
        {"backup and stale temporary file only", {"MainProfile.json.tmp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tests::GameRun next;
        for (const std::string& name : c.files) WriteFile(next.DataFile(name), ReadFile(run.DataFile(name)));
        // The list with a single name stands for the kill between the two moves: no save, only a
        // backup. The backup is made from the save with 10 that is still in the fixture's folder.
        if (c.files.size() == 1) WriteFile(next.DataFile("MainProfile.json.bak"), ReadFile(SavePath()));
        DataManager& loaded = DataManager::Instance();
        loaded.Init("MainProfile", false, DefaultProfile{}, "EN");
        next.Step();
        // The temporary file comes from the write of 20. Loading it would give 20, so 10 shows
        // that it is ignored in both cases.
        EXPECT_EQ(loaded.Money(), 10);
    }
}

TEST_F(DataManagerTest, AFailedWriteIsRetriedByTheNextFlush) {
    DataManager& dm = Boot(DefaultProfile{});
    dm.AddMoney(3);
    // The failure applies to the next write only, so the later flush can go through.
    Engine::AtomicFile::SetFailPointForTests(Engine::AtomicFile::FailPoint::WriteTemporary);
    run.StepSeconds(1.1);
    // The file still holds the 0 that the first run wrote.
    EXPECT_EQ(DecodeFile(SavePath()).PlayerData.Money, 0);
    // No new change is made before the pause. The failed write must have left the data marked as
    // unsaved, or this flush would have nothing to do.
    run.Rt().SetPaused(true);
    EXPECT_EQ(DecodeFile(SavePath()).PlayerData.Money, 3);
}

TEST_F(DataManagerTest, AMissingSaveWithABackupLoadsTheBackup) {
    GameData d;
    d.PlayerData.convertScoreToMoney = false;
    d.PlayerData.Money = 77;
    // Without a save file this could pass for a first run; the backup must win over the default
    // profile given to Boot.
    WriteFile(run.DataFile("MainProfile.json.bak"), SaveFile::Encode(d));
    DataManager& dm = Boot(DefaultProfile{});
    EXPECT_EQ(dm.Money(), 77);
}

TEST_F(DataManagerTest, DeleteSaveRemovesTheFileItsBackupAndTheFirstSessionFlag) {
    DataManager& dm = Boot(DefaultProfile{});
    // Two saves make sure that a backup exists, so its absence after DeleteSave means something.
    ASSERT_TRUE(dm.Save());
    ASSERT_TRUE(dm.Save());
    dm.DeleteSave();
    EXPECT_FALSE(Engine::AtomicFile::Exists(SavePath()));
    EXPECT_FALSE(Engine::AtomicFile::Exists(dm.BackupPath()));
    EXPECT_FALSE(run.Rt().GetSettings().HasKey("FirstSession"));
}

TEST_F(DataManagerTest, ProgressSurvivesARestart) {
    DataManager& dm = Boot(DefaultProfile{});
    dm.AddMoney(42);
    dm.SetNickName("Bubbles");
    dm.UnlockAvatar(AvatarVariantType::Avatar5);
    // No time has passed since the changes, so their write is still pending and the restart itself
    // has to bring it to the file. The old reference is not used after this.
    run.Restart();
    DataManager& next = Boot(DefaultProfile{});
    EXPECT_EQ(next.Money(), 42);
    EXPECT_EQ(next.GetNickName(), "Bubbles");
    EXPECT_TRUE(next.CheckUnlockAvatar(AvatarVariantType::Avatar5));
}

// ---- values that do not fit ----------------------------------------------------------------------

// A profile saved with Money 1235 at level 7, then `patch` merged into its JSON: a file as a
// tampering player, another tool or an older build might leave it.
std::string PatchedSave(const std::string& patch) {
    // Money 1235, level 7 and a sound volume of 0.5 differ from the defaults, so a test can tell a
    // kept profile from a fresh one. The conversion flag is off so that Money stays as written.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(R"({"Version":"1.0","SoundValue":0.5,"TypeLanguage":1,
        "PlayerData":{"convertScoreToMoney":false,"Money":1235,"IdLastLevel":7}})");
    // A merge patch replaces just the members it names and goes down into nested objects, while an
    // array is replaced as a whole. The patch "{}" leaves the base document unchanged.
    json.merge_patch(nlohmann::ordered_json::parse(patch));
    return Base64::Encode(json.dump());
}

TEST_F(DataManagerTest, ANonFiniteVolumeIsRefusedSoNoWriteCanCostTheProfile) {
    struct Case {
        const char* what;
        std::function<void(DataManager&)> set;
    };
    // JSON has no way to write NaN or infinity. The JSON library puts null in their place, and a
    // file with a null volume would no longer hold a number there.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"sound NaN", [&](DataManager& dm) { dm.SetSoundValue(nan, true); }},
        {"sound +inf", [&](DataManager& dm) { dm.SetSoundValue(inf, true); }},
        {"music NaN", [&](DataManager& dm) { dm.SetMusicValue(nan, true); }},
        {"music -inf", [&](DataManager& dm) { dm.SetMusicValue(-inf, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tests::GameRun local;
        WriteFile(local.DataFile("MainProfile.json"), PatchedSave("{}"));
        DataManager& dm = DataManager::Instance();
        dm.Init("MainProfile", false, DefaultProfile{}, "EN");
        local.Step();
        ASSERT_EQ(dm.Money(), 1235);
        c.set(dm);
        // The refused value leaves the old one standing: 0.5 from the file, and 1.0 for the music
        // because the patched save names no music volume.
        EXPECT_EQ(dm.SoundValue(), 0.5f);
        EXPECT_EQ(dm.MusicValue(), 1.0f);
        EXPECT_EQ(local.Sound().SoundVolume(), 0.5f) << "the sound service keeps the last good volume";
        // Two more writes: the second would turn a bad first one into the backup.
        ASSERT_TRUE(dm.Save());
        dm.AddMoney(1);
        ASSERT_TRUE(dm.Save());
        EXPECT_TRUE(ReadsWhole(local.DataFile("MainProfile.json")));
        EXPECT_TRUE(ReadsWhole(local.DataFile("MainProfile.json.bak")));
        local.Restart();
        DataManager& next = DataManager::Instance();
        next.Init("MainProfile", false, DefaultProfile{}, "EN");
        local.Step();
        // 1235 from the file plus the 1 added between the two writes.
        EXPECT_EQ(next.Money(), 1236);
        EXPECT_EQ(next.SoundValue(), 0.5f);
    }
}

TEST_F(DataManagerTest, AValueSetPastTheOperationsIsBroughtBackBeforeItIsWritten) {
    DataManager& dm = Boot(DefaultProfile{});
    dm.SetMoney(1235);
    // These three assignments go through the references the manager hands out, past the setters
    // and their checks, so only the write is left to catch them.
    dm.GetCurrentData().MusicValue = std::numeric_limits<float>::quiet_NaN();
    dm.PlayerData().CurrentWallpaper = static_cast<TypeWallpaperEnum>(42);
    dm.PlayerData().IdLastLevelSecond = std::numeric_limits<int32_t>::max();
    // Leaves only the lines of the save below to be counted.
    Engine::Log::ClearCaptured();
    ASSERT_TRUE(dm.Save());
    const GameData onDisk = DecodeFile(SavePath());
    EXPECT_EQ(onDisk.PlayerData.Money, 1235);
    EXPECT_EQ(onDisk.MusicValue, 1.0f) << "a volume that is not a number takes its default";
    EXPECT_EQ(onDisk.PlayerData.CurrentWallpaper, TypeWallpaperEnum::Wallpaper1);
    // A counter that is too large comes down to the limit, while the unknown wallpaper above falls
    // back to the first one, since no enum value is nearest to 42.
    EXPECT_EQ(onDisk.PlayerData.IdLastLevelSecond, CounterLimit);
    EXPECT_EQ(dm.PlayerData().CurrentWallpaper, TypeWallpaperEnum::Wallpaper1) << "memory holds what the file holds";
    EXPECT_EQ(CountErrorsMentioning("MusicValue"), 1u);
    EXPECT_EQ(CountErrorsMentioning("PlayerData.CurrentWallpaper"), 1u);
    EXPECT_EQ(CountErrorsMentioning("PlayerData.IdLastLevelSecond"), 1u);
    // The first save corrected memory as well, so the second finds nothing to report.
    ASSERT_TRUE(dm.Save());
    EXPECT_EQ(CountErrorsMentioning("CurrentWallpaper"), 1u) << "said once";
}

TEST_F(DataManagerTest, AValueThatDoesNotFitFallsBackAndTheRestOfTheProfileLoads) {
    struct Case {
        // Merged into the good document of PatchedSave, so each case has only the damage shown
        // here.
        const char* patch;
        const char* field;  // named by the log lines
        // How many log lines must name the field: one for each value dropped or replaced, so a
        // list can give several.
        size_t lines;
        std::function<void(DataManager&)> check;
    };
    // There is no backup in these runs, so a value of the wrong kind takes its default, while a
    // volume outside 0 to 1 goes to the nearer end: 7 becomes 1 and -0.5 becomes 0. For lists the
    // field text ends in "[" so that it matches lines naming an element.
    const Case cases[] = {
        {R"({"PlayerData":{"CurrentWallpaper":9}})", "PlayerData.CurrentWallpaper", 1,
         [](DataManager& dm) { EXPECT_EQ(dm.PlayerData().CurrentWallpaper, TypeWallpaperEnum::Wallpaper1); }},
        {R"({"SoundValue":"loud"})", "SoundValue", 1, [](DataManager& dm) { EXPECT_EQ(dm.SoundValue(), 1.0f); }},
        {R"({"SoundValue":7})", "SoundValue", 1, [](DataManager& dm) { EXPECT_EQ(dm.SoundValue(), 1.0f) << "clamped"; }},
        {R"({"MusicValue":-0.5})", "MusicValue", 1, [](DataManager& dm) { EXPECT_EQ(dm.MusicValue(), 0.0f) << "clamped"; }},
        {R"({"TypeLanguage":2})", "TypeLanguage", 1, [](DataManager& dm) { EXPECT_EQ(dm.GetCurrentData().TypeLanguage, TypeLanguageEnum::English); }},
        {R"({"Vibration":"yes"})", "Vibration", 1, [](DataManager& dm) { EXPECT_TRUE(dm.Vibration()); }},
        {R"({"PlayerData":{"UnlockWallpapers":[0,9,2,2,"x"]}})", "PlayerData.UnlockWallpapers[", 3,
         [](DataManager& dm) {
             // Of 0, 9, 2, 2 and "x" three are dropped with a line each: the unknown 9, the
             // repeated 2 and the string. What remains is 0 and 2, the first and third wallpaper.
             EXPECT_EQ(dm.PlayerData().UnlockWallpapers, (std::vector{TypeWallpaperEnum::Wallpaper1, TypeWallpaperEnum::Wallpaper3}));
         }},
        {R"({"PlayerData":{"UnlockFreeLevels":[3,-1,3]}})", "PlayerData.UnlockFreeLevels[", 2,
         [](DataManager& dm) { EXPECT_EQ(dm.PlayerData().UnlockFreeLevels, std::vector<int32_t>{3}); }},
        {R"({"PlayerData":{"AvatarData":[]}})", "PlayerData.AvatarData", 1,
         [](DataManager& dm) { EXPECT_TRUE(dm.CheckUnlockAvatar(AvatarVariantType::Avatar1)); }},
        {R"({"PlayerData":{"DailyQuestData":{"DailyQuestDataset":[{"_id":4,"_reward":true,"_needProgress":3},5]}}})",
         "PlayerData.DailyQuestData.DailyQuestDataset[", 2,
         [](DataManager& dm) {
             // The bare 5 in the list is not a quest and is dropped, which is one of the two
             // expected lines. The check is fatal because the next ones read the first element.
             ASSERT_EQ(dm.GetDailyQuestDataset().size(), 1u);
             EXPECT_EQ(dm.GetDailyQuestDataset()[0]._id, 4);
             EXPECT_EQ(dm.GetDailyQuestDataset()[0]._needProgress, 3);
             // The other line: true is not accepted as a number, so the reward takes 0 while the
             // rest of the quest is kept.
             EXPECT_EQ(dm.GetDailyQuestDataset()[0]._reward, 0);
         }},
        {R"({"PlayerData":{"BattleModeData":{"NickName":12,"Tickets":2}}})", "PlayerData.BattleModeData.NickName", 1,
         [](DataManager& dm) {
             // The number 12 is not turned into text; the name becomes empty and the tickets
             // beside it still load.
             EXPECT_EQ(dm.GetNickName(), "");
             EXPECT_EQ(dm.Tickets(), 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patch);
        Tests::GameRun local;
        // Kept to compare with the copy set aside, which must match byte for byte.
        const std::string bytes = PatchedSave(c.patch);
        WriteFile(local.DataFile("MainProfile.json"), bytes);
        Engine::Log::ClearCaptured();
        DataManager& dm = DataManager::Instance();
        dm.Init("MainProfile", false, DefaultProfile{}, "EN");
        local.Step();
        EXPECT_EQ(dm.Money(), 1235) << "the rest of the profile is kept";
        EXPECT_EQ(dm.LastLevel(), 7);
        c.check(dm);
        EXPECT_EQ(CountErrorsMentioning(c.field), c.lines);
        // A single bad value must never lead to the path that throws the profile away.
        EXPECT_EQ(CountErrorsMentioning("fresh profile"), 0u);
        EXPECT_EQ(ReadFile(local.DataFile("MainProfile.json.corrupt-1")), bytes) << "the original is kept aside";
        EXPECT_TRUE(ReadsWhole(local.DataFile("MainProfile.json"))) << "a whole save is in place again";
    }
}

TEST_F(DataManagerTest, AValueThatDoesNotFitTakesTheBackupsValueAndTheBackupStaysWhole) {
    GameData backup;
    backup.PlayerData.convertScoreToMoney = false;
    backup.PlayerData.Money = 7;
    backup.PlayerData.CurrentWallpaper = TypeWallpaperEnum::Wallpaper4;
    WriteFile(run.DataFile("MainProfile.json.bak"), SaveFile::Encode(backup));
    // The file is newer and has a good Money but a bad wallpaper; the backup is older and good in
    // both. The result has to take each value from the right one.
    WriteFile(SavePath(), PatchedSave(R"({"PlayerData":{"Money":50,"CurrentWallpaper":42}})"));
    DataManager& dm = Boot(DefaultProfile{});
    EXPECT_EQ(dm.Money(), 50) << "newer progress in the file wins";
    EXPECT_EQ(dm.PlayerData().CurrentWallpaper, TypeWallpaperEnum::Wallpaper4) << "the backup's wallpaper";
    // Money goes from 50 to 51, 52 and 53. If the original with wallpaper 42 were still in place
    // at the first save, it would be moved over the good backup, which the check in the loop would
    // catch.
    for (int i = 0; i < 3; ++i) {
        dm.AddMoney(1);
        ASSERT_TRUE(dm.Save());
        EXPECT_TRUE(ReadsWhole(dm.BackupPath())) << "after write " << i;
    }
    // The last write put 53 in the save and moved the file with 52 to the backup.
    EXPECT_EQ(DecodeFile(dm.BackupPath()).PlayerData.Money, 52) << "the backup is the file before the last write";
}

TEST_F(DataManagerTest, ValuesOutsideTheGamesRangeAreClampedOnLoad) {
    struct Case {
        const char* patch;
        const char* field;
        std::function<void(DataManager&)> check;
    };
    // The lower bound is 0 for money, score, the last level and tickets, but -1 for the
    // achievement helper and the arcade record. The number with twenty nines does not fit in 64
    // bits, so the JSON library reads it as floating point; it must still come down to the limit
    // and not fall back to a default.
    const Case cases[] = {
        {R"({"PlayerData":{"Money":-100}})", "PlayerData.Money", [](DataManager& dm) { EXPECT_EQ(dm.Money(), 0); }},
        {R"({"PlayerData":{"Money":-9223372036854775808}})", "PlayerData.Money", [](DataManager& dm) { EXPECT_EQ(dm.Money(), 0); }},
        {R"({"PlayerData":{"Score":-1}})", "PlayerData.Score", [](DataManager& dm) { EXPECT_EQ(dm.Score(), 0); }},
        {R"({"PlayerData":{"IdLastLevel":-5}})", "PlayerData.IdLastLevel", [](DataManager& dm) { EXPECT_EQ(dm.LastLevel(), 0); }},
        {R"({"PlayerData":{"IdLastLevel":2147483647}})", "PlayerData.IdLastLevel",
         [](DataManager& dm) { EXPECT_EQ(dm.LastLevel(), CounterLimit); }},
        {R"({"PlayerData":{"IdLastLevelSecond":2147483647}})", "PlayerData.IdLastLevelSecond",
         [](DataManager& dm) { EXPECT_EQ(dm.LastLevelSecond(), CounterLimit); }},
        {R"({"PlayerData":{"IdLastLevelSecond":99999999999999999999}})", "PlayerData.IdLastLevelSecond",
         [](DataManager& dm) { EXPECT_EQ(dm.LastLevelSecond(), CounterLimit); }},
        {R"({"PlayerData":{"HelperAchievementCompleteLevel":-40}})", "PlayerData.HelperAchievementCompleteLevel",
         [](DataManager& dm) { EXPECT_EQ(dm.PlayerData().HelperAchievementCompleteLevel, -1); }},
        {R"({"PlayerData":{"BattleModeData":{"Tickets":-3}}})", "PlayerData.BattleModeData.Tickets", [](DataManager& dm) { EXPECT_EQ(dm.Tickets(), 0); }},
        {R"({"PlayerData":{"ArcadeSave":{"RecordLevel":-9}}})", "PlayerData.ArcadeSave.RecordLevel",
         [](DataManager& dm) { EXPECT_EQ(dm.RecordArcadeLevel(), -1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patch);
        Tests::GameRun local;
        WriteFile(local.DataFile("MainProfile.json"), PatchedSave(c.patch));
        Engine::Log::ClearCaptured();
        DataManager& dm = DataManager::Instance();
        dm.Init("MainProfile", false, DefaultProfile{}, "EN");
        local.Step();
        c.check(dm);
        // The added " is" ends the name. Without it, a search for PlayerData.IdLastLevel would
        // also match lines about PlayerData.IdLastLevelSecond.
        EXPECT_EQ(CountErrorsMentioning(std::string(c.field) + " is"), 1u);
        EXPECT_EQ(dm.SoundValue(), 0.5f) << "the rest of the profile is kept";
    }
}

TEST_F(DataManagerTest, CountersThatGrowWithPlayStopAtTheirLimit) {
    DataManager& dm = Boot(DefaultProfile{});
    struct Case {
        const char* what;
        // Returns a reference, so the loop can both set the start value and read the result
        // without knowing which field it is.
        std::function<int32_t&()> counter;
        std::function<void()> countUp;
    };
    // The cases hold this reference and read the live data, so nothing may load another profile
    // while they run.
    auto& p = dm.PlayerData();
    const Case cases[] = {
        {"LevelUp", [&]() -> int32_t& { return p.IdLastLevel; }, [&] { dm.LevelUp(); }},
        {"LevelUpHelper", [&]() -> int32_t& { return p.IdLastLevelSecond; }, [&] { dm.LevelUpHelper(); }},
        {"LevelUpArcadeLevel", [&]() -> int32_t& { return p.ArcadeSave.IdLastLevel; }, [&] { dm.LevelUpArcadeLevel(); }},
        {"WinBattleGame", [&]() -> int32_t& { return p.BattleModeData.CountCompleteBattle; }, [&] { dm.WinBattleGame(); }},
        {"CompleteQuest", [&]() -> int32_t& { return p.DailyQuestData.CountCompleteForUnlock; }, [&] { dm.CompleteQuest(); }},
    };
    for (const Case& c : cases) {
        // From one below the limit, the first step reaches it and the second must not pass it. At
        // the limit nothing moves. From the largest int32 a step would overflow, so the counter
        // has to stay there.
        for (const int32_t start : {CounterLimit - 1, CounterLimit, std::numeric_limits<int32_t>::max()}) {
            c.counter() = start;
            c.countUp();
            c.countUp();
            // Counting does not pull a value above the limit back down, hence the larger of the
            // two.
            EXPECT_EQ(c.counter(), std::max(start, CounterLimit)) << c.what << " from " << start;
        }
    }
    // The last round left all five counters at the largest int32, above the limit, and the file
    // written from them must still decode.
    ASSERT_TRUE(dm.Save());
    EXPECT_TRUE(ReadsWhole(SavePath()));
}

TEST_F(DataManagerTest, AStoredStatisticAtThe32BitLimitStaysThere) {
    DataManager& dm = Boot(DefaultProfile{});
    Engine::Settings& settings = run.Rt().GetSettings();
    const struct {
        int stored;
        int increment;
        int expected;
    } cases[] = {
        {std::numeric_limits<int>::max(), 1, std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::max() - 1, 5, std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::min(), -1, std::numeric_limits<int>::min()},
        {41, 1, 42},
    };
    for (const auto& c : cases) {
        settings.SetInt("NewLevel", c.stored);
        // No sink is installed here, so the count goes to the settings, where the test has just
        // put the start value.
        dm.IncrementStatistic(StatisticValues::NewLevel, c.increment);
        EXPECT_EQ(settings.GetInt("NewLevel", 0), c.expected) << c.stored << " + " << c.increment;
    }
}

// ---- telling the player --------------------------------------------------------------------------

class SaveNoticeTest : public DataManagerTest {
protected:
    void SetUp() override {
        DataManagerTest::SetUp();
        // The toast history is shared by the whole process, so toasts from earlier tests have to
        // go first.
        ToastMessage::ClearHistory();
    }
    // Separate from SetUp because one test needs a scene that has no toast at first.
    void AddToast() {
        Engine::GameObject* object = run.World().CreateUiObject("Toast");
        // The object owns the component, so this pointer is stale once that object is destroyed,
        // until AddToast is called again.
        toast = &object->AddComponent<CustomToast>();
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> shown;
        for (const auto& t : ToastMessage::History()) shown.push_back(t.message);
        return shown;
    }
    // Good for one write only; a test that needs several failures calls it before each.
    void FailNextWrite() { Engine::AtomicFile::SetFailPointForTests(Engine::AtomicFile::FailPoint::WriteTemporary); }
    // Looks the text up by its key, so the expectations do not depend on the wording or the
    // language.
    std::string Text(const char* key) { return Common::BaseLogic::Managers::LocalizationLink::GetLocalText(key); }

    CustomToast* toast = nullptr;
};

TEST_F(SaveNoticeTest, ThePlayerIsToldOnceWhenSavingStopsAndOnceWhenItWorksAgain) {
    DataManager& dm = Boot(DefaultProfile{});
    AddToast();
    // Each round earns 1 and lets the delay run out, so five writes are tried and all of them
    // fail.
    for (int i = 0; i < 5; ++i) {
        FailNextWrite();
        dm.AddMoney(1);
        run.StepSeconds(1.1);
    }
    EXPECT_FALSE(dm.IsSavingWorking());
    // Five failures but a single toast: the player hears of the change of state, not of each
    // failure.
    EXPECT_EQ(Toasts(), (std::vector<std::string>{Text(DataManager::SaveFailedKey)}));
    EXPECT_EQ(CountErrorsMentioning("Progress cannot be saved"), 1u);
    EXPECT_EQ(CountErrorsMentioning("Cannot write"), 1u) << "one line for a file that keeps failing";
    dm.AddMoney(1);
    run.StepSeconds(1.1);
    EXPECT_TRUE(dm.IsSavingWorking());
    // The five amounts that failed to reach the file plus the one just added.
    EXPECT_EQ(DecodeFile(SavePath()).PlayerData.Money, 6) << "nothing earned meanwhile is lost";
    // A second write that succeeds must not repeat the notice that saving works again.
    dm.AddMoney(1);
    run.StepSeconds(1.1);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{Text(DataManager::SaveFailedKey), Text(DataManager::SaveRestoredKey)}));
    EXPECT_NE(Text(DataManager::SaveFailedKey), DataManager::SaveFailedKey) << "the texts exist";
}

TEST_F(SaveNoticeTest, ANoticeWaitsForASceneWithAToastAndANoticeOvertakenIsDropped) {
    DataManager& dm = Boot(DefaultProfile{});
    FailNextWrite();
    EXPECT_FALSE(dm.Save());
    EXPECT_TRUE(Toasts().empty()) << "no toast in this scene yet";
    AddToast();
    // Raised by hand, since no scene is loaded here. It is the moment at which a waiting notice
    // looks for a toast again.
    run.Rt().Scenes().SceneLoaded.Invoke("game_universal");
    EXPECT_EQ(Toasts(), (std::vector<std::string>{Text(DataManager::SaveFailedKey)}));

    // Failing and working again while no toast is there: the player last heard of the failure and
    // is told it works again; a failure that is over before it could be shown is not told at all.
    run.World().Destroy(&toast->Owner());
    // Lets the destruction take effect, so that the saves below really find no toast.
    run.Step();
    ToastMessage::ClearHistory();
    // The notice that saving works again now waits. The failure that follows returns to the state
    // the player already knows, and the last save makes the same notice due again, so one toast is
    // left to show.
    ASSERT_TRUE(dm.Save());
    FailNextWrite();
    EXPECT_FALSE(dm.Save());
    ASSERT_TRUE(dm.Save());
    AddToast();
    run.Rt().Scenes().SceneLoaded.Invoke("game_universal");
    EXPECT_EQ(Toasts(), (std::vector<std::string>{Text(DataManager::SaveRestoredKey)}));
}

}  // namespace
