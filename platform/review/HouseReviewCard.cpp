/*
 * Builds the rating card once as a hidden tree of UI objects, then only shows, hides and recolours
 * it. A tap on a star goes to Pick, which stores the rating and enables the Rate button; Submit or
 * the "Not now" button closes the card and reports through the answer callback. Open starts each
 * showing from no rating. Objects are held by handles that are tested before use.
 */
#include "platform/review/HouseReviewCard.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/overlay/OverlayWidgets.h"

namespace Platform {

namespace {
constexpr Engine::Color StarOff{0.86f, 0.80f, 0.88f, 1.0f};
}

HouseReviewCard& HouseReviewCard::Create(std::function<void(int)> answer) {
    Engine::GameObject& root = OverlayWidgets::Root("HouseReviewCard", SortingOrder);
    auto& card = root.AddComponent<HouseReviewCard>();
    card._answer = std::move(answer);
    card.Build();
    return card;
}

void HouseReviewCard::Build() {
    // The root stays active (the service's answers run on it); the screen below it shows.
    Engine::GameObject& root = *Owner().CreateUiChild("houseReviewScreen");
    // The screen fills the root so that the dimming image added to it covers everything below.
    root.GetRectTransform()->Stretch();
    _screen = Engine::Handle<Engine::GameObject>(&root);
    root.SetActive(false);
    auto& dim = root.AddComponent<Engine::Image>();
    dim.SetColor({0.11f, 0.07f, 0.16f, 0.6f});
    // The dimmed backdrop takes touches, so taps beside the panel do not reach the game's screens.
    dim.SetRaycastTarget(true);
    Engine::Image& card = OverlayWidgets::Shape(root, "houseReviewPanel", {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 560.0f}, OverlayWidgets::Card, 44.0f);
    card.SetShadow({0, 0, 0, 0.35f}, {0, 10}, 30);
    Engine::GameObject& c = card.Owner();
    // A radius of 55 on a 110 square makes the badge a circle.
    Engine::Image& badge = OverlayWidgets::Shape(c, "houseReviewBadge", {0.5f, 0.0f}, {0.0f, 90.0f}, {110.0f, 110.0f}, OverlayWidgets::Accent, 55.0f);
    badge.SetBorder(8.0f, {1.0f, 0.8f, 0.87f, 1.0f});
    Engine::Label& heart = OverlayWidgets::Text(badge.Owner(), "houseReviewBadgeIcon", {0.5f, 0.5f}, {0, 0}, {80, 80}, 60.0f, {1, 1, 1, 1}, false);
    // Text switches best fit on; icons turn it off again to stay at a fixed size.
    heart.SetBestFit(false, 60.0f, 60.0f);
    heart.SetIcon("star");
    OverlayWidgets::Text(c, "houseReviewTitle", {0.5f, 0.0f}, {0.0f, 195.0f}, {520.0f, 60.0f}, 42.0f, OverlayWidgets::Ink, true).SetText("Enjoying PopBoard?");
    OverlayWidgets::Text(c, "houseReviewBody", {0.5f, 0.0f}, {0.0f, 255.0f}, {520.0f, 50.0f}, 28.0f, {0.24f, 0.16f, 0.32f, 0.75f}, false)
        .SetText("Tap a star to rate it.");
    for (int i = 0; i < StarCount; ++i) {
        const std::string name = "houseReviewStar" + std::to_string(i + 1);
        Engine::GameObject* star = c.CreateUiChild(name);
        // Star centres lie at -192, -96, 0, 96 and 192 from the middle; at 88 wide that leaves 8
        // between neighbours.
        star->GetRectTransform()->Place({0.5f, 0.0f}, {(i - 2) * 96.0f, 345.0f}, {88.0f, 88.0f});
        auto& hit = star->AddComponent<Engine::Image>();
        // This image is fully transparent and exists to catch taps over the whole square, since
        // the glyph label takes none.
        hit.SetColor({1, 1, 1, 0});
        hit.SetRaycastTarget(true);
        // Copied per star, because the click handler runs long after the loop variable is gone.
        const int stars = i + 1;
        star->AddComponent<Engine::Button>().OnClick.Subscribe(Id(), [this, stars] { Pick(stars); });
        Engine::Label& glyph = OverlayWidgets::Text(*star, "icon", {0.5f, 0.5f}, {0, 0}, {88, 88}, 76.0f, StarOff, false);
        glyph.SetBestFit(false, 76.0f, 76.0f);
        glyph.SetIcon("star");
        _stars.emplace_back(&glyph);
    }
    // Each Pill call points this at its own label, so the text must be set before the next call.
    Engine::Label* text = nullptr;
    OverlayWidgets::Pill(c, "houseReviewNotNow", {0.5f, 0.0f}, {-135.0f, 475.0f}, {240.0f, 80.0f}, {0.92f, 0.88f, 0.94f, 1.0f}, OverlayWidgets::Ink, text)
        .OnClick.Subscribe(Id(), [this] {
            Close();
            if (_answer) _answer(0);
        });
    text->SetText("Not now");
    Engine::Button& rate = OverlayWidgets::Pill(c, "houseReviewRate", {0.5f, 0.0f}, {135.0f, 475.0f}, {240.0f, 80.0f}, OverlayWidgets::Accent, {1, 1, 1, 1}, text);
    rate.OnClick.Subscribe(*this, &HouseReviewCard::Submit);
    text->SetText("Rate");
    _rateButton = Engine::Handle<Engine::GameObject>(&rate.Owner());
}

// Lights the stars below the given count: 3 turns indices 0 to 2 gold and the rest off. Zero
// clears them all and disables Rate.
void HouseReviewCard::Pick(int stars) {
    _picked = stars;
    for (int i = 0; i < static_cast<int>(_stars.size()); ++i)
        if (Engine::Label* star = _stars[static_cast<size_t>(i)].Get()) star->SetColor(i < stars ? OverlayWidgets::Gold : StarOff);
    if (_rateButton)
        if (auto* button = _rateButton->GetComponent<Engine::Button>()) button->SetInteractable(stars > 0);
}

void HouseReviewCard::Submit() {
    if (_picked <= 0) return;
    const int stars = _picked;
    // The card is closed before the callback runs, so the receiver already finds it hidden.
    Close();
    if (_answer) _answer(stars);
}

void HouseReviewCard::Open() {
    // Resetting first keeps the rating of an earlier showing from being submitted again.
    Pick(0);
    if (_screen) _screen->SetActive(true);
}

void HouseReviewCard::Close() {
    if (_screen) _screen->SetActive(false);
}

bool HouseReviewCard::IsOpen() const { return _screen && _screen->ActiveSelf(); }

}  // namespace Platform
