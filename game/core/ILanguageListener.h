#pragma once
#include "game/data/TypeLanguageEnum.h"

namespace Common::BaseLogic::Interface {

// Told after the stored language has changed.
class ILanguageListener {
public:
    virtual ~ILanguageListener() = default;
    virtual void OnLanguageChange(Managers::DataSystem::TypeLanguageEnum newLanguage) = 0;
};

}  // namespace Common::BaseLogic::Interface
