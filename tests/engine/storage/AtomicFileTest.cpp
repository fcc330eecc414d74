#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "engine/storage/AtomicFile.h"
#include "tests/engine/storage/TempFolder.h"

using Engine::AtomicFile;

namespace {

template <size_t N>
std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

class AtomicFileTest : public ::testing::Test {
protected:
    void TearDown() override { AtomicFile::SetFailPointForTests(AtomicFile::FailPoint::None); }
    Tests::TempFolder folder;
    Tests::LogProblems problems;
    std::string target = folder.File("save.json");
};

TEST_F(AtomicFileTest, WriteThenReadGivesTheSameBytes) {
    const std::string cases[] = {
        "",
        "plain text",
        Bytes("binary\0with\0zeros\xff\xfe"),
        std::string(3 * 1024 * 1024 + 7, 'x'),
    };
    for (const std::string& bytes : cases) {
        ASSERT_TRUE(AtomicFile::Write(target, bytes));
        const auto read = AtomicFile::Read(target);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, bytes) << "size " << bytes.size();
        EXPECT_FALSE(folder.Has("save.json.tmp"));
    }
    EXPECT_EQ(problems.Count(), 0u);
}

struct FailureCase {
    AtomicFile::FailPoint point;
    bool leavesTemporary;
};

TEST_F(AtomicFileTest, AFailedReplaceKeepsTheOldFileAndTheNextWriteSucceeds) {
    const FailureCase cases[] = {
        {AtomicFile::FailPoint::WriteTemporary, false},
        {AtomicFile::FailPoint::ReadBackDiffers, false},
        {AtomicFile::FailPoint::BeforeRename, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.point));
        ASSERT_TRUE(AtomicFile::Write(target, "old content"));
        problems.Reset();

        AtomicFile::SetFailPointForTests(c.point);
        EXPECT_FALSE(AtomicFile::Write(target, "new content that never lands"));
        EXPECT_EQ(AtomicFile::Read(target), "old content");
        EXPECT_EQ(folder.Has("save.json.tmp"), c.leavesTemporary);
        EXPECT_EQ(problems.Count(), 1u);

        // The fail point is spent; a stale temporary file from the "crash" is simply replaced.
        EXPECT_TRUE(AtomicFile::Write(target, "newer"));
        EXPECT_EQ(AtomicFile::Read(target), "newer");
        EXPECT_FALSE(folder.Has("save.json.tmp"));
    }
}

TEST_F(AtomicFileTest, TheReplacedFileCanBeKeptAsideAndOnlyAWrittenOneReplacesIt) {
    const std::string kept = folder.File("save.json.bak");
    ASSERT_TRUE(AtomicFile::Write(target, "first", kept));
    EXPECT_FALSE(AtomicFile::Exists(kept)) << "nothing to keep before the first write";
    ASSERT_TRUE(AtomicFile::Write(target, "second", kept));
    EXPECT_EQ(AtomicFile::Read(kept), "first");
    for (auto point : {AtomicFile::FailPoint::WriteTemporary, AtomicFile::FailPoint::ReadBackDiffers, AtomicFile::FailPoint::BeforeRename}) {
        AtomicFile::SetFailPointForTests(point);
        EXPECT_FALSE(AtomicFile::Write(target, "never", kept));
        EXPECT_EQ(AtomicFile::Read(target), "second");
        EXPECT_EQ(AtomicFile::Read(kept), "first") << "a failed write moves nothing";
    }
    ASSERT_TRUE(AtomicFile::Write(target, "third", kept));
    EXPECT_EQ(AtomicFile::Read(kept), "second");
}

TEST_F(AtomicFileTest, AFileThatKeepsFailingIsLoggedOnceUntilAWriteOfItSucceeds) {
    const std::string other = folder.File("settings.json");
    for (int i = 0; i < 4; ++i) {
        for (const std::string& path : {target, other}) {
            AtomicFile::SetFailPointForTests(AtomicFile::FailPoint::WriteTemporary);
            EXPECT_FALSE(AtomicFile::Write(path, "x"));
        }
    }
    EXPECT_EQ(problems.Count(), 2u) << "one line per failing file, however the failures interleave";
    ASSERT_TRUE(AtomicFile::Write(target, "ok"));
    AtomicFile::SetFailPointForTests(AtomicFile::FailPoint::WriteTemporary);
    EXPECT_FALSE(AtomicFile::Write(target, "x"));
    EXPECT_EQ(problems.Count(), 3u) << "failing again after a success is news";
}

TEST_F(AtomicFileTest, ACrashBeforeTheFirstWriteLeavesNoTarget) {
    AtomicFile::SetFailPointForTests(AtomicFile::FailPoint::BeforeRename);
    EXPECT_FALSE(AtomicFile::Write(target, "first"));
    EXPECT_FALSE(AtomicFile::Exists(target));
    EXPECT_FALSE(AtomicFile::Read(target).has_value());
}

TEST_F(AtomicFileTest, WritesThatCannotHappenReturnFalseWithOneLogLine) {
    struct Case {
        const char* name;
        std::string path;
    };
    std::filesystem::create_directories(folder.File("occupied"));
    folder.Put("occupied/inside", "keep me");
    const Case cases[] = {
        {"missing folder", folder.File("no/such/folder/file.json")},
        {"target is a folder", folder.File("occupied")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        problems.Reset();
        EXPECT_FALSE(AtomicFile::Write(c.path, "data"));
        EXPECT_EQ(problems.Count(), 1u);
        EXPECT_FALSE(AtomicFile::Exists(AtomicFile::TemporaryPath(c.path)));
    }
    EXPECT_EQ(folder.Get("occupied/inside"), "keep me");
}

TEST_F(AtomicFileTest, AReaderDuringRepeatedReplacesSeesOnlyWholeVersions) {
    const std::string a(256 * 1024, 'a');
    const std::string b(192 * 1024, 'b');
    ASSERT_TRUE(AtomicFile::Write(target, a));
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!done.load() || reads.load() < 50) {
            const auto read = AtomicFile::Read(target);
            ++reads;
            if (!read || (*read != a && *read != b)) ++torn;
        }
    });
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(AtomicFile::Write(target, i % 2 ? a : b));
    done = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
}

TEST_F(AtomicFileTest, ExistsRemoveAndRename) {
    EXPECT_FALSE(AtomicFile::Exists(target));
    EXPECT_FALSE(AtomicFile::Remove(target));  // nothing there: not an error
    EXPECT_FALSE(AtomicFile::Read(target).has_value());
    EXPECT_FALSE(AtomicFile::Exists(folder.Path()));  // a folder is not a file
    EXPECT_EQ(problems.Count(), 0u);

    ASSERT_TRUE(AtomicFile::Write(target, "x"));
    EXPECT_TRUE(AtomicFile::Exists(target));
    const std::string moved = folder.File("moved.json");
    EXPECT_TRUE(AtomicFile::Rename(target, moved));
    EXPECT_FALSE(AtomicFile::Exists(target));
    EXPECT_EQ(AtomicFile::Read(moved), "x");
    EXPECT_TRUE(AtomicFile::Remove(moved));
    EXPECT_FALSE(AtomicFile::Exists(moved));

    EXPECT_FALSE(AtomicFile::Rename(target, moved));
    EXPECT_EQ(problems.Count(), 1u);
}

}  // namespace
