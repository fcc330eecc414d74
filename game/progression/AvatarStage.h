#pragma once

namespace Engine {
class World;
}

namespace Common::GameLogic::AvatarSystem {

class AvatarController;

// The avatar's corner of a scene: the twelve creatures on their own layer ("Avatar") far from
// the board, their idle animation, a camera that draws only that layer into a square render
// texture, and the AvatarController over them. The main camera never sees the layer.
class AvatarStage {
public:
    static constexpr const char* LayerName = "Avatar";
    static constexpr int TextureSize = 256;
    static constexpr float StageX = 200.0f;

    static AvatarController& AddTo(Engine::World& world);
};

}  // namespace Common::GameLogic::AvatarSystem
