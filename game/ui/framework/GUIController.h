#pragma once
#include <cstdint>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AddressableAssets.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/core/Singleton.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/framework/ScreenRegistry.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Common::BaseLogic::UISystem {

// The one owner of the current scene's screens: creates them from templates by address, shows
// and hides them, keeps them in drawing order by layer and keeps a small stack of covering
// screens. A scene singleton: it registers itself when created and ends with its scene. The
// screen of type T is always the first known screen whose class is exactly T (not a subclass).
// The device's back action goes to the topmost shown screen's BackButton.
class GUIController : public Utilities::Singleton<GUIController> {
public:
    static constexpr double RemoveDelaySec = 1.0;

    GUIController() { SetInstance(this); }

    // Scene data, set before the controller is first enabled. The canvas is the parent of screens
    // that ignore the screens root (and of all screens when there is no root); without one the
    // controller's own object serves when it is a UI object.
    void SetCanvas(Engine::RectTransform* canvas) { CanvasRectTransform = canvas; }
    void SetScreensRoot(Engine::GameObject* root) { _screensRoot = Engine::Handle<Engine::GameObject>(root); }
    // Screens already in the scene, shown when the controller is first enabled.
    void AddCurrentScreen(GUIScreen& screen);
    // Templates built (hidden) when the controller is first enabled; their class comes from the
    // template ("screen"."class") and must be registered in ScreenRegistry.
    void AddScreenTemplate(nlohmann::json screenTemplate);

    int32_t CountScreenInStack() const { return static_cast<int32_t>(_screenStack.size()); }
    // Every known screen, in drawing order after the last sort.
    std::vector<GUIScreen*> Screens() const;

    // The existing screen of type T, or the template at the address built hidden under its parent.
    // When the address has no location, the load fails or the template is malformed or not a T,
    // the game's built-in template of that address (BuiltInScreenTemplates) is built instead, with
    // one warning; nothing (logged) when there is none either.
    template <class T>
    Engine::Task<T*> CreateScreen(std::string assetReferenceName) {
        static_assert(std::is_base_of_v<GUIScreen, T>, "screens derive from GUIScreen");
        ScreenRegistry::Register<T>();
        GUIScreen* screen = co_await CreateScreenOfType(std::type_index(typeid(T)), std::move(assetReferenceName));
        co_return static_cast<T*>(screen);
    }

    template <class T>
    T* FoundScreen() const {
        return static_cast<T*>(FoundScreen(std::type_index(typeid(T))));
    }
    GUIScreen* FoundScreen(std::type_index typeScreen) const;

    template <class T>
    void ShowScreen(bool hideAll) {
        if (GUIScreen* screen = FoundOrWarn(typeid(T))) ShowScreen(*screen, hideAll);
    }
    void ShowScreen(GUIScreen& screen, bool hideAll);

    template <class T>
    void PushScreen(bool isPopup) {
        if (GUIScreen* screen = FoundOrWarn(typeid(T))) PushScreen(*screen, isPopup);
    }
    void PushScreen(GUIScreen& screen, bool isPopup);
    void PopScreen();
    GUIScreen* GetPeekScreen() const;

    template <class T>
    void HideScreen() {
        if (GUIScreen* screen = FoundOrWarn(typeid(T))) HideScreen(*screen);
    }
    void HideScreen(GUIScreen& screen);
    void HideAll();
    void HideScreenEvents();

    template <class T>
    void RemoveScreen() {
        if (GUIScreen* screen = FoundScreen<T>()) RemoveAndDestroy(*screen);
    }
    // Hides it now and destroys it RemoveDelaySec of real time later.
    template <class T>
    void HideAndRemoveScreen() {
        if (GUIScreen* screen = FoundOrWarn(typeid(T))) HideAndRemove(*screen);
    }

    void DestroyValidateAddressScreen(Engine::AssetLocation& validateAddress);
    void SortByLayer();

    // The shown screen drawn on top (screens under the canvas that ignore the root count only
    // when no other screen is shown); null when none is shown.
    GUIScreen* TopmostShownScreen() const;

    // The scene data is turned into screens before the first frame's updates.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task<GUIScreen*> CreateScreenOfType(std::type_index type, std::string address);
    // The built-in template at `address` built hidden, when it is a `type`; `why` says what was
    // wrong with the content folder's template.
    GUIScreen* BuildBuiltIn(std::type_index type, const std::string& address, const std::string& why);
    void Adopt(GUIScreen& screen);
    GUIScreen* FoundOrWarn(const std::type_info& type) const;
    Engine::GameObject& ParentFor(bool ignoreRoot);
    void RemoveAndDestroy(GUIScreen& screen);
    void HideAndRemove(GUIScreen& screen);
    void Prune();
    void OnBackAction();
    void InstantiateStartScreens();

    Engine::Handle<Engine::RectTransform> CanvasRectTransform;
    Engine::Handle<Engine::GameObject> _screensRoot;
    std::vector<Engine::Handle<GUIScreen>> _currentScreens;
    std::vector<nlohmann::json> _screenTemplates;
    std::vector<Engine::Handle<GUIScreen>> _screens;
    std::vector<Engine::Handle<GUIScreen>> _screenStack;  // back() is the top
    Engine::SubscriptionToken _backToken;
    bool _started = false;
};

}  // namespace Common::BaseLogic::UISystem
