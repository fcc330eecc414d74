/*
 * Fills the plain label, returning before the lookup when the handle is empty.
 */
#include "game/localization/LocalizedText.h"

#include "game/localization/QLocalizationManager.h"

namespace QTools {

void LocalizedText::Localize() {
    if (!text) return;
    Write(text, QLocalizationManager::Instance().GetLocalText(key));
}

}  // namespace QTools
