#pragma once
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "game/services/PolicyTypeStyleEnum.h"

namespace PolicyPopup {

// The look of the consent window in one theme. A picture without a texture leaves the target's
// picture as it is; the colours tint the window and the button (white keeps a picture's own).
struct PolicyViewStyle {
    PolicyTypeStyleEnum typeStyle = PolicyTypeStyleEnum::Light;
    Engine::Sprite windowImageSprite;
    Engine::Color windowImageColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color headerTextColor{0.2f, 0.2f, 0.3f, 1.0f};
    Engine::Color mainTextColor{0.3f, 0.3f, 0.4f, 1.0f};
    // Not read: the link colour is part of the body text.
    Engine::Color hypertextColor{0.0f, 0.6f, 1.0f, 1.0f};
    Engine::Sprite okButtonSprite;
    Engine::Color okButtonColor{0.36f, 0.75f, 0.45f, 1.0f};
    Engine::Color okTextColor{1.0f, 1.0f, 1.0f, 1.0f};

    // The two themes the consent scene offers.
    static PolicyViewStyle Dark();
    static PolicyViewStyle Light();
};

}  // namespace PolicyPopup
