#pragma once
#include <cstdint>

namespace Common::BaseLogic::Interface {

// Follows the progress of an Arcade or Battle level.
class IProgressListener {
public:
    virtual ~IProgressListener() = default;
    // newProgress in 0..1.
    virtual void OnProgressChange(float newProgress, int32_t currentPart) = 0;
    virtual void DamageEffect() = 0;
};

}  // namespace Common::BaseLogic::Interface
