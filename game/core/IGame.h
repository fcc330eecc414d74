#pragma once

namespace Common::BaseLogic::Interface {

// The game class of a mode scene; the game manager starts it one frame after the scene loaded.
class IGame {
public:
    virtual ~IGame() = default;
    virtual void StartGame() = 0;
};

}  // namespace Common::BaseLogic::Interface
