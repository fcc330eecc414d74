#pragma once
#include <string>

namespace Platform {

// Opens web pages in the system browser (the privacy policy). Only absolute http:// and https://
// addresses are handed to a browser; anything else (file:, javascript:, text that an opener could
// take for an option) is refused with one log line. OpenURL returns whether the address was
// handed over.
class IBrowserService {
public:
    virtual ~IBrowserService() = default;

    bool OpenURL(const std::string& url);
    // Opens a page that ships with the game (the privacy policy) by its plain file name
    // ("privacy.html": letters, digits, '.', '-' and '_', no folders): beside the web page, or in
    // the desktop's content folder. Anything else is refused with one log line.
    bool OpenDocument(const std::string& name);
    // A link as the game writes it: a web address, or the name of a document that ships with it.
    bool OpenLink(const std::string& target) { return IsWebAddress(target) ? OpenURL(target) : OpenDocument(target); }

    // An http or https scheme (any letter case), a host, and no spaces or control characters.
    static bool IsWebAddress(const std::string& url);
    static bool IsDocumentName(const std::string& name);

    // The installed service (a SimulatedBrowserService until the app installs another one).
    // The installer keeps the service alive until it installs another one; Install(nullptr)
    // goes back to the simulated one.
    static IBrowserService& Current();
    static void Install(IBrowserService* service);

protected:
    // Called with web addresses only; false (after one log line) when the browser cannot be reached.
    virtual bool Open(const std::string& url) = 0;
    // Called with document names only; false (after one log line) when there is no such document.
    virtual bool OpenShippedDocument(const std::string& name) = 0;
};

}  // namespace Platform
