/*
 * Keeps the scene's screens in one list and decides which are shown, how they are ordered and
 * which one gets the back action. Screens enter the list from scene data at Start, or later
 * through CreateScreenOfType, which loads and builds a template or falls back to the built-in
 * copy. Showing or pushing a screen ends in SortByLayer, which drops dead handles and turns layer
 * and offset into sibling order. The popup stack is a second list over screens; both hold handles,
 * so a destroyed screen reads as null. Loops that hide screens walk copies, because OnHide may
 * change the lists.
 */
#include "game/ui/framework/GUIController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "game/ads/AdmobController.h"
#include "game/ui/framework/BuiltInScreenTemplates.h"
#include "game/ui/framework/ScreenTemplateBuilder.h"

namespace Common::BaseLogic::UISystem {

using Engine::Handle;

namespace {
// Single precision on purpose: OffsetZ of 100 reaches the next layer's keys.
float SortKey(const GUIScreen& screen) {
    // A layer value of 3 with offset 25 gives 3.25, between layers 3 and 4; a negative offset
    // sorts a screen below its own layer.
    return static_cast<float>(static_cast<int32_t>(screen.GetScreenLayer())) + static_cast<float>(screen.OffsetZ()) / 100.0f;
}
// typeid on a reference gives the object's real class, so a subclass instance does not match.
bool IsExactly(const GUIScreen& screen, std::type_index type) { return std::type_index(typeid(screen)) == type; }
}  // namespace

void GUIController::AddCurrentScreen(GUIScreen& screen) {
    // The scene data is read once, in InstantiateStartScreens; anything added later would never
    // become a screen.
    if (_started) throw std::logic_error("GUIController::AddCurrentScreen: the controller has started; add scene screens before enabling it");
    _currentScreens.emplace_back(&screen);
}

void GUIController::AddScreenTemplate(nlohmann::json screenTemplate) {
    if (_started) throw std::logic_error("GUIController::AddScreenTemplate: the controller has started; add templates before enabling it");
    _screenTemplates.push_back(std::move(screenTemplate));
}

// Destroyed screens are left out, so the result can be shorter than the list.
std::vector<GUIScreen*> GUIController::Screens() const {
    std::vector<GUIScreen*> out;
    for (const auto& h : _screens)
        if (GUIScreen* s = h.Get()) out.push_back(s);
    return out;
}

void GUIController::OnEnable() {
    Singleton::OnEnable();
    SetInstance(this);
    _backToken = Engine::Runtime::Current().Input().BackAction.Subscribe(*this, &GUIController::OnBackAction);
}

void GUIController::Start() {
    // Set before the screens are made, so code that runs while they are built or shown cannot grow
    // the lists being walked: the Add calls throw by then.
    _started = true;
    InstantiateStartScreens();
}

void GUIController::OnDisable() {
    // The token is cleared after use, so a disable without a subscription does not unsubscribe
    // anything.
    if (!_backToken.IsNull()) Engine::Runtime::Current().Input().BackAction.Unsubscribe(_backToken);
    _backToken = {};
    Singleton::OnDisable();
}

void GUIController::InstantiateStartScreens() {
    for (size_t i = 0; i < _screenTemplates.size(); ++i) {
        const nlohmann::json& tmpl = _screenTemplates[i];
        const std::string label = "template " + std::to_string(i);
        const std::string className = ScreenTemplateBuilder::ClassOf(tmpl, "");
        const ScreenRegistry::Entry* entry = ScreenRegistry::Find(className);
        // An unknown class costs only its own template; the loop goes on with the rest.
        if (!entry) {
            Engine::Log::Error("GUIController: screen " + label + " names no registered screen class ('" + className + "')");
            continue;
        }
        if (GUIScreen* screen = ScreenTemplateBuilder::Build(tmpl, ParentFor(ScreenTemplateBuilder::IsIgnoreRootOf(tmpl)), *entry, className))
            _screens.emplace_back(screen);
    }
    _screenTemplates.clear();
    // Runs before the scene's own screens join the list, so those are not switched off here.
    for (auto& h : _screens)
        if (GUIScreen* s = h.Get()) s->Owner().SetActive(false);
    for (auto& h : _currentScreens)
        if (GUIScreen* s = h.Get()) {
            // Listed before Show, so code that Show sets off can already find the screen.
            _screens.push_back(h);
            s->Show();
        }
}

// Tries the screens root, then the canvas, then the controller's own object. A missing or
// destroyed root sends ordinary screens to the canvas too.
Engine::GameObject& GUIController::ParentFor(bool ignoreRoot) {
    if (!ignoreRoot)
        if (Engine::GameObject* root = _screensRoot.Get()) return *root;
    if (Engine::RectTransform* canvas = CanvasRectTransform.Get()) return canvas->Owner();
    if (Owner().IsUi()) return Owner();
    throw std::logic_error("GUIController: no canvas to put screens on; call SetCanvas (or put the controller on the canvas object)");
}

void GUIController::Prune() {
    std::erase_if(_screens, [](const Handle<GUIScreen>& h) { return !h.IsAlive(); });
}

// Takes the first match in list order. After a sort that is the one with the lowest key when two
// screens share a class.
GUIScreen* GUIController::FoundScreen(std::type_index typeScreen) const {
    for (const auto& h : _screens)
        if (GUIScreen* s = h.Get(); s && IsExactly(*s, typeScreen)) return s;
    return nullptr;
}

// The typed show, push, hide and hide-and-remove calls go through here, so asking for a screen
// that does not exist logs a warning and does nothing.
GUIScreen* GUIController::FoundOrWarn(const std::type_info& type) const {
    GUIScreen* screen = FoundScreen(std::type_index(type));
    if (!screen) Engine::Log::Warning("Screen " + ScreenRegistry::FullClassName(type) + " not found!");
    return screen;
}

// Waits twice, for the location and for the load. The controller may be gone after either wait,
// and another call may have made the same screen during the load, so these are checked again. The
// address is taken by value because it must outlive the waits.
Engine::Task<GUIScreen*> GUIController::CreateScreenOfType(std::type_index type, std::string address) {
    if (GUIScreen* existing = FoundScreen(type)) co_return existing;
    const Handle<GUIController> self(this);
    // Fetched before the first wait, so a finished load can still be released when the controller
    // no longer exists.
    Engine::AddressableAssets& assets = Engine::Runtime::Current().Assets();

    Engine::AssetLocation location = co_await assets.LocateAsync(address);
    if (!self) co_return nullptr;
    if (!location.IsValid() || location.path.empty()) {
        DestroyValidateAddressScreen(location);
        Engine::Log::Error("Not validateAddress: " + address);
        // Nothing has been loaded yet, so this exit does not need the release that fail does.
        co_return BuildBuiltIn(type, address, "the content folder has no template for it");
    }

    Engine::AssetHandle handle = co_await assets.LoadAsync(address);
    // A broken template in the content folder: the load is released and the screen is made from
    // the game's built-in copy, when there is one.
    const auto fail = [&](const std::string& why) -> GUIScreen* {
        if (assets.IsValid(handle)) assets.Release(handle);
        // BuildBuiltIn uses the controller's members, so it must not be reached once the
        // controller is gone.
        if (!self) return nullptr;
        DestroyValidateAddressScreen(location);
        GUIScreen* builtIn = BuildBuiltIn(type, address, why);
        // BuildBuiltIn logs the reason itself when it succeeds; the error is for the case where no
        // built-in screen could be made.
        if (!builtIn) Engine::Log::Error("Screen " + address + ": " + why);
        return builtIn;
    };
    if (!self) {
        if (assets.IsValid(handle)) assets.Release(handle);
        co_return nullptr;
    }
    if (!handle.Succeeded()) co_return fail("the template could not be loaded (" + handle.error + ")");
    // A second creation of the same class that finished first wins; this load is dropped.
    if (GUIScreen* existing = FoundScreen(type)) {
        if (assets.IsValid(handle)) assets.Release(handle);
        DestroyValidateAddressScreen(location);
        Engine::Log::Error("Screen " + address + ": created twice at once; the first one is kept");
        co_return existing;
    }
    const nlohmann::json& tmpl = handle.Json();
    const ScreenRegistry::Entry* entry = ScreenRegistry::Find(ScreenTemplateBuilder::ClassOf(tmpl, address));
    // The class must be exactly the requested one, because CreateScreen casts the result to T
    // without a check.
    if (!tmpl.is_object() || !entry || entry->type != type) {
        const ScreenRegistry::Entry* wanted = ScreenRegistry::Find(type);
        co_return fail("the template has no " + (wanted ? wanted->className : std::string("matching screen")) + " component");
    }
    std::string error;
    if (!ScreenTemplateBuilder::Validate(tmpl, error)) co_return fail("the template is malformed: " + error);
    GUIScreen* screen = ScreenTemplateBuilder::Build(tmpl, ParentFor(ScreenTemplateBuilder::IsIgnoreRootOf(tmpl)), *entry, address);
    if (!screen) co_return fail("the template could not be built");
    Adopt(*screen);
    // Until here the load belongs to this call, and each exit after LoadAsync releases it; from
    // now on the screen does.
    screen->SetHandle(std::move(handle));
    DestroyValidateAddressScreen(location);
    co_return screen;
}

void GUIController::Adopt(GUIScreen& screen) {
    // SortByLayer never moves screens that ignore the root, so they are put behind their siblings
    // once, here.
    if (screen.IsIgnoreRoot()) screen.Owner().SetAsFirstSibling();
    _screens.emplace_back(&screen);
    screen.Owner().SetActive(false);
}

GUIScreen* GUIController::BuildBuiltIn(std::type_index type, const std::string& address, const std::string& why) {
    const auto tmpl = BuiltInScreenTemplates::Find(address);
    const ScreenRegistry::Entry* entry = tmpl ? ScreenRegistry::Find(ScreenTemplateBuilder::ClassOf(*tmpl, address)) : nullptr;
    // Returns null without logging, which leaves the message to the caller. A screen made here
    // carries no load handle.
    if (!entry || entry->type != type) return nullptr;
    GUIScreen* screen = ScreenTemplateBuilder::Build(*tmpl, ParentFor(ScreenTemplateBuilder::IsIgnoreRootOf(*tmpl)), *entry, address + " (built-in)");
    if (!screen) return nullptr;
    Engine::Log::Warning("Screen " + address + ": " + why + "; the game's built-in " + address + " is used");
    Adopt(*screen);
    return screen;
}

void GUIController::DestroyValidateAddressScreen(Engine::AssetLocation& validateAddress) {
    // Lookups hold nothing in this asset service; the location is simply forgotten.
    validateAddress = {};
}

void GUIController::ShowScreen(GUIScreen& screen, bool hideAll) {
    if (hideAll) {
        const std::vector<Handle<GUIScreen>> screens = _screens;  // hooks may change the list
        // The comparison is by class, so another instance of the same class is not hidden. Screens
        // already hidden are skipped, which spares them a second OnHide. The popup stack is not
        // changed.
        for (const auto& h : screens)
            if (GUIScreen* s = h.Get(); s && typeid(*s) != typeid(screen) && s->IsShowed()) s->Hide();
    }
    screen.Show();
    SortByLayer();
}

// Only popups use the stack; any other screen is simply shown over what is there.
void GUIController::PushScreen(GUIScreen& screen, bool isPopup) {
    if (!isPopup) {
        ShowScreen(screen, false);
        return;
    }
    const std::vector<Handle<GUIScreen>> stack = _screenStack;
    for (const auto& h : stack)
        if (GUIScreen* s = h.Get()) s->Hide();
    screen.Show();
    _screenStack.emplace_back(&screen);
    int32_t offset = 0;
    // Offsets count up from the top and replace the configured offsetZ: pushing C onto A and B
    // gives C 0, B 1 and A 2.
    for (auto it = _screenStack.rbegin(); it != _screenStack.rend(); ++it, ++offset)
        if (GUIScreen* s = it->Get()) s->SetOffsetZ(offset);
    SortByLayer();
}

void GUIController::PopScreen() {
    if (_screenStack.empty()) return;
    const Handle<GUIScreen> top = _screenStack.back();
    // Removed before Hide, so an OnHide that asks for the top or the count no longer sees this
    // screen.
    _screenStack.pop_back();
    // A screen destroyed while on the stack is passed over.
    if (GUIScreen* s = top.Get()) s->Hide();
    // The stack is examined again because OnHide may have changed it. A screen already shown is
    // left alone, as another Show would restart its effect and bring a second OnShow.
    if (!_screenStack.empty())
        if (GUIScreen* next = _screenStack.back().Get(); next && !next->IsShowed()) next->Show();
    SortByLayer();
}

// Null means either an empty stack or a top screen that was destroyed.
GUIScreen* GUIController::GetPeekScreen() const { return _screenStack.empty() ? nullptr : _screenStack.back().Get(); }

void GUIController::HideScreen(GUIScreen& screen) {
    screen.Hide();
    SortByLayer();
}

// Calls Hide on hidden screens as well, so their OnHide runs again, and forgets the stack.
void GUIController::HideAll() {
    const std::vector<Handle<GUIScreen>> screens = _screens;
    for (const auto& h : screens)
        if (GUIScreen* s = h.Get()) s->Hide();
    _screenStack.clear();
    SortByLayer();
}

// Unlike HideAll, touches only shown screens and keeps both the stack and the order.
void GUIController::HideScreenEvents() {
    const std::vector<Handle<GUIScreen>> screens = _screens;
    for (const auto& h : screens)
        if (GUIScreen* s = h.Get(); s && s->IsShowed()) s->Hide();
}

void GUIController::RemoveAndDestroy(GUIScreen& screen) {
    const Handle<GUIScreen> target(&screen);
    // Taken off the list first, so FoundScreen stops returning it at once. An entry on the stack
    // stays and reads as null after the destruction.
    std::erase_if(_screens, [&](const Handle<GUIScreen>& h) { return h == target; });
    GetWorld().Destroy(&screen.Owner());
}

void GUIController::HideAndRemove(GUIScreen& screen) {
    screen.Hide();
    SortByLayer();
    const Handle<GUIScreen> target(&screen);
    // The 1 s delay outlasts the 0.2 s hide effect. Until it ends the screen can still be found,
    // and showing it again does not cancel the removal.
    AfterRealSeconds(RemoveDelaySec, [this, target] {
        if (GUIScreen* s = target.Get()) RemoveAndDestroy(*s);
    });
}

void GUIController::SortByLayer() {
    // The comparison and the loop below use the handles without a null check, so dead ones must go
    // first.
    Prune();
    // Stable: screens with equal keys keep the order they were made in (std::sort scrambles runs
    // of more than 16 equal keys).
    std::stable_sort(_screens.begin(), _screens.end(),
              [](const Handle<GUIScreen>& a, const Handle<GUIScreen>& b) { return SortKey(*a.Get()) < SortKey(*b.Get()); });
    for (size_t i = 0; i < _screens.size(); ++i) {
        GUIScreen* s = _screens[i].Get();
        // Ascending keys become rising sibling indexes, so a higher key draws later, on top.
        // Screens that ignore the root are not moved but still use up an index.
        if (!s->IsIgnoreRoot()) s->Owner().SetSiblingIndex(static_cast<int>(i));
    }
}

GUIScreen* GUIController::TopmostShownScreen() const {
    GUIScreen* best = nullptr;
    bool bestUnderRoot = false;
    for (const auto& h : _screens) {
        GUIScreen* s = h.Get();
        // IsShowed turns false as soon as Hide is called, so a screen still fading out does not
        // count.
        if (!s || !s->IsShowed() || !s->Owner().ActiveInHierarchy()) continue;
        const bool underRoot = !s->IsIgnoreRoot();
        // Being under the root decides first, then the key, then the sibling index: a root screen
        // with key 1 beats an ignore-root screen with key 5.
        if (!best || (underRoot && !bestUnderRoot) ||
            (underRoot == bestUnderRoot && (SortKey(*s) > SortKey(*best) ||
                                            (SortKey(*s) == SortKey(*best) && s->Owner().SiblingIndex() > best->Owner().SiblingIndex())))) {
            best = s;
            bestUnderRoot = underRoot;
        }
    }
    return best;
}

void GUIController::OnBackAction() {
    // A full-screen ad covers every screen: the device's back reaches none of them (its close
    // button is the way out).
    if (const Ads::AdmobController* ads = Ads::AdmobController::Instance(); ads && ads->IsShowing()) return;
    if (GUIScreen* top = TopmostShownScreen()) top->BackButton();
}

}  // namespace Common::BaseLogic::UISystem
