/*
 * Follows a classic board from its JSON description to a finger on its bubbles. Descriptions
 * become BoardTemplates, BoardBuilder turns a variant into a prefab, and BoardTestScene places the
 * copy whose FidgetModel is then measured, ray-tested or swiped. Other tests write scratch folders
 * of broken, oversized or changed files and check that a plain board steps in with a single log
 * line. Two things are shared between tests: the list from ContentBoards and the captured log,
 * which has to be cleared right before a load whose lines are counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/modes/classic/LevelRules.h"
#include "game/modes/classic/LevelsConfig.h"
#include "tests/game/modes/classic/BoardTestScene.h"
#include "tests/support/ScratchFolder.h"

namespace {

using namespace Common::GameLogic::DefaultMode;
using ObjectSystem::BoardBuilder;
using ObjectSystem::BoardTemplate;
using ObjectSystem::BoardTemplateOutline;
using ObjectSystem::BubbleItem;
using ObjectSystem::FidgetModel;

// The 30 descriptions, read once for the whole suite.
const std::vector<BoardTemplate>& ContentBoards() {
    // The lambda runs on the first call and the result stays for the rest of the run. A board that
    // fails to load is skipped, which shifts those after it; tests that index the list therefore
    // rely on entry i being type i, which the first test below checks.
    static const std::vector<BoardTemplate> boards = [] {
        std::vector<BoardTemplate> loaded;
        Engine::Resources resources(POPBOARD_CONTENT_DIR);
        for (int i = 0; i < LevelSystem::FidgetTypeCount; ++i) {
            auto board = BoardTemplate::Load(resources, static_cast<LevelSystem::FidgetTypeEnum>(i));
            if (board) loaded.push_back(std::move(*board));
        }
        return loaded;
    }();
    return boards;
}

// Labels a failure inside the nested loops with board type, title and the number of the variant's
// difficulty.
std::string Name(const BoardTemplate& board, const ObjectSystem::BoardVariantLayout& variant) {
    return LevelSystem::LevelsConfig::FidgetTypeName(board.fidgetType) + " (" + board.title + ") variant " +
           std::to_string(static_cast<int>(variant.difficulty));
}

TEST(BoardContentTest, EveryBoardTypeHasAReadableDistinctDescription) {
    const auto& boards = ContentBoards();
    ASSERT_EQ(boards.size(), static_cast<size_t>(LevelSystem::FidgetTypeCount));
    // Sets drop duplicates, so a set as large as the board list proves that no two boards share a
    // title or an outline.
    std::set<std::string> titles;
    std::set<std::vector<float>> outlines;
    for (size_t i = 0; i < boards.size(); ++i) {
        // Catches a gap in the list: had one type failed to load, the next board would sit one
        // place too early.
        EXPECT_EQ(static_cast<size_t>(boards[i].fidgetType), i);
        titles.insert(boards[i].title);
        // Flattened to x, y, x, y and so on, because a std::set needs an ordering and a vector of
        // floats has one. Two outlines count as equal only if their points match exactly and in
        // the same order.
        std::vector<float> flat;
        for (const auto& p : boards[i].outline) flat.insert(flat.end(), {p.x, p.y});
        outlines.insert(flat);
        EXPECT_FALSE(boards[i].variants.empty());
    }
    EXPECT_EQ(titles.size(), boards.size());
    EXPECT_EQ(outlines.size(), boards.size());
}

TEST(BoardContentTest, EveryVariantBuildsItsDescribedBoard) {
    const int fidgetLayer = Engine::Layers::NameToLayer(FidgetModel::BubbleLayerName);
    for (const BoardTemplate& board : ContentBoards()) {
        // Starts again at 0 for each board, so the first variant needs at least one bubble and
        // each later one more than the variant before it. This also ties the order of variants in
        // a description to their difficulty.
        int previousCount = 0;
        for (const auto& variant : board.variants) {
            SCOPED_TRACE(Name(board, variant));
            // A new scene for each variant keeps the previous board's colliders out of the
            // raycasts below.
            Tests::BoardTestScene scene;
            FidgetModel& model = scene.Place(BoardBuilder::MakePrefab(board, variant));
            scene.Init(false);
            const std::vector<BubbleItem*> bubbles = model.Bubbles();
            const int count = model.CountFidget();
            // As described, so the designer knows whether the board turns at half-way (even).
            EXPECT_EQ(count, variant.bubbleCount);
            // Asserted rather than expected, since everything below splits the list into two equal
            // halves and pairs bubble i with bubble i + half.
            ASSERT_EQ(count % 2, 0);
            // Harder variants hold more bubbles.
            EXPECT_GT(count, previousCount);
            previousCount = count;

            std::set<int> indices;
            // Bubbles() lists the up face first and then the down face in the same order. With 18
            // bubbles, half is 9 and bubble 2 has bubble 11 as its twin.
            const size_t half = bubbles.size() / 2;
            for (size_t i = 0; i < bubbles.size(); ++i) {
                const BubbleItem& bubble = *bubbles[i];
                indices.insert(bubble.Index());
                EXPECT_EQ(bubble.Owner().Layer(), fidgetLayer);
                const auto* collider = bubble.Owner().GetComponent<Engine::SphereCollider>();
                ASSERT_NE(collider, nullptr);
                ASSERT_NE(bubble.BubbleOnTransform(), nullptr);
                ASSERT_NE(bubble.BubbleOffTransform(), nullptr);
                const Engine::Vector3 p = bubble.GetTransform().LocalPosition();
                // The face is read from the sign of the local height, with the body's middle plane
                // at y = 0.
                EXPECT_EQ(p.y > 0.0f, i < half) << "the first half is the up face";
                // Inside the body's flat cap, clear of its rounded edge.
                const Engine::Vector2 spot{p.x, p.z};
                EXPECT_TRUE(BoardTemplateOutline::Contains(board.outline, spot)) << "bubble " << i;
                // The centre must keep its own radius plus the bevel from the outline, so that the
                // whole disc lies on the flat part.
                EXPECT_GE(BoardTemplateOutline::DistanceToEdge(board.outline, spot), collider->Radius() + board.bevel) << "bubble " << i;
                // Compares a bubble with the earlier ones of its own face, so each pair is
                // measured once. With half = 9, bubble 11 is compared with 9 and 10, and not with
                // the up face, where its twin has the same x and z.
                for (size_t j = (i < half ? 0 : half); j < i; ++j) {
                    const Engine::Vector3 q = bubbles[j]->GetTransform().LocalPosition();
                    // Centres two radii apart just touch; anything nearer would overlap.
                    EXPECT_GE(glm::length(Engine::Vector2{q.x - p.x, q.z - p.z}), 2.0f * collider->Radius()) << "bubbles " << j << ", " << i;
                }
            }
            // Together these three checks prove that the indices run from 0 to count - 1 without a
            // gap or a repeat: n distinct whole numbers with 0 as the smallest and n - 1 as the
            // largest leave no room for either.
            EXPECT_EQ(indices.size(), bubbles.size());
            EXPECT_EQ(*indices.begin(), 0);
            EXPECT_EQ(*indices.rbegin(), count - 1);

            // Each twin is what the Free-mode ray finds behind its bubble, from either face.
            for (size_t i = 0; i < bubbles.size(); ++i) {
                const BubbleItem& bubble = *bubbles[i];
                const BubbleItem& twin = *bubbles[i < half ? i + half : i - half];
                const Engine::Transform& t = bubble.GetTransform();
                Engine::RaycastHit hit;
                // The ray leaves the bubble's own position against its up axis, thus through the
                // body. The mask limits it to the bubble layer, so the body cannot be the hit, and
                // the bubble must not find itself.
                ASSERT_TRUE(Engine::Physics::Raycast(scene.rt.World(), Engine::Ray(t.Position(), -t.Up()), FidgetModel::TwinRayLength,
                                                     Engine::Layers::Mask(FidgetModel::BubbleLayerName), hit))
                    << "bubble " << i;
                EXPECT_EQ(hit.Object(), &twin.Owner()) << "bubble " << i;
                const Engine::Vector3 offset = twin.GetTransform().Position() - t.Position();
                EXPECT_LE(glm::length(offset), FidgetModel::TwinRayLength);
                // The cross product with the unit ray direction is as long as the twin's sideways
                // offset, so 0 means that the twin lies exactly on the ray.
                EXPECT_NEAR(glm::length(glm::cross(offset, -t.Up())), 0.0f, 1e-4f) << "twin " << i << " is not directly behind";
            }
        }
    }
}

TEST(BoardContentTest, RowsOfAFaceAreColouredInTurn) {
    const BoardTemplate& board = ContentBoards().at(1);  // the square: straight rows
    const auto& variant = board.variants[board.defaultVariant];
    Tests::BoardTestScene scene;
    FidgetModel& model = scene.Place(BoardBuilder::MakePrefab(board, variant));
    // Rows are kept in the order in which the bubbles first reach them. The last loop takes list
    // neighbours for board neighbours, which relies on the face being laid out row by row.
    std::vector<std::pair<float, Engine::Color>> rows;  // z of the row, its raised colour
    const auto bubbles = model.Bubbles();
    for (size_t i = 0; i < bubbles.size() / 2; ++i) {
        const float z = bubbles[i]->GetTransform().LocalPosition().z;
        const Engine::Color color =
            bubbles[i]->BubbleOnTransform()->Owner().GetComponent<Engine::MeshRenderer>()->SharedMaterial()->GetColor("_Color");
        // Rows are told apart by z with a small tolerance, since computed floats need not match
        // exactly. The first bubble of a row records its colour and the others are compared with
        // it.
        auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return std::abs(r.first - z) < 1e-4f; });
        if (row == rows.end())
            rows.emplace_back(z, color);
        else
            EXPECT_EQ(row->second, color) << "one row, one colour";
    }
    // Fewer than three rows would leave the comparison of neighbours with next to nothing to
    // check.
    ASSERT_GE(rows.size(), 3u);
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_NE(rows[i].second, rows[i - 1].second) << "neighbouring rows differ";
}

TEST(BoardConfigTest, OffersEveryBoardTypeWithItsVariantsToTheLevelRules) {
    const ObjectSystem::FidgetInformationsConfig config = BoardBuilder::MakeConfig(ContentBoards());
    ASSERT_EQ(config._fidgetsData.size(), static_cast<size_t>(LevelSystem::FidgetTypeCount));
    for (size_t i = 0; i < config._fidgetsData.size(); ++i) {
        const auto& data = config._fidgetsData[i];
        EXPECT_EQ(static_cast<size_t>(data._fidgetType), i);
        EXPECT_TRUE(data._fidgetModelTemplate.IsValid());
        EXPECT_EQ(data._variants.size(), ContentBoards()[i].variants.size());
    }
    // A level of a difficulty the board has gets that variant; Free boards get the own template.
    LevelSystem::LevelsConfig levels({LevelSystem::FreeLevelData(0, LevelSystem::FidgetTypeEnum::Fidget3, 1.5f, false)},
                                     {LevelSystem::LevelData(0, LevelSystem::FidgetTypeEnum::Fidget3, LevelSystem::TypeDifficultyEnum::Hard, 60.0f)});
    // A fixed seed makes the choice repeatable from run to run.
    Engine::Random random(1);
    const auto classic = LevelSystem::LevelRules::ChooseClassic(levels, config, 0, random);
    ASSERT_TRUE(classic);
    // Fidget3 is the third type, so its entry has index 2; the loop above has checked that entry i
    // holds type i.
    const auto& fidget3 = config._fidgetsData[2];
    const auto hard = std::find_if(fidget3._variants.begin(), fidget3._variants.end(),
                                   [](const auto& v) { return v.typeDifficulty == LevelSystem::TypeDifficultyEnum::Hard; });
    ASSERT_NE(hard, fidget3._variants.end());
    // Compares which prefab was chosen: the Hard variant's own one, not the board's general
    // template that the free level gets below.
    EXPECT_EQ(*classic->fidgetModelTemplate, hard->_fidgetModelTemplate);
    const auto free = LevelSystem::LevelRules::ChooseFree(levels, config, 0);
    ASSERT_TRUE(free);
    EXPECT_EQ(*free->fidgetModelTemplate, fidget3._fidgetModelTemplate);

    // The copy the level places is that board.
    Tests::BoardTestScene scene;
    FidgetModel& model = scene.Place(*classic->fidgetModelTemplate);
    // FindVariant can return null for a difficulty the board lacks. Here it cannot, since the
    // config came from these same boards and its Hard variant was asserted above.
    EXPECT_EQ(model.CountFidget(), ContentBoards()[2].FindVariant(LevelSystem::TypeDifficultyEnum::Hard)->bubbleCount);
}

TEST(BoardConfigTest, ABrokenOrMissingDescriptionIsLoggedAndPlayedOnAPlainBoard) {
    Tests::ScratchFolder folder("boards");
    std::filesystem::create_directories(folder.Path() + "/boards");
    // Three ways to fail in one folder: Fidget1 does not parse, Fidget2 parses but has no
    // variants, and the remaining types have no file.
    std::ofstream(folder.File("boards/Fidget1.json")) << "{ not json";
    std::ofstream(folder.File("boards/Fidget2.json")) << R"({"outline": {"generator": "circle", "radius": 3}, "variants": []})";
    Engine::Log::ClearCaptured();
    const auto config = BoardBuilder::LoadConfig(Engine::Resources(folder.Path()));
    ASSERT_EQ(config._fidgetsData.size(), static_cast<size_t>(LevelSystem::FidgetTypeCount));
    for (const auto& data : config._fidgetsData) EXPECT_TRUE(data._fidgetModelTemplate.IsValid());
    int fallbackLines = 0;
    for (const auto& line : Engine::Log::Captured())
        if (line.level == Engine::LogLevel::Warning && line.text.find("plain round board") != std::string::npos) ++fallbackLines;
    EXPECT_EQ(fallbackLines, LevelSystem::FidgetTypeCount);  // every one is broken or missing here
    // With the count above, this shows that the fallback warnings are the whole log: no second
    // line for a board and no stray error.
    EXPECT_EQ(Engine::Log::Captured().size(), static_cast<size_t>(LevelSystem::FidgetTypeCount)) << "one line for each, saying why";

    Tests::BoardTestScene scene;
    // The fallback has to be playable, so a copy of it must really hold bubbles.
    EXPECT_GT(scene.Place(config._fidgetsData[0]._fidgetModelTemplate).CountFidget(), 0);
}

// Hostile description files: each board type is played on the plain board, with one line saying
// why, and the load ends at once (a radius of 1e8 used to hang it, 6,000 bubbles to take a minute
// a level, and nesting 100 000 deep to walk the tree on the stack).
TEST(BoardConfigTest, OversizedDescriptionsAreRefusedWithOneLineEach) {
    // SPACING is a placeholder for the lambda below. It stands outside quotes, so that the
    // replacement ends up as a JSON number.
    const std::string body = R"("thickness": 0.6, "variants": [{"difficulty": "Simple", "spacing": SPACING, "bubbleRadius": 0.06}])";
    const auto board = [&](const std::string& outline, const std::string& spacing) {
        std::string text = "{\"outline\": " + outline + ", " + body + "}";
        // 7 is the length of SPACING. The first occurrence is replaced, so the outline text, which
        // comes earlier, must not contain that word.
        text.replace(text.find("SPACING"), 7, spacing);
        return text;
    };
    struct Case {
        const char* file;
        std::string text;
        const char* reason;
    };
    // Each text should trip just the limit it names. Radius 9 stays within 10 units, and spacing
    // 0.2 exceeds the 0.12 width of a bubble, so Fidget2 fails on its count alone. Fidget4's title
    // fills the file limit by itself, and the JSON around it pushes the file over. Fidget5 must be
    // small enough to pass the file limit and be refused for its long text.
    const Case cases[] = {
        {"Fidget1", board(R"({"generator": "circle", "radius": 1e8})", "1.2"), "past 10 units"},
        {"Fidget2", board(R"({"generator": "circle", "radius": 9})", "0.2"), "more than 200 bubbles"},
        {"Fidget3", std::string(100000, '[') + std::string(100000, ']'), "nested deeper than 64 levels"},
        {"Fidget4", "{\"title\": \"" + std::string(Engine::Resources::MaxFileBytes, 'x') + "\"}", "more than any content file may be"},
        {"Fidget5", "{\"title\": \"" + std::string(20000, 'x') + "\"}", "a text longer than"},
    };
    Tests::ScratchFolder folder("boards-hostile");
    std::filesystem::create_directories(folder.Path() + "/boards");
    for (const Case& c : cases) std::ofstream(folder.File(std::string("boards/") + c.file + ".json")) << c.text;
    Engine::Log::ClearCaptured();
    const auto boards = BoardBuilder::LoadTemplates(Engine::Resources(folder.Path()));
    ASSERT_EQ(boards.size(), static_cast<size_t>(LevelSystem::FidgetTypeCount));
    // Types without a file here log a line too, so the total is the number of types and not the
    // number of cases.
    EXPECT_EQ(Engine::Log::Captured().size(), static_cast<size_t>(LevelSystem::FidgetTypeCount)) << "one line a board type";
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].file);
        // The outline stands for the whole template: matching the fallback's shows that nothing of
        // the refused description was kept.
        EXPECT_EQ(boards[i].outline, BoardBuilder::FallbackTemplate(boards[i].fidgetType).outline);
        int lines = 0;
        // The closing quote in the search text ends the name, so that boards/Fidget1 does not also
        // match a name such as boards/Fidget10.
        for (const auto& line : Engine::Log::Captured())
            if (line.text.find(std::string("boards/") + cases[i].file + "\"") != std::string::npos) {
                ++lines;
                EXPECT_NE(line.text.find(cases[i].reason), std::string::npos) << line.text;
                EXPECT_NE(line.text.find("plain round board"), std::string::npos) << line.text;
            }
        EXPECT_EQ(lines, 1);
    }
}

TEST(BoardConfigTest, DescriptionsAreReadOncePerFolderAndAgainWhenAFileChanges) {
    Tests::ScratchFolder folder("boards-cache");
    std::filesystem::create_directories(folder.Path() + "/boards");
    std::ofstream(folder.File("boards/Fidget1.json")) << "{ not json";
    // Counts the boards that fell back since the log was last cleared, which makes it a measure of
    // how much a load really read.
    const auto fallbackWarnings = [] {
        int count = 0;
        for (const auto& line : Engine::Log::Captured())
            if (line.level == Engine::LogLevel::Warning && line.text.find("plain round board") != std::string::npos) ++count;
        return count;
    };
    // One Resources object serves the three loads, so what differs between them is the folder's
    // content.
    const Engine::Resources resources(folder.Path());

    Engine::Log::ClearCaptured();
    BoardBuilder::LoadTemplates(resources);
    EXPECT_EQ(fallbackWarnings(), LevelSystem::FidgetTypeCount);

    // A scene load with nothing changed reuses what was read: nothing is logged again.
    Engine::Log::ClearCaptured();
    const auto again = BoardBuilder::LoadTemplates(resources);
    EXPECT_EQ(fallbackWarnings(), 0);
    // The reused result is still the complete one: the broken board keeps its fallback.
    EXPECT_EQ(again.front().title, BoardBuilder::FallbackTemplate(LevelSystem::FidgetTypeEnum::Fidget1).title);

    // A mended description is picked up.
    std::ofstream(folder.File("boards/Fidget1.json"), std::ios::trunc)
        << std::ifstream(Engine::Resources(POPBOARD_CONTENT_DIR).FindPath("boards/Fidget1").value()).rdbuf();
    // The temporary output stream closed at the end of the statement above, so the mended file is
    // complete on disk before the next load looks at it.
    Engine::Log::ClearCaptured();
    const auto mended = BoardBuilder::LoadTemplates(resources);
    // One less than before, not zero: after a change the other boards are read and reported again
    // as well, not just the file that changed.
    EXPECT_EQ(fallbackWarnings(), LevelSystem::FidgetTypeCount - 1);
    EXPECT_EQ(mended.front().title, ContentBoards().front().title);
}

TEST(BoardSwipeTest, ASwipeAcrossARowPressesEachOfItsBubblesOnce) {
    const BoardTemplate& board = ContentBoards().at(1);
    Tests::BoardTestScene scene;
    FidgetModel& model = scene.Place(BoardBuilder::MakePrefab(board, board.variants[board.defaultVariant]));
    scene.Init(false);
    scene.rt.Step();
    // The row through the middle of the up face.
    const auto bubbles = model.Bubbles();
    // The first half of the list is the up face, the one turned to the camera.
    const std::vector<BubbleItem*> face(bubbles.begin(), bubbles.begin() + static_cast<long>(bubbles.size() / 2));
    // The bubble in the middle of the list gives the z of a row, and the loop below gathers the
    // bubbles that share it.
    const float middleZ = face[face.size() / 2]->GetTransform().LocalPosition().z;
    std::vector<BubbleItem*> row;
    for (BubbleItem* bubble : face)
        if (std::abs(bubble->GetTransform().LocalPosition().z - middleZ) < 1e-4f) row.push_back(bubble);
    // Sorted by x, so that front and back are the ends of the swipe and the reports can be
    // compared in swipe order.
    std::sort(row.begin(), row.end(), [](auto* a, auto* b) { return a->GetTransform().LocalPosition().x < b->GetTransform().LocalPosition().x; });
    // At least three, so that some bubble lies strictly between the ends; this also keeps the
    // division below away from zero.
    ASSERT_GE(row.size(), 3u);

    const Engine::Vector2 first = scene.CanvasPoint(*row.front()), last = scene.CanvasPoint(*row.back());
    // The canvas distance between neighbours, taking the row as evenly spaced. Centres at 100, 200
    // and 300 give a step of 100 and a swipe from 55 to 345, which begins and ends just under half
    // a step outside the row.
    const Engine::Vector2 step = (last - first) / static_cast<float>(row.size() - 1);
    const Engine::Vector2 from = first - step * 0.45f, to = last + step * 0.45f;
    scene.rt.Backend().Inject({Engine::PointerInput::Phase::Down, 0, from});
    // A single move covers the whole row, so the bubbles in between are pressed only if the path
    // between two pointer positions is followed, not just its ends.
    scene.rt.Backend().Inject({Engine::PointerInput::Phase::Move, 0, to});
    scene.rt.Backend().Inject({Engine::PointerInput::Phase::Up, 0, to});
    scene.rt.Step(2);

    EXPECT_EQ(scene.reports.size(), row.size());
    // Goes over both faces, so it also fails if the swipe reaches through to the twins on the far
    // side.
    for (const BubbleItem* bubble : bubbles) {
        const bool inRow = std::find(row.begin(), row.end(), bubble) != row.end();
        EXPECT_EQ(bubble->CanPop(), !inRow) << "bubble " << bubble->Index();
    }
    // Bounded by both sizes because the size check above lets the test go on after a mismatch.
    for (size_t i = 0; i < row.size() && i < scene.reports.size(); ++i)
        EXPECT_NEAR(glm::length(scene.reports[i].position - row[i]->GetTransform().Position()), 0.0f, 1e-4f) << "in swipe order";
}

}  // namespace
