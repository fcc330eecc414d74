#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Settings.h"
#include "game/data/Base64.h"
#include "game/data/DataManager.h"
#include "game/data/SaveFile.h"
#include "tests/support/GameRun.h"

using namespace Common::BaseLogic::Managers::DataSystem;
using Common::BaseLogic::Interface::IMoneyListener;
using Common::BaseLogic::Interface::IScoreListener;
using Common::BaseLogic::Interface::ITicketsListener;
using Common::GameLogic::AvatarSystem::AvatarVariantType;
using Common::GameLogic::DefaultMode::LevelSystem::FidgetTypeEnum;

namespace {

struct MoneyRecorder : IMoneyListener {
    std::vector<std::pair<int64_t, int64_t>> changes;
    void OnMoneyChange(int64_t newMoney, int64_t oldMoney) override { changes.emplace_back(newMoney, oldMoney); }
};
struct ScoreRecorder : IScoreListener {
    std::vector<std::pair<int64_t, int64_t>> changes;
    void OnScoreChange(int64_t newScore, int64_t oldScore) override { changes.emplace_back(newScore, oldScore); }
};
struct TicketsRecorder : ITicketsListener {
    std::vector<std::pair<int32_t, int32_t>> changes;
    void OnTicketsChange(int32_t newTicket, int32_t maxTicket) override { changes.emplace_back(newTicket, maxTicket); }
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
GameData DecodeFile(const std::string& path) {
    GameData d;
    std::string error;
    EXPECT_TRUE(SaveFile::Decode(ReadFile(path), d, error)) << error;
    return d;
}
size_t CountErrorsMentioning(const std::string& text) {
    size_t n = 0;
    for (const auto& line : Engine::Log::Captured())
        if (line.level != Engine::LogLevel::Info && line.text.find(text) != std::string::npos) ++n;
    return n;
}

class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::ClearCaptured(); }

    // The data manager as boot sets it up, loaded by its first frame.
    DataManager& Boot(std::optional<DefaultProfile> profile = std::nullopt) {
        DataManager& dm = DataManager::Instance();
        dm.Init("MainProfile", false, std::move(profile), "EN");
        run.Step();
        return dm;
    }
    std::string SavePath() const { return run.DataFile("MainProfile.json"); }
    void WriteSave(const GameData& d) { WriteFile(SavePath(), SaveFile::Encode(d)); }

    Tests::GameRun run;
};

TEST_F(DataManagerTest, FirstRunWritesTheDefaultProfileAndReadsItBack) {
    DefaultProfile profile;
    profile.profileData.PlayerData.Money = 25;
    DataManager& dm = Boot(profile);
    ASSERT_TRUE(Engine::AtomicFile::Exists(SavePath()));
    const GameData onDisk = DecodeFile(SavePath());
    EXPECT_EQ(onDisk.PlayerData.Money, 25);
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
    EXPECT_EQ(dm.Money(), 500);
    EXPECT_FALSE(dm.PlayerData().convertScoreToMoney);
    EXPECT_TRUE(DecodeFile(SavePath()).PlayerData.convertScoreToMoney) << "not yet written";
    run.StepSeconds(1.1);
    const GameData written = DecodeFile(SavePath());
    EXPECT_FALSE(written.PlayerData.convertScoreToMoney);
    EXPECT_EQ(written.PlayerData.Money, 500);
}

TEST_F(DataManagerTest, ABurstOfChangesIsWrittenOnceAboutASecondAfterItsFirstChange) {
    DataManager& dm = Boot(DefaultProfile{});
    const int writesBefore = dm.WriteCount();
    for (int i = 0; i < 5; ++i) {
        dm.AddMoney(10);
        run.StepSeconds(0.1);
    }
    EXPECT_EQ(DecodeFile(SavePath()).PlayerData.Money, 0);
    run.StepSeconds(0.45);  // 0.95 s after the first change
    EXPECT_EQ(dm.WriteCount(), writesBefore);
    run.StepSeconds(0.1);
    EXPECT_EQ(dm.WriteCount(), writesBefore + 1);
    EXPECT_EQ(DecodeFile(SavePath()).PlayerData.Money, 50);
    run.StepSeconds(2);
    EXPECT_EQ(dm.WriteCount(), writesBefore + 1);
    EXPECT_FALSE(dm.IsDataDirty());
}

TEST_F(DataManagerTest, TheDeferredWriteWaitsWhileGameTimeStands) {
    DataManager& dm = Boot(DefaultProfile{});
    const int writesBefore = dm.WriteCount();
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
    run.Rt().SetPaused(true);
    EXPECT_EQ(DecodeFile(SavePath()).PlayerData.Money, 7);
    EXPECT_FALSE(dm.IsDataDirty());
    run.Rt().SetPaused(false);
    dm.AddMoney(8);
    run.Rt().Shutdown();
    EXPECT_EQ(DecodeFile(SavePath()).PlayerData.Money, 15);
    const int writes = dm.WriteCount();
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
    money.changes.clear();
    score.changes.clear();
    dm.AddMoney(10);
    dm.AddScore(10);
    EXPECT_EQ(dm.Money(), DataManager::MoneyLimit - 7);
    EXPECT_EQ(dm.Score(), DataManager::MoneyLimit - 7);
    EXPECT_TRUE(money.changes.empty());
    EXPECT_TRUE(score.changes.empty());
    dm.AddMoney(6);
    dm.AddScore(6);
    EXPECT_EQ(dm.Money(), DataManager::MoneyLimit - 1);
    EXPECT_EQ(dm.Score(), DataManager::MoneyLimit - 1);
    dm.AddMoney(1);
    EXPECT_EQ(dm.Money(), DataManager::MoneyLimit - 1) << "reaching the limit adds nothing";
    dm.SetMoney(std::numeric_limits<int64_t>::min() + 1);
    dm.AddMoney(-10);
    EXPECT_EQ(dm.Money(), std::numeric_limits<int64_t>::min() + 1) << "no signed overflow on a tampered value";
}

TEST_F(DataManagerTest, MoneyNotificationsFollowTheRules) {
    DataManager& dm = Boot(DefaultProfile{});
    MoneyRecorder money;
    dm.AddMoneyListener(&money);
    dm.AddMoneyListener(&money);
    dm.SetMoney(40);
    dm.SetMoney(40);
    dm.AddMoney(0);
    EXPECT_FALSE(dm.SpendMoney(41));
    EXPECT_TRUE(dm.SpendMoney(15));
    EXPECT_TRUE(dm.SpendMoney(0));
    using Change = std::pair<int64_t, int64_t>;
    EXPECT_EQ(money.changes, (std::vector<Change>{{40, 0}, {40, 40}, {25, 40}}));
    EXPECT_EQ(dm.Money(), 25);
    dm.RemoveMoneyListener(&money);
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
        bool told;
    };
    const Case cases[] = {
        {"spend without tickets", 0, true, 1, 5, false, 0, false},
        {"add over the cap", 4, false, 3, 5, true, 5, true},
        {"add at the cap", 5, false, 1, 5, true, 5, false},
        {"add below zero", 2, false, -9, 5, true, 0, true},
        {"spend one", 3, true, 1, 5, true, 2, true},
        {"add near int32 max", 5, false, std::numeric_limits<int32_t>::max(), 7, true, 7, true},
    };
    for (const Case& c : cases) {
        dm.PlayerData().BattleModeData.Tickets = c.start;
        tickets.changes.clear();
        bool result = true;
        if (c.spend) result = dm.SpendTickets(c.amount, c.max);
        else dm.AddTickets(c.amount, c.max);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(dm.Tickets(), c.end) << c.what;
        ASSERT_EQ(tickets.changes.size(), c.told ? 1u : 0u) << c.what;
        if (c.told) EXPECT_EQ(tickets.changes[0], std::make_pair(c.end, c.max)) << c.what;
    }
}

TEST_F(DataManagerTest, NewLevelStatisticCountsFromTheFirstBaseline) {
    DataManager& dm = Boot(DefaultProfile{});
    dm.SetIdLevel(3);
    dm.CheckAchievementCompleteLevel(100);
    EXPECT_EQ(dm.PlayerData().HelperAchievementCompleteLevel, 2);
    Engine::Settings& settings = run.Rt().GetSettings();
    for (int level = 4; level <= 6; ++level) {
        dm.LevelUp();
        dm.CheckAchievementCompleteLevel(100);
        EXPECT_EQ(settings.GetInt("NewLevel", 0), 0) << "at L+S = " << level;
    }
    dm.LevelUp();
    dm.CheckAchievementCompleteLevel(100);
    EXPECT_EQ(settings.GetInt("NewLevel", 0), 1) << "first counted when L+S reaches 7";
    EXPECT_EQ(settings.GetInt("LevelUp", 0), 0);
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
    EXPECT_EQ(sent, (std::vector<std::pair<StatisticValues, int>>{{StatisticValues::LevelUp, 1}}));
    EXPECT_FALSE(run.Rt().GetSettings().HasKey("LevelUp"));
    dm.OnIncrementStatisticAction = nullptr;
}

TEST_F(DataManagerTest, TryEverythingCountsOnceAtTheThirtiethDistinctBoard) {
    DataManager& dm = Boot(DefaultProfile{});
    Engine::Settings& settings = run.Rt().GetSettings();
    for (int type = 0; type < 29; ++type) {
        dm.CheckHelperFidget(static_cast<FidgetTypeEnum>(type));
        dm.CheckHelperFidget(static_cast<FidgetTypeEnum>(type));
    }
    EXPECT_EQ(dm.PlayerData().HelperAchievementUseFidget.size(), 29u);
    EXPECT_EQ(settings.GetInt("TryEverything", 0), 0);
    dm.CheckHelperFidget(FidgetTypeEnum::Fidget30);
    EXPECT_EQ(settings.GetInt("TryEverything", 0), 1);
    dm.CheckHelperFidget(FidgetTypeEnum::Fidget30);
    dm.CheckHelperFidget(FidgetTypeEnum::Fidget1);
    EXPECT_EQ(settings.GetInt("TryEverything", 0), 1);
}

TEST_F(DataManagerTest, ChangesThatChangeNothingDoNotMarkDirty) {
    DataManager& dm = Boot(DefaultProfile{});
    run.StepSeconds(1.5);
    ASSERT_FALSE(dm.IsDataDirty());
    dm.UnlockFreeLevel(2);
    EXPECT_TRUE(dm.IsDataDirty());
    run.StepSeconds(1.5);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"unlocking a free level twice", [&] { dm.UnlockFreeLevel(2); }},
        {"unlocking the first avatar", [&] { dm.UnlockAvatar(AvatarVariantType::Avatar1); }},
        {"updating an unknown quest", [&] { DailyQuestData q; q._id = 77; dm.UpdateDailyQuestData(q); }},
        {"an arcade level below the record", [&] { dm.PlayerData().ArcadeSave.RecordLevel = 50; EXPECT_FALSE(dm.LevelUpArcadeLevel()); }},
        {"an achievement without autoSave", [&] { dm.AddGetAchievement(AchievementNames::Jump5, false); }},
    };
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
        d.PlayerData.convertScoreToMoney = false;
        d.PlayerData.Money = money;
        return SaveFile::Encode(d);
    }
    struct Case {
        const char* what;
        std::string bytes;
    };
    static std::vector<Case> Cases() {
        const std::string good = Valid(99);
        std::string random;
        uint32_t x = 12345;
        for (int i = 0; i < 300; ++i) {
            x = x * 1103515245u + 12345u;
            random += static_cast<char>(x >> 24);
        }
        return {
            {"truncated mid-file", good.substr(0, good.size() / 2)},
            {"random bytes", random},
            {"Base64 of text that is not JSON", Base64::Encode("{\"Version\":\"1.0\",\"PlayerData\":{")},
            {"JSON with a wrong type", Base64::Encode(R"({"Version":"1.0","PlayerData":{"Money":"lots"}})")},
            {"JSON with an enum out of range", Base64::Encode(R"({"PlayerData":{"CurrentWallpaper":42}})")},
            {"JSON array instead of an object", Base64::Encode("[1,2,3]")},
            {"empty file", ""},
        };
    }
};

TEST_F(DamagedSaveTest, ADamagedSaveIsKeptAsideAndTheBackupLoaded) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        Tests::GameRun local;
        WriteFile(local.DataFile("MainProfile.json"), c.bytes);
        WriteFile(local.DataFile("MainProfile.json.bak"), Valid(1234));
        Engine::Log::ClearCaptured();
        DataManager& dm = DataManager::Instance();
        dm.Init("MainProfile", false, DefaultProfile{}, "EN");
        local.Step();
        EXPECT_EQ(dm.Money(), 1234);
        EXPECT_EQ(ReadFile(local.DataFile("MainProfile.json.corrupt-1")), c.bytes) << "the bad file is kept";
        EXPECT_EQ(CountErrorsMentioning("backup"), 1u);
        GameData reread;
        std::string error;
        EXPECT_TRUE(SaveFile::Decode(ReadFile(local.DataFile("MainProfile.json")), reread, error)) << "a good save is in place again";
        EXPECT_EQ(reread.PlayerData.Money, 1234);
    }
}

TEST_F(DamagedSaveTest, ADamagedSaveWithoutBackupStartsAFreshProfile) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        Tests::GameRun local;
        WriteFile(local.DataFile("MainProfile.json"), c.bytes);
        Engine::Log::ClearCaptured();
        DefaultProfile profile;
        profile.profileData.PlayerData.Money = 5;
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
    EXPECT_EQ(DecodeFile(SavePath()).PlayerData.Money, 20);
    EXPECT_EQ(DecodeFile(dm.BackupPath()).PlayerData.Money, 10);
}

TEST_F(DataManagerTest, ACrashBeforeTheRenameLeavesALoadableSave) {
    DataManager& dm = Boot(DefaultProfile{});
    dm.SetMoney(10);
    ASSERT_TRUE(dm.Save());
    dm.SetMoney(20);
    Engine::AtomicFile::SetFailPointForTests(Engine::AtomicFile::FailPoint::BeforeRename);
    EXPECT_FALSE(dm.Save());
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
        if (c.files.size() == 1) WriteFile(next.DataFile("MainProfile.json.bak"), ReadFile(SavePath()));
        DataManager& loaded = DataManager::Instance();
        loaded.Init("MainProfile", false, DefaultProfile{}, "EN");
        next.Step();
        EXPECT_EQ(loaded.Money(), 10);
    }
}

TEST_F(DataManagerTest, AFailedWriteIsRetriedByTheNextFlush) {
    DataManager& dm = Boot(DefaultProfile{});
    dm.AddMoney(3);
    Engine::AtomicFile::SetFailPointForTests(Engine::AtomicFile::FailPoint::WriteTemporary);
    run.StepSeconds(1.1);
    EXPECT_EQ(DecodeFile(SavePath()).PlayerData.Money, 0);
    run.Rt().SetPaused(true);
    EXPECT_EQ(DecodeFile(SavePath()).PlayerData.Money, 3);
}

TEST_F(DataManagerTest, AMissingSaveWithABackupLoadsTheBackup) {
    GameData d;
    d.PlayerData.convertScoreToMoney = false;
    d.PlayerData.Money = 77;
    WriteFile(run.DataFile("MainProfile.json.bak"), SaveFile::Encode(d));
    DataManager& dm = Boot(DefaultProfile{});
    EXPECT_EQ(dm.Money(), 77);
}

TEST_F(DataManagerTest, DeleteSaveRemovesTheFileItsBackupAndTheFirstSessionFlag) {
    DataManager& dm = Boot(DefaultProfile{});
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
    run.Restart();
    DataManager& next = Boot(DefaultProfile{});
    EXPECT_EQ(next.Money(), 42);
    EXPECT_EQ(next.GetNickName(), "Bubbles");
    EXPECT_TRUE(next.CheckUnlockAvatar(AvatarVariantType::Avatar5));
}

}  // namespace
