#pragma once
#include <string>

// The version string shown to players and testers.
class ApplicationExt {
public:
    // The application's version; "test_" + version in a development build.
    static std::string version();
};
