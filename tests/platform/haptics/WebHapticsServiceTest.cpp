/*
 * Checks the vibration times that the web haptics service derives from patterns, and when it
 * passes them on. The static DurationsMs is examined directly for each pattern. The service itself
 * gets a function that collects the lists it would send to the browser, so calls can be compared
 * without a device.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/haptics/HapticPattern.h"
#include "platform/haptics/WebHapticsService.h"

using Platform::HapticPattern;
using Platform::WebHapticsService;

namespace {

// Written out by hand: a pattern added to the enum is only checked once it is listed here.
constexpr HapticPattern AllPatterns[] = {HapticPattern::Selection, HapticPattern::Success,     HapticPattern::Warning,   HapticPattern::Failure,
                                         HapticPattern::LightImpact, HapticPattern::MediumImpact, HapticPattern::HeavyImpact};

// Every pattern is something a phone can play: it starts with a vibration, alternates on and
// off with positive times, and stays short enough not to blur into the next press.
TEST(WebHapticsServiceTest, EveryPatternIsAPlayableVibration) {
    for (HapticPattern pattern : AllPatterns) {
        const std::vector<int> times = WebHapticsService::DurationsMs(pattern);
        // This must stop the test, because the helper further down takes the first element, which
        // an empty list does not have.
        ASSERT_FALSE(times.empty()) << HapticPatternName(pattern);
        // Entries at even positions are vibrations and those at odd positions are pauses. An odd
        // count such as on, off, on ends with a vibration, while an even one would end with a
        // pause.
        EXPECT_EQ(times.size() % 2, 1u) << HapticPatternName(pattern) << ": ends on a vibration";
        int total = 0;
        for (int ms : times) {
            EXPECT_GT(ms, 0) << HapticPatternName(pattern);
            total += ms;
        }
        // The sum includes the pauses, so it limits how long the whole pattern takes.
        EXPECT_LE(total, 300) << HapticPatternName(pattern);
    }
    // The impacts grow with their weight; the press (medium) stays a short tap.
    const auto first = [](HapticPattern p) { return WebHapticsService::DurationsMs(p).front(); };
    EXPECT_LT(first(HapticPattern::LightImpact), first(HapticPattern::MediumImpact));
    EXPECT_LT(first(HapticPattern::MediumImpact), first(HapticPattern::HeavyImpact));
    EXPECT_LE(first(HapticPattern::MediumImpact), 25);
}

TEST(WebHapticsServiceTest, VibratesOnlyBetweenInitAndRelease) {
    std::vector<std::vector<int>> calls;
    // The function holds a reference to calls, which is declared first and so outlives the
    // service.
    WebHapticsService haptics([&calls](const std::vector<int>& times) { calls.push_back(times); });
    haptics.Play(HapticPattern::MediumImpact);
    haptics.Vibrate();
    EXPECT_TRUE(calls.empty()) << "nothing before Init";

    haptics.Init();
    haptics.Play(HapticPattern::MediumImpact);
    haptics.Play(HapticPattern::Success);
    haptics.Vibrate();
    // The lists must arrive in the order of the calls, one for each. Vibrate sends a list with
    // just the default time.
    EXPECT_EQ(calls, (std::vector<std::vector<int>>{WebHapticsService::DurationsMs(HapticPattern::MediumImpact),
                                                    WebHapticsService::DurationsMs(HapticPattern::Success),
                                                    {WebHapticsService::DefaultVibrationMs}}));

    haptics.Release();
    haptics.Play(HapticPattern::Failure);
    // The count stays at the three calls made while the service was active.
    EXPECT_EQ(calls.size(), 3u) << "nothing after Release";
}

}  // namespace
