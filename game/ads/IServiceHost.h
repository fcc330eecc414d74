#pragma once
#include <functional>

#include "engine/core/Routine.h"

namespace Ads::Scripts {

// What the plain format controllers borrow from the ads controller: its routines and delayed
// calls (which end with it), so none of theirs outlives the component that runs it.
class IServiceHost {
public:
    virtual ~IServiceHost() = default;
    virtual Engine::DelayedCallHandle AfterRealSecondsOnHost(double seconds, std::function<void()> action) = 0;
    virtual Engine::DelayedCallHandle AfterFramesOnHost(int frames, std::function<void()> action) = 0;
};

}  // namespace Ads::Scripts
