/*
 * Stands in for a browser by appending what it is handed to lists and reporting success.
 */
#include "platform/browser/SimulatedBrowserService.h"

namespace Platform {

bool SimulatedBrowserService::Open(const std::string& url) {
    _opened.push_back(url);
    return true;
}

bool SimulatedBrowserService::OpenShippedDocument(const std::string& name) {
    _documents.push_back(name);
    return true;
}

}  // namespace Platform
