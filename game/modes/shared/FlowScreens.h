#pragma once
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/GUIScreen.h"

namespace Common::GameLogic::Flow {

// The screen steps of a mode's flow, each a no-op for a screen that is not in the scene (a screen
// that failed to load is skipped and the entry points that would open it do nothing).
class FlowScreens {
public:
    using GUIScreen = BaseLogic::UISystem::GUIScreen;
    using GUIController = BaseLogic::UISystem::GUIController;

    // The scene's screen of exactly class T, or null.
    template <class T>
    static T* Found() {
        return GUIController::IsAwake() ? GUIController::Instance().FoundScreen<T>() : nullptr;
    }
    static void Show(GUIScreen* screen) {
        if (screen && GUIController::IsAwake()) GUIController::Instance().ShowScreen(*screen, false);
    }
    static void Hide(GUIScreen* screen) {
        if (screen && GUIController::IsAwake()) GUIController::Instance().HideScreen(*screen);
    }
    // "Hide and remove" for each of the classes: a screen on show is hidden and removed a moment
    // later; one that is not on show has nothing to hide and goes at once.
    template <class... Screens>
    static void Remove() {
        (RemoveOne<Screens>(), ...);
    }

private:
    template <class T>
    static void RemoveOne() {
        T* screen = Found<T>();
        if (!screen) return;
        if (screen->IsShowed()) GUIController::Instance().HideAndRemoveScreen<T>();
        else GUIController::Instance().RemoveScreen<T>();
    }
};

}  // namespace Common::GameLogic::Flow
