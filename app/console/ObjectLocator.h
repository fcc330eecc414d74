#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace App {

// A named part of the scene that a path may start from instead of a root: the game's screens,
// named by class ("ScreenMenu/playButton"). `kind` words the errors ("screen").
struct ObjectScope {
    std::string kind;
    std::string name;
    Engine::GameObject* root = nullptr;
    bool shown = true;
};

// An object found by path, with the scope the path went through (none for a root path or a name).
struct LocatedObject {
    Engine::GameObject* object = nullptr;
    std::optional<ObjectScope> scope;
};

// How the console names objects and where it finds them on screen.
class ObjectLocator {
public:
    // PATH is one of
    //   ROOT/CHILD/...  names from a root ("uiRoot/switchButton");
    //   SCOPE/NODE      when no root path matches and the first name is a scope's: the first object
    //                   named NODE anywhere below the scope's root, in depth-first order;
    //                   SCOPE/A/B is the first B below the root whose parent is an A below it;
    //   NAME            a name unique among active objects; without an active match a unique
    //                   inactive one, so callers can report it as inactive.
    // An empty name ("/", "A/", "/b", "A//b") is refused. Objects queued for destruction are not
    // found. Throws ConsoleError when nothing or more than one object matches. The first scope
    // of a name wins.
    static LocatedObject Locate(const Engine::World& world, std::string_view path, const std::vector<ObjectScope>& scopes);
    static Engine::GameObject& Find(const Engine::World& world, std::string_view path);

    // The object's rectangle on the canvas. A UI object gives its canvas rect; a 3D object its
    // world position projected by the main camera, with zero size. Nothing when a 3D object has
    // no main camera to project it or lies behind the camera.
    static std::optional<Engine::Rect> CanvasRectOf(const Engine::GameObject& object, Engine::Vector2 canvasSize);
    // The part of that rectangle on the canvas: where a finger can touch it. A rectangle of zero
    // width or height (a 3D object's point) is kept as it is when it lies on the canvas. Nothing
    // when no part is on the canvas, or as CanvasRectOf.
    static std::optional<Engine::Rect> VisibleRectOf(const Engine::GameObject& object, Engine::Vector2 canvasSize);
};

}  // namespace App
