/*
 * Assembles the showcase's canvas in one pass: the root first, then the greeting card, then the
 * control panel, which needs the card to wire its fade button. Small helpers each add a child
 * object, place it, style it and return its component, so that callers adjust only what differs.
 * After the build, the callbacks subscribed to the two buttons and the slider do the work. They
 * capture Handles instead of references and check the result of Get before each use, because they
 * run long after these functions have returned.
 */
#include "app/showcase/ShowcaseUi.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/showcase/ShowcaseBoard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiParticles.h"

namespace App {

namespace {

using Engine::Color;
using Engine::Vector2;

// The anchor goes to Place twice, so that the same point of parent and panel is matched: {1, 0}
// with an x offset of -24 keeps the right edge 24 units inside the parent's.
Engine::Image& Panel(Engine::GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, Color color, float radius) {
    Engine::GameObject* o = parent.CreateUiChild(name);
    o->GetRectTransform()->Place(anchor, position, size, anchor);
    auto& image = o->AddComponent<Engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    // Off by default, so that decoration does not catch touches meant for what lies under it.
    // Callers that must take or block touches turn it back on.
    image.SetRaycastTarget(false);
    return image;
}


// Placed the same way as a Panel. The label takes no touches, so a press on a button's caption
// reaches the button's face.
Engine::Label& Text(Engine::GameObject& parent, const char* name, const std::string& text, Vector2 anchor, Vector2 position, Vector2 size,
                    float fontSize, Color color, Engine::HorizontalAlignment horizontal = Engine::HorizontalAlignment::Center) {
    Engine::GameObject* o = parent.CreateUiChild(name);
    o->GetRectTransform()->Place(anchor, position, size, anchor);
    auto& label = o->AddComponent<Engine::Label>();
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(horizontal, Engine::VerticalAlignment::Middle);
    label.SetRaycastTarget(false);
    label.SetText(text);
    return label;
}

// A Label with empty text that shows a glyph instead. The glyph is drawn at 0.8 of its square box:
// a size of 50 gives a font size of 40.
Engine::Label& Icon(Engine::GameObject& parent, const char* name, const char* icon, Vector2 anchor, Vector2 position, float size, Color color) {
    Engine::Label& label = Text(parent, name, std::string(), anchor, position, {size, size}, size * 0.8f, color);
    label.SetIcon(icon);
    return label;
}

// A small glossy bubble drawn in code, for the rich text's inline sprite.
std::shared_ptr<Engine::Texture> BubbleTexture() {
    constexpr int Size = 64;
    std::vector<uint8_t> rgba(static_cast<size_t>(Size * Size * 4));
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // Samples at pixel centres and maps them to -1..1, which keeps the disc symmetrical: x
            // = 0 gives about -0.984 and x = 63 gives about 0.984.
            const float u = (static_cast<float>(x) + 0.5f) / Size * 2.0f - 1.0f, v = (static_cast<float>(y) + 0.5f) / Size * 2.0f - 1.0f;
            const float r = std::sqrt(u * u + v * v);
            // (1 - r) * 32 is the distance to the rim in pixels. Clamped to 0..1 it gives a soft
            // edge one pixel wide, full opacity further in and zero in the corners, where r is
            // above 1.
            const float edge = std::fmin(1.0f, std::fmax(0.0f, (1.0f - r) * Size * 0.5f));
            // A highlight centred up and to the left at (-0.35, -0.4). It fades to nothing at a
            // distance of 1 / 3.2, about 0.31.
            const float shine = std::fmax(0.0f, 1.0f - std::sqrt((u + 0.35f) * (u + 0.35f) + (v + 0.4f) * (v + 0.4f)) * 3.2f);
            const float shade = 0.82f + 0.18f * (1.0f - r);
            uint8_t* p = &rgba[static_cast<size_t>((y * Size + x) * 4)];
            // The cap at 1 is needed because shade plus shine can come near 2 in the highlight,
            // and converting a float beyond 255 to uint8_t is undefined. The factors 1, 0.45 and
            // 0.62 make the pink; shine is added equally to all three channels, which whitens it.
            p[0] = static_cast<uint8_t>(255.0f * std::fmin(1.0f, (1.0f * shade) + shine));
            p[1] = static_cast<uint8_t>(255.0f * std::fmin(1.0f, (0.45f * shade) + shine));
            p[2] = static_cast<uint8_t>(255.0f * std::fmin(1.0f, (0.62f * shade) + shine));
            p[3] = static_cast<uint8_t>(255.0f * edge);
        }
    return std::make_shared<Engine::Texture>(Size, Size, std::move(rgba));
}

// One chip of the card: the code in its badge, the greeting beside it and the chip's background
// colour.
struct Greeting {
    const char* language;
    const char* text;
    Color color;
};

// The six languages the game ships, each greeting in characters the shipped fonts carry.
constexpr Greeting Greetings[] = {
    {"EN", "Hello!", {1.0f, 0.86f, 0.89f, 1}},  {"RU", "Привет!", {1.0f, 0.9f, 0.8f, 1}},   {"CN", "你好！", {1.0f, 0.96f, 0.78f, 1}},
    {"JP", "ようこそ！", {0.84f, 0.96f, 0.86f, 1}}, {"DE", "Hallo!", {0.84f, 0.92f, 1.0f, 1}}, {"PT", "Olá!", {0.91f, 0.86f, 1.0f, 1}},
};

// The dark text colour shared by the title, the greetings and the rich text.
constexpr Color Ink{0.36f, 0.2f, 0.36f, 1.0f};

// Returns the group on the card's own object, so that one alpha fades the card with its children.
// BuildControls hands it to the fade button.
Engine::CanvasGroup& BuildCard(Engine::GameObject& canvas) {
    auto& card = Panel(canvas, "Card", {0.5f, 0.0f}, {0, 28}, {672, 306}, {1, 1, 1, 0.94f}, 40);
    card.SetShadow({0.45f, 0.15f, 0.35f, 0.22f}, {0, 10}, 22);
    card.SetRaycastTarget(true);  // the board behind the card takes no touches through it
    Engine::GameObject& o = card.Owner();
    Engine::CanvasGroup& group = o.AddComponent<Engine::CanvasGroup>();

    Icon(o, "Star", "star", {0.0f, 0.0f}, {26, 20}, 56, {1.0f, 0.72f, 0.2f, 1});
    Engine::Label& title = Text(o, "Title", "PopBoard", {0.0f, 0.0f}, {88, 18}, {300, 60}, 44, Ink, Engine::HorizontalAlignment::Left);
    title.SetFontFace(Engine::FontLibrary::kDisplayBold);
    const char* icons[] = {"settings", "volume_up", "music_note", "vibration"};
    // Counts back from the right edge so that the array reads left to right: i = 3 sits at -24 and
    // i = 0 at -24 - 174 = -198. The step of 58 leaves 8 units between boxes of 50.
    for (int i = 0; i < 4; ++i)
        Icon(o, "Icon", icons[i], {1.0f, 0.0f}, {-24.0f - 58.0f * static_cast<float>(3 - i), 22}, 50, {0.55f, 0.45f, 0.95f, 1});

    // Three chips to a row: i = 4 lands at x = 24 + 212 = 236, y = 96 + 76 = 172. The third column
    // ends at 448 + 200 = 648, leaving the same 24 units on the right of the 672-wide card. The
    // bound has to match the length of Greetings.
    for (int i = 0; i < 6; ++i) {
        const Greeting& g = Greetings[i];
        const float x = 24.0f + 212.0f * static_cast<float>(i % 3), y = 96.0f + 76.0f * static_cast<float>(i / 3);
        auto& chip = Panel(o, "Greeting", {0.0f, 0.0f}, {x, y}, {200, 64}, g.color, 32);
        auto& badge = Panel(chip.Owner(), "Language", {0.0f, 0.5f}, {8, 0}, {50, 48}, {1, 1, 1, 0.85f}, 24);
        Text(badge.Owner(), "Code", g.language, {0.5f, 0.5f}, {0, 1}, {50, 48}, 20, {0.55f, 0.35f, 0.55f, 1}).SetFontFace(Engine::FontLibrary::kDisplayBold);
        // Starts after the badge, which ends at 58, and stops at 194 of the chip's 200 units. Best
        // fit lets a longer greeting shrink from 30 down to 18 to stay within that width.
        Text(chip.Owner(), "Text", g.text, {0.0f, 0.5f}, {62, 0}, {132, 60}, 30, Ink).SetBestFit(true, 18, 30);
    }

    Engine::Label& rich = Text(o, "RichText",
                               "Pop <color=#FF5A8A>every</color> bubble <sprite index=0> then read the <link=rules><color=#8A5AFF>rules</color></link>",
                               {0.0f, 0.0f}, {24, 250}, {624, 40}, 27, Ink);
    // The text's "sprite index=0" refers to the first entry of the list set below, so the order of
    // that list matters.
    Engine::Sprite bubble;
    bubble.texture = BubbleTexture();
    rich.SetInlineSprites({bubble});
    return group;
}

// The Button goes on the face, the one part of the pill that takes touches. The radius of 42 is
// half the height, which makes the ends round, and the shadow is the border colour at half
// brightness, so a caller chooses just two colours.
Engine::Button& PillButton(Engine::GameObject& parent, const char* name, const char* icon, const char* text, Vector2 position, Color color, Color border) {
    auto& face = Panel(parent, name, {0.0f, 0.0f}, position, {190, 84}, color, 42);
    face.SetBorder(5, border);
    face.SetShadow({border.r * 0.5f, border.g * 0.5f, border.b * 0.5f, 0.35f}, {0, 7}, 6);
    face.SetRaycastTarget(true);
    Icon(face.Owner(), "Icon", icon, {0.0f, 0.5f}, {20, 0}, 44, {1, 1, 1, 1});
    Text(face.Owner(), "Text", text, {0.0f, 0.5f}, {66, 0}, {110, 60}, 32, {1, 1, 1, 1}).SetFontFace(Engine::FontLibrary::kDisplayBold);
    return face.Owner().AddComponent<Engine::Button>();
}

// Every other tap fades the card down to a ghost and back.
void WireFade(Engine::Button& button, Engine::CanvasGroup& card) {
    Engine::Handle<Engine::CanvasGroup> target(&card);
    button.OnClick.Subscribe(button.Id(), [target] {
        Engine::CanvasGroup* group = target.Get();
        if (!group) return;
        // Stops a fade still running from an earlier tap, found through the SetTarget below.
        // Otherwise two tweens would write the same alpha.
        Engine::Tweens::Kill(group);
        // The direction comes from the current alpha, not from a stored flag, so a tap in mid-fade
        // works too: at 0.7 the card goes down to 0.15, at 0.4 it goes up to 1.
        const float to = group->Alpha() > 0.5f ? 0.15f : 1.0f;
        // The getter and setter resolve the handle again, since the tween calls them on later
        // frames, when the card may be gone.
        Engine::Tweens::To(group->Owner(), [target] { return target.Get() ? target.Get()->Alpha() : 0.0f; },
                           [target](float alpha) {
                               if (Engine::CanvasGroup* g = target.Get()) g->SetAlpha(alpha);
                           },
                           to, 0.35f)
            .SetTarget(group)
            .SetEase(Engine::Ease::OutCubic);
    });
}

// Creates the emitter and its settings; the particles come from the Burst call in the burst
// button's callback. It takes no touches because it lies over the buttons.
Engine::UiParticles& Confetti(Engine::GameObject& parent, Vector2 centre) {
    Engine::GameObject* o = parent.CreateUiChild("Confetti");
    o->GetRectTransform()->Place({0.0f, 0.0f}, centre, {10, 10});
    auto& particles = o->AddComponent<Engine::UiParticles>();
    particles.SetRaycastTarget(false);
    Engine::UiParticles::Settings settings;
    settings.lifetimeMinSec = 0.6f;
    settings.lifetimeMaxSec = 1.1f;
    settings.speedMin = 380.0f;
    settings.speedMax = 760.0f;
    settings.spreadDegrees = 110.0f;
    // Canvas y grows downwards, so positive gravity makes the pieces fall. One launched straight
    // up at 760 turns after 760 / 1300, about 0.58 seconds, just inside the shortest lifetime.
    settings.gravity = {0.0f, 1300.0f};
    settings.startColor = {1.0f, 0.42f, 0.62f, 1.0f};
    // The alpha of 0 lets a piece fade out instead of vanishing at the end of its life.
    settings.endColor = {1.0f, 0.85f, 0.35f, 0.0f};
    settings.startSize = 22.0f;
    settings.endSize = 6.0f;
    particles.SetSettings(settings);
    return particles;
}

// The track carries the Slider and takes the touches for it; the fill and the knob are display
// parts that let them through.
void BuildVolume(Engine::GameObject& panel, Engine::Handle<ShowcaseBoard> board) {
    Icon(panel, "VolumeIcon", "volume_up", {0.0f, 0.0f}, {250, 160}, 48, {0.55f, 0.45f, 0.95f, 1});
    auto& track = Panel(panel, "Volume", {0.0f, 0.0f}, {312, 172}, {330, 24}, {0.9f, 0.88f, 0.98f, 1}, 12);
    track.SetRaycastTarget(true);
    Engine::GameObject& o = track.Owner();
    Engine::GameObject* fill = o.CreateUiChild("Fill");
    fill->GetRectTransform()->Stretch();
    auto& fillImage = fill->AddComponent<Engine::Image>();
    fillImage.SetColor({0.74f, 0.58f, 1.0f, 1});
    fillImage.SetCornerRadius(12);
    fillImage.SetRaycastTarget(false);
    Engine::GameObject* handle = o.CreateUiChild("Handle");
    handle->GetRectTransform()->Place({0.0f, 0.5f}, {0, 0}, {48, 48});
    auto& knob = handle->AddComponent<Engine::Image>();
    knob.SetColor({1, 1, 1, 1});
    knob.SetCornerRadius(24);
    knob.SetBorder(5, {0.55f, 0.45f, 0.95f, 1});
    knob.SetShadow({0.3f, 0.2f, 0.5f, 0.3f}, {0, 4}, 6);
    knob.SetRaycastTarget(false);
    auto& slider = o.AddComponent<Engine::Slider>();
    slider.SetFillRect(fill);
    slider.SetHandleRect(handle);
    // Set before the subscription and without notifying, so that showing the board's present
    // volume does not write it back. With no board the slider starts at 1.
    slider.SetValueWithoutNotify(board.Get() ? board.Get()->PopVolume() : 1.0f);
    slider.OnValueChanged.Subscribe(slider.Id(), [board](float value) {
        if (ShowcaseBoard* b = board.Get()) b->SetPopVolume(value);
    });
}

// Blocks touches with the panel itself, then adds the children in drawing order, the confetti at
// the end.
void BuildControls(Engine::GameObject& canvas, Engine::CanvasGroup& card, std::shared_ptr<Engine::RenderTexture> preview,
                   Engine::Handle<ShowcaseBoard> board) {
    auto& controls = Panel(canvas, "Controls", {0.5f, 1.0f}, {0, -28}, {672, 250}, {1, 1, 1, 0.94f}, 44);
    controls.SetShadow({0.45f, 0.15f, 0.35f, 0.25f}, {0, 10}, 24);
    // The frame is 206 wide and the picture 190, both centred on each other, which leaves a border
    // of 8 units on each side.
    auto& frame = Panel(controls.Owner(), "PreviewFrame", {0.0f, 0.5f}, {22, 0}, {206, 206}, {0.74f, 0.58f, 1.0f, 1}, 30);
    auto& picture = Panel(frame.Owner(), "Preview", {0.5f, 0.5f}, {0, 0}, {190, 190}, {1, 1, 1, 1}, 24);
    picture.SetTexture(std::move(preview));

    Engine::GameObject& o = controls.Owner();
    controls.SetRaycastTarget(true);  // the board behind the panel takes no touches through it
    WireFade(PillButton(o, "FadeButton", "refresh", "Fade", {250, 34}, {0.35f, 0.82f, 0.5f, 1}, {0.2f, 0.62f, 0.35f, 1}), card);
    // The button's centre is (458 + 95, 34 + 42) = (553, 76), the point given to Confetti below.
    // Moving or resizing the button means changing both.
    Engine::Button& burst = PillButton(o, "BurstButton", "star", "Burst", {458, 34}, {1.0f, 0.5f, 0.62f, 1}, {0.85f, 0.3f, 0.45f, 1});
    BuildVolume(o, board);
    // Last, so the confetti flies over the buttons.
    Engine::Handle<Engine::UiParticles> confetti(&Confetti(o, {553, 76}));
    burst.OnClick.Subscribe(burst.Id(), [confetti] {
        if (Engine::UiParticles* particles = confetti.Get()) particles->Burst(40);
    });
}

}  // namespace

// The board is looked up once, here. If there is none yet, the handle stays empty and the volume
// slider moves without changing anything.
void BuildShowcaseUi(Engine::World& world, std::shared_ptr<Engine::RenderTexture> preview) {
    Engine::Handle<ShowcaseBoard> board(world.FindObjectOfType<ShowcaseBoard>());
    Engine::GameObject* canvas = world.CreateUiObject("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->GetRectTransform()->Stretch();
    Engine::CanvasGroup& card = BuildCard(*canvas);
    BuildControls(*canvas, card, std::move(preview), board);
}

}  // namespace App
