/*
 * Fills the labels of both lists through each entry's own Localize.
 */
#include "game/localization/GUILocalizationTool.h"

namespace QTools {

void GUILocalizationTool::Localize() {
    for (LocalizedText& entry : localizedTexts) entry.Localize();
    for (LocalizedTextMP& entry : localizedTextMPs) entry.Localize();
}

}  // namespace QTools
