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
// and Image: the engine's controls (Label, Button, Slider) and the framework's elements.
class UiElementFactories {
public:
    using Factory = std::function<void(Engine::GameObject&, const nlohmann::json&)>;
    static void AddTo(std::map<std::string, Factory, std::less<>>& factories);
};

}  // namespace Common::BaseLogic::UISystem
