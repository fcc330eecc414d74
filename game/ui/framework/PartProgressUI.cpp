/*
 * Colours one progress marker by its state and builds a ready-made round marker template.
 * SetProgress records the state and recolours the image; Init sets visibility and then resets
 * through it.
 */
#include "game/ui/framework/PartProgressUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

void PartProgressUI::SetProgressImage(Engine::Image* image) { _progressImage = image; }

// The handle is tried first on each call, so an unset or lost image falls back to one on the
// marker's own object.
Engine::Image* PartProgressUI::ProgressImage() const {
    if (Engine::Image* image = _progressImage.Get()) return image;
    return Owner().GetComponent<Engine::Image>();
}

bool PartProgressUI::IsShown() const {
    const Engine::Image* image = ProgressImage();
    return image && image->IsEnabled();
}

void PartProgressUI::Init(bool isShow) {
    if (Engine::Image* image = ProgressImage()) image->SetEnabled(isShow);
    SetProgress(false);
}

// The colour is set even while the image is disabled, and the state is kept even with no image at
// all.
void PartProgressUI::SetProgress(bool isComplete) {
    _isComplete = isComplete;
    if (Engine::Image* image = ProgressImage()) image->SetColor(isComplete ? _completeSprite : _defaultSprite);
}

Engine::Prefab PartProgressUI::MarkerPrefab(float sizePx, Engine::Color defaultSprite, Engine::Color completeSprite) {
    // The builder captures by value because it can run after MarkerPrefab has returned.
    return Engine::Prefab(
        "PartProgress",
        [sizePx, defaultSprite, completeSprite](Engine::GameObject& root) {
            root.GetRectTransform()->SetSizeDelta({sizePx, sizePx});
            auto& image = root.AddComponent<Engine::Image>();
            // Half the side rounds the square into a circle: 28 across gives a radius of 14.
            image.SetCornerRadius(sizePx * 0.5f);
            image.SetRaycastTarget(false);
            image.SetBorder(3.0f, Engine::Color{0.42f, 0.30f, 0.56f, 0.35f});
            auto& part = root.AddComponent<PartProgressUI>();
            part.SetProgressImage(&image);
            part.SetSprites(defaultSprite, completeSprite);
        },
        Engine::TransformKind::Rect);
}

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements
