#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace Common::BaseLogic::UISystem {
class ScreenBinder;
}

namespace Common::BaseLogic::UISystem::MenuScreen {

// The rows of a list screen: copies of a row template (a node of the screen's template) stacked
// down from the top of a content node, rebuilt on every Fill.
class ScreenListRows {
public:
    void SetTemplate(nlohmann::json rowTemplate, float spacing, std::string what);
    // The template's "rowTemplate" and "rowSpacing" values of the screen `what`.
    void BindTemplate(ScreenBinder& binder, std::string what);
    bool HasTemplate() const { return _template.is_object(); }
    // Removes the rows and builds `count` new ones under `content`; the rows built, in order.
    std::vector<Engine::GameObject*> Fill(Engine::GameObject& content, size_t count);
    void Clear();

    // A colour from a template value [r, g, b, a]; `fallback` when it is not one.
    static Engine::Color ColorOf(const std::vector<float>& rgba, Engine::Color fallback);
    // The component T of the part of `row` named `name`; null when there is none.
    template <class T>
    static T* Part(Engine::GameObject& row, const char* name) {
        Engine::GameObject* part = row.FindDeep(name);
        return part ? part->GetComponent<T>() : nullptr;
    }
    // The localized text of `key`.
    static std::string Text(const std::string& key);

private:
    nlohmann::json _template;
    float _spacing = 8.0f;
    std::string _what;
    std::vector<Engine::Handle<Engine::GameObject>> _rows;
};

}  // namespace Common::BaseLogic::UISystem::MenuScreen
