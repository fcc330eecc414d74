/*
 * Stands between the game and a browser: the public calls check the text first, log and return
 * false for what fails, and pass the rest to the virtual Open or OpenShippedDocument. Current
 * gives the service set by Install, or one simulated service shared by the whole process while
 * none is set.
 */
#include "platform/browser/IBrowserService.h"

#include <cctype>

#include "engine/core/Log.h"

#include "platform/browser/SimulatedBrowserService.h"

namespace Platform {

namespace {
SimulatedBrowserService& Fallback() {
    static SimulatedBrowserService service;
    return service;
}
IBrowserService*& Installed() {
    static IBrowserService* service = nullptr;
    return service;
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i] != '\0'; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool IBrowserService::IsWebAddress(const std::string& url) {
    size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://")) hostStart = 8;
    else if (StartsWithNoCase(url, "http://")) hostStart = 7;
    else return false;
    if (url.size() <= hostStart || url[hostStart] == '/') return false;
    // Unsigned, because bytes from 0x80 up could otherwise be negative and be refused as control
    // characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool IBrowserService::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Engine::Log::Warning("Browser: refusing to open '" + url + "': only http and https addresses are opened");
        return false;
    }
    return Open(url);
}

bool IBrowserService::IsDocumentName(const std::string& name) {
    // The leading '-' is refused so a name cannot look like an option.
    if (name.empty() || name.size() > 64 || name.front() == '.' || name.front() == '-') return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return false;
    return name.find("..") == std::string::npos;
}

bool IBrowserService::OpenDocument(const std::string& name) {
    if (!IsDocumentName(name)) {
        Engine::Log::Warning("Browser: refusing to open '" + name + "': not the plain name of a document that ships with the game");
        return false;
    }
    return OpenShippedDocument(name);
}

IBrowserService& IBrowserService::Current() {
    IBrowserService* service = Installed();
    return service ? *service : Fallback();
}

void IBrowserService::Install(IBrowserService* service) { Installed() = service; }

}  // namespace Platform
