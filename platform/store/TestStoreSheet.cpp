/*
 * Builds the confirm sheet once, hidden, and then reuses it: Open fills in the title and price and
 * shows it, Close hides it. The buttons only pass true or false to the callback given to Create;
 * they do not close the sheet, which is left to whoever handles the answer. Only the child screen
 * is switched on and off, while the root with this component stays as it is, because the store
 * also delays its answers through this object when no sheet is showing.
 */
#include "platform/store/TestStoreSheet.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/overlay/OverlayWidgets.h"

namespace Platform {

TestStoreSheet& TestStoreSheet::Create(std::function<void(bool)> answer) {
    Engine::GameObject& root = OverlayWidgets::Root("TestStoreSheet", SortingOrder);
    auto& sheet = root.AddComponent<TestStoreSheet>();
    sheet._answer = std::move(answer);
    sheet.Build();
    return sheet;
}

void TestStoreSheet::Build() {
    Engine::GameObject& screen = *Owner().CreateUiChild("testStoreScreen");
    screen.GetRectTransform()->Stretch();
    _screen = Engine::Handle<Engine::GameObject>(&screen);
    auto& dim = screen.AddComponent<Engine::Image>();
    dim.SetColor({0.11f, 0.07f, 0.16f, 0.6f});
    // The dim layer covers the whole screen and takes pointer hits, so presses beside the panel do
    // not reach the game.
    dim.SetRaycastTarget(true);

    Engine::GameObject* panel = screen.CreateUiChild("testStorePanel");
    auto* rect = panel->GetRectTransform();
    // Anchored to the full width of the bottom edge, with y growing downwards. Shifted down by 40,
    // the same as the corner radius, a panel 600 high shows its upper 560; content has to fit in
    // that part.
    rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetAnchoredPosition({0.0f, 40.0f});  // its rounded lower corners sit below the screen
    rect->SetSizeDelta({0.0f, 600.0f});
    auto& back = panel->AddComponent<Engine::Image>();
    back.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    back.SetCornerRadius(40.0f);
    back.SetShadow({0, 0, 0, 0.3f}, {0, -6}, 24);
    back.SetRaycastTarget(true);

    OverlayWidgets::Shape(*panel, "testStoreGrip", {0.5f, 0.0f}, {0.0f, 22.0f}, {90.0f, 8.0f}, {0.85f, 0.82f, 0.88f, 1.0f}, 4.0f);
    OverlayWidgets::Text(*panel, "testStoreHeader", {0.0f, 0.0f}, {200.0f, 70.0f}, {320.0f, 40.0f}, 26.0f, {0.45f, 0.40f, 0.50f, 1.0f}, true)
        .SetText("Test store");
    Engine::Image& icon = OverlayWidgets::Shape(*panel, "testStoreIcon", {0.0f, 0.0f}, {110.0f, 175.0f}, {120.0f, 120.0f}, OverlayWidgets::Accent, 30.0f);
    Engine::Label& cart = OverlayWidgets::Text(icon.Owner(), "testStoreIconGlyph", {0.5f, 0.5f}, {0, 0}, {90, 90}, 64.0f, {1, 1, 1, 1}, false);
    // Best fit is off, so the glyph keeps its size of 64.
    cart.SetBestFit(false, 64.0f, 64.0f);
    cart.SetIcon("shopping_cart");
    Engine::Label& title = OverlayWidgets::Text(*panel, "testStoreTitle", {0.0f, 0.0f}, {420.0f, 150.0f}, {440.0f, 60.0f}, 38.0f, OverlayWidgets::Ink, true);
    title.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    _title = Engine::Handle<Engine::Label>(&title);
    Engine::Label& price = OverlayWidgets::Text(*panel, "testStorePrice", {0.0f, 0.0f}, {420.0f, 205.0f}, {440.0f, 50.0f}, 34.0f, OverlayWidgets::Accent, true);
    price.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    _price = Engine::Handle<Engine::Label>(&price);
    OverlayWidgets::Text(*panel, "testStoreNote", {0.5f, 0.0f}, {0.0f, 280.0f}, {620.0f, 44.0f}, 24.0f, {0.45f, 0.40f, 0.50f, 1.0f}, false)
        .SetText("No payment is taken in the test store.");
    // Pill hands its label back through this pointer. The second Pill call overwrites it, so the
    // Buy text has to be set before Cancel is built.
    Engine::Label* text = nullptr;
    OverlayWidgets::Pill(*panel, "testStoreBuy", {0.5f, 0.0f}, {0.0f, 370.0f}, {600.0f, 90.0f}, OverlayWidgets::Accent, {1, 1, 1, 1}, text)
        .OnClick.Subscribe(Id(), [this] {
            if (_answer) _answer(true);
        });
    text->SetText("Buy");
    Engine::Button& cancel =
        OverlayWidgets::Pill(*panel, "testStoreCancel", {0.5f, 0.0f}, {0.0f, 455.0f}, {600.0f, 60.0f}, {1, 1, 1, 0}, OverlayWidgets::Ink, text);
    cancel.OnClick.Subscribe(Id(), [this] {
        if (_answer) _answer(false);
    });
    // A plain text button: no shadow under its clear pill.
    if (auto* image = cancel.Owner().GetComponent<Engine::Image>()) image->SetShadow({0, 0, 0, 0}, {0, 0}, 0);
    text->SetText("Cancel");
    // Starts hidden, since the store may create the sheet just to deliver an answer, before there
    // is a purchase to show.
    screen.SetActive(false);
}

// The handles are tested because the labels or the screen may have been destroyed; whatever is
// left is still updated.
void TestStoreSheet::Open(const std::string& title, const std::string& price) {
    if (_title) _title->SetText(title);
    if (_price) _price->SetText(price);
    if (_screen) _screen->SetActive(true);
}

void TestStoreSheet::Close() {
    if (_screen) _screen->SetActive(false);
}

// Reads the screen's own active flag, and is false once the screen is gone. TestStore::IsSheetOpen
// goes by the pending product instead.
bool TestStoreSheet::IsOpen() const { return _screen && _screen->ActiveSelf(); }

}  // namespace Platform
