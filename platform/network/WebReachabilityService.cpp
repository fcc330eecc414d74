/*
 * Answers reachability and pings from the browser's online flag alone. StartPing just hands out
 * rising ids, and IsPingDone ignores the id it is given.
 */
#include "platform/network/WebReachabilityService.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace Platform {

namespace {
#if defined(__EMSCRIPTEN__)
// Only an explicit false means offline; a missing navigator or an undefined flag counts as online.
EM_JS(int, PopboardNavigatorOnline, (), { return (typeof navigator === 'undefined' || navigator.onLine !== false) ? 1 : 0; });
#else
int PopboardNavigatorOnline() { return 1; }
#endif
}  // namespace

NetworkReachability WebReachabilityService::Reachability() const {
    return PopboardNavigatorOnline() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

int32_t WebReachabilityService::StartPing(const std::string&) { return _nextPing++; }

bool WebReachabilityService::IsPingDone(int32_t) const { return PopboardNavigatorOnline() != 0; }

}  // namespace Platform
