// Only where the OpenAL backend is built (native desktop builds).
#if defined(POPBOARD_HAS_OPENAL) || defined(POPBOARD_HAS_DESKTOP)

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioMixer.h"
#include "engine/backend/openal/OpenAlAudioDevice.h"
#include "engine/core/Log.h"

using namespace Engine;

namespace {

// OpenAL Soft reads its driver list once, at the first call. The null driver makes the default
// device open on machines without a sound card; a developer may still pick a real driver.
void UseNullDriverUnlessChosen() { setenv("ALSOFT_DRIVERS", "null", 0); }

size_t Warnings() {
    size_t n = 0;
    for (const LogLine& line : Log::Captured()) n += line.level == LogLevel::Warning;
    return n;
}

}  // namespace

TEST(OpenAlAudioDeviceTest, AMissingDeviceFallsBackToSilenceWithOneLogLine) {
    UseNullDriverUnlessChosen();
    Log::ClearCaptured();
    std::unique_ptr<AudioDevice> device = OpenAlAudioDevice::OpenOrNull("PopBoard test device that does not exist");
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->IsSilent());
    EXPECT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Warnings(), 1u);

    AudioMixer mixer(device->SampleRateHz());
    auto clip = std::make_shared<AudioClip>("tone", mixer.SampleRateHz(), std::vector<float>(2205, 0.5f));
    const SoundHandle h = mixer.Play(clip, AudioChannel::Sound);
    for (int i = 0; i < 10; ++i) device->Pump(mixer, 1.0f / 60.0f);
    EXPECT_FALSE(mixer.IsPlaying(h)) << "silent audio still keeps time";
    EXPECT_EQ(Log::Captured().size(), 1u) << "one line, not one per frame";
}

TEST(OpenAlAudioDeviceTest, TheDefaultDeviceStreamsTheMixer) {
    UseNullDriverUnlessChosen();
    std::unique_ptr<AudioDevice> device = OpenAlAudioDevice::OpenOrNull();
    if (device->IsSilent()) GTEST_SKIP() << "no OpenAL device here, not even the null driver";
    AudioMixer mixer(device->SampleRateHz());
    constexpr int QueueFrames = OpenAlAudioDevice::StartBufferCount * OpenAlAudioDevice::BufferFrames;
    auto clip = std::make_shared<AudioClip>("tone", mixer.SampleRateHz(), std::vector<float>(QueueFrames - 100, 0.5f));
    const SoundHandle h = mixer.Play(clip, AudioChannel::Sound);
    device->Pump(mixer, 1.0f / 60.0f);
    // The first pump fills the whole queue, which is longer than the clip.
    EXPECT_FALSE(mixer.IsPlaying(h));
    for (int i = 0; i < 5; ++i) device->Pump(mixer, 1.0f / 60.0f);
}

#endif
