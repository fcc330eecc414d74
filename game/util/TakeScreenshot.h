#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

// A developer's camera shot: on the frame the F key goes down (a desktop keyboard), the camera on
// this object draws the 3D scene into a textureWidth x textureHeight picture (24-bit depth), which
// is written as a PNG under the data folder, in ShotFolder; TakeHiResShot() does the same once at
// the end of the current frame, into TEXTURE_PATH. Each shot counts, and names its file
// "screenshot_<count>.png". Players' builds never press F, so it costs them nothing but a look at
// the keyboard each frame. Without a renderer that can capture (headless runs) a shot is logged
// as not taken.
class TakeScreenshot : public Engine::Component {
public:
    // Folders below the data folder.
    static constexpr const char* ShotFolder = "TakeScreenshot";
    static constexpr const char* TEXTURE_PATH = "Textures";
    static constexpr char ShotKey = 'F';

    void Update() override;
    // Asks for a shot at the end of this frame; asking again before then still takes one.
    void TakeHiResShot();

    int ShotCount() const { return _shotCount; }
    // The file of the last shot written; empty before the first.
    const std::string& LastFile() const { return _lastFile; }

    int textureWidth = 512;
    int textureHeight = 512;

private:
    Engine::Task<void> HiResShotAtEndOfFrame();
    void Take(const char* folder);

    int _shotCount = 0;
    bool _hiResShotPending = false;
    std::string _lastFile;
};
