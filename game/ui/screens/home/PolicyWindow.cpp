/*
 * Looks up the parts of one consent layout by node name and applies a style to those found.
 * BindParts must run before SetStyle, which skips every empty handle and so would change nothing.
 */
#include "game/ui/screens/home/PolicyWindow.h"

#include "engine/core/GameObject.h"

namespace PolicyPopup {

namespace {
// Gives an empty handle both when the node is missing and when it lacks a T, so callers need a
// single check.
template <class T>
Engine::Handle<T> Part(Engine::GameObject& window, const char* name) {
    Engine::GameObject* node = window.FindDeep(name);
    return Engine::Handle<T>(node ? node->GetComponent<T>() : nullptr);
}

void ApplyPicture(Engine::Image& image, const Engine::Sprite& sprite, Engine::Color tint) {
    // The tint is applied either way, so a style without a sprite still recolours the existing
    // picture.
    if (sprite.texture) image.SetSprite(sprite);
    image.SetColor(tint);
}
}  // namespace

void PolicyWindow::BindParts() {
    Engine::GameObject& window = Owner();
    windowImage = Part<Engine::Image>(window, "windowImage");
    headerText = Part<Engine::Label>(window, "headerText");
    mainText = Part<Engine::Label>(window, "mainText");
    okText = Part<Engine::Label>(window, "okText");
    okButton = Part<Engine::Button>(window, "okButton");
}

void PolicyWindow::SetStyle(const PolicyViewStyle& style) {
    if (Engine::Image* image = windowImage.Get()) ApplyPicture(*image, style.windowImageSprite, style.windowImageColor);
    if (Engine::Label* label = headerText.Get()) label->SetColor(style.headerTextColor);
    if (Engine::Label* label = mainText.Get()) label->SetColor(style.mainTextColor);
    if (Engine::Label* label = okText.Get()) label->SetColor(style.okTextColor);
    // The button's picture is looked up on its own object at each call, not kept as a part; a
    // button without an Image keeps its look.
    if (Engine::Button* button = okButton.Get())
        if (auto* image = button->Owner().GetComponent<Engine::Image>()) ApplyPicture(*image, style.okButtonSprite, style.okButtonColor);
}

}  // namespace PolicyPopup
