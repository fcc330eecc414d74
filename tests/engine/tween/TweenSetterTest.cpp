#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSetter.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestRuntime.h"

using namespace Engine;

namespace {

// Every live Token registers itself; a Token destroyed twice, or never, shows up in the counts.
struct TokenRegistry {
    std::set<const void*> live;
    int destroyedUnknown = 0;  // a destructor ran on a token that was not alive
};

struct Token {
    TokenRegistry* registry;
    explicit Token(TokenRegistry& r) : registry(&r) { registry->live.insert(this); }
    Token(const Token& other) : registry(other.registry) { registry->live.insert(this); }
    Token(Token&& other) noexcept : registry(other.registry) { registry->live.insert(this); }
    Token& operator=(const Token&) = delete;
    ~Token() {
        if (registry->live.erase(this) == 0) ++registry->destroyedUnknown;
    }
};

// A setter that writes x into `out`; `Padding` bytes of capture push it past the inline buffer.
template <size_t Padding>
struct CountedSetter {
    Token token;
    float* out;
    std::array<char, Padding> padding{};
    void operator()(const Vector4& v) { *out = v.x + static_cast<float>(padding.size() > 0 ? padding[0] : 0); }
};

TweenSetter MakeSetter(bool large, TokenRegistry& registry, float& out) {
    if (large) return TweenSetter(CountedSetter<TweenSetter::kInlineBytes>{Token(registry), &out});
    return TweenSetter(CountedSetter<0>{Token(registry), &out});
}

}  // namespace

TEST(TweenSetterTest, KeepsSmallCallablesInPlaceAndDestroysEveryCallableExactlyOnce) {
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "on the heap" : "in place");
        TokenRegistry registry;
        float out = 0;
        {
            TweenSetter a = MakeSetter(large, registry, out);
            EXPECT_EQ(a.IsInline(), !large);
            EXPECT_EQ(registry.live.size(), 1u);
            a(Vector4(3, 0, 0, 0));
            EXPECT_EQ(out, 3.0f);

            // Moved: the callable is in the new setter only, and still reaches the same value.
            TweenSetter b(std::move(a));
            EXPECT_FALSE(a);
            EXPECT_TRUE(b);
            EXPECT_EQ(registry.live.size(), 1u);
            b(Vector4(4, 0, 0, 0));
            EXPECT_EQ(out, 4.0f);

            // Moved over a setter that holds a callable: that one goes, once.
            TweenSetter c = MakeSetter(!large, registry, out);
            EXPECT_EQ(registry.live.size(), 2u);
            c = std::move(b);
            EXPECT_EQ(registry.live.size(), 1u);
            c(Vector4(5, 0, 0, 0));
            EXPECT_EQ(out, 5.0f);

            c.Reset();
            EXPECT_FALSE(c);
            EXPECT_TRUE(registry.live.empty());
            c.Reset();  // a second reset has nothing left to destroy

            TweenSetter d = MakeSetter(large, registry, out);
            TweenSetter& same = d;
            d = std::move(same);  // moving onto itself keeps the callable
            EXPECT_TRUE(d);
            EXPECT_EQ(registry.live.size(), 1u);
        }  // d's destructor
        EXPECT_TRUE(registry.live.empty());
        EXPECT_EQ(registry.destroyedUnknown, 0);
    }
}

TEST(TweenSetterTest, ACapturedStdFunctionFitsInPlace) {
    // Tweens::To with std::function arguments wraps the caller's setter in one lambda; it must
    // not cost an allocation or a pointer chase per step.
    std::function<void(float)> set = [](float) {};
    EXPECT_TRUE(TweenSetter([set](const Vector4& v) { set(v.x); }).IsInline());
}

// However a tween ends, the setter it holds (and what that captures) is destroyed exactly once.
TEST(TweenSetterTest, ATweensSetterIsDestroyedOnceHoweverTheTweenEnds) {
    struct Case {
        const char* name;
        bool large;
        std::function<void(Tests::TestRuntime&, GameObject&, TweenHandle&)> end;
    };
    const auto completes = [](Tests::TestRuntime& t, GameObject&, TweenHandle&) { t.StepSeconds(0.5); };
    const auto killed = [](Tests::TestRuntime&, GameObject&, TweenHandle& tween) { tween.Kill(); };
    const auto completedByKill = [](Tests::TestRuntime&, GameObject&, TweenHandle& tween) { tween.Complete(); };
    const auto ownerDestroyed = [](Tests::TestRuntime& t, GameObject& owner, TweenHandle&) {
        t.World().Destroy(&owner);
        t.Step(2);
    };
    const auto ownerDeactivated = [](Tests::TestRuntime& t, GameObject& owner, TweenHandle&) {
        owner.SetActive(false);
        t.Step();
    };
    const auto killedInItsOwnCallback = [](Tests::TestRuntime& t, GameObject&, TweenHandle& tween) {
        tween.OnUpdate([tween]() mutable { tween.Kill(); });
        t.Step();
    };
    const std::vector<Case> cases = {
        {"completes", false, completes},
        {"completes (heap)", true, completes},
        {"killed", false, killed},
        {"completed by Complete()", false, completedByKill},
        {"owner destroyed", false, ownerDestroyed},
        {"owner deactivated (heap)", true, ownerDeactivated},
        {"killed by its own OnUpdate", false, killedInItsOwnCallback},
        {"still running when the runtime goes", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TokenRegistry registry;
        float value = 0;
        {
            Tests::TestRuntime t;
            GameObject* owner = t.World().CreateObject("owner");
            TweenValueAccess access{[] { return Vector4(0.0f); }, MakeSetter(c.large, registry, value)};
            TweenHandle tween = t.Rt().Tweens().CreateTweener(*owner, owner, TweenValueMode::Lerp, std::move(access),
                                                              Vector4(1.0f), 0.25f);
            t.Step(3);
            EXPECT_GT(value, 0.0f);  // the tween ran through the stored setter
            EXPECT_EQ(registry.live.size(), 1u);
            if (c.end) {
                c.end(t, *owner, tween);
                EXPECT_FALSE(tween.IsActive());
                EXPECT_TRUE(registry.live.empty());
            }
        }
        EXPECT_TRUE(registry.live.empty());
        EXPECT_EQ(registry.destroyedUnknown, 0);
    }
}

TEST(TweenSetterTest, ASetterOfATweenNeverMadeIsDestroyedOnce) {
    TokenRegistry registry;
    float value = 0;
    {
        Tests::TestRuntime t;
        GameObject* owner = t.World().CreateObject("owner");
        owner->SetActive(false);
        TweenValueAccess access{[] { return Vector4(0.0f); }, MakeSetter(false, registry, value)};
        EXPECT_FALSE(t.Rt().Tweens().CreateTweener(*owner, owner, TweenValueMode::Lerp, std::move(access), Vector4(1.0f), 1).IsActive());
        EXPECT_TRUE(registry.live.empty());
    }
    EXPECT_EQ(registry.destroyedUnknown, 0);
}

// Lambdas reach Tweens::To's template, named std::functions its std::function overloads: both
// move the value alike, and a mutable setter keeps its own state from one step to the next.
TEST(TweenSetterTest, ToTakesLambdasAndStdFunctionsAlike) {
    Tests::TestRuntime t;
    GameObject* owner = t.World().CreateObject("owner");
    float viaLambda = 0, viaFunction = 0;
    int lambdaCalls = 0, functionCalls = 0;
    Tweens::To(
        *owner, [&viaLambda] { return viaLambda; },
        [&viaLambda, &lambdaCalls, calls = 0](float v) mutable {
            viaLambda = v;
            lambdaCalls = ++calls;
        },
        10.0f, 0.5f);
    std::function<float()> get = [&viaFunction] { return viaFunction; };
    std::function<void(float)> set = [&viaFunction, &functionCalls, calls = 0](float v) mutable {
        viaFunction = v;
        functionCalls = ++calls;
    };
    Tweens::To(*owner, get, set, 10.0f, 0.5f);
    for (int i = 1; i <= 12; ++i) {
        t.Step();
        EXPECT_EQ(viaLambda, viaFunction);
        EXPECT_EQ(lambdaCalls, i);
        EXPECT_EQ(functionCalls, i);
    }
    EXPECT_GT(viaLambda, 0.0f);
    t.StepSeconds(0.5);
    EXPECT_EQ(viaLambda, 10.0f);
    EXPECT_EQ(viaFunction, 10.0f);
}
