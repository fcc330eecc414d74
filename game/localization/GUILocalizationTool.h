#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/localization/LocalizedText.h"
#include "game/localization/LocalizedTextMP.h"

namespace QTools {

// Localizes a list of labels of a screen once, when it starts.
class GUILocalizationTool : public Engine::Component {
public:
    void Start() override { Localize(); }
    // Every plain label first, then every rich label, each in list order.
    void Localize();

    std::vector<LocalizedText> localizedTexts;
    std::vector<LocalizedTextMP> localizedTextMPs;
};

}  // namespace QTools
