#pragma once
#include <string>
#include <vector>

#include "platform/browser/IBrowserService.h"

namespace Platform {

// Opens nothing: records each web address and each document name it was handed, in order
// (refused ones are not recorded).
class SimulatedBrowserService final : public IBrowserService {
public:
    const std::vector<std::string>& OpenedURLs() const { return _opened; }
    const std::vector<std::string>& OpenedDocuments() const { return _documents; }
    void Clear() {
        _opened.clear();
        _documents.clear();
    }

protected:
    bool Open(const std::string& url) override;
    bool OpenShippedDocument(const std::string& name) override;

private:
    std::vector<std::string> _opened;
    std::vector<std::string> _documents;
};

}  // namespace Platform
