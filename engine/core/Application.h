#pragma once
#include <functional>
#include <string>

namespace Engine {

// What the game may ask of the running application. Backends fill the platform facts and the
// open-address hook; the frame loop honours a quit request after the current frame.
class Application {
public:
    std::string ProductName = "PopBoard";
    std::string Version = "0.1.0";
    std::string Platform = "headless";  // "desktop", "web" or "headless"
    bool IsDevelopmentBuild =
#ifdef NDEBUG
        false;
#else
        true;
#endif
    int TargetFrameRate = 60;
    bool KeepScreenOn = false;

    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    void OpenUrl(const std::string& url) const {
        if (_openUrl) _openUrl(url);
    }
    void SetOpenUrlHandler(std::function<void(const std::string&)> handler) { _openUrl = std::move(handler); }

private:
    bool _quitRequested = false;
    std::function<void(const std::string&)> _openUrl;
};

}  // namespace Engine
