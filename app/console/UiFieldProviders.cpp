#include "app/console/UiFieldProviders.h"

#include <string>
#include <string_view>

#include "app/console/AutomationConsole.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IconGlyphs.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

namespace App {

namespace {

bool IsIcon(const Engine::Label& label) { return label.FontFace() == Engine::FontLibrary::kIcons; }

// The icon's name in IconGlyphs, or empty for a character it does not list.
std::string_view IconName(const Engine::Label& label) {
    size_t at = 0;
    const char32_t codePoint = Engine::RichText::DecodeUtf8(label.Text(), at);
    for (const Engine::IconGlyphs::Entry& entry : Engine::IconGlyphs::kAll)
        if (entry.codePoint == codePoint) return entry.name;
    return {};
}

// The characters the label shows: its text without the rich-text tags and inline sprites.
std::string ReadableText(const Engine::Label& label) {
    if (!label.IsRichText()) return label.Text();
    Engine::RichText::Parsed parsed;
    Engine::RichText::Parse(label.Text(), parsed);
    std::string text;
    for (const Engine::StyledChar& c : parsed.chars)
        if (c.spriteIndex < 0) Engine::RichText::AppendUtf8(c.codePoint, text);
    return text;
}

// The texts of the active labels below `object` in depth-first order, icons and the insides of
// nested buttons left out, joined by spaces.
void CollectButtonText(const Engine::GameObject& object, std::string& text) {
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const Engine::GameObject& child = *object.Child(i);
        if (!child.ActiveInHierarchy() || child.GetComponent<Engine::Button>()) continue;
        if (const Engine::Label* label = child.GetComponent<Engine::Label>(); label && !IsIcon(*label)) {
            const std::string own = ReadableText(*label);
            if (!own.empty()) text += (text.empty() ? "" : " ") + own;
        }
        CollectButtonText(child, text);
    }
}

}  // namespace

void AddUiFieldProviders(AutomationConsole& console) {
    // What the player sees of a UI subtree: the opacity and whether its controls respond.
    console.AddFieldProvider("canvasGroup", [](const Engine::GameObject& object, nlohmann::json& fields) {
        if (!object.IsUi()) return;
        fields["alpha"] = Engine::CanvasGroup::EffectiveAlpha(object);
        fields["interactable"] = Engine::CanvasGroup::EffectiveInteractable(object);
    });
    console.AddFieldProvider("graphic", [](const Engine::GameObject& object, nlohmann::json& fields) {
        const Engine::Graphic* graphic = object.GetComponent<Engine::Graphic>();
        if (!graphic) return;
        const Engine::Color c = graphic->GetColor();
        fields["color"] = nlohmann::json::array({c.r, c.g, c.b, c.a});
        fields["raycastTarget"] = graphic->RaycastTarget();
    });
    // What the player reads: a label's characters (or the name of the icon it shows), a button's
    // label texts.
    console.AddFieldProvider("text", [](const Engine::GameObject& object, nlohmann::json& fields) {
        if (const Engine::Label* label = object.GetComponent<Engine::Label>()) {
            if (IsIcon(*label)) fields["icon"] = std::string(IconName(*label));
            else fields["text"] = ReadableText(*label);
        } else if (object.GetComponent<Engine::Button>()) {
            std::string text;
            CollectButtonText(object, text);
            fields["text"] = text;
        }
    });
}

}  // namespace App
