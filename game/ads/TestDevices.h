#pragma once
#include <string>
#include <vector>

namespace Ads {

// The devices registered for test ads in every build.
class TestDevices {
public:
    // A new list on every call: 13 ids of 32 hexadecimal digits, in a fixed order.
    static std::vector<std::string> GetTestDevices();
};

}  // namespace Ads
