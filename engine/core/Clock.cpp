/*
 * Reports seconds elapsed since the clock object was constructed, read from a monotonic source
 * that never runs backwards.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace Engine {

static double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

SteadyClock::SteadyClock() : _origin(SteadySeconds()) {}
double SteadyClock::NowSeconds() { return SteadySeconds() - _origin; }

}  // namespace Engine
