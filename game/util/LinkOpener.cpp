/*
 * Turns a click on the object's label into a request to the browser service. The label is looked
 * up at each click, so one added after start also works.
 */
#include "game/util/LinkOpener.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "platform/browser/IBrowserService.h"

void LinkOpener::OnPointerClick(const Engine::PointerEventData& eventData) {
    const Engine::Label* label = Owner().GetComponent<Engine::Label>();
    if (!label) {
        Engine::Log::Warning("LinkOpener on '" + Owner().Name() + "': the object has no label, so there are no links to open");
        return;
    }
    const std::string target(label->LinkAt(eventData.canvasPosition));
    // An empty target means that no link lies under the click.
    if (!target.empty()) Platform::IBrowserService::Current().OpenLink(target);
}
