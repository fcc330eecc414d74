#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/services/IPoolObject.h"

namespace Common::BaseLogic::UISystem::GameScreen {

// A floating score label ("+5") that grows, rises and fades, then reports its end. A picture
// behind the text (an Image on its root) fades with it. Made from the
// "PanelAddScore" template and kept by the object pool; the end callback usually gives it back.
// The animation runs on real time.
class PanelAddScore : public Engine::Component, public Managers::PoolSystem::IPoolObject {
public:
    static constexpr float GrowSec = 0.75f;
    static constexpr float RiseUnits = 20.0f;  // canvas units, upward on screen
    static constexpr float FadeStartSec = 0.5f;
    static constexpr float FadeSec = 0.25f;

    // Text "+count" (a negative count shows as it is); starts the animation; `onEndAction` (may
    // be empty) runs when it ends. A new Init cuts a running animation without its end call.
    void Init(int64_t count, std::function<void()> onEndAction);
    void Init(int64_t count, Engine::Color color, std::function<void()> onEndAction);
    // Placed at the transform's position first (null: where it is).
    void Init(int64_t count, const Engine::Transform* transformPosition, std::function<void()> onEndAction);
    void Init(int64_t count, const Engine::Transform* transformPosition, Engine::Color colorText, std::function<void()> onEndAction);

    static std::string CountText(int64_t count);

    bool IsPooledObject() const override { return _isPooledObject; }
    void SetIsPooledObject(bool isPooledObject) override { _isPooledObject = isPooledObject; }
    void Deactivate() override {}
    void Activate(const Engine::Prefab&) override {}

    // Takes the first Label below it and the root's Image when they were not set.
    void Awake() override;
    void OnDestroy() override;

    void SetScoreText(Engine::Label* text) { _scoreText = Engine::Handle<Engine::Label>(text); }
    Engine::Label* ScoreText() const { return _scoreText.Get(); }
    // Its alpha as set now is the picture's full opacity.
    void SetBackImage(Engine::Image* image);
    bool IsPlaying() const;

    std::function<void()> OnEndAction;

private:
    // The text's alpha, and the picture's as a share of its full opacity.
    void SetOpacity(float opacity);

    Engine::Handle<Engine::Label> _scoreText;
    Engine::Handle<Engine::Image> _backImage;
    float _backAlpha = 1.0f;
    bool _isPooledObject = false;
    Engine::Sequence _sequence;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen
