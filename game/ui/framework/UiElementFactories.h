#pragma once
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {
class GameObject;
}

namespace Common::BaseLogic::UISystem {

// The component types that screen templates may name beyond the engine's own CanvasGroup, Canvas
// and Image: the framework's elements, and the place to add the engine's controls (Label,
// Button, Slider) as they become available.
class UiElementFactories {
public:
    using Factory = std::function<void(Engine::GameObject&, const nlohmann::json&)>;
    static void AddTo(std::map<std::string, Factory, std::less<>>& factories);
};

}  // namespace Common::BaseLogic::UISystem
