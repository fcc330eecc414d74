#pragma once
#include <string>
#include <vector>

#include "platform/browser/IBrowserService.h"

namespace Platform {

// The real browser. On the web: a new tab through window.open(url, "_blank", "noopener"). On the
// desktop: the desktop's opener program (xdg-open) started directly with the address as its one
// argument, never through a shell, so nothing in an address is ever run as a command. The opener
// is not waited for; its finished processes are collected on the next open and by WaitForOpeners.
//
// Documents that ship with the game: on the web the file beside the page (resolved against the
// page's address, so always an http(s) address of the page's own origin); on the desktop the
// regular file of that name in `documentFolder`, found by its real path (a link cannot lead out
// of the folder), handed to the opener as one percent-encoded file:// address.
class SystemBrowserService final : public IBrowserService {
public:
    static constexpr const char* DefaultOpener = "xdg-open";

    // `opener` is looked up on PATH unless it contains a '/'. Ignored on the web. Without a
    // `documentFolder` the desktop opens no documents.
    explicit SystemBrowserService(std::string opener = DefaultOpener, std::string documentFolder = {});
    ~SystemBrowserService() override;
    SystemBrowserService(const SystemBrowserService&) = delete;
    SystemBrowserService& operator=(const SystemBrowserService&) = delete;

    // Blocks until every opener started so far has ended; returns how many ended with exit code 0.
    // Checks use it; the game never needs to wait.
    int WaitForOpeners();

    // The file:// address of a local absolute path, every byte but letters, digits and "-._~/"
    // percent-encoded.
    static std::string FileAddress(const std::string& absolutePath);

protected:
    bool Open(const std::string& url) override;
    bool OpenShippedDocument(const std::string& name) override;

private:
    void CollectFinished();
    bool Spawn(const std::string& address);

    std::string _opener;
    std::string _documentFolder;
    std::vector<int> _children;  // process ids of openers not yet collected
};

}  // namespace Platform
