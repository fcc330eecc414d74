#pragma once
#include "game/localization/Localized.h"

namespace QTools {

// A plain label and its key.
class LocalizedText : public Localized {
public:
    LocalizedText() = default;
    LocalizedText(std::string key, ITextTarget& label) : Localized(std::move(key)), text(HandleOf(label)) {}

    // Sets the label to QLocalizationManager::Instance().GetLocalText(key); a destroyed label is skipped.
    void Localize() override;

    Engine::Handle<Engine::Component> text;
};

}  // namespace QTools
