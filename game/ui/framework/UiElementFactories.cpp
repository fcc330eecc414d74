#include "game/ui/framework/UiElementFactories.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/localization/QLocalizeMe.h"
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

std::optional<Engine::Color> ReadColor(const json& props, const char* key) {
    auto it = props.find(key);
    if (it == props.end() || !it->is_array() || it->size() != 4) return std::nullopt;
    return Engine::Color{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
}

Engine::HorizontalAlignment ReadHorizontal(const json& props) {
    const std::string align = props.value("align", std::string("Center"));
    if (align == "Left") return Engine::HorizontalAlignment::Left;
    if (align == "Right") return Engine::HorizontalAlignment::Right;
    return Engine::HorizontalAlignment::Center;
}

Engine::VerticalAlignment ReadVertical(const json& props) {
    const std::string align = props.value("valign", std::string("Middle"));
    if (align == "Top") return Engine::VerticalAlignment::Top;
    if (align == "Bottom") return Engine::VerticalAlignment::Bottom;
    return Engine::VerticalAlignment::Middle;
}
}  // namespace

void UiElementFactories::AddTo(std::map<std::string, Factory, std::less<>>& factories) {
    // {"text": "...", "key": "<localization key>", "fontSize": 36, "color": [r,g,b,a], "bold": true,
    //  "align": "Left|Center|Right", "valign": "Top|Middle|Bottom", "wrap": true, "richText": true}.
    // A key puts the localized text on the label when it starts, in place of "text".
    factories["Label"] = [](Engine::GameObject& object, const json& props) {
        auto& label = object.AddComponent<Engine::Label>();
        label.SetFontSize(props.value("fontSize", 32.0f));
        if (auto color = ReadColor(props, "color")) label.SetColor(*color);
        if (props.value("bold", false)) label.SetFontFace(Engine::FontLibrary::kDisplayBold);
        label.SetAlignment(ReadHorizontal(props), ReadVertical(props));
        label.SetWordWrap(props.value("wrap", true));
        label.SetRichText(props.value("richText", true));
        label.SetRaycastTarget(props.value("raycastTarget", false));
        label.SetText(props.value("text", std::string()));
        if (auto key = props.find("key"); key != props.end() && key->is_string() && !key->get<std::string>().empty())
            object.AddComponent<QTools::QLocalizeMe>().code = key->get<std::string>();
    };
    // {"interactable": true}; its press darkens the first graphic of its object.
    factories["Button"] = [](Engine::GameObject& object, const json& props) {
        object.AddComponent<Engine::Button>().SetInteractable(props.value("interactable", true));
    };
    // {"min": 0, "max": 1, "value": 0, "interactable": true}; fill and handle are bound by the screen.
    factories["Slider"] = [](Engine::GameObject& object, const json& props) {
        auto& slider = object.AddComponent<Engine::Slider>();
        const float minValue = props.value("min", 0.0f), maxValue = props.value("max", 1.0f);
        if (minValue < maxValue) slider.SetRange(minValue, maxValue);
        else Engine::Log::Warning("Slider '" + object.Name() + "': min must be below max; keeping 0..1");
        slider.SetValueWithoutNotify(props.value("value", 0.0f));
        slider.SetInteractable(props.value("interactable", true));
    };
    factories["AnimationObject"] = [](Engine::GameObject& object, const json& props) {
        auto& anim = object.AddComponent<MainScreen::GUIElements::AnimationObject>();
        anim.SetStates(ReadState(props, "showState"), ReadState(props, "hideState"));
    };
}

}  // namespace Common::BaseLogic::UISystem
