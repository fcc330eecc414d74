/*
 * Builds the achievements list from a table handed to Init. BindTemplate must come first, as it
 * supplies the content node, the colours and the row template that Init relies on. Init asks the
 * row helper for one row per entry, has FillRow write each entry into its row, then sets the
 * earned count in the header text. Nothing is kept from the table except the number of rows, so a
 * changed table needs another Init.
 */
#include "game/ui/screens/home/ScreenAchievements.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/ScreenBinder.h"

namespace Common::BaseLogic::UISystem::MenuScreen {

namespace {
using Rows = ScreenListRows;
std::string Text(const std::string& key) { return Rows::Text(key); }

// The format with {0} and {1} filled in.
std::string Format2(std::string format, const std::string& first, const std::string& second) {
    // Every occurrence of a tag is replaced: "{0} of {1}" with 3 and 12 becomes "3 of 12". The
    // search resumes behind the inserted text, so a value that contains its own tag cannot loop
    // forever.
    for (const auto& [tag, value] : {std::pair<std::string, const std::string*>{"{0}", &first}, {"{1}", &second}})
        for (size_t at = format.find(tag); at != std::string::npos; at = format.find(tag, at + value->size())) format.replace(at, tag.size(), *value);
    return format;
}

}  // namespace

void ScreenAchievements::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.BindOptional("closeButton", _closeButton);
    binder.BindOptional("countText", _countText);
    binder.Bind("content", _content);
    binder.Value("keyCount", _keyCount);
    binder.Value("earnedColor", _earnedColor);
    binder.Value("lockedColor", _lockedColor);
    _rows.BindTemplate(binder, "ScreenAchievements");
    _buttons.Clear();
    _buttons.Bind(*this, _closeButton.Get(), &ScreenAchievements::OnClose);
}

void ScreenAchievements::Init(const std::vector<GameServices::AchievementData>& table) {
    // Stays 0 when there is no content node; the count text below is still written then.
    _rowCount = 0;
    if (_content) {
        const std::vector<Engine::GameObject*> rows = _rows.Fill(*_content.Get(), table.size());
        // Rows and entries are paired by index, which relies on Fill returning no more rows than
        // the table has entries.
        for (size_t i = 0; i < rows.size(); ++i) FillRow(*rows[i], table[i]);
        _rowCount = rows.size();
    }
    // Counted over the table rather than the rows, so the figure does not depend on how many rows
    // were made.
    const auto earned = std::count_if(table.begin(), table.end(), [](const GameServices::AchievementData& d) { return d.Earned; });
    if (Engine::Label* count = _countText.Get())
        count->SetText(Format2(Text(_keyCount), std::to_string(earned), std::to_string(table.size())));
}

// Each part is looked up by name and skipped if the row's template lacks it.
void ScreenAchievements::FillRow(Engine::GameObject& row, const GameServices::AchievementData& data) const {
    const GameServices::AchievementInfo& info = data.Info;
    if (auto* title = Rows::Part<Engine::Label>(row, "title")) title->SetText(Text(info.TitleKey));
    if (auto* description = Rows::Part<Engine::Label>(row, "description")) description->SetText(Text(info.DescriptionKey));
    // An earned achievement without an icon of its own gets the star; one not yet earned shows the
    // lock even if it has an icon.
    if (auto* icon = Rows::Part<Engine::Label>(row, "icon")) icon->SetIcon(data.Earned ? (info.iconSprite.empty() ? "star" : info.iconSprite) : "lock");
    if (auto* bubble = Rows::Part<Engine::Image>(row, "iconBubble"))
        bubble->SetColor(data.Earned ? ScreenListRows::ColorOf(_earnedColor, Engine::Color{1.0f, 0.74f, 0.3f, 1.0f})
                                     : ScreenListRows::ColorOf(_lockedColor, Engine::Color{0.82f, 0.79f, 0.86f, 1.0f}));
    // A value past the limit is shown as the limit: 12 of 10 reads "10/10". The limit must not be
    // negative, since std::clamp needs its lower bound to be no greater than its upper one.
    const int32_t shown = std::clamp(data.Value, 0, info.Limit);
    if (auto* value = Rows::Part<Engine::Label>(row, "valueText")) value->SetText(fmt::format("{}/{}", shown, info.Limit));
    if (Engine::GameObject* fill = row.FindDeep("progressFill")) {
        Engine::RectTransform& rect = *fill->GetRectTransform();
        // The bar's length comes from its right anchor: a Percent of 0.4 spans 40% of the parent's
        // width. The zero size delta below removes any extra size, so the fill matches its anchors
        // exactly.
        rect.SetAnchors({0.0f, 0.0f}, {std::clamp(data.Percent, 0.0f, 1.0f), 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
    }
    // Earned: the check replaces the progress. A one-step achievement has no progress to show.
    for (const char* part : {"progressBack", "valueText"})
        if (Engine::GameObject* object = row.FindDeep(part)) object->SetActive(!data.Earned && info.Limit > 1);
    if (Engine::GameObject* mark = row.FindDeep("earnedMark")) mark->SetActive(data.Earned);
}

void ScreenAchievements::OnClose() {
    PlayClick();
    // Goes through the controller when there is one; otherwise the screen hides itself.
    if (GUIController::IsAwake()) GUIController::Instance().HideScreen(*this);
    else Hide();
}

}  // namespace Common::BaseLogic::UISystem::MenuScreen
