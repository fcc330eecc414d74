#include "game/ui/framework/UiElementFactories.h"

#include <optional>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/IconGlyphs.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiParticles.h"
#include "game/localization/QLocalizeMe.h"
#include "game/ui/framework/AnimationObject.h"
#include "game/ui/framework/AppearObject.h"
#include "game/ui/framework/ApprovalGroupController.h"
#include "game/ui/framework/LevelButton.h"
#include "game/ui/framework/PartProgressUI.h"

namespace Common::BaseLogic::UISystem {

using nlohmann::json;

namespace {
namespace Elements = GameScreen::GUIElements;

// [x, y]; anything else gives `fallback`.
Engine::Vector2 ReadVector2(const json& props, const char* key, Engine::Vector2 fallback = Engine::Vector2(0.0f)) {
    auto it = props.find(key);
    if (it == props.end() || !it->is_array() || it->size() != 2) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// {"duration": 0.5, "pos": [x, y], "ease": <Engine::Ease number>}; anything left out keeps the default.
MainScreen::GUIElements::AnimationObject::State ReadState(const json& props, const char* key) {
    using State = MainScreen::GUIElements::AnimationObject::State;
    auto it = props.find(key);
    if (it == props.end() || !it->is_object()) return State();
    const json& s = *it;
    return State(s.value("duration", 0.5f), ReadVector2(s, "pos"), static_cast<Engine::Ease>(s.value("ease", 0)));
}

// [min, max] into the two fields; a missing or malformed pair keeps them.
void ReadRange(const json& props, const char* key, float& minValue, float& maxValue) {
    const Engine::Vector2 range = ReadVector2(props, key, {minValue, maxValue});
    minValue = range.x;
    maxValue = range.y;
}

std::optional<Engine::Color> ReadColor(const json& props, const char* key) {
    auto it = props.find(key);
    if (it == props.end() || !it->is_array() || it->size() != 4) return std::nullopt;
    return Engine::Color{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
}

// Fades need a group: the template's own CanvasGroup when it lists one first, else a fresh one.
Engine::CanvasGroup& EnsureCanvasGroup(Engine::GameObject& object) {
    if (auto* group = object.GetComponent<Engine::CanvasGroup>()) return *group;
    return object.AddComponent<Engine::CanvasGroup>();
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
    //  "align": "Left|Center|Right", "valign": "Top|Middle|Bottom", "wrap": true, "richText": true,
    //  "bestFit": [minSize, maxSize]}. A key puts the localized text on the label when it starts, in
    // place of "text". Best fit shrinks a long text (another language's) down to minSize to fit its box.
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
        if (auto fit = props.find("bestFit"); fit != props.end()) {
            if (fit->is_array() && fit->size() == 2 && (*fit)[0].is_number() && (*fit)[1].is_number() && (*fit)[0].get<float>() > 0.0f &&
                (*fit)[0].get<float>() <= (*fit)[1].get<float>())
                label.SetBestFit(true, (*fit)[0].get<float>(), (*fit)[1].get<float>());
            else
                Engine::Log::Warning("Label '" + object.Name() + "': bestFit needs [minSize, maxSize] with 0 < min <= max; leaving it off");
        }
        // {"icon": "<IconGlyphs name>"} shows that icon glyph in place of the text.
        if (auto icon = props.find("icon"); icon != props.end() && icon->is_string()) {
            const std::string name = icon->get<std::string>();
            if (Engine::IconGlyphs::Find(name) != 0) label.SetIcon(name);
            else Engine::Log::Warning("Label '" + object.Name() + "': there is no icon named '" + name + "'; showing the text");
        }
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
    // {"duration": 0.5, "showPos": [x, y], "hidePos": [x, y]}; fades use its object's CanvasGroup
    // (added when the node lists none).
    factories["AppearObject"] = [](Engine::GameObject& object, const json& props) {
        auto& appear = object.AddComponent<Elements::AppearObject>();
        const float durationSec = props.value("duration", 0.5f);
        if (durationSec >= 0.0f) appear.SetMoveDuration(durationSec);
        else Engine::Log::Warning("AppearObject '" + object.Name() + "': the duration must not be negative; keeping 0.5 s");
        appear.SetPositions(ReadVector2(props, "showPos"), ReadVector2(props, "hidePos"));
        appear.SetCanvasGroup(&EnsureCanvasGroup(object));
    };
    // {"format": "x{0}", "panel": "panel"}: the multiplier's format and the name of the descendant
    // shown while it plays; the text is the first Label below that panel. Adds a CanvasGroup to
    // its object when the node lists none.
    factories["ApprovalGroupController"] = [](Engine::GameObject& object, const json& props) {
        EnsureCanvasGroup(object);
        auto& approval = object.AddComponent<Elements::ApprovalGroupController>();
        approval.SetMultiFormat(props.value("format", std::string("x{0}")));
        approval.SetPanelName(props.value("panel", std::string("panel")));
    };
    // {"buttonClickAudioClip": "click"}; its parts are the children "selectButton", "backImage",
    // "iconImage" and "adsImage".
    factories["LevelButton"] = [](Engine::GameObject& object, const json& props) {
        object.AddComponent<Elements::LevelButton>().SetButtonClickAudioClip(props.value("buttonClickAudioClip", std::string("click")));
    };
    // {"defaultColor": [r,g,b,a], "completeColor": [r,g,b,a]}: the marker's two pictures as colours
    // of the first Image on its object.
    factories["PartProgressUI"] = [](Engine::GameObject& object, const json& props) {
        auto& part = object.AddComponent<Elements::PartProgressUI>();
        part.SetSprites(ReadColor(props, "defaultColor").value_or(Elements::PartProgressUI::DefaultColor),
                        ReadColor(props, "completeColor").value_or(Elements::PartProgressUI::CompleteColor));
    };
    // {"radius": 0}: the knob's reach in canvas units (0: half the base's smaller side). The base
    // is its object's Image; the knob is the child "knob".
    factories["Joystick"] = [](Engine::GameObject& object, const json& props) {
        auto& joystick = object.AddComponent<Engine::Joystick>();
        const float radius = props.value("radius", 0.0f);
        if (radius >= 0.0f) joystick.SetRadius(radius);
        else Engine::Log::Warning("Joystick '" + object.Name() + "': the radius must not be negative; using the base's size");
    };
    // {"lifetime": [min, max] s, "speed": [min, max] units/s, "direction": -90 (degrees, -90 up),
    //  "spread": 360, "gravity": [x, y], "startColor": [r,g,b,a], "endColor": [r,g,b,a],
    //  "startSize": 18, "endSize": 4, "unscaledTime": false, "maxParticles": 256}; anything left
    // out keeps the engine's default, and settings that do not fit together keep all defaults.
    factories["UiParticles"] = [](Engine::GameObject& object, const json& props) {
        auto& particles = object.AddComponent<Engine::UiParticles>();
        Engine::UiParticles::Settings settings = particles.GetSettings();
        ReadRange(props, "lifetime", settings.lifetimeMinSec, settings.lifetimeMaxSec);
        ReadRange(props, "speed", settings.speedMin, settings.speedMax);
        settings.directionDegrees = props.value("direction", settings.directionDegrees);
        settings.spreadDegrees = props.value("spread", settings.spreadDegrees);
        settings.gravity = ReadVector2(props, "gravity", settings.gravity);
        settings.startColor = ReadColor(props, "startColor").value_or(settings.startColor);
        settings.endColor = ReadColor(props, "endColor").value_or(settings.endColor);
        settings.startSize = props.value("startSize", settings.startSize);
        settings.endSize = props.value("endSize", settings.endSize);
        settings.unscaledTime = props.value("unscaledTime", settings.unscaledTime);
        // Read as a number first: a value past the int range must not be converted unchecked.
        const double maxParticles = props.value("maxParticles", static_cast<double>(settings.maxParticles));
        settings.maxParticles = maxParticles >= 1.0 && maxParticles <= Engine::UiParticles::MaxParticlesLimit ? static_cast<int>(maxParticles) : -1;
        try {
            particles.SetSettings(settings);
        } catch (const std::logic_error& e) {
            Engine::Log::Warning("UiParticles '" + object.Name() + "': " + e.what() + "; keeping the default settings");
        }
    };
}

}  // namespace Common::BaseLogic::UISystem
