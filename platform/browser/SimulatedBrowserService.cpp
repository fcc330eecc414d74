#include "platform/browser/SimulatedBrowserService.h"

namespace Platform {

bool SimulatedBrowserService::Open(const std::string& url) {
    _opened.push_back(url);
    return true;
}

}  // namespace Platform
