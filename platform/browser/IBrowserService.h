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

    // An http or https scheme (any letter case), a host, and no spaces or control characters.
    static bool IsWebAddress(const std::string& url);

    // The installed service (a SimulatedBrowserService until the app installs another one).
    // The installer keeps the service alive until it installs another one; Install(nullptr)
    // goes back to the simulated one.
    static IBrowserService& Current();
    static void Install(IBrowserService* service);

protected:
    // Called with web addresses only; false (after one log line) when the browser cannot be reached.
    virtual bool Open(const std::string& url) = 0;
};

}  // namespace Platform
