/*
 * Resolves the text a command gives to one live object, and works out where that object lies on
 * the canvas. Locate gathers candidates in a single walk of the world, then applies a fixed
 * precedence: exact path, then scope for text with a slash, or active name and then inactive name
 * for text without one. Failures and ambiguities throw ConsoleError with a hint on how to correct
 * the path, so a returned LocatedObject has a non-null object. The rectangle functions are
 * separate from the search: VisibleRectOf clips what CanvasRectOf returns.
 */
#include "app/console/ObjectLocator.h"

#include <algorithm>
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
    // At most five paths are listed, and ", ..." marks that there are more.
    std::string out;
    for (size_t i = 0; i < objects.size() && i < 5; ++i) out += (i ? ", " : "") + objects[i]->Path();
    if (objects.size() > 5) out += ", ...";
    return out;
}

// The views point into `path`, so its characters must outlive them. The result has at least one
// entry, which makes front() and back() valid for callers, and empty names are kept: "A//b" gives
// "A", "" and "b".
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> names;
    size_t start = 0;
    for (size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', start)) {
        names.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    names.push_back(path.substr(start));
    return names;
}

std::vector<std::string> KindsOf(const std::vector<ObjectScope>& scopes) {
    std::vector<std::string> kinds;
    for (const ObjectScope& s : scopes)
        if (std::find(kinds.begin(), kinds.end(), s.kind) == kinds.end()) kinds.push_back(s.kind);
    return kinds;
}

// "a root's name" or "a root's or a screen's name", after the kinds of scopes there are.
std::string PathStarts(const std::vector<ObjectScope>& scopes) {
    std::string out = "a root's";
    for (const std::string& kind : KindsOf(scopes)) out += " or a " + kind + "'s";
    return out + " name";
}

void RequireNoEmptyName(std::string_view path, const std::vector<std::string_view>& names, const std::vector<ObjectScope>& scopes) {
    // The two ends are checked first, so the loop below can only meet an empty name between two
    // slashes. A lone "/" is reported as a bad start.
    if (names.front().empty())
        throw ConsoleError(fmt::format("'{}' starts with '/': a path starts with {}", path, PathStarts(scopes)));
    if (names.back().empty()) throw ConsoleError(fmt::format("'{}' ends with '/': name the object after the last '/'", path));
    for (std::string_view name : names)
        if (name.empty()) throw ConsoleError(fmt::format("'{}' has an empty name between two '/'", path));
}

// Whether `object` and its parents carry `names` (the last name being the object's own) with
// the outermost of them strictly below `root`.
bool EndsWithNamesBelow(const Engine::GameObject& object, const std::vector<std::string_view>& names, const Engine::GameObject& root) {
    const Engine::GameObject* at = &object;
    // Names are matched from the last one upwards. For A/b, with b in A in a panel below the root,
    // `at` ends on the panel, which must be the root or lie below it. Running off the top leaves
    // `at` null, and that is no match.
    for (size_t i = names.size(); i-- > 0; at = at->Parent()) {
        if (!at || at == &root || at->Name() != names[i]) return false;
    }
    return at == &root || (at && at->IsChildOf(&root));
}

// Depth-first, parents before children, in sibling order.
Engine::GameObject* FirstBelow(const Engine::GameObject& root, const Engine::GameObject& at, const std::vector<std::string_view>& names) {
    for (size_t i = 0; i < at.ChildCount(); ++i) {
        Engine::GameObject& child = *at.Child(i);
        // Skipping a queued child also skips everything below it.
        if (child.IsDestroyQueued()) continue;
        // `root` stays the scope's root through the recursion while `at` descends, because the
        // match needs it as the upper limit.
        if (EndsWithNamesBelow(child, names, root)) return &child;
        if (Engine::GameObject* found = FirstBelow(root, child, names)) return found;
    }
    return nullptr;
}

std::string ScopeNames(const std::vector<ObjectScope>& scopes, const std::string& kind) {
    std::string out;
    for (const ObjectScope& s : scopes)
        if (s.kind == kind) out += (out.empty() ? "" : ", ") + s.name;
    return out.empty() ? "none" : out;
}

// A SCOPE/NODE path that names no object from a root.
LocatedObject LocateInScope(const Engine::World& world, std::string_view path, const std::vector<std::string_view>& names,
                            const std::vector<ObjectScope>& scopes) {
    const std::string_view first = names.front();
    const std::vector<std::string_view> below(names.begin() + 1, names.end());
    for (const ObjectScope& scope : scopes) {
        // A scope without a live root is passed over, so a later scope of the same name can still
        // be used. The first live one decides: if the node is not in it, the search throws and
        // tries no other.
        if (scope.name != first || !scope.root || scope.root->IsDestroyQueued()) continue;
        if (Engine::GameObject* found = FirstBelow(*scope.root, *scope.root, below)) return {found, scope};
        // Dropping the scope's name and its slash turns "ScreenMenu/a/b" into "a/b" for the
        // message.
        const std::string node(path.substr(first.size() + 1));
        throw ConsoleError(fmt::format("{} '{}' has no node '{}'{}", scope.kind, scope.name, node, scope.shown ? "" : " (it is hidden)"));
    }
    // When the first name is a live root, the path started correctly and a later name is wrong, so
    // listing the scopes would not help.
    for (size_t i = 0; i < world.RootCount(); ++i)
        if (!world.Root(i)->IsDestroyQueued() && world.Root(i)->Name() == first) throw ConsoleError(fmt::format("no object '{}'", path));
    // This also guarantees that kinds.front() below has an element.
    if (scopes.empty()) throw ConsoleError(fmt::format("no object '{}': no root is named '{}'", path, first));
    const std::vector<std::string> kinds = KindsOf(scopes);
    std::string known;
    for (const std::string& kind : kinds) known += fmt::format("; {}s: {}", kind, ScopeNames(scopes, kind));
    throw ConsoleError(fmt::format("no object '{}': no root and no {} is named '{}'{}", path, kinds.front(), first, known));
}
}  // namespace

// No scopes are passed, so a SCOPE/NODE path is not resolved here. The dereference relies on
// Locate throwing when it finds nothing.
Engine::GameObject& ObjectLocator::Find(const Engine::World& world, std::string_view path) { return *Locate(world, path, {}).object; }

LocatedObject ObjectLocator::Locate(const Engine::World& world, std::string_view path, const std::vector<ObjectScope>& scopes) {
    if (path.empty()) throw ConsoleError("no object path given");
    const bool isPath = path.find('/') != std::string_view::npos;
    const std::vector<std::string_view> names = SplitPath(path);
    if (isPath) RequireNoEmptyName(path, names, scopes);
    std::vector<Engine::GameObject*> byPath;
    std::vector<Engine::GameObject*> activeByName;
    std::vector<Engine::GameObject*> inactiveByName;
    world.ForEachObject(
        [&](Engine::GameObject& o) {
            if (o.IsDestroyQueued()) return;
            if (o.Path() == path) byPath.push_back(&o);
            // Text with a slash is compared with full paths only, never with single names.
            if (!isPath && o.Name() == path) (o.ActiveInHierarchy() ? activeByName : inactiveByName).push_back(&o);
        },
        true);
    // An exact path is tried before scopes and names, so an object whose whole path is "menu" wins
    // over deeper objects named "menu".
    if (byPath.size() == 1) return {byPath.front(), std::nullopt};
    if (byPath.size() > 1) throw ConsoleError(fmt::format("'{}' is ambiguous: {} objects have that path", path, byPath.size()));
    if (isPath) return LocateInScope(world, path, names, scopes);
    // One active match is enough even when several inactive objects share its name; those count
    // only when no active object matches.
    if (activeByName.size() == 1) return {activeByName.front(), std::nullopt};
    if (activeByName.size() > 1)
        throw ConsoleError(fmt::format("'{}' is ambiguous: {} active objects have that name ({}); give a path from the root",
                                       path, activeByName.size(), Joined(activeByName)));
    if (inactiveByName.size() == 1) return {inactiveByName.front(), std::nullopt};
    if (inactiveByName.size() > 1)
        throw ConsoleError(fmt::format("'{}' is ambiguous: {} inactive objects have that name ({}); give a path from the root",
                                       path, inactiveByName.size(), Joined(inactiveByName)));
    throw ConsoleError(fmt::format("no object '{}'", path));
}

std::optional<Engine::Rect> ObjectLocator::CanvasRectOf(const Engine::GameObject& object, Engine::Vector2 canvasSize) {
    // A UI object needs neither the camera nor canvasSize; both serve only the projection below.
    if (const Engine::RectTransform* rect = object.GetRectTransform()) return rect->CanvasRect();
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return std::nullopt;
    Engine::Vector3 point{};
    if (!camera->WorldToCanvasPoint(object.GetTransform().Position(), canvasSize, point)) return std::nullopt;
    return Engine::Rect{point.x, point.y, 0.0f, 0.0f};
}

std::optional<Engine::Rect> ObjectLocator::VisibleRectOf(const Engine::GameObject& object, Engine::Vector2 canvasSize) {
    const std::optional<Engine::Rect> rect = CanvasRectOf(object, canvasSize);
    if (!rect) return std::nullopt;
    // On a canvas 800 wide, x = -20 with width 50 gives left 0 and right 30. The order of the
    // arguments matters: std::max and std::min return the first one when a comparison with NaN
    // fails, so a NaN reaches the test below instead of being replaced by a canvas bound.
    const float left = std::max(rect->x, 0.0f), top = std::max(rect->y, 0.0f);
    const float right = std::min(rect->x + rect->width, canvasSize.x), bottom = std::min(rect->y + rect->height, canvasSize.y);
    // Written so that NaN fails every comparison and counts as off the canvas.
    if (!(left <= right && top <= bottom)) return std::nullopt;
    // At x = 800 on that canvas, a rectangle 50 wide clips to left = right = 800 and is dropped as
    // an area, while a point there is kept.
    const bool isArea = rect->width > 0.0f && rect->height > 0.0f;
    if (isArea && !(left < right && top < bottom)) return std::nullopt;  // touches the canvas's edge only
    return Engine::Rect{left, top, right - left, bottom - top};
}

}  // namespace App
