/*
 * Draws the house ads and drives their clock. Build creates a banner and a full-screen layer once,
 * both hidden, and the later calls only switch, fill and animate those objects. Each Update passes
 * real time to the network, then reads the network's state back and copies it onto the widgets.
 * OnShowStarted fills the card and OnShowEnded hides the layer, while a click on the close button
 * goes to the network, which decides how the ad ends. Widgets are held as handles and tested
 * before use; after Detach has cleared the network pointer, Update and the click handler do
 * nothing.
 */
#include "platform/ads/HouseAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/overlay/OverlayWidgets.h"

namespace Platform {

namespace {

using Engine::Color;
using Engine::Vector2;

constexpr Color Dim{0.11f, 0.07f, 0.16f, 1.0f};  // nothing of the game shows through an ad
constexpr Color CardColor = OverlayWidgets::Card;
constexpr Color Ink = OverlayWidgets::Ink;
constexpr Color Accent = OverlayWidgets::Accent;
constexpr Color Gold = OverlayWidgets::Gold;
// Bubbles pick their colour from this table modulo 6, both in AddCard and in AnimateBoard, so its
// length and those two constants must change together. Entry 0 also colours the banner's icon.
constexpr Color BubbleColors[] = {{0.98f, 0.45f, 0.60f, 1.0f}, {1.0f, 0.66f, 0.36f, 1.0f}, {1.0f, 0.86f, 0.38f, 1.0f},
                                  {0.50f, 0.84f, 0.56f, 1.0f}, {0.42f, 0.72f, 0.98f, 1.0f}, {0.66f, 0.52f, 0.96f, 1.0f}};

Engine::Label& AddLabel(Engine::GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, float fontSize,
                        Color color, bool bold) {
    return OverlayWidgets::Text(parent, name, anchor, position, size, fontSize, color, bold);
}

Engine::Image& AddShape(Engine::GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, Color color, float radius) {
    return OverlayWidgets::Shape(parent, name, anchor, position, size, color, radius);
}

}  // namespace

// Keeps a plain pointer to the network, so Detach has to be called before the network is
// destroyed. Must run before any show, because OnShowStarted returns early without a network or a
// full-screen layer.
void HouseAdOverlay::Build(HouseAdNetwork& network) {
    _network = &network;
    Engine::GameObject& root = Owner();
    root.AddComponent<Engine::Canvas>().SetSortingOrder(SortingOrder);
    root.GetRectTransform()->Stretch();
    AddBanner(root);

    Engine::GameObject* full = root.CreateUiChild("HouseAdFullScreen");
    full->GetRectTransform()->Stretch();
    auto& dim = full->AddComponent<Engine::Image>();
    dim.SetColor(Dim);
    dim.SetRaycastTarget(true);  // nothing under the ad takes a touch
    _fullScreen = Engine::Handle<Engine::GameObject>(full);

    Engine::Image& tag = AddShape(*full, "HouseAdTag", {0.0f, 0.0f}, {70.0f, 60.0f}, {84.0f, 40.0f}, {1.0f, 1.0f, 1.0f, 0.18f}, 20.0f);
    AddLabel(tag.Owner(), "HouseAdTagText", {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 36.0f}, 22.0f, {1, 1, 1, 0.9f}, true).SetText("Ad");

    AddCard(*full);

    Engine::GameObject* close = full->CreateUiChild("houseAdClose");
    // Anchor y is 0 at the top edge and 1 at the bottom, as the banner's anchors also show, so
    // this puts the button near the top right corner.
    close->GetRectTransform()->Place({1.0f, 0.0f}, {-70.0f, 60.0f}, {76.0f, 76.0f});
    auto& closeBack = close->AddComponent<Engine::Image>();
    closeBack.SetColor({1.0f, 1.0f, 1.0f, 0.92f});
    closeBack.SetCornerRadius(38.0f);
    closeBack.SetShadow({0, 0, 0, 0.3f}, {0, 4}, 10);
    closeBack.SetRaycastTarget(true);
    auto& closeButton = close->AddComponent<Engine::Button>();
    closeButton.OnClick.Subscribe(*this, &HouseAdOverlay::OnCloseClicked);
    Engine::Label& cross = AddLabel(*close, "houseAdCloseIcon", {0.5f, 0.5f}, {0, 0}, {56, 56}, 44.0f, Ink, false);
    cross.SetBestFit(false, 44.0f, 44.0f);
    cross.SetIcon("close");
    _closeButton = Engine::Handle<Engine::GameObject>(close);

    // Has the same place and size as the close button, because Update shows exactly one of the two
    // at a time.
    Engine::Image& countdown = AddShape(*full, "houseAdCloseCountdown", {1.0f, 0.0f}, {-70.0f, 60.0f}, {76.0f, 76.0f}, {1, 1, 1, 0.18f}, 38.0f);
    _closeCountdownText = Engine::Handle<Engine::Label>(&AddLabel(countdown.Owner(), "houseAdCloseCountdownText", {0.5f, 0.5f}, {0, 0}, {70, 70}, 34.0f, {1, 1, 1, 1}, true));
    _closeCountdown = Engine::Handle<Engine::GameObject>(&countdown.Owner());

    Engine::Image& track = AddShape(*full, "houseAdProgress", {0.5f, 1.0f}, {0.0f, -70.0f}, {600.0f, 16.0f}, {1, 1, 1, 0.2f}, 8.0f);
    Engine::Image& fill = AddShape(track.Owner(), "houseAdProgressFill", {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 16.0f}, Gold, 8.0f);
    // With the pivot on the left edge the bar grows to the right only when Update widens it; a
    // centred pivot would make it grow both ways.
    fill.Owner().GetRectTransform()->SetPivot({0.0f, 0.5f});
    _progressTrack = Engine::Handle<Engine::GameObject>(&track.Owner());
    _progressFill = Engine::Handle<Engine::GameObject>(&fill.Owner());
    _status = Engine::Handle<Engine::Label>(&AddLabel(*full, "houseAdStatus", {0.5f, 1.0f}, {0.0f, -120.0f}, {640.0f, 50.0f}, 30.0f, {1, 1, 1, 0.95f}, true));

    full->SetActive(false);
}

// Builds the card with placeholder-free labels: title, body and action stay empty until ShowPromo
// writes them, which is why their handles are kept.
Engine::GameObject* HouseAdOverlay::AddCard(Engine::GameObject& parent) {
    Engine::Image& card = AddShape(parent, "houseAdCard", {0.5f, 0.5f}, {0.0f, -10.0f}, {600.0f, 820.0f}, CardColor, 44.0f);
    card.SetShadow({0, 0, 0, 0.35f}, {0, 10}, 30);
    Engine::GameObject& c = card.Owner();
    // The creative: a board of the game's bubbles, which pops itself during a rewarded clip.
    Engine::Image& board = AddShape(c, "houseAdBoard", {0.5f, 0.0f}, {0.0f, 250.0f}, {440.0f, 340.0f}, {0.99f, 0.86f, 0.91f, 1.0f}, 60.0f);
    board.SetBorder(6.0f, {1.0f, 0.72f, 0.82f, 1.0f});
    constexpr int Columns = 4;
    for (int i = 0; i < BoardBubbles; ++i) {
        const int row = i / Columns, column = i % Columns;
        // Twelve bubbles in four columns make three rows centred on the board: bubble 0 sits at
        // (-144, -96) and bubble 11, in row 2 and column 3, at (144, 96). They are stored in this
        // same order, and AnimateBoard relies on it to work out each bubble's colour and pop time
        // from its index.
        Engine::Image& bubble = AddShape(board.Owner(), "houseAdBubble", {0.5f, 0.5f}, {(column - 1.5f) * 96.0f, (row - 1.0f) * 96.0f},
                                         {80.0f, 80.0f}, BubbleColors[(row + column) % 6], 40.0f);
        bubble.SetShadow({0, 0, 0, 0.18f}, {0, 5}, 8);
        _bubbles.emplace_back(&bubble);
    }
    _title = Engine::Handle<Engine::Label>(&AddLabel(c, "houseAdTitle", {0.5f, 0.0f}, {0.0f, 490.0f}, {520.0f, 70.0f}, 46.0f, Ink, true));
    _body = Engine::Handle<Engine::Label>(&AddLabel(c, "houseAdBody", {0.5f, 0.0f}, {0.0f, 580.0f}, {520.0f, 100.0f}, 30.0f, {Ink.r, Ink.g, Ink.b, 0.8f}, false));
    Engine::Image& action = AddShape(c, "houseAdAction", {0.5f, 0.0f}, {0.0f, 720.0f}, {360.0f, 86.0f}, Accent, 43.0f);
    action.SetShadow({0.5f, 0.1f, 0.2f, 0.35f}, {0, 6}, 10);
    _action = Engine::Handle<Engine::Label>(&AddLabel(action.Owner(), "houseAdActionText", {0.5f, 0.5f}, {0, 0}, {320, 70}, 36.0f, {1, 1, 1, 1}, true));
    return &c;
}

void HouseAdOverlay::AddBanner(Engine::GameObject& root) {
    Engine::GameObject* banner = root.CreateUiChild("HouseAdBanner");
    auto* rect = banner->GetRectTransform();
    rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    // With the anchors stretched from left to right, a width of 0 here means the full width of the
    // parent. The height is only a start value; SyncBanner replaces it with the network's height
    // when the banner appears.
    rect->SetSizeDelta({0.0f, 100.0f});
    auto& back = banner->AddComponent<Engine::Image>();
    back.SetColor({0.30f, 0.20f, 0.42f, 1.0f});
    back.SetRaycastTarget(true);
    Engine::Image& icon = AddShape(*banner, "houseBannerIcon", {0.0f, 0.5f}, {60.0f, 0.0f}, {68.0f, 68.0f}, BubbleColors[0], 34.0f);
    icon.SetBorder(5.0f, {1.0f, 0.8f, 0.86f, 1.0f});
    Engine::Label& text = AddLabel(*banner, "houseBannerText", {0.5f, 0.5f}, {-30.0f, 0.0f}, {420.0f, 70.0f}, 28.0f, {1, 1, 1, 1}, true);
    text.SetText("Try Arcade mode!");
    Engine::Image& play = AddShape(*banner, "houseBannerPlay", {1.0f, 0.5f}, {-90.0f, 0.0f}, {130.0f, 56.0f}, Gold, 28.0f);
    AddLabel(play.Owner(), "houseBannerPlayText", {0.5f, 0.5f}, {0, 0}, {120, 50}, 26.0f, Ink, true).SetText("PLAY");
    Engine::Image& tag = AddShape(*banner, "houseBannerTag", {0.0f, 0.0f}, {20.0f, 14.0f}, {30.0f, 20.0f}, {1, 1, 1, 0.85f}, 5.0f);
    AddLabel(tag.Owner(), "houseBannerTagText", {0.5f, 0.5f}, {0, 0}, {30, 20}, 14.0f, Ink, true).SetText("Ad");
    _banner = Engine::Handle<Engine::GameObject>(banner);
    banner->SetActive(false);
}

// Hides both layers here because Update returns at once without a network and so could no longer
// hide them.
void HouseAdOverlay::Detach() {
    _network = nullptr;
    if (_fullScreen) _fullScreen->SetActive(false);
    if (_banner) _banner->SetActive(false);
}

float HouseAdOverlay::CanvasHeight() const { return Owner().GetRectTransform()->CanvasRect().height; }

// Leaves a label alone when it already has this text, and ignores a handle whose label is gone.
void HouseAdOverlay::SetText(Engine::Handle<Engine::Label>& label, const std::string& text) {
    if (label && label->Text() != text) label->SetText(text);
}

// The index may run past the list and wraps round: with three promos, index 7 shows promo 1. The
// built-in promo covers an empty list, where the modulo would divide by zero. The caller must have
// checked _network.
void HouseAdOverlay::ShowPromo(int promoIndex, bool rewarded) {
    const auto& promos = _network->Config().promos;
    HouseAdPromo promo{"Pop a new board", "Thirty boards to press, flip and pop, on both faces.", "Play now"};
    if (!promos.empty()) promo = promos[static_cast<size_t>(promoIndex) % promos.size()];
    SetText(_title, promo.title);
    SetText(_body, promo.body);
    SetText(_action, promo.action);
    if (_progressTrack) _progressTrack->SetActive(rewarded);
    if (_status) _status->Owner().SetActive(rewarded);
}

void HouseAdOverlay::OnShowStarted() {
    if (!_network || !_network->Showing() || !_fullScreen) return;
    const auto& showing = *_network->Showing();
    // Update never computes a negative second, so -1 makes it write the countdown texts afresh
    // even if the last ad stopped on the same number.
    _shownSecond = -1;
    _fullScreen->SetActive(true);
    ShowPromo(showing.ad.promoIndex, _network->DurationOf(showing.ad.format) > 0);
    // Sets the close button, countdown and progress for this ad at once, instead of leaving the
    // last ad's state on screen until the next frame.
    Update();
}

void HouseAdOverlay::OnShowEnded() {
    if (_fullScreen) _fullScreen->SetActive(false);
}

void HouseAdOverlay::OnCloseClicked() {
    if (!_network) return;
    // The reason for a refusal is dropped: a refused close simply leaves the ad on screen.
    std::string why;
    _network->Close(why);
}

// Sets every bubble's colour and scale from the elapsed time alone, keeping no state between
// frames, so a new clip starts with all bubbles unpopped again. In a 13 second clip with 12
// bubbles, the first pops at 1 s and the last at 12 s, before the clip ends.
void HouseAdOverlay::AnimateBoard(double elapsedSec, double durationSec, bool rewarded) {
    const int n = static_cast<int>(_bubbles.size());
    for (int i = 0; i < n; ++i) {
        Engine::Image* bubble = _bubbles[static_cast<size_t>(i)].Get();
        if (!bubble) continue;
        const Color base = BubbleColors[((i / 4) + (i % 4)) % 6];
        float scale = 1.0f;
        Color color = base;
        if (rewarded) {
            // Bubble i pops at (i + 1) / (n + 1) of the clip: squashed, darker, with a short
            // spring as it goes down.
            const double popAt = durationSec * (i + 1) / (n + 1);
            const double since = elapsedSec - popAt;
            if (since >= 0) {
                const float t = static_cast<float>(std::min(since / 0.25, 1.0));
                // Over the quarter second after the pop the scale goes from 0.78 up to 0.88 and
                // back to 0.78, where it stays because t is capped at 1.
                scale = 0.78f + 0.1f * std::sin(t * 3.14159f);
                color = Color::Lerp(base, {base.r * 0.62f, base.g * 0.62f, base.b * 0.62f, 1.0f}, t);
            }
        } else {
            // The creative breathes: a slow wave across the board.
            scale = 1.0f + 0.05f * static_cast<float>(std::sin(elapsedSec * 3.0 - i * 0.6));
        }
        bubble->SetColor(color);
        bubble->Owner().GetTransform().SetLocalScale({scale, scale, 1.0f});
    }
}

// Acts only when visibility changes, so the banner's height is read at the moment it appears and
// not again while it stays visible.
void HouseAdOverlay::SyncBanner() {
    const bool visible = _network && _network->VisibleBanner() != 0;
    if (visible != _wasBannerVisible && _banner) {
        _banner->SetActive(visible);
        if (visible) _banner->GetRectTransform()->SetSizeDelta({0.0f, _network->BannerHeightPixels(_network->VisibleBanner())});
        _wasBannerVisible = visible;
    }
}

void HouseAdOverlay::Update() {
    if (!_network) return;
    // Only an overlay in the running world moves the clock. The tick comes before the state is
    // read, so an ad that it starts or ends is already reflected in the rest of this frame.
    if (&Engine::Runtime::Current().GetWorld() == &GetWorld()) _network->Tick(Engine::Runtime::Current().GetTime().UnscaledDeltaTime());
    SyncBanner();
    const std::optional<HouseAdNetwork::ShowingAd>& showing = _network->Showing();  // a reference: a copy would copy its callbacks
    if (!showing) {
        // Also covers an ad that ended without OnShowEnded reaching this overlay.
        if (_fullScreen && _fullScreen->ActiveSelf()) _fullScreen->SetActive(false);
        return;
    }
    const double duration = _network->DurationOf(showing->ad.format);
    // A positive duration is what marks a format as rewarded here, and it also guards the division
    // by duration further down.
    const bool rewarded = duration > 0;
    AnimateBoard(showing->elapsedSec, duration, rewarded);
    const bool closeShown = _network->CloseButtonShown();
    if (_closeButton && _closeButton->ActiveSelf() != closeShown) _closeButton->SetActive(closeShown);
    // Equal values mean the countdown is in the wrong state, as it must be the opposite of the
    // close button.
    if (_closeCountdown && _closeCountdown->ActiveSelf() == closeShown) _closeCountdown->SetActive(!closeShown);
    // A rewarded clip counts down to its end, other formats to the moment their close button is
    // due. Rounding up turns 4.2 seconds left into 5, so 0 appears only once the time has run out.
    const double left = rewarded ? duration - showing->elapsedSec : _network->Config().interstitialCloseAfterSec - showing->elapsedSec;
    const int second = static_cast<int>(std::ceil(std::max(0.0, left)));
    if (second != _shownSecond) {
        _shownSecond = second;
        SetText(_closeCountdownText, std::to_string(second));
        if (rewarded) SetText(_status, showing->rewardEarned ? "Reward earned!" : "Reward in " + std::to_string(second) + " s");
    }
    if (rewarded && _progressFill) {
        // The 600 units are the track's width in Build and must match it: 15 seconds into a 30
        // second clip gives a share of 0.5 and a bar of 300.
        const float share = static_cast<float>(std::clamp(showing->elapsedSec / duration, 0.0, 1.0));
        _progressFill->GetRectTransform()->SetSizeDelta({600.0f * share, 16.0f});
    }
}

}  // namespace Platform
