/*
 * Plays bursts of UI particles in a stepped test runtime and checks how they live, look and end.
 * Each test builds its own Effect from a seed, starts particles with Burst, advances time through
 * the runtime, then reads the finish counter, the alive count or the written quads. Tests that
 * need other settings copy the current ones, change them and hand them back before bursting.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/render/UiQuad.h"
#include "engine/ui/UiParticles.h"
#include "tests/support/TestRuntime.h"

using namespace Engine;

namespace {

struct QuadList : UiQuadSink {
    std::vector<UiQuad> quads;
    void Add(const UiQuad& quad) override { quads.push_back(quad); }
};

// The Finished handler captures this, so an Effect has to stay where it was built: a copy's
// counter would never move.
struct Effect {
    Tests::TestRuntime t;
    GameObject* object;
    UiParticles* particles;
    int finished = 0;

    explicit Effect(uint64_t seed) : t(seed) {
        object = t.World().CreateUiObject("Effect");
        object->GetRectTransform()->Place({0, 0}, {360, 640}, {10, 10});
        particles = &object->AddComponent<UiParticles>();
        UiParticles::Settings s;
        // The waits in the tests are chosen around these bounds: at 0.3 s no particle may have
        // ended, at 0.9 s all must have.
        s.lifetimeMinSec = 0.4f;
        s.lifetimeMaxSec = 0.8f;
        particles->SetSettings(s);
        particles->Finished.Subscribe(object->Id(), [this] { ++finished; });
        t.Step();
    }
    std::vector<UiQuad> Quads() const {
        QuadList sink;
        particles->WriteQuads(sink, 1.0f);
        return sink.quads;
    }
};

TEST(ParticleTest, FinishesOnceWhenTheLastParticleEnds) {
    Effect e(7);
    e.particles->Burst(30);
    EXPECT_EQ(e.particles->AliveCount(), 30);
    e.t.StepSeconds(0.3);
    EXPECT_EQ(e.finished, 0);
    EXPECT_TRUE(e.particles->IsPlaying());
    e.t.StepSeconds(0.6);
    EXPECT_EQ(e.finished, 1);
    EXPECT_EQ(e.particles->AliveCount(), 0);
    e.t.StepSeconds(1.0);
    EXPECT_EQ(e.finished, 1);
    EXPECT_TRUE(e.Quads().empty());

    e.particles->Burst(5);  // a second play finishes on its own
    e.t.StepSeconds(1.0);
    EXPECT_EQ(e.finished, 2);
}

TEST(ParticleTest, AnEmptyBurstStillFinishes) {
    Effect e(7);
    e.particles->Burst(0);
    e.t.Step();
    EXPECT_EQ(e.finished, 1);
}

TEST(ParticleTest, DisablingDropsParticlesWithoutFinishing) {
    Effect e(7);
    e.particles->Burst(10);
    e.object->SetActive(false);
    // Longer than the longest life of 0.8 s, so a finish that disabling merely delayed would be
    // counted here.
    e.t.StepSeconds(1.0);
    EXPECT_EQ(e.finished, 0);
    EXPECT_EQ(e.particles->AliveCount(), 0);
}

TEST(ParticleTest, ASeedRepeatsTheEffect) {
    auto runOnce = [](uint64_t seed) {
        Effect e(seed);
        e.particles->Burst(12);
        // Stays under the 0.4 s minimum life, so all 12 particles still write a quad, four floats
        // each.
        e.t.StepSeconds(0.25);
        std::vector<float> out;
        for (const UiQuad& q : e.Quads()) out.insert(out.end(), {q.rect.x, q.rect.y, q.rect.width, q.color.a});
        return out;
    };
    const std::vector<float> first = runOnce(42);
    EXPECT_EQ(first.size(), 12u * 4u);
    // Compared exactly, without tolerance: the same seed must repeat every float.
    EXPECT_EQ(runOnce(42), first);
    EXPECT_NE(runOnce(43), first);
}

TEST(ParticleTest, ColourAndSizeChangeOverLifeAndGravityPulls) {
    Effect e(3);
    UiParticles::Settings s = e.particles->GetSettings();
    // Equal bounds take the randomness out, and a life of 1 s makes elapsed seconds equal to the
    // fraction of life used.
    s.lifetimeMinSec = s.lifetimeMaxSec = 1.0f;
    s.speedMin = s.speedMax = 0.0f;
    s.gravity = {0.0f, 100.0f};
    s.startSize = 20.0f;
    s.endSize = 0.0f;
    s.startColor = {1, 0, 0, 1};
    s.endColor = {0, 0, 1, 0};
    e.particles->SetSettings(s);
    e.particles->Burst(1);
    const UiQuad start = e.Quads().at(0);
    e.t.StepSeconds(0.5);
    const UiQuad half = e.Quads().at(0);
    EXPECT_NEAR(half.rect.width, 10.0f, 0.5f);
    EXPECT_NEAR(half.color.r, 0.5f, 0.05f);
    EXPECT_NEAR(half.color.b, 0.5f, 0.05f);
    // From rest, gravity of 100 over 0.5 s moves a particle about 0.5 * 100 * 0.25 = 12.5 units,
    // well clear of the 5 asked for.
    EXPECT_GT(half.rect.Center().y, start.rect.Center().y + 5.0f);
    EXPECT_NEAR(half.rect.Center().x, start.rect.Center().x, 1e-3f);
}

TEST(ParticleTest, BurstsBeyondTheCapAreLeftOut) {
    Effect e(1);
    UiParticles::Settings s = e.particles->GetSettings();
    s.maxParticles = 8;
    e.particles->SetSettings(s);
    e.particles->Burst(5);
    // Only 3 of these 5 fit, since 5 are already alive under the cap of 8.
    e.particles->Burst(5);
    EXPECT_EQ(e.particles->AliveCount(), 8);
    EXPECT_THROW(e.particles->Burst(-1), std::logic_error);
    s.lifetimeMinSec = 0.0f;
    EXPECT_THROW(e.particles->SetSettings(s), std::logic_error);
}

}  // namespace
