// A desktop preview of the bubble boards, for looking at the authored shapes: six boards at a
// time, upright and facing the camera, with a few bubbles of each pressed in.
//   tools/boards/build.sh && xvfb-run -a build/boards/board_preview --scene board_preview \
//       --screenshot shot.png --frames 40 [--first N]      (N: the first board type, 1..30)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/desktop/DesktopApp.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "game/modes/classic/BoardBuilder.h"
#include "game/modes/classic/BubbleItem.h"
#include "game/modes/classic/FidgetModel.h"

namespace {

using namespace Common::GameLogic::DefaultMode::ObjectSystem;

// Command-line options are read first, then the desktop app builds the preview scene through a
// registered callback. The callback takes no board number, so main leaves the choice in this
// variable, which must be set before the app runs. The builder loads the templates, makes a prefab
// of each chosen board's default variant and hangs one copy under each placed holder.
int firstBoard = 1;

void BuildPreview(Engine::World& world) {
    Engine::GameObject* camera = world.CreateObject("Main Camera");
    camera->GetTransform().SetLocalPosition({0.0f, 0.0f, 31.0f});
    auto& cam = camera->AddComponent<Engine::Camera>();
    cam.SetMainTagged(true);
    cam.SetFieldOfViewDeg(40.0f);
    cam.SetBackgroundColor({0.99f, 0.9f, 0.93f, 1.0f});
    world.CreateObject("Light")->AddComponent<Engine::DirectionalLight>().SetDirection({0.45f, -0.55f, -0.7f});

    const auto boards = BoardBuilder::LoadTemplates(Engine::Runtime::Current().GetResources());
    for (int slot = 0; slot < 6; ++slot) {
        const int index = firstBoard - 1 + slot;
        // Indexes only rise, so the first one past the end finishes the layout: with 30 boards, a
        // first board of 28 shows indexes 27, 28 and 29. A first board of 0 starts at index -1 and
        // leaves the scene without boards.
        if (index < 0 || index >= static_cast<int>(boards.size())) break;
        const BoardTemplate& board = boards[static_cast<size_t>(index)];
        Engine::GameObject* holder = world.CreateObject("Holder");
        // Two columns and three rows, filled left to right from the top: slot 3 has remainder 1
        // and row 1, so it lands at x 2.9, y 0.
        holder->GetTransform().SetLocalPosition({(slot % 2 == 0 ? -2.9f : 2.9f), 6.9f - 6.9f * static_cast<float>(slot / 2), 0.0f});
        holder->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        holder->GetTransform().SetLocalScale(Engine::Vector3{0.66f});
        const Engine::Prefab prefab = BoardBuilder::MakePrefab(board, board.variants[board.defaultVariant]);
        Engine::GameObject* copy = prefab.Instantiate(holder);
        // The copy's own offset and rotation are cleared so that the holder alone places and turns
        // the board.
        copy->GetTransform().SetLocalPosition(Engine::Vector3{0.0f});
        copy->GetTransform().SetLocalEulerAngles(Engine::Vector3{0.0f});
        auto* model = copy->GetComponent<FidgetModel>();
        model->Init(-1.0f, false, nullptr);
        const auto bubbles = model->Bubbles();
        // Every fifth bubble of the first half is popped, so both states can be compared: 30
        // bubbles give 0, 5 and 10. Fewer than two bubbles give none.
        for (size_t i = 0; i < bubbles.size() / 2; i += 5) bubbles[i]->Pop(false, false);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Stopping one short of the end keeps argv[i + 1] a real value, so a trailing --first is
    // ignored. If the option is repeated, the last one wins; text that is not a number becomes 0.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--first") firstBoard = std::atoi(argv[i + 1]);
    App::DesktopOptions options;
    options.title = "PopBoard boards";
    options.contentDir = POPBOARD_CONTENT_DIR;
    options.registerScenes = [](Engine::SceneManager& scenes) { scenes.Register("board_preview", BuildPreview); };
    if (auto error = options.ParseArguments(argc, argv)) {
        std::fprintf(stderr, "board_preview: %s\n", error->c_str());
        return 2;
    }
    return App::RunDesktop(options);
}
