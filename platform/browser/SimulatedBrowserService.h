#pragma once
#include <string>
#include <vector>

#include "platform/browser/IBrowserService.h"

namespace Platform {

// Opens nothing: records each web address it was handed, in order (refused ones are not recorded).
class SimulatedBrowserService final : public IBrowserService {
public:
    const std::vector<std::string>& OpenedURLs() const { return _opened; }
    void Clear() { _opened.clear(); }

protected:
    bool Open(const std::string& url) override;

private:
    std::vector<std::string> _opened;
};

}  // namespace Platform
