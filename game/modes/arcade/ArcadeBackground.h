#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class MeshRenderer;
class Texture;
}  // namespace Engine

namespace Common::GameLogic::ArcadeMode::LevelSystem {

// The picture behind an arcade level's board, on a large flat plane far behind it that fills
// windows of every shape. The pictures are painted here (a vertical gradient with soft discs and
// sparkles), named "arcade_back_1" .. "arcade_back_8": the game ships no image files.
class ArcadeBackground : public Engine::Component {
public:
    static constexpr int PictureCount = 8;
    static constexpr int Width = 96, Height = 170;

    bool TakesUpdates() const override { return false; }

    void SetRenderer(Engine::MeshRenderer* renderer);
    // Shows the named picture; an unknown name logs one line and shows the first.
    void SetSprite(const std::string& spriteName);
    const std::string& SpriteName() const { return _spriteName; }

    // The picture of that name, or null for an unknown name. Painted once per name and shared.
    static std::shared_ptr<Engine::Texture> Picture(const std::string& spriteName);

private:
    Engine::Handle<Engine::MeshRenderer> _renderer;
    std::string _spriteName;
};

}  // namespace Common::GameLogic::ArcadeMode::LevelSystem
