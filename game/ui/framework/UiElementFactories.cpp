#include "game/ui/framework/UiElementFactories.h"

#include "engine/core/GameObject.h"
#include "game/ui/framework/AnimationObject.h"

namespace Common::BaseLogic::UISystem {

using nlohmann::json;

namespace {
// {"duration": 0.5, "pos": [x, y], "ease": <Engine::Ease number>}; anything left out keeps the default.
MainScreen::GUIElements::AnimationObject::State ReadState(const json& props, const char* key) {
    using State = MainScreen::GUIElements::AnimationObject::State;
    auto it = props.find(key);
    if (it == props.end() || !it->is_object()) return State();
    const json& s = *it;
    Engine::Vector2 pos{0.0f};
    if (auto p = s.find("pos"); p != s.end() && p->is_array() && p->size() == 2) pos = {(*p)[0].get<float>(), (*p)[1].get<float>()};
    return State(s.value("duration", 0.5f), pos, static_cast<Engine::Ease>(s.value("ease", 0)));
}
}  // namespace

// Label, Button and Slider join here once the engine offers them.
void UiElementFactories::AddTo(std::map<std::string, Factory, std::less<>>& factories) {
    factories["AnimationObject"] = [](Engine::GameObject& object, const json& props) {
        auto& anim = object.AddComponent<MainScreen::GUIElements::AnimationObject>();
        anim.SetStates(ReadState(props, "showState"), ReadState(props, "hideState"));
    };
}

}  // namespace Common::BaseLogic::UISystem
