#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace App {

// How the console names objects and where it finds them on screen.
class ObjectLocator {
public:
    // PATH is names from a root joined by "/" ("uiRoot/switchButton"), or a single name that is
    // unique among active objects. Without an active match a unique inactive one is returned,
    // so callers can report it as inactive. Throws ConsoleError when nothing or more than one
    // object matches.
    static Engine::GameObject& Find(const Engine::World& world, std::string_view path);

    // The object's rectangle on the canvas. A UI object gives its canvas rect; a 3D object its
    // world position projected by the main camera, with zero size. Nothing when a 3D object has
    // no main camera to project it or lies behind the camera.
    static std::optional<Engine::Rect> CanvasRectOf(const Engine::GameObject& object, Engine::Vector2 canvasSize);
};

}  // namespace App
