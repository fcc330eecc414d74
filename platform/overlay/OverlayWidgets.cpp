/*
 * Assembles overlay UI from code. Root creates a persistent canvas in the current runtime's world,
 * so a runtime must exist before it is called; the other builders each add a child under the
 * object they are given. Pill is put together from Shape and Text, so a change to their defaults
 * reaches the buttons too. No state is kept here.
 */
#include "platform/overlay/OverlayWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Platform {

Engine::GameObject& OverlayWidgets::Root(const char* name, int sortingOrder) {
    Engine::World& world = Engine::Runtime::Current().GetWorld();
    Engine::GameObject* root = world.CreateUiObject(name);
    world.MarkPersistent(root);
    root->AddComponent<Engine::Canvas>().SetSortingOrder(sortingOrder);
    root->GetRectTransform()->Stretch();
    return *root;
}

Engine::Label& OverlayWidgets::Text(Engine::GameObject& parent, const char* name, Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                                    float fontSize, Engine::Color color, bool bold) {
    Engine::GameObject* object = parent.CreateUiChild(name);
    object->GetRectTransform()->Place(anchor, position, size);
    auto& label = object->AddComponent<Engine::Label>();
    label.SetFontFace(bold ? Engine::FontLibrary::kDisplayBold : Engine::FontLibrary::kDisplay);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
    label.SetWordWrap(true);
    // The text may shrink to 60 percent of the asked size: 42 can fall to 25.2 but no further.
    label.SetBestFit(true, fontSize * 0.6f, fontSize);
    // With touches off, a tap on a pill's text goes to the pill behind it.
    label.SetRaycastTarget(false);
    return label;
}

Engine::Image& OverlayWidgets::Shape(Engine::GameObject& parent, const char* name, Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                                     Engine::Color color, float radius) {
    Engine::GameObject* object = parent.CreateUiChild(name);
    object->GetRectTransform()->Place(anchor, position, size);
    auto& image = object->AddComponent<Engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    image.SetRaycastTarget(false);
    return image;
}

Engine::Button& OverlayWidgets::Pill(Engine::GameObject& parent, const char* name, Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                                     Engine::Color color, Engine::Color textColor, Engine::Label*& label) {
    // A radius of half the height gives fully round ends: a 240 by 80 pill gets 40.
    Engine::Image& back = Shape(parent, name, anchor, position, size, color, size.y * 0.5f);
    // Shape turns touches off, but a button needs its background to receive them.
    back.SetRaycastTarget(true);
    back.SetShadow({0.3f, 0.1f, 0.2f, 0.3f}, {0, 5}, 10);
    // The label keeps a margin inside the pill: 240 by 80 leaves a box of 216 by 68 and a font
    // size of 33.6.
    label = &Text(back.Owner(), "Text", {0.5f, 0.5f}, {0, 0}, {size.x - 24.0f, size.y - 12.0f}, size.y * 0.42f, textColor, true);
    return back.Owner().AddComponent<Engine::Button>();
}

}  // namespace Platform
