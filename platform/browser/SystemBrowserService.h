#pragma once
#include <string>
#include <vector>

#include "platform/browser/IBrowserService.h"

namespace Platform {

// The real browser. On the web: a new tab through window.open(url, "_blank", "noopener"). On the
// desktop: the desktop's opener program (xdg-open) started directly with the address as its one
// argument, never through a shell, so nothing in an address is ever run as a command. The opener
// is not waited for; its finished processes are collected on the next open and by WaitForOpeners.
class SystemBrowserService final : public IBrowserService {
public:
    static constexpr const char* DefaultOpener = "xdg-open";

    // `opener` is looked up on PATH unless it contains a '/'. Ignored on the web.
    explicit SystemBrowserService(std::string opener = DefaultOpener);
    ~SystemBrowserService() override;
    SystemBrowserService(const SystemBrowserService&) = delete;
    SystemBrowserService& operator=(const SystemBrowserService&) = delete;

    // Blocks until every opener started so far has ended; returns how many ended with exit code 0.
    // Checks use it; the game never needs to wait.
    int WaitForOpeners();

protected:
    bool Open(const std::string& url) override;

private:
    void CollectFinished();

    std::string _opener;
    std::vector<int> _children;  // process ids of openers not yet collected
};

}  // namespace Platform
