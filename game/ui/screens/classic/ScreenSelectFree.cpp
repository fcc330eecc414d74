/*
 * Builds the board selection of the Free mode as a grid of tiles. BindTemplate must come first,
 * since it reads the row and tile descriptions from which Init builds everything. Init drops the
 * old grid, creates rows and tiles in list order, gives each tile its data and callbacks, adds the
 * board's name and picture, and finally shrinks the content if it is too tall. The list of rows is
 * the shared record: clearing, fitting and listing the buttons all work from it.
 */
#include "game/ui/screens/classic/ScreenSelectFree.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/board/BoardPreviewPicture.h"
#include "game/board/BoardPreviewPictures.h"
#include "game/board/BoardTemplate.h"
#include "game/localization/QLocalizationManager.h"
#include "game/modes/classic/BoardBuilder.h"
#include "game/ui/framework/ScreenBinder.h"
#include "game/ui/screens/TemplateGrid.h"

namespace Common::BaseLogic::UISystem::GameScreen {

using Common::GameLogic::DefaultMode::LevelSystem::FidgetTypeEnum;
using Common::GameLogic::DefaultMode::ObjectSystem::BoardBuilder;
using Common::GameLogic::DefaultMode::ObjectSystem::BoardTemplate;

namespace {
// Lower limit for shrinking a board name, unless the label's own font is already smaller.
constexpr float MinBoardNameFontSize = 16.0f;
}  // namespace

void ScreenSelectFree::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.BindOptional("_backButton", _backButton);
    binder.Bind("_buttonContentTransform", _buttonContentTransform);
    if (!binder.Value("_horizontalPanel", _horizontalPanel) || !_horizontalPanel.is_object())
        Engine::Log::Warning("Screen ScreenSelectFree: no row template (\"horizontalPanel\"); the selection stays empty");
    if (!binder.Value("_levelButtonTemplate", _levelButtonTemplate) || !_levelButtonTemplate.is_object())
        Engine::Log::Warning("Screen ScreenSelectFree: no tile template (\"levelButtonTemplate\"); the selection stays empty");
    binder.Value("_rowSpacing", _rowSpacing);
    binder.Value("_previewSizePx", _previewSizePx);
    // Keeps a size from the template within the limits the preview picture declares.
    _previewSizePx = std::clamp(_previewSizePx, BoardPreviewPicture::MinSizePx, BoardPreviewPicture::MaxSizePx);
    binder.Value("_boardNamePrefix", _boardNamePrefix);

    _buttons.Clear();
    _buttons.Bind(*this, _backButton.Get(), &ScreenSelectFree::OnBack);
}

// May be called again with a new list: the former rows go first. The back action is stored before
// the template check, so going back works even when no grid can be built.
void ScreenSelectFree::Init(const std::vector<FreeLevelData>& levelInforationData, Actions actions) {
    OnBackAction = std::move(actions.onBackAction);
    ClearRows();
    if (!_buttonContentTransform || !_horizontalPanel.is_object() || !_levelButtonTemplate.is_object()) return;

    Engine::GameObject* row = nullptr;
    std::vector<LevelButton*> lastRow;
    // Row and slot come from the list index alone: with two tiles per row, index 5 lands in row 2,
    // slot 1. A tile that could not be built therefore leaves its slot empty and later tiles do
    // not move up.
    for (size_t i = 0; i < levelInforationData.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        if (index % ButtonsPerRow == 0) {
            row = CreateRow(index / ButtonsPerRow);
            // Emptied at every row start, so after the loop it holds only the tiles of the final
            // row.
            lastRow.clear();
        }
        // When a row could not be built, all its boards are skipped until the next row begins.
        if (!row) continue;
        const FreeLevelData& data = levelInforationData[i];
        LevelButton* tile = CreateLevelButton(*row, index % ButtonsPerRow);
        if (!tile) continue;
        // Each tile is named after its board ("levelButton3"), so tools and tests can address it.
        tile->Owner().SetName(tile->Owner().Name() + std::to_string(data.LevelIndex()));
        lastRow.push_back(tile);
        // The callbacks are passed without a move because every later tile needs them too.
        tile->Init(data, actions.onPlayGameAction, actions.onUnlockFreeLevelAction, actions.onCheckIsUnlockFreeLevelFunc);
        DecorateTile(tile->Owner(), data);
    }
    // A lone tile in the last row stands in the middle.
    if (lastRow.size() == 1)
        if (Engine::RectTransform* rect = lastRow.front()->Owner().GetRectTransform()) rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Has to follow the loop, as it measures the rows already placed.
    FitContent();
}

void ScreenSelectFree::ClearRows() {
    for (const auto& row : _verticalList)
        if (row) row->GetWorld().Destroy(row.Get());
    // Emptied at once, so the new grid is measured and listed without the old rows, even if their
    // destruction is still queued.
    _verticalList.clear();
}

Engine::GameObject* ScreenSelectFree::CreateRow(int32_t rowIndex) {
    Engine::GameObject* row = TemplateGrid::BuildPart(_horizontalPanel, _buttonContentTransform->Owner(), "ScreenSelectFree.horizontalPanel");
    if (!row) return nullptr;
    row->SetActive(true);
    TemplateGrid::PlaceRow(*row, rowIndex, _rowSpacing);
    // Recording the row here is what lets ClearRows remove it later, together with its tiles.
    _verticalList.emplace_back(row);
    return row;
}

ScreenSelectFree::LevelButton* ScreenSelectFree::CreateLevelButton(Engine::GameObject& row, int32_t slot) {
    Engine::GameObject* tile = TemplateGrid::BuildPart(_levelButtonTemplate, row, "ScreenSelectFree.levelButtonTemplate");
    if (!tile) return nullptr;
    auto* button = tile->GetComponent<LevelButton>();
    if (!button) {
        Engine::Log::Warning("Screen ScreenSelectFree: the tile template has no LevelButton; the board cannot be chosen");
        // A tile without its button could not start a board, so it is removed again instead of
        // standing there dead.
        tile->GetWorld().Destroy(tile);
        return nullptr;
    }
    tile->SetActive(true);
    TemplateGrid::PlaceTile(*tile, slot, ButtonsPerRow);
    return button;
}

// The picture and the name of the board. Pictures are drawn once per run and board type and shared.
void ScreenSelectFree::DecorateTile(Engine::GameObject& tile, const FreeLevelData& data) {
    // The descriptions the game plays (read once per run; a broken one is the plain round board).
    if (_boardTemplates.empty()) _boardTemplates = BoardBuilder::LoadTemplates(Engine::Runtime::Current().GetResources());
    // A negative type would become a huge index in this cast, so the single upper check below
    // covers both ends. A type without a description keeps the template's name and picture, and
    // its button still works.
    const auto typeIndex = static_cast<size_t>(data.FidgetType());
    if (typeIndex >= _boardTemplates.size()) return;
    const BoardTemplate* board = &_boardTemplates[typeIndex];
    if (Engine::GameObject* node = tile.FindDeep(BoardNameNode))
        if (auto* label = node->GetComponent<Engine::Label>()) {
            // One line, shrunk to fit: long names ("Шестиугольник") must not break inside a word.
            label->SetWordWrap(false);
            // The smaller value keeps the range valid: a font of 40 may shrink to 16, while a font
            // of 12 stays at 12.
            label->SetBestFit(true, std::min(MinBoardNameFontSize, label->FontSize()), label->FontSize());
            label->SetText(QTools::QLocalizationManager::Instance().GetLocalText(BoardNameKey(board->title)));
        }
    Engine::GameObject* node = tile.FindDeep(BoardPreviewNode);
    auto* image = node ? node->GetComponent<Engine::Image>() : nullptr;
    if (!image) return;
    image->SetTexture(BoardPreviewPictures::Get(*board, _previewSizePx));
}

// Scales the whole grid down so that the lowest row's bottom edge fits. A row at y 500 with height
// 200 needs 700; with 560 available the scale is 0.8. It never enlarges, and a content height of 0
// gives scale 1 rather than 0.
void ScreenSelectFree::FitContent() {
    Engine::RectTransform* content = _buttonContentTransform.Get();
    if (!content) return;
    float needed = 0.0f;
    for (const auto& row : _verticalList)
        if (row) {
            const Engine::RectTransform& rect = *row->GetRectTransform();
            needed = std::max(needed, rect.AnchoredPosition().y + rect.SizeDelta().y);
        }
    const float available = content->Size().y;
    const float scale = needed > available && available > 0.0f ? available / needed : 1.0f;
    // Written even when it is 1, which undoes the shrinking of an earlier, longer list.
    content->SetLocalScale(Engine::Vector3(scale, scale, 1.0f));
}

std::vector<ScreenSelectFree::LevelButton*> ScreenSelectFree::LevelButtons() const {
    std::vector<LevelButton*> buttons;
    for (const auto& row : _verticalList)
        if (row && !row->IsDestroyQueued()) row->GetComponentsInChildren<LevelButton>(buttons, true);
    return buttons;
}

std::string ScreenSelectFree::BoardNameKey(const std::string& boardTitle) const {
    std::string key = _boardNamePrefix;
    // Lower-cases the title only, not the prefix: prefix "board_" and title "Round" give
    // "board_round". The cast to unsigned char matters because tolower is undefined for negative
    // values, which bytes outside ASCII can be.
    for (char c : boardTitle) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

void ScreenSelectFree::OnBack() {
    PlayClick();
    if (OnBackAction) OnBackAction();
}

// Works without a bound back button too, which the template may leave out.
void ScreenSelectFree::BackButton() { OnBack(); }

}  // namespace Common::BaseLogic::UISystem::GameScreen
