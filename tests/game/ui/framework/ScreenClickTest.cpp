#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

#include "platform/sound/NullSoundService.h"
#include "tests/game/ui/framework/ScreenFixture.h"

// Every screen's buttons click through the screen base: the template's "buttonClickAudioClip",
// and no sound at all when the template sets none (an empty clip is not a sound to ask for).

namespace ScreenTests {
namespace {

class ClickingScreen : public CountingScreen {
public:
    using GUIScreen::PlayClick;
};

struct ClickCase {
    const char* what;
    std::optional<std::string> clip;  // the template's value; none: the key is absent
    long expectedCalls;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.what; }

class ScreenClick : public ScreenFixture, public ::testing::WithParamInterface<ClickCase> {
protected:
    ScreenClick() { Platform::ISoundService::Install(&sound); }
    ~ScreenClick() override { Platform::ISoundService::Install(nullptr); }
    Platform::NullSoundService sound;
};

TEST_P(ScreenClick, PlaysTheTemplatesClickOrNothing) {
    const ClickCase c = GetParam();
    const auto& entry = Common::BaseLogic::UISystem::ScreenRegistry::Register<ClickingScreen>();
    nlohmann::json tmpl = {{"name", "Clicking"}, {"screen", {{"class", entry.className}}}};
    if (c.clip) tmpl["screen"]["buttonClickAudioClip"] = *c.clip;
    controller->AddScreenTemplate(tmpl);
    templates = 1;
    Begin();
    auto& screen = At<ClickingScreen>(0);
    screen.PlayClick();
    screen.PlayClick();
    EXPECT_EQ(static_cast<long>(sound.Calls().size()), c.expectedCalls);
    if (c.clip && !c.clip->empty())
        EXPECT_EQ(std::count(sound.Calls().begin(), sound.Calls().end(), "PlaySound " + *c.clip), c.expectedCalls);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenClick,
                         ::testing::Values(ClickCase{"a configured click, twice", std::string("click"), 2},
                                           ClickCase{"an empty clip", std::string(""), 0}, ClickCase{"no clip in the template", std::nullopt, 0}));

}  // namespace
}  // namespace ScreenTests
