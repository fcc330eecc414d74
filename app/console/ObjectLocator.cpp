#include "app/console/ObjectLocator.h"

#include <fmt/format.h>
#include <string>
#include <vector>

#include "app/console/ConsoleError.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace App {

namespace {
std::string Joined(const std::vector<Engine::GameObject*>& objects) {
    std::string out;
    for (size_t i = 0; i < objects.size() && i < 5; ++i) out += (i ? ", " : "") + objects[i]->Path();
    if (objects.size() > 5) out += ", ...";
    return out;
}
}  // namespace

Engine::GameObject& ObjectLocator::Find(const Engine::World& world, std::string_view path) {
    if (path.empty()) throw ConsoleError("no object path given");
    std::vector<Engine::GameObject*> byPath;
    std::vector<Engine::GameObject*> activeByName;
    std::vector<Engine::GameObject*> inactiveByName;
    const bool isPath = path.find('/') != std::string_view::npos;
    world.ForEachObject(
        [&](Engine::GameObject& o) {
            if (o.IsDestroyQueued()) return;
            if (o.Path() == path) byPath.push_back(&o);
            if (!isPath && o.Name() == path) (o.ActiveInHierarchy() ? activeByName : inactiveByName).push_back(&o);
        },
        true);
    if (byPath.size() == 1) return *byPath.front();
    if (byPath.size() > 1) throw ConsoleError(fmt::format("'{}' is ambiguous: {} objects have that path", path, byPath.size()));
    if (activeByName.size() == 1) return *activeByName.front();
    if (activeByName.size() > 1)
        throw ConsoleError(fmt::format("'{}' is ambiguous: {} active objects have that name ({}); give a path from the root",
                                       path, activeByName.size(), Joined(activeByName)));
    if (inactiveByName.size() == 1) return *inactiveByName.front();
    if (inactiveByName.size() > 1)
        throw ConsoleError(fmt::format("'{}' is ambiguous: {} inactive objects have that name ({}); give a path from the root",
                                       path, inactiveByName.size(), Joined(inactiveByName)));
    throw ConsoleError(fmt::format("no object '{}'", path));
}

std::optional<Engine::Rect> ObjectLocator::CanvasRectOf(const Engine::GameObject& object, Engine::Vector2 canvasSize) {
    if (const Engine::RectTransform* rect = object.GetRectTransform()) return rect->CanvasRect();
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return std::nullopt;
    Engine::Vector3 point{};
    if (!camera->WorldToCanvasPoint(object.GetTransform().Position(), canvasSize, point)) return std::nullopt;
    return Engine::Rect{point.x, point.y, 0.0f, 0.0f};
}

}  // namespace App
