/*
 * Checks the Free mode board selection from the table passed to Init through to the callbacks
 * fired by its tiles. Init builds rows of tiles, each with a level index, picture, name and lock
 * badge; a tap either plays the board or, when it is locked, asks for a rewarded video first. The
 * tests press tiles by object name and collect the reported indices in vectors. Toast history, the
 * video provider, the language and the picture cache live outside the screen, so tests set or
 * sample them before relying on them.
 */
#include "game/ui/screens/classic/ScreenSelectFree.h"

#include <algorithm>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextLayout.h"
#include "game/board/BoardPreviewPictures.h"
#include "game/localization/QLocalizationManager.h"
#include "game/modes/classic/BoardBuilder.h"
#include "game/services/RewardedVideo.h"
#include "game/util/ToastMessage.h"
#include "tests/game/ui/screens/MenuScreensFixture.h"

namespace MenuScreensTests {
namespace {

using Common::BaseLogic::Managers::AdsSystem::RewardedVideo;
using Common::BaseLogic::UISystem::GameScreen::BoardPreviewPictures;
using Common::BaseLogic::UISystem::GameScreen::ScreenSelectFree;
using Common::GameLogic::DefaultMode::ObjectSystem::BoardBuilder;
using Common::GameLogic::DefaultMode::LevelSystem::FidgetTypeEnum;
using Common::GameLogic::DefaultMode::LevelSystem::FreeLevelData;
using LevelButton = ScreenSelectFree::LevelButton;

// `count` open boards with level indices 10, 11, ... so that a tile's report can be told from
// its place in the table.
std::vector<FreeLevelData> Boards(int count, std::vector<int> lockedAt = {}) {
    // The lockedAt values are positions in the table, not level indices: Boards(3, {1}) locks the
    // second board, whose level index is 11.
    std::vector<FreeLevelData> boards;
    for (int i = 0; i < count; ++i) {
        const bool locked = std::find(lockedAt.begin(), lockedAt.end(), i) != lockedAt.end();
        // The remainder keeps the cast within the 30 board types when a longer table is asked for.
        boards.emplace_back(10 + i, static_cast<FidgetTypeEnum>(i % 30), 1.0f, locked);
    }
    return boards;
}

class ScreenSelectFreeTest : public MenuScreensFixture {
protected:
    // The toast history is shared by the whole process. Clearing it means that a toast found later
    // came from this test.
    ScreenSelectFreeTest() : select(Create<ScreenSelectFree>("ScreenSelectFree")) { ToastMessage::ClearHistory(); }
    // The provider is static too and would outlive the fixture, leaving later tests with a video
    // that succeeds at once. An empty one restores the state with no video to watch.
    ~ScreenSelectFreeTest() override { RewardedVideo::SetProvider({}); }

    void Init(const std::vector<FreeLevelData>& boards) {
        // The unlock callback and the unlock check share one vector, so a board counts as unlocked
        // from the moment its video has paid out. This stands in for saved progress.
        select->Init(boards, {.onBackAction = [this] { ++backs; },
                              .onPlayGameAction = [this](int32_t index) { played.push_back(index); },
                              .onUnlockFreeLevelAction = [this](int32_t index) { unlocked.push_back(index); },
                              .onCheckIsUnlockFreeLevelFunc =
                                  [this](int32_t index) { return std::find(unlocked.begin(), unlocked.end(), index) != unlocked.end(); }});
    }
    LevelButton* Tile(int32_t levelIndex) const {
        // A linear search by level index, with null when no tile carries it. Callers that have not
        // already proved the tile exists assert on the result before using it.
        for (LevelButton* tile : select->LevelButtons())
            if (tile->IndexLevel() == levelIndex) return tile;
        return nullptr;
    }
    // A real finger on the tile, addressed by its name.
    void TapTile(int32_t levelIndex) { Tap(*select, "levelButton" + std::to_string(levelIndex)); }
    static Engine::Rect RectOf(const Engine::GameObject& object) { return object.GetRectTransform()->CanvasRect(); }

    ScreenSelectFree* select;
    int backs = 0;
    std::vector<int32_t> played;
    std::vector<int32_t> unlocked;
};

TEST_F(ScreenSelectFreeTest, TheTemplateBindsEveryPart) {
    ASSERT_NE(select, nullptr);
    Init(Boards(2, {1}));
    EXPECT_EQ(Warnings("Screen ScreenSelectFree"), 0);
    EXPECT_EQ(Warnings("Template ScreenSelectFree"), 0) << "the row and the tile build";
    EXPECT_EQ(Warnings("LevelButton"), 0) << "the tile has the parts a LevelButton needs";
}

TEST_F(ScreenSelectFreeTest, BoardsStandTwoToARowTopDownWithALoneLastTileInTheMiddle) {
    // The counts cover an empty table, a single tile, full rows, an odd remainder and a long list.
    // The same screen is rebuilt for each, so leftovers from the previous count would show up too.
    for (int count : {0, 1, 2, 5, 10, 16}) {
        Init(Boards(count));
        Show(*select, 0.5);
        const auto& rows = select->VerticalList();
        // Rounding up gives the lone tile its own row: 5 boards need 3 rows, 10 need 5, and an
        // empty table needs none.
        ASSERT_EQ(rows.size(), static_cast<size_t>((count + 1) / 2)) << count;
        const std::vector<LevelButton*> tiles = select->LevelButtons();
        ASSERT_EQ(tiles.size(), static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) EXPECT_EQ(tiles[i]->IndexLevel(), 10 + i) << "table order, " << count;

        const Engine::Rect screen = RectOf(select->Owner());
        for (size_t r = 0; r < rows.size(); ++r) {
            std::vector<LevelButton*> inRow;
            rows[r]->GetComponentsInChildren<LevelButton>(inRow);
            const bool last = r + 1 == rows.size();
            // A single tile is accepted just in the last row of an odd table: 5 boards must come
            // as 2, 2 and 1.
            ASSERT_EQ(inRow.size(), last && count % 2 == 1 ? 1u : 2u) << count << " boards, row " << r;
            // The left tile has to end before the right one begins. The extra unit allows for
            // edges that touch or differ by rounding.
            if (inRow.size() == 2) EXPECT_LT(RectOf(inRow[0]->Owner()).x + RectOf(inRow[0]->Owner()).width, RectOf(inRow[1]->Owner()).x + 1.0f);
            else EXPECT_NEAR(RectOf(inRow[0]->Owner()).Center().x, screen.Center().x, 1.0f) << "a lone tile is centred";
            if (r > 0) EXPECT_GE(RectOf(*rows[r].Get()).y, RectOf(*rows[r - 1].Get()).y + RectOf(*rows[r - 1].Get()).height - 1.0f) << "rows go down";
            // Every board stays on screen, however many there are.
            for (LevelButton* tile : inRow) {
                const Engine::Rect rect = RectOf(tile->Owner());
                EXPECT_GE(rect.x, screen.x) << count;
                EXPECT_LE(rect.x + rect.width, screen.x + screen.width) << count;
                // Rows are laid out downwards, so the bottom edge is where a long table would run
                // off the screen.
                EXPECT_LE(rect.y + rect.height, screen.y + screen.height) << count;
            }
        }
        run.Step();  // the replaced rows go at the frame's safe point
    }
}

TEST_F(ScreenSelectFreeTest, ASecondInitReplacesTheTiles) {
    Init(Boards(5));
    Init(Boards(2));
    // Replaced tiles are removed during a frame, so without this step the old five could still be
    // found under the screen.
    run.Step();
    EXPECT_EQ(select->LevelButtons().size(), 2u);
    std::vector<LevelButton*> all;
    // The screen's own list could drop old tiles that still hang below it, so the object tree is
    // searched as well.
    select->Owner().GetComponentsInChildren<LevelButton>(all, true);
    EXPECT_EQ(all.size(), 2u) << "the old tiles are gone";
}

TEST_F(ScreenSelectFreeTest, TappingAnOpenTilePlaysItsBoard) {
    Init(Boards(4));
    Show(*select, 0.5);
    const long clicks = Clicks();
    // Level index 12 sits at position 2. A tile that reported its position instead of its index
    // would play 2 and fail the test.
    LevelButton* tile = Tile(12);
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(tile->IsLock());
    TapTile(12);
    EXPECT_EQ(played, std::vector<int32_t>{12});
    EXPECT_EQ(Clicks(), clicks + 1);
}

TEST_F(ScreenSelectFreeTest, TilesMadeWhileTheSelectionIsOnShowWorkAlike) {
    Init(Boards(2));
    Show(*select, 0.5);
    // No second Show follows this Init, so the new tiles have to get their badges and accept taps
    // without help from the show.
    Init(Boards(3, {2}));
    run.Step();
    ASSERT_NE(Tile(12), nullptr);
    EXPECT_TRUE(Tile(12)->IsLock());
    EXPECT_TRUE(Tile(12)->AdsImage()->ActiveSelf());
    TapTile(11);
    EXPECT_EQ(played, std::vector<int32_t>{11});
}

TEST_F(ScreenSelectFreeTest, ALockedTileShowsItsBadgeAndStartsNothingUntilAVideoUnlocksIt) {
    Init(Boards(3, {1}));
    Show(*select, 0.5);
    LevelButton* locked = Tile(11);
    ASSERT_NE(locked, nullptr);
    ASSERT_TRUE(locked->IsLock());
    ASSERT_NE(locked->AdsImage(), nullptr);
    EXPECT_TRUE(locked->AdsImage()->ActiveSelf());
    EXPECT_FALSE(Tile(10)->AdsImage()->ActiveSelf()) << "open boards carry no badge";

    // No video to watch: the press answers with a toast and starts nothing.
    TapTile(11);
    EXPECT_TRUE(played.empty());
    ASSERT_FALSE(ToastMessage::History().empty());
    EXPECT_EQ(ToastMessage::History().back().message, QTools::QLocalizationManager::Instance().GetLocalText("video_failed"));

    RewardedVideo::SetProvider([](RewardedVideo::Callback success, RewardedVideo::Callback, RewardedVideo::Callback) { success(); });
    TapTile(11);
    EXPECT_TRUE(played.empty()) << "the video unlocks the board; it does not start it";
    EXPECT_EQ(unlocked, std::vector<int32_t>{11});
    // The pointer taken before the video is still used here: the tile is updated in place, with no
    // new Init to rebuild it.
    EXPECT_FALSE(locked->IsLock());
    EXPECT_FALSE(locked->AdsImage()->ActiveSelf());
    TapTile(11);
    EXPECT_EQ(played, std::vector<int32_t>{11});
}

TEST_F(ScreenSelectFreeTest, EachTileShowsItsBoardsPictureAndLocalizedName) {
    // The first and third boards share a type but not an index, which lets the picture checks
    // below tell one picture per type from one per tile.
    std::vector<FreeLevelData> boards = {FreeLevelData(0, FidgetTypeEnum::Fidget3, 1.0f, false),
                                         FreeLevelData(1, FidgetTypeEnum::Fidget4, 1.0f, false),
                                         FreeLevelData(2, FidgetTypeEnum::Fidget3, 1.0f, false)};
    const std::pair<const char*, std::vector<std::string>> languages[] = {{"EN", {"Heart", "Star"}}, {"RU", {"Сердце", "Звезда"}}};
    for (const auto& [language, names] : languages) {
        // The language is changed before Init, so the names are read from tiles built under it.
        QTools::QLocalizationManager::Instance().ChangeLanguage(language);
        Init(boards);
        const auto text = [this](int32_t index) {
            Engine::GameObject* node = Tile(index)->Owner().FindDeep(ScreenSelectFree::BoardNameNode);
            return node ? node->GetComponent<Engine::Label>()->Text() : std::string("(no name)");
        };
        EXPECT_EQ(text(0), names[0]) << language;
        EXPECT_EQ(text(1), names[1]) << language;
        // Lets the replaced tiles go before the next language builds its own.
        run.Step();
    }
    const auto picture = [this](int32_t index) {
        Engine::GameObject* node = Tile(index)->Owner().FindDeep(ScreenSelectFree::BoardPreviewNode);
        return node ? node->GetComponent<Engine::Image>()->GetSprite().texture : nullptr;
    };
    ASSERT_NE(picture(0), nullptr);
    ASSERT_NE(picture(1), nullptr);
    EXPECT_NE(picture(0), picture(1));
    EXPECT_EQ(picture(0), picture(2)) << "one picture per board type";
    EXPECT_GT(picture(0)->Width(), 64);
}

TEST_F(ScreenSelectFreeTest, EveryBoardNameFitsItsTileOnOneLineInEveryLanguage) {
    std::vector<FreeLevelData> boards;
    // One board for each of the 30 type values, so that no name escapes the check.
    for (int i = 0; i < 30; ++i) boards.emplace_back(i, static_cast<FidgetTypeEnum>(i), 1.0f, false);
    for (const char* language : {"EN", "RU", "CN", "JP", "DE", "PT"}) {
        QTools::QLocalizationManager::Instance().ChangeLanguage(language);
        Init(boards);
        for (LevelButton* tile : select->LevelButtons()) {
            const auto* name = tile->Owner().FindDeep(ScreenSelectFree::BoardNameNode)->GetComponent<Engine::Label>();
            EXPECT_FALSE(name->Text().empty()) << language << " board " << tile->IndexLevel();
            // Both layout checks are needed: a long name could fit its box by wrapping, and a
            // single line could still be too wide.
            EXPECT_TRUE(name->Layout().Fits()) << language << ": " << name->Text();
            EXPECT_EQ(name->Layout().LineCount(), 1) << language << ": " << name->Text();
        }
        run.Step();
    }
}

TEST_F(ScreenSelectFreeTest, TheBackButtonAndTheDeviceBackLeaveWithAClick) {
    Init(Boards(2));
    Show(*select, 0.5);
    const long clicks = Clicks();
    Tap(*select, "backButton");
    EXPECT_EQ(backs, 1);
    Back();
    EXPECT_EQ(backs, 2);
    // Each way out adds one click, so the device back sounds the same as the button.
    EXPECT_EQ(Clicks(), clicks + 2);
    EXPECT_TRUE(played.empty());
}

// Every scene load builds the selection again, behind a Classic level too: its pictures must
// come from the run's cache, and only a changed description or size draws one anew.
TEST_F(ScreenSelectFreeTest, ASelectionBuiltAgainReusesThePicturesOfTheRun) {
    const std::vector<FreeLevelData> boards = {FreeLevelData(0, FidgetTypeEnum::Fidget3, 1.0f, false),
                                               FreeLevelData(1, FidgetTypeEnum::Fidget5, 1.0f, false)};
    Init(boards);
    const auto picture = [](ScreenSelectFree& screen, int32_t index) {
        for (LevelButton* tile : screen.LevelButtons())
            if (tile->IndexLevel() == index)
                return tile->Owner().FindDeep(ScreenSelectFree::BoardPreviewNode)->GetComponent<Engine::Image>()->GetSprite().texture;
        return std::shared_ptr<Engine::Texture>();
    };
    const auto first = picture(*select, 0);
    ASSERT_NE(first, nullptr);
    // The drawn count covers the whole run and may already include pictures from earlier tests, so
    // later checks compare against this value and not against zero.
    const size_t drawn = BoardPreviewPictures::DrawnCount();

    ScreenSelectFree* again = Create<ScreenSelectFree>("ScreenSelectFree");
    // The second selection is only inspected and never tapped, so it gets no callbacks.
    again->Init(boards, {});
    EXPECT_EQ(picture(*again, 0), first);
    EXPECT_NE(picture(*again, 1), nullptr);
    EXPECT_EQ(BoardPreviewPictures::DrawnCount(), drawn);

    // The template is copied out of the table at the type's position, so the colour change below
    // stays local to this test.
    auto board = BoardBuilder::LoadTemplates(Engine::Runtime::Current().GetResources())[static_cast<size_t>(FidgetTypeEnum::Fidget3)];
    EXPECT_EQ(BoardPreviewPictures::Get(board, 192), first) << "the same description at the selection's size";
    // Picks a red value far from the current one in either case: 200 becomes 10 and 60 becomes
    // 250. A fixed value could equal the original and leave the description unchanged.
    board.bodyColor._mainColor.r = board.bodyColor._mainColor.r > 128 ? 10.0f : 250.0f;
    const auto recoloured = BoardPreviewPictures::Get(board, 192);
    EXPECT_NE(recoloured, first);
    EXPECT_NE(BoardPreviewPictures::Get(board, 96), recoloured) << "another size is another picture";
    // Two new pictures were drawn: the recoloured board at size 192 and again at 96. The unchanged
    // description came from the cache and added nothing.
    EXPECT_EQ(BoardPreviewPictures::DrawnCount(), drawn + 2);
}

}  // namespace
}  // namespace MenuScreensTests
