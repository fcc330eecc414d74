/*
 * Answers the automation console's `state` with JSON read from the running game, and lets console
 * paths start at a screen. Registration hands over lambdas that look up managers and scene objects
 * when they run, so they follow the game from one scene to the next. Screens come from the
 * controller's list and are sorted by a key built from their place in the hierarchy. The sound and
 * toast providers clear the history they report, so a second reader would miss those entries. The
 * services object is captured by reference and must outlive the last query.
 */
#include "app/game/GameConsoleFields.h"

#include <algorithm>
#include <typeindex>

#include "app/console/AutomationConsole.h"
#include "app/game/ArcadeConsoleState.h"
#include "app/game/BattleConsoleState.h"
#include "app/game/GameServices.h"
#include "app/game/GamesConsoleCommands.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/storage/Settings.h"
#include "game/core/GameManager.h"
#include "game/data/DataManager.h"
#include "game/data/SaveFile.h"
#include "game/progression/DailyQuestController.h"
#include "engine/ui/Canvas.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/framework/ScreenRegistry.h"
#include "game/util/ToastMessage.h"

namespace App {

namespace {

using Common::BaseLogic::Managers::DataSystem::DataManager;
using Common::BaseLogic::Managers::DataSystem::SaveFile;
using Common::BaseLogic::Managers::MainSystem::GameManager;
using Common::BaseLogic::Managers::MainSystem::StateGameEnum;
using Common::BaseLogic::Managers::MainSystem::TypeGameEnum;
using Common::BaseLogic::UISystem::GUIController;
using Common::BaseLogic::UISystem::GUIScreen;
using Common::BaseLogic::UISystem::ScreenRegistry;

const char* QuestTypeName(Common::GameLogic::DailyQuestSystem::DailyQuestTypeEnum type) {
    using Common::GameLogic::DailyQuestSystem::DailyQuestTypeEnum;
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a quest type is added. A value outside the listed ones falls through to "Unknown".
    switch (type) {
        case DailyQuestTypeEnum::CompleteLevelArcadeMode: return "CompleteLevelArcadeMode";
        case DailyQuestTypeEnum::CompleteLevelClassicMode: return "CompleteLevelClassicMode";
        case DailyQuestTypeEnum::CompleteLevelBattleMode: return "CompleteLevelBattleMode";
    }
    return "Unknown";
}

// The daily quests as the scene's controller holds them, else as saved; null before the data
// manager exists.
nlohmann::json QuestsState() {
    using Common::GameLogic::DailyQuestSystem::DailyQuestController;
    if (!DataManager::IsAwake()) return nullptr;
    // Needed even when a controller exists: the refresh text and the unlock count below are read
    // from the saved data in both cases.
    const auto& saved = DataManager::Instance().GetCurrentData().PlayerData.DailyQuestData;
    // Stays null without a runtime or without a controller in the scene. The slots then come from
    // the save, and "nextRefresh" and "ready" become null.
    const DailyQuestController* controller =
        Engine::Runtime::HasCurrent() ? Engine::Runtime::Current().GetWorld().FindObjectOfType<DailyQuestController>() : nullptr;
    nlohmann::json slots = nlohmann::json::array();
    // The auto parameter lets one body serve both the controller's quest data and the saved
    // records, so both must offer the same field names.
    const auto add = [&slots](const auto& q) {
        slots.push_back({{"id", q._id}, {"type", QuestTypeName(q._dailyQuestType)}, {"progress", q._currentProgress}, {"need", q._needProgress},
                         {"reward", q._reward}, {"complete", q._isComplete}, {"claimed", q._isRewardClaimed}});
    };
    if (controller)
        for (const auto& quest : controller->DailyQuests()) add(quest.QuestData());
    else
        for (const auto& record : saved.DailyQuestDataset) add(record);
    // The slots are moved out here, and `add` still refers to that variable, so no quest may be
    // added after this line.
    nlohmann::json state{{"slots", std::move(slots)}, {"nextRefreshText", saved.TimeNextUpdateQuest}, {"countCompleteForUnlock", saved.CountCompleteForUnlock}};
    const auto next = controller ? controller->NextRefresh() : std::nullopt;
    state["nextRefresh"] = next ? nlohmann::json(next->ToIso()) : nlohmann::json();
    // Null means that no controller was there to count, which a script can tell apart from a count
    // of 0.
    state["ready"] = controller ? nlohmann::json(controller->GetCountCanReward()) : nlohmann::json();
    return state;
}

const char* StateName(StateGameEnum state) {
    switch (state) {
        case StateGameEnum::Menu: return "Menu";
        case StateGameEnum::Pause: return "Pause";
        case StateGameEnum::Game: return "Game";
    }
    return "Unknown";
}

const char* ModeName(TypeGameEnum mode) {
    switch (mode) {
        case TypeGameEnum::DefaultMode: return "DefaultMode";
        case TypeGameEnum::FreeMode: return "FreeMode";
        case TypeGameEnum::ArcadeMode: return "ArcadeMode";
        case TypeGameEnum::BattleMode: return "BattleMode";
    }
    return "Unknown";
}

// Where an object comes in the order things are drawn: its canvas's sorting order, then its
// root's place among the roots, then its place among the siblings at every level below.
std::vector<int> DrawKey(const Engine::GameObject& object) {
    // Filled from the object up to its root and then reversed. For sibling 2 under sibling 0 under
    // root 3, with canvas order 10, the pushes are 2, 0, 3, 10 and the key is 10, 3, 0, 2. A
    // parent's key is a prefix of its child's key, so the parent sorts first, beneath the child.
    std::vector<int> key;
    const Engine::GameObject* at = &object;
    for (; at->Parent(); at = at->Parent()) key.push_back(at->SiblingIndex());
    const Engine::World& world = object.GetWorld();
    // If the root is not found, the scan ends at RootCount(), which places the object after the
    // listed roots of the same canvas order.
    int rootIndex = 0;
    while (static_cast<size_t>(rootIndex) < world.RootCount() && world.Root(static_cast<size_t>(rootIndex)) != at) ++rootIndex;
    key.push_back(rootIndex);
    key.push_back(Engine::Canvas::OrderOf(*at));
    // Vectors compare from the first element on, so the canvas order has to lead and the deepest
    // sibling index has to come last.
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

std::string ScreenClassName(const GUIScreen& screen) {
    // typeid on the reference looks at the object's run-time class, so a screen passed as its base
    // still finds its own entry. A class without an entry gets a name shortened from its type
    // instead.
    const ScreenRegistry::Entry* entry = ScreenRegistry::Find(std::type_index(typeid(screen)));
    return entry ? entry->className : ScreenRegistry::ShortClassName(typeid(screen));
}

std::vector<const GUIScreen*> ShownScreensInDrawOrder() {
    std::vector<const GUIScreen*> shown;
    if (!GUIController::IsAwake()) return shown;
    // Being flagged as shown is not enough: a screen whose object is inactive in the hierarchy or
    // queued for destruction is left out too.
    for (const GUIScreen* screen : GUIController::Instance().Screens())
        if (screen->IsShowed() && screen->Owner().ActiveInHierarchy() && !screen->Owner().IsDestroyQueued()) shown.push_back(screen);
    // Each key is computed once here; building it inside the comparison would walk the hierarchy
    // again for every pair compared.
    std::vector<std::pair<std::vector<int>, const GUIScreen*>> keyed;
    for (const GUIScreen* screen : shown) keyed.emplace_back(DrawKey(screen->Owner()), screen);
    // Only the keys are compared. The default pair comparison would settle ties by pointer value,
    // while this stable sort keeps tied screens in the controller's order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) shown[i] = keyed[i].second;
    return shown;
}

void RegisterScreenConsoleAccess(AutomationConsole& console) {
    console.AddStateProvider("screens", [] {
        nlohmann::json names = nlohmann::json::array();
        for (const GUIScreen* screen : ShownScreensInDrawOrder()) names.push_back(ScreenClassName(*screen));
        return names;
    });
    // In the controller's order, so that of two screens of one class the one the game itself
    // finds (GUIController::FoundScreen) is the one a path names.
    console.AddScopeProvider("screen", [] {
        std::vector<ObjectScope> scopes;
        if (!GUIController::IsAwake()) return scopes;
        for (GUIScreen* screen : GUIController::Instance().Screens()) {
            // Hidden screens stay in, so that paths can reach them, but an object about to be
            // destroyed must not become the start of a path.
            if (screen->Owner().IsDestroyQueued()) continue;
            ObjectScope scope;
            scope.name = ScreenClassName(*screen);
            // The scope borrows the screen's object without owning it, so it must not be used
            // after that object is gone.
            scope.root = &screen->Owner();
            // Together with the destroy check above, these are the tests ShownScreensInDrawOrder
            // applies, so this flag and the "screens" list agree. Change them together.
            scope.shown = screen->IsShowed() && screen->Owner().ActiveInHierarchy();
            scopes.push_back(std::move(scope));
        }
        return scopes;
    });
}

void RegisterGameConsoleFields(AutomationConsole& console, GameServices& services) {
    RegisterScreenConsoleAccess(console);
    RegisterGamesConsoleCommands(console, services);
    // Reading never creates a manager: before boot (or after teardown) the fields are null.
    console.AddStateProvider("gameState", [] {
        // Both branches are wrapped in json because the conditional needs one common type, and an
        // empty json is null.
        return GameManager::IsAwake() ? nlohmann::json(StateName(GameManager::Instance().CurrentStateGame())) : nlohmann::json();
    });
    console.AddStateProvider("mode", [] {
        return GameManager::IsAwake() ? nlohmann::json(ModeName(GameManager::Instance().CurrentTypeGame())) : nlohmann::json();
    });
    console.AddStateProvider("data", [] {
        if (!DataManager::IsAwake()) return nlohmann::json();
        // The trip through text yields a plain nlohmann::json whatever JSON type ToJson returns,
        // detached from the live player data.
        return nlohmann::json::parse(SaveFile::ToJson(DataManager::Instance().GetCurrentData()).dump());
    });
    console.AddStateProvider("quests", [] { return QuestsState(); });
    console.AddStateProvider("prefs", [] { return Engine::Runtime::Current().GetSettings().ToJson(); });
    console.AddStateProvider("notifications", [&services] {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& n : services.Notifications().Scheduled()) {
            list.push_back({{"id", n.Id},
                            {"title", n.Title},
                            {"body", n.Body},
                            {"fireTime", n.FireTime.ToIso()},
                            {"repeatSec", n.RepeatIntervalSec}});
        }
        return list;
    });
    // Sound calls since the last `state`, like the log, with what is heard now.
    console.AddStateProvider("sound", [&services] {
        Platform::SynthSoundService& sound = services.Sound();
        // The calls have to be copied before they are cleared. After two sounds, the first `state`
        // lists both, and a second one straight after lists none.
        nlohmann::json calls = sound.Calls();
        sound.ClearCalls();
        nlohmann::json state{{"calls", std::move(calls)},
                             {"audio", sound.HasAudio()},
                             {"music", sound.PlayingMusic()},
                             {"soundVolume", sound.SoundVolume()},
                             {"musicVolume", sound.MusicVolume()}};
        // What the mixer does with it: the music channel's gain (the toggle and the volume, live)
        // and the device's health.
        if (auto* audio = dynamic_cast<Engine::AudioSystem*>(Engine::Runtime::Current().Audio())) {
            // These three keys are missing, not null, when the runtime has no audio or its audio
            // is not an AudioSystem, since the cast then gives a null pointer.
            state["musicGain"] = audio->Mixer().ChannelVolume(Engine::AudioChannel::Music);
            state["device"] = audio->Device().Name();
            state["underruns"] = audio->Device().Underruns();
        }
        return state;
    });
    // Toasts shown since the last `state`, like the log: the console is the history's reader.
    console.AddStateProvider("toasts", [] {
        nlohmann::json list = nlohmann::json::array();
        // Copy first, clear after: a toast's text is reported in one `state` and gone from the
        // next.
        for (const auto& shown : ToastMessage::History()) list.push_back(shown.message);
        ToastMessage::ClearHistory();
        return list;
    });
    RegisterArcadeConsoleState(console);
    RegisterBattleConsoleState(console);
}

}  // namespace App
