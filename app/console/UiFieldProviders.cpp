#include "app/console/UiFieldProviders.h"

#include "app/console/AutomationConsole.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace App {

void AddUiFieldProviders(AutomationConsole& console) {
    // What the player sees of a UI subtree: the opacity and whether its controls respond.
    console.AddFieldProvider("canvasGroup", [](const Engine::GameObject& object, nlohmann::json& fields) {
        if (!object.IsUi()) return;
        fields["alpha"] = Engine::CanvasGroup::EffectiveAlpha(object);
        fields["interactable"] = Engine::CanvasGroup::EffectiveInteractable(object);
    });
    console.AddFieldProvider("graphic", [](const Engine::GameObject& object, nlohmann::json& fields) {
        const Engine::Graphic* graphic = object.GetComponent<Engine::Graphic>();
        if (!graphic) return;
        const Engine::Color c = graphic->GetColor();
        fields["color"] = nlohmann::json::array({c.r, c.g, c.b, c.a});
        fields["raycastTarget"] = graphic->RaycastTarget();
    });
}

}  // namespace App
