/*
 * Builds and removes the rows of a list screen from a JSON template. SetTemplate, directly or
 * through BindTemplate, has to come before Fill, which first clears the old rows and then copies
 * the template once per row. _rows holds handles to the rows built, so that Clear can destroy them
 * later.
 */
#include "game/ui/screens/home/ScreenListRows.h"

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "game/localization/QLocalizationManager.h"
#include "game/ui/framework/ScreenBinder.h"
#include "game/ui/framework/ScreenTemplateBuilder.h"

namespace Common::BaseLogic::UISystem::MenuScreen {

void ScreenListRows::SetTemplate(nlohmann::json rowTemplate, float spacing, std::string what) {
    _template = std::move(rowTemplate);
    _spacing = spacing;
    _what = std::move(what);
    // Without a JSON object this only warns; Fill then returns no rows.
    if (!_template.is_object()) Engine::Log::Warning("Screen " + _what + ": no row template (\"rowTemplate\"); the list stays empty");
}

void ScreenListRows::BindTemplate(ScreenBinder& binder, std::string what) {
    nlohmann::json rowTemplate;
    float spacing = 8.0f;
    binder.Value("rowTemplate", rowTemplate);
    binder.Value("rowSpacing", spacing);
    SetTemplate(std::move(rowTemplate), spacing, std::move(what));
}

std::string ScreenListRows::Text(const std::string& key) { return QTools::QLocalizationManager::Instance().GetLocalText(key); }

void ScreenListRows::Clear() {
    for (const auto& row : _rows)
        if (row) row->GetWorld().Destroy(row.Get());
    _rows.clear();
}

std::vector<Engine::GameObject*> ScreenListRows::Fill(Engine::GameObject& content, size_t count) {
    Clear();
    std::vector<Engine::GameObject*> built;
    if (!_template.is_object()) return built;
    for (size_t i = 0; i < count; ++i) {
        Engine::GameObject* row = content.CreateUiChild(_what + ".row");
        // Built inactive, so that nothing of the copy wakes before the whole copy exists.
        row->SetActive(false);
        // A failed copy is destroyed and ends the loop, since the same template would be used for
        // the next one. Rows built earlier stay, so the result can be shorter than count.
        if (!ScreenTemplateBuilder::BuildInto(_template, *row, _what + ".rowTemplate")) {
            row->GetWorld().Destroy(row);
            break;
        }
        row->SetName(_template["name"].get<std::string>() + std::to_string(i));
        Engine::RectTransform& rect = *row->GetRectTransform();
        rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        rect.SetPivot({0.5f, 0.0f});
        // With rows 60 high and a spacing of 8, the offsets are 0, 68 and 136. The height is read
        // after the build, when the template has been applied.
        rect.SetAnchoredPosition({0.0f, static_cast<float>(i) * (rect.SizeDelta().y + _spacing)});
        row->SetActive(true);
        _rows.emplace_back(row);
        built.push_back(row);
    }
    return built;
}

Engine::Color ScreenListRows::ColorOf(const std::vector<float>& rgba, Engine::Color fallback) {
    // A list of three components, without alpha, also gives the fallback.
    if (rgba.size() != 4) return fallback;
    return Engine::Color{rgba[0], rgba[1], rgba[2], rgba[3]};
}

}  // namespace Common::BaseLogic::UISystem::MenuScreen
