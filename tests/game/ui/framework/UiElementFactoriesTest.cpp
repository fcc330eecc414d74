/*
 * Checks that UI elements named in a screen template are created with the settings written there.
 * Each test puts its nodes under a throwaway screen, lets the controller build it, then finds the
 * nodes by name and reads the settings back. Values an element cannot accept must leave its
 * defaults in place and log a line naming the element type and the node, so nodes need distinct
 * names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiParticles.h"
#include "game/ui/framework/AppearObject.h"
#include "game/ui/framework/ApprovalGroupController.h"
#include "game/ui/framework/LevelButton.h"
#include "game/ui/framework/PartProgressUI.h"
#include "game/ui/framework/ScreenTemplateBuilder.h"
#include "tests/game/ui/framework/ScreenFixture.h"

namespace ScreenTests {
namespace {

namespace Elements = Common::BaseLogic::UISystem::GameScreen::GUIElements;
using Common::BaseLogic::UISystem::ScreenTemplateBuilder;
using nlohmann::json;

// Adds nothing to its base; a type of its own gives these tests a separate entry in the screen
// registry.
class ElementsScreen : public CountingScreen {};

class UiElementFactoriesTest : public ScreenFixture {
protected:
    // Builds a screen whose children are the given nodes and returns its root.
    Engine::GameObject& Build(json children) {
        // Registering comes first because the template refers to the screen by the class name held
        // in the returned entry.
        const auto& entry = Common::BaseLogic::UISystem::ScreenRegistry::Register<ElementsScreen>();
        controller->AddScreenTemplate({{"name", "ElementsScreen"}, {"children", std::move(children)}, {"screen", {{"class", entry.className}}}});
        ++templates;
        // As Begin, but keeping what building logged.
        canvas->SetActive(true);
        // The screens are read only after a step with the canvas active, which is when the
        // controller has built them from the added template.
        t.Step();
        built = controller->Screens();
        return At<ElementsScreen>(0).Owner();
    }
    template <class T>
    static T& On(Engine::GameObject& root, const char* node) {
        // A missing node throws with its name, so a mistyped name ends the test with a clear
        // message instead of a null access.
        Engine::GameObject* object = root.FindDeep(node);
        if (!object) throw std::logic_error(std::string("no node ") + node);
        return object->RequireComponent<T>();
    }
};

TEST_F(UiElementFactoriesTest, EveryElementTypeIsKnownToTemplates) {
    // Asks only whether the type names are registered; what their properties do is left to the
    // tests below.
    for (const char* type : {"AppearObject", "ApprovalGroupController", "LevelButton", "PartProgressUI", "Joystick", "UiParticles"})
        EXPECT_TRUE(ScreenTemplateBuilder::HasComponent(type)) << type;
}

TEST_F(UiElementFactoriesTest, PropsConfigureTheElements) {
    // One screen carries all six elements, so each is built beside the others. The checks that
    // follow go through them in the same order.
    Engine::GameObject& root = Build(json::array({
        {{"name", "appear"}, {"components", {{{"type", "AppearObject"}, {"duration", 0.25}, {"showPos", {10, 20}}, {"hidePos", {30, -40}}}}}},
        {{"name", "approval"},
         {"components", {{{"type", "ApprovalGroupController"}, {"format", "×{0}"}, {"panel", "bubble"}}}},
         {"children", {{{"name", "bubble"}, {"children", {{{"name", "text"}, {"components", {{{"type", "Label"}}}}}}}}}}},
        {{"name", "tile"}, {"components", {{{"type", "LevelButton"}, {"buttonClickAudioClip", "pop_1"}}}}},
        {{"name", "part"},
         {"components", {{{"type", "Image"}}, {{"type", "PartProgressUI"}, {"defaultColor", {0.1, 0.2, 0.3, 1}}, {"completeColor", {0.4, 0.5, 0.6, 1}}}}}},
        {{"name", "stick"}, {"components", {{{"type", "Image"}}, {{"type", "Joystick"}, {"radius", 60}}}}, {"children", {{{"name", "knob"}}}}},
        {{"name", "sparks"},
         {"components",
          {{{"type", "UiParticles"}, {"lifetime", {0.2, 0.4}}, {"speed", {50, 80}}, {"direction", 45}, {"spread", 90}, {"gravity", {0, 100}},
            {"startColor", {1, 0, 0, 1}}, {"endColor", {0, 0, 1, 0}}, {"startSize", 10}, {"endSize", 2}, {"unscaledTime", true},
            {"maxParticles", 32}}}}},
    }));

    auto& appear = On<Elements::AppearObject>(root, "appear");
    EXPECT_FLOAT_EQ(appear.MoveDuration(), 0.25f);
    EXPECT_EQ(appear.ShowLocalPosition(), Engine::Vector2(10, 20));
    EXPECT_EQ(appear.HideLocalPosition(), Engine::Vector2(30, -40));
    // The template lists no CanvasGroup for this node, so it must have come along with the
    // AppearObject.
    EXPECT_NE(root.FindDeep("appear")->GetComponent<Engine::CanvasGroup>(), nullptr);

    controller->ShowScreen(At<ElementsScreen>(0), false);  // wakes the elements
    t.Step();
    auto& approval = On<Elements::ApprovalGroupController>(root, "approval");
    EXPECT_EQ(approval.MultiFormat(), "×{0}");
    // The panel is given in the template by node name and must be resolved to the child object.
    // Its label is found although it sits one level deeper, in the node "text".
    EXPECT_EQ(approval.Panel(), root.FindDeep("bubble"));
    EXPECT_NE(approval.MultiText(), nullptr);
    // Once awake, the element keeps its panel hidden until there is something to show.
    EXPECT_FALSE(root.FindDeep("bubble")->ActiveSelf());

    EXPECT_EQ(On<Elements::LevelButton>(root, "tile").ButtonClickAudioClip(), "pop_1");

    auto& part = On<Elements::PartProgressUI>(root, "part");
    // Despite their names, these two accessors return colours.
    EXPECT_EQ(part.DefaultSprite(), (Engine::Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_EQ(part.CompleteSprite(), (Engine::Color{0.4f, 0.5f, 0.6f, 1.0f}));

    auto& stick = On<Engine::Joystick>(root, "stick");
    EXPECT_FLOAT_EQ(stick.Radius(), 60.0f);
    // No property names the knob; the joystick is expected to pick up its child node.
    EXPECT_EQ(stick.Knob(), root.FindDeep("knob"));

    // Two-number properties such as lifetime and speed are split into a minimum and a maximum, in
    // that order.
    const auto& s = On<Engine::UiParticles>(root, "sparks").GetSettings();
    EXPECT_FLOAT_EQ(s.lifetimeMinSec, 0.2f);
    EXPECT_FLOAT_EQ(s.lifetimeMaxSec, 0.4f);
    EXPECT_FLOAT_EQ(s.speedMin, 50.0f);
    EXPECT_FLOAT_EQ(s.speedMax, 80.0f);
    EXPECT_FLOAT_EQ(s.directionDegrees, 45.0f);
    EXPECT_FLOAT_EQ(s.spreadDegrees, 90.0f);
    EXPECT_EQ(s.gravity, Engine::Vector2(0, 100));
    EXPECT_EQ(s.startColor, (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(s.endColor, (Engine::Color{0, 0, 1, 0}));
    EXPECT_FLOAT_EQ(s.startSize, 10.0f);
    EXPECT_FLOAT_EQ(s.endSize, 2.0f);
    EXPECT_TRUE(s.unscaledTime);
    EXPECT_EQ(s.maxParticles, 32);
}

TEST_F(UiElementFactoriesTest, BadValuesLogAndKeepDefaults) {
    // One bad value per element: a lifetime whose minimum 2 is above its maximum 1, a negative
    // radius and a negative duration. The start size of 40 is fine by itself and shows what
    // happens to good values beside a bad one.
    Engine::GameObject& root = Build(json::array({
        {{"name", "sparks"}, {"components", {{{"type", "UiParticles"}, {"lifetime", {2, 1}}, {"startSize", 40}}}}},
        {{"name", "stick"}, {"rect", {{"size", {180, 120}}}}, {"components", {{{"type", "Image"}}, {{"type", "Joystick"}, {"radius", -5}}}}},
        {{"name", "appear"}, {"components", {{{"type", "AppearObject"}, {"duration", -1}}}}},
    }));
    EXPECT_TRUE(Logged("UiParticles 'sparks'"));
    EXPECT_TRUE(Logged("Joystick 'stick'"));
    EXPECT_TRUE(Logged("AppearObject 'appear'"));
    const Engine::UiParticles::Settings defaults;
    const auto& s = On<Engine::UiParticles>(root, "sparks").GetSettings();
    EXPECT_FLOAT_EQ(s.lifetimeMaxSec, defaults.lifetimeMaxSec);
    EXPECT_FLOAT_EQ(s.startSize, defaults.startSize);  // one bad value keeps all defaults
    // The node is 180 by 120, so the rejected -5 gives way to 120 / 2 = 60.
    EXPECT_FLOAT_EQ(On<Engine::Joystick>(root, "stick").Radius(), 60.0f);  // half the smaller side
    EXPECT_FLOAT_EQ(On<Elements::AppearObject>(root, "appear").MoveDuration(), 0.5f);
}

// A template's particle cap cannot size memory: "maxParticles": 2e9 made the first burst reserve
// 48 GB. Past the engine's limit the effect keeps its defaults, with one line.
TEST_F(UiElementFactoriesTest, ParticleCountsPastTheLimitKeepTheDefaults) {
    // One particle node with the cap its template asks for and the cap expected to remain.
    struct Case {
        const char* node;
        json maxParticles;
        int kept;
    };
    // 2e9 still fits a 32-bit int but is past the limit. 1e300 fits no int, and converting such a
    // double is undefined in C++, so the range has to be checked before the conversion.
    const Case cases[] = {
        {"atLimit", Engine::UiParticles::MaxParticlesLimit, Engine::UiParticles::MaxParticlesLimit},
        {"twoBillion", 2e9, Engine::UiParticles::Settings().maxParticles},
        {"pastInt", 1e300, Engine::UiParticles::Settings().maxParticles},
        {"negative", -3, Engine::UiParticles::Settings().maxParticles},
    };
    json nodes = json::array();
    for (const Case& c : cases) nodes.push_back({{"name", c.node}, {"components", {{{"type", "UiParticles"}, {"maxParticles", c.maxParticles}}}}});
    // All nodes are built in one go, so the log is shared and each line must be told apart by its
    // node name.
    Engine::GameObject& root = Build(std::move(nodes));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        auto& particles = On<Engine::UiParticles>(root, c.node);
        EXPECT_EQ(particles.GetSettings().maxParticles, c.kept);
        // A cap exactly at the limit is accepted silently; each other case must log.
        EXPECT_EQ(Logged(std::string("UiParticles '") + c.node + "'"), std::string(c.node) != "atLimit");
        // Asks for far more than the default cap, to show that the cap kept in the settings really
        // bounds the live particles.
        particles.Burst(1000000);
        EXPECT_EQ(particles.AliveCount(), std::min(1000000, c.kept));
    }
}

}  // namespace
}  // namespace ScreenTests
