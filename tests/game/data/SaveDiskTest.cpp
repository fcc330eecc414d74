#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/LocalizationLink.h"
#include "game/data/DataManager.h"
#include "game/data/SaveFile.h"
#include "game/util/CustomToast.h"
#include "game/util/ToastMessage.h"
#include "tests/support/GameRun.h"
#include "tests/support/TmpfsMount.h"

// The data manager on a data folder that is a real small tmpfs, filled up or made read-only while
// the game runs: the previous save stays whole, the player hears once that progress is not saved
// and once that it is again, and nothing earned meanwhile is lost once the disk takes writes.

namespace {

using namespace Common::BaseLogic::Managers::DataSystem;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
// The money of the save at `path`, or -1 when it does not read whole.
int64_t SavedMoney(const std::string& path) {
    GameData d;
    std::string error;
    return SaveFile::Decode(ReadFile(path), d, error) ? d.PlayerData.Money : -1;
}
size_t ErrorsMentioning(const std::string& text) {
    size_t n = 0;
    for (const auto& line : Engine::Log::Captured())
        if (line.level == Engine::LogLevel::Error && line.text.find(text) != std::string::npos) ++n;
    return n;
}

class SaveDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
        Engine::Log::ClearCaptured();
        ToastMessage::ClearHistory();
        dm = &DataManager::Instance();
        dm->Init("MainProfile", false, DefaultProfile{}, "EN");
        run.Step();
        run.World().CreateUiObject("Toast")->AddComponent<CustomToast>();
        // A save and its backup on disk before the trouble starts.
        dm->SetMoney(100);
        ASSERT_TRUE(dm->Save());
        dm->SetMoney(200);
        ASSERT_TRUE(dm->Save());
    }
    std::string File(const std::string& name) const { return run.DataFile(name); }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> shown;
        for (const auto& t : ToastMessage::History()) shown.push_back(t.message);
        return shown;
    }
    static std::string Text(const char* key) { return Common::BaseLogic::Managers::LocalizationLink::GetLocalText(key); }

    // A few levels' worth of changes, each written a second later as the game does.
    void PlayWhileTheDiskRefuses() {
        for (int level = 0; level < 6; ++level) {
            dm->LevelUp();
            dm->AddMoney(10);
            run.StepSeconds(1.1);
        }
    }
    void ExpectTheTroubleWasHandled() {
        EXPECT_FALSE(dm->IsSavingWorking());
        EXPECT_EQ(dm->Money(), 260) << "play goes on";
        EXPECT_EQ(SavedMoney(File("MainProfile.json")), 200) << "the previous save is kept whole";
        EXPECT_EQ(SavedMoney(File("MainProfile.json.bak")), 100) << "and so is its backup";
        EXPECT_FALSE(std::filesystem::exists(File("MainProfile.json.tmp")));
        EXPECT_EQ(Toasts(), std::vector<std::string>{Text(DataManager::SaveFailedKey)}) << "told once";
        EXPECT_EQ(ErrorsMentioning("Cannot write " + File("MainProfile.json")), 1u) << "one line for the save, not one per try";
        EXPECT_LE(ErrorsMentioning("settings.json"), 1u);
    }
    void ExpectSavingResumed() {
        dm->AddMoney(1);
        run.StepSeconds(1.1);
        EXPECT_TRUE(dm->IsSavingWorking());
        EXPECT_EQ(SavedMoney(File("MainProfile.json")), 261) << "everything earned meanwhile is written";
        EXPECT_EQ(SavedMoney(File("MainProfile.json.bak")), 200);
        EXPECT_EQ(Toasts(), (std::vector<std::string>{Text(DataManager::SaveFailedKey), Text(DataManager::SaveRestoredKey)}));
        run.Restart();
        DataManager& next = DataManager::Instance();
        next.Init("MainProfile", false, DefaultProfile{}, "EN");
        run.Step();
        EXPECT_EQ(next.Money(), 261);
        EXPECT_EQ(next.LastLevel(), 6);
    }

    Tests::GameRun run;
    Tests::TmpfsMount disk{run.DataDir(), 256 * 1024};
    DataManager* dm = nullptr;
};

TEST_F(SaveDiskTest, AFullDisk) {
    ASSERT_TRUE(disk.Fill());
    PlayWhileTheDiskRefuses();
    ExpectTheTroubleWasHandled();
    disk.Free();
    ExpectSavingResumed();
}

TEST_F(SaveDiskTest, AReadOnlyDisk) {
    ASSERT_TRUE(disk.SetReadOnly(true)) << "remounting read-only was refused";
    PlayWhileTheDiskRefuses();
    ExpectTheTroubleWasHandled();
    ASSERT_TRUE(disk.SetReadOnly(false));
    ExpectSavingResumed();
}

// A damaged save on a read-only disk cannot be moved aside; the backup is loaded all the same and
// the game goes on in memory.
TEST_F(SaveDiskTest, ADamagedSaveOnAReadOnlyDiskStillLoadsTheBackup) {
    std::ofstream(File("MainProfile.json"), std::ios::binary | std::ios::trunc) << "not a save";
    ASSERT_TRUE(disk.SetReadOnly(true));
    run.Restart();
    DataManager& next = DataManager::Instance();
    next.Init("MainProfile", false, DefaultProfile{}, "EN");
    run.Step();
    EXPECT_EQ(next.Money(), 100);
    EXPECT_EQ(ReadFile(File("MainProfile.json")), "not a save") << "nothing could be touched";
    ASSERT_TRUE(disk.SetReadOnly(false));
}

}  // namespace
