/*
 * Provides the dark and light colour sets of the consent window. Neither sets a sprite, so
 * applying them tints the pictures already in the layout and does not replace them.
 */
#include "game/ui/screens/home/PolicyViewStyle.h"

namespace PolicyPopup {

PolicyViewStyle PolicyViewStyle::Dark() {
    PolicyViewStyle style;
    style.typeStyle = PolicyTypeStyleEnum::Dark;
    style.windowImageColor = {0.17f, 0.18f, 0.27f, 1.0f};
    style.headerTextColor = {1.0f, 1.0f, 1.0f, 1.0f};
    style.mainTextColor = {0.82f, 0.84f, 0.92f, 1.0f};
    style.okButtonColor = {1.0f, 0.55f, 0.66f, 1.0f};
    style.okTextColor = {1.0f, 1.0f, 1.0f, 1.0f};
    return style;
}

PolicyViewStyle PolicyViewStyle::Light() {
    PolicyViewStyle style;
    // Also the struct's default; setting it here keeps this theme light if that default changes.
    style.typeStyle = PolicyTypeStyleEnum::Light;
    style.windowImageColor = {1.0f, 0.98f, 0.96f, 1.0f};
    style.headerTextColor = {0.36f, 0.27f, 0.5f, 1.0f};
    style.mainTextColor = {0.4f, 0.38f, 0.47f, 1.0f};
    style.okButtonColor = {0.42f, 0.78f, 0.55f, 1.0f};
    style.okTextColor = {1.0f, 1.0f, 1.0f, 1.0f};
    return style;
}

}  // namespace PolicyPopup
