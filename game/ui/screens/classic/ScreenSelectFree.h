#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "game/board/BoardTemplate.h"
#include "game/modes/classic/FreeLevelData.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/framework/LevelButton.h"
#include "game/ui/screens/ButtonBindings.h"

namespace Engine {
class Texture;
}

namespace Common::BaseLogic::UISystem::GameScreen {

// The Free-mode board selection: the boards as tiles, two per row, each showing a small picture
// of its board and its name; a locked board carries a video badge and unlocks by a rewarded video
// (LevelButton). The row and the tile are node descriptions in the template's "screen" section
// ("horizontalPanel", "levelButtonTemplate"), built once per row and per board. Rows stack down
// from the top of the content; when they need more height than the content has, the content
// shrinks to fit so that every board stays on screen.
class ScreenSelectFree : public GUIScreen {
public:
    using FreeLevelData = Common::GameLogic::DefaultMode::LevelSystem::FreeLevelData;
    using LevelButton = GUIElements::LevelButton;

    static constexpr int32_t ButtonsPerRow = 2;
    // The tile's parts that the screen fills in (found under the tile by name; either may be absent).
    static constexpr const char* BoardPreviewNode = "boardPreview";
    static constexpr const char* BoardNameNode = "boardName";

    // What the selection asks the flow for; the board callbacks get the record's level index (the
    // board's id in the Free table). Any may be empty.
    struct Actions {
        std::function<void()> onBackAction;
        std::function<void(int32_t)> onPlayGameAction;
        std::function<void(int32_t)> onUnlockFreeLevelAction;
        std::function<bool(int32_t)> onCheckIsUnlockFreeLevelFunc;
    };

    // Builds a tile per record in order (a new row at every even index). A second Init replaces
    // the tiles.
    void Init(const std::vector<FreeLevelData>& levelInforationData, Actions actions);

    // Back button and device back: click sound, then OnBackAction.
    void OnBack();
    void BackButton() override;
    void BindTemplate(ScreenBinder& binder) override;

    std::function<void()> OnBackAction;

    // For checks and for the flows that drive the screen.
    const std::vector<Engine::Handle<Engine::GameObject>>& VerticalList() const { return _verticalList; }
    std::vector<LevelButton*> LevelButtons() const;
    // The localization key of a board's name: the prefix and the board's title in lower case.
    std::string BoardNameKey(const std::string& boardTitle) const;

private:
    void ClearRows();
    Engine::GameObject* CreateRow(int32_t rowIndex);
    LevelButton* CreateLevelButton(Engine::GameObject& row, int32_t slot);
    void DecorateTile(Engine::GameObject& tile, const FreeLevelData& data);
    void FitContent();

    Engine::Handle<Engine::Button> _backButton;
    Engine::Handle<Engine::RectTransform> _buttonContentTransform;
    nlohmann::json _horizontalPanel;
    nlohmann::json _levelButtonTemplate;
    float _rowSpacing = 16.0f;  // canvas units between rows
    int _previewSizePx = 192;
    std::string _boardNamePrefix = "board_name_";
    std::vector<Engine::Handle<Engine::GameObject>> _verticalList;
    std::vector<Common::GameLogic::DefaultMode::ObjectSystem::BoardTemplate> _boardTemplates;  // by board type
    ButtonBindings _buttons;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen
