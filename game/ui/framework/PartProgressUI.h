#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace Engine {
class Image;
}

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

// One segment marker of a progress bar. Its picture is an Image (the template's, else the first
// Image on its own object); the default and complete pictures are colours of that image, since
// pictures in the interface are coloured rounded shapes.
class PartProgressUI : public Engine::Component {
public:
    static constexpr Engine::Color DefaultColor{1.0f, 1.0f, 1.0f, 0.9f};
    static constexpr Engine::Color CompleteColor{0.36f, 0.78f, 0.50f, 1.0f};

    // isShow: the picture is drawn at all. Either way it shows the default picture.
    void Init(bool isShow);
    void SetProgress(bool isComplete);

    void SetProgressImage(Engine::Image* image);
    void SetSprites(Engine::Color defaultSprite, Engine::Color completeSprite) {
        _defaultSprite = defaultSprite;
        _completeSprite = completeSprite;
    }
    Engine::Image* ProgressImage() const;
    Engine::Color DefaultSprite() const { return _defaultSprite; }
    Engine::Color CompleteSprite() const { return _completeSprite; }
    bool IsShown() const;
    bool IsComplete() const { return _isComplete; }

    // A round marker `sizePx` across, for progress bars that need no special look.
    static Engine::Prefab MarkerPrefab(float sizePx = 28.0f, Engine::Color defaultSprite = DefaultColor,
                                       Engine::Color completeSprite = CompleteColor);

private:
    Engine::Handle<Engine::Image> _progressImage;
    Engine::Color _defaultSprite = DefaultColor;
    Engine::Color _completeSprite = CompleteColor;
    bool _isComplete = false;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements
