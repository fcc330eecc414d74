// Feeds arbitrary bytes to the readers of the content folder's board descriptions and screen
// templates, the way a modder's or a damaged install's file reaches them: the content JSON
// reader, the board description (and the layout and build of each variant it accepts) and the
// screen template builder (and a copy of each template it accepts). Each either accepts the
// input within the content limits or refuses it with a reason; none crashes, hangs or sizes
// memory from the input.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/ContentJson.h"
#include "engine/backend/headless/HeadlessHarness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/board/BoardTemplate.h"
#include "game/modes/classic/BoardBuilder.h"
#include "game/ui/framework/ScreenTemplateBuilder.h"

namespace {

using Common::BaseLogic::UISystem::ScreenTemplateBuilder;
using Common::GameLogic::DefaultMode::LevelSystem::FidgetTypeEnum;
using Common::GameLogic::DefaultMode::ObjectSystem::BoardBuilder;
using Common::GameLogic::DefaultMode::ObjectSystem::BoardTemplate;

struct Session {
    Session() {
        Engine::Log::SetEcho(false);
        Engine::HeadlessHarness::Options options;
        options.dataDir = (std::filesystem::temp_directory_path() / "popboard-content-fuzz").string();
        options.contentDir = POPBOARD_CONTENT_DIR;
        harness = std::make_unique<Engine::HeadlessHarness>(options);
        harness->Runtime().Scenes().Register("empty", [](Engine::World&) {});
        harness->Boot("empty");
    }
    Engine::World& World() { return harness->Runtime().GetWorld(); }
    std::unique_ptr<Engine::HeadlessHarness> harness;
};

void CheckBoard(Session& session, const nlohmann::json& json) {
    std::string error;
    const auto board = BoardTemplate::FromJson(FidgetTypeEnum::Fidget1, json, error);
    if (!board) {
        if (error.empty()) std::abort();
        return;
    }
    for (const auto& p : board->outline)
        if (!(std::abs(p.x) <= BoardTemplate::MaxExtent && std::abs(p.y) <= BoardTemplate::MaxExtent)) std::abort();
    for (const auto& variant : board->variants) {
        const auto face = board->FaceLayout(variant);
        if (face.empty() || face.size() > BoardTemplate::MaxBubblesPerFace) std::abort();
        Engine::GameObject* root = session.World().CreateObject("board");
        BoardBuilder::Build(*root, *board, variant, board->bodyColor);
        session.World().Destroy(root);
    }
}

void CheckTemplate(Session& session, const nlohmann::json& json) {
    std::string error;
    if (!ScreenTemplateBuilder::Validate(json, error)) {
        if (error.empty()) std::abort();
        return;
    }
    const Engine::Prefab prefab = ScreenTemplateBuilder::MakePrefab(json, "fuzz");
    if (!prefab.IsValid()) return;  // a "screen" section: screens are made by the controller
    Engine::GameObject* parent = session.World().CreateUiObject("parent");
    prefab.Instantiate(parent);
    session.World().Destroy(parent);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session session;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const nlohmann::json json = Engine::ContentJson::Parse(text, error);
    if (json.is_discarded()) {
        if (error.empty()) std::abort();
        return 0;
    }
    CheckBoard(session, json);
    CheckTemplate(session, json);
    session.harness->StepFrames(1);  // the destroyed copies go
    return 0;
}
