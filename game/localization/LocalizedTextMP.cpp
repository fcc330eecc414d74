/*
 * Fills the rich label, returning before the lookup when the handle is empty.
 */
#include "game/localization/LocalizedTextMP.h"

#include "game/localization/QLocalizationManager.h"

namespace QTools {

void LocalizedTextMP::Localize() {
    if (!text) return;
    Write(text, QLocalizationManager::Instance().GetLocalText(key));
}

}  // namespace QTools
