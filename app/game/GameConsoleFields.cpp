#include "app/game/GameConsoleFields.h"

#include "app/console/AutomationConsole.h"
#include "app/game/GameServices.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Settings.h"
#include "game/core/GameManager.h"
#include "game/data/DataManager.h"
#include "game/data/SaveFile.h"
#include "game/util/ToastMessage.h"

namespace App {

namespace {

using Common::BaseLogic::Managers::DataSystem::DataManager;
using Common::BaseLogic::Managers::DataSystem::SaveFile;
using Common::BaseLogic::Managers::MainSystem::GameManager;
using Common::BaseLogic::Managers::MainSystem::StateGameEnum;
using Common::BaseLogic::Managers::MainSystem::TypeGameEnum;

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

}  // namespace

void RegisterGameConsoleFields(AutomationConsole& console, GameServices& services) {
    // Reading never creates a manager: before boot (or after teardown) the fields are null.
    console.AddStateProvider("gameState", [] {
        return GameManager::IsAwake() ? nlohmann::json(StateName(GameManager::Instance().CurrentStateGame())) : nlohmann::json();
    });
    console.AddStateProvider("mode", [] {
        return GameManager::IsAwake() ? nlohmann::json(ModeName(GameManager::Instance().CurrentTypeGame())) : nlohmann::json();
    });
    console.AddStateProvider("data", [] {
        if (!DataManager::IsAwake()) return nlohmann::json();
        return nlohmann::json::parse(SaveFile::ToJson(DataManager::Instance().GetCurrentData()).dump());
    });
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
    // Toasts shown since the last `state`, like the log: the console is the history's reader.
    console.AddStateProvider("toasts", [] {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& shown : ToastMessage::History()) list.push_back(shown.message);
        ToastMessage::ClearHistory();
        return list;
    });
}

}  // namespace App
