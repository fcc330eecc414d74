/*
 * Lets a script read or switch the text language through the localization manager. A requested
 * code is checked against the manager's list before the switch, so a refused one leaves the
 * language unchanged.
 */
#include "app/game/LanguageConsoleCommand.h"

#include <algorithm>

#include "app/console/AutomationConsole.h"
#include "app/console/ConsoleError.h"
#include "game/localization/QLocalizationManager.h"

namespace App {

namespace {

using Json = nlohmann::json;

Json Describe(QTools::QLocalizationManager& manager) {
    return Json{{"language", manager.Language()}, {"languages", manager.LanguageCodes()}};
}

}  // namespace

void RegisterLanguageConsoleCommand(AutomationConsole& console) {
    console.AddCommand("language", [](const ConsoleArguments& args) {
        args.RequireCount(0, 1);
        QTools::QLocalizationManager& manager = QTools::QLocalizationManager::Instance();
        // Must come before the codes are read, since the command may be the first to use the
        // manager.
        manager.Init();
        if (args.Count() == 1) {
            const std::string code = args.Text(0);
            const std::vector<std::string>& codes = manager.LanguageCodes();
            if (std::find(codes.begin(), codes.end(), code) == codes.end()) {
                std::string known;
                // The separator is added only once something is there: EN and RU become "EN, RU".
                for (const std::string& c : codes) known += (known.empty() ? "" : ", ") + c;
                throw ConsoleError("language: no texts in '" + code + "' (the localization file has " + known + ")");
            }
            manager.ChangeLanguage(code);
        }
        return Describe(manager);
    });
    console.AddStateProvider("language", [] {
        // Unlike the command, reading `state` does not call Init(); it gives null until the
        // manager is awake.
        return QTools::QLocalizationManager::IsAwake() ? Json(QTools::QLocalizationManager::Instance().Language()) : Json(nullptr);
    });
}

}  // namespace App
