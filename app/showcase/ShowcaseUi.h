#pragma once
#include <memory>

namespace Engine {
class RenderTexture;
class World;
}  // namespace Engine

namespace App {

// The showcase's interface on its own canvas: the greeting card ("Canvas/Card", faded by a
// CanvasGroup), and the control panel ("Canvas/Controls": the preview picture showing `preview`,
// the fade and burst buttons, the slider for the pops' volume). Build it after the board: the
// slider drives the world's ShowcaseBoard.
void BuildShowcaseUi(Engine::World& world, std::shared_ptr<Engine::RenderTexture> preview);

}  // namespace App
