/*
 * Connects the automation console to the saved player data and to the scene objects that display
 * it. The two state functions read the saved values from DataManager, and the shown value from the
 * WallpaperArea or AvatarController if the scene has one, so saved and shown can be compared. The
 * wallpaper and avatar commands change that data and answer with the same object their state
 * provider reports. Users count from 1 and the enums from 0, so those commands subtract 1 from
 * their argument. Failures leave as ConsoleError.
 */
#include "app/game/ProgressionConsoleCommands.h"

#include "app/console/AutomationConsole.h"
#include "app/console/ConsoleError.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture.h"
#include "game/data/DataManager.h"
#include "game/progression/AvatarPictures.h"
#include "game/progression/AvatarController.h"
#include "game/progression/WallpaperArea.h"
#include "game/progression/WallpaperConfig.h"

namespace App {

namespace {

using Common::BaseLogic::Managers::DataSystem::DataManager;
using Common::GameLogic::AvatarSystem::AvatarController;
using Common::GameLogic::AvatarSystem::AvatarVariantCount;
using Common::GameLogic::AvatarSystem::AvatarVariantType;
using Common::GameLogic::WallpaperSystem::TypeWallpaperCount;
using Common::GameLogic::WallpaperSystem::TypeWallpaperEnum;
using Common::GameLogic::WallpaperSystem::WallpaperArea;
using Json = nlohmann::json;

template <class Enum>
Json Numbers(const std::vector<Enum>& values) {
    // Starting from an array makes an empty list come out as [] and not as null.
    Json list = Json::array();
    for (Enum v : values) list.push_back(static_cast<int>(v));
    return list;
}

Json WallpaperState() {
    if (!DataManager::IsAwake()) return nullptr;
    const auto& player = DataManager::Instance().PlayerData();
    // Stays null when the scene has no wallpaper area or the area reports no shown type.
    Json shown = nullptr;
    if (const WallpaperArea* area = WallpaperArea::Find())
        if (auto type = area->ShownType()) shown = static_cast<int>(*type);
    return {{"current", static_cast<int>(player.CurrentWallpaper)}, {"unlocked", Numbers(player.UnlockWallpapers)}, {"shown", shown}};
}

Json AvatarState() {
    if (!DataManager::IsAwake()) return nullptr;
    const auto& avatars = DataManager::Instance().PlayerData().AvatarData;
    // The variant is found through controller, model and shown part; if one of them is missing,
    // the field stays null.
    Json shown = nullptr;
    if (const AvatarController* controller = AvatarController::Find())
        if (const auto* model = controller->Owner().GetComponentInChildren<Common::GameLogic::AvatarSystem::AvatarModel>(true))
            if (const auto* part = model->ShownPart()) shown = static_cast<int>(part->AvatarVariant());
    return {{"current", static_cast<int>(avatars.CurrentAvatarType)}, {"unlocked", Numbers(avatars.UnlockAvatarTypes)}, {"shown", shown}};
}

// The shop's still pictures as PNG files in `folder` (which must exist).
Json WritePictures(const std::string& folder) {
    Json files = Json::array();
    // A missing picture is skipped without an error, so the answer lists just the files written. A
    // failed write throws, and the files written before it stay in the folder.
    auto write = [&](const std::string& name, const std::shared_ptr<Engine::Texture>& picture) {
        if (!picture) return;
        const std::string path = folder + "/" + name;
        if (!Engine::PngFile::Write(path, picture->Width(), picture->Height(), picture->Pixels()))
            throw ConsoleError("could not write '" + path + "'");
        files.push_back(path);
    };
    const auto table = Common::GameLogic::WallpaperSystem::WallpaperConfig::Default();
    for (const auto& w : table.WallpaperData()) {
        // File numbers match the console's: enum value 0 becomes wallpaper-icon-1.png, the
        // wallpaper that `wallpaper 1` selects.
        const std::string n = std::to_string(static_cast<int>(w.TypeWallpaper()) + 1);
        write("wallpaper-icon-" + n + ".png", w.WallpaperIcon());
        write("wallpaper-big-icon-" + n + ".png", w.WallpaperBigIcon());
    }
    for (int32_t i = 0; i < AvatarVariantCount; ++i)
        write("avatar-icon-" + std::to_string(i + 1) + ".png", Common::GameLogic::AvatarSystem::AvatarPictures::Icon(static_cast<AvatarVariantType>(i)));
    return files;
}

// Commands that change data need it loaded as well as awake, while the state functions ask for
// awake alone.
void RequireData() {
    if (!DataManager::IsAwake() || !DataManager::Instance().IsLoaded()) throw ConsoleError("the player data is not loaded yet; run a few frames first");
}

}  // namespace

void RegisterProgressionConsoleCommands(AutomationConsole& console) {
    console.AddStateProvider("wallpaper", [] { return WallpaperState(); });
    console.AddStateProvider("avatar", [] { return AvatarState(); });
    console.AddCommand("wallpaper", [](const ConsoleArguments& args) -> Json {
        args.RequireCount(1, 1);
        WallpaperArea* area = WallpaperArea::Find();
        // Handled before RequireData and the number parsing, because clearing needs no player data
        // and "none" is not a number.
        if (args.Text(0) == "none") {
            if (!area) throw ConsoleError("this scene has no wallpaper area");
            area->Clear();
            return WallpaperState();
        }
        RequireData();
        // Typing 1 gives enum value 0; the accepted range ends at TypeWallpaperCount.
        const auto type = static_cast<TypeWallpaperEnum>(args.Integer(0, 1, TypeWallpaperCount) - 1);
        // ShowCurrentWallpaper is not told the type, so the new one has to be set first. When
        // showing fails, the setting has already changed.
        DataManager::Instance().SetCurrentWallpaper(type);
        if (area && !area->ShowCurrentWallpaper(area->LastConfig())) throw ConsoleError("the wallpaper table has no wallpaper " + args.Text(0));
        return WallpaperState();
    });
    console.AddCommand("pictures", [](const ConsoleArguments& args) -> Json {
        // Several words are accepted so that a folder name may contain spaces.
        args.RequireCount(1, 64);
        return {{"files", WritePictures(args.Rest(0))}};
    });
    console.AddCommand("avatar", [](const ConsoleArguments& args) -> Json {
        args.RequireCount(1, 1);
        RequireData();
        const auto variant = static_cast<AvatarVariantType>(args.Integer(0, 1, AvatarVariantCount) - 1);
        // A controller in the scene takes over the whole change. Without one, the unlock and the
        // switch are made directly in the data.
        if (AvatarController* controller = AvatarController::Find()) {
            controller->UnlockAvatar(variant);
        } else {
            DataManager::Instance().UnlockAvatar(variant);
            DataManager::Instance().SetCurrentAvatar(variant);
        }
        return AvatarState();
    });
}

}  // namespace App
