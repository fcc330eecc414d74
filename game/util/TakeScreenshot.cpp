/*
 * Draws the owner's camera into a pixel buffer and writes that out as a PNG. The key check in
 * Update and the routine started by TakeHiResShot both end in Take, which leaves early at each
 * failure. So _lastFile changes only after a successful write, while _shotCount also moves on for
 * shots that fail.
 */
#include "game/util/TakeScreenshot.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/storage/DataFolder.h"

void TakeScreenshot::Update() {
    if (Engine::Runtime::Current().Input().GetKeyDown(ShotKey)) Take(ShotFolder);
}

void TakeScreenshot::TakeHiResShot() {
    if (_hiResShotPending) return;
    _hiResShotPending = true;
    StartRoutine(HiResShotAtEndOfFrame());
}

Engine::Task<void> TakeScreenshot::HiResShotAtEndOfFrame() {
    co_await Engine::EndOfFrame();
    // Cleared before Take, so a shot that fails in there still leaves the next request free to
    // start a routine.
    _hiResShotPending = false;
    Take(TEXTURE_PATH);
}

void TakeScreenshot::Take(const char* folder) {
    // Counted before anything can fail, so file numbers can skip: if shot 2 finds no camera, the
    // next file is screenshot_3.png.
    ++_shotCount;
    const Engine::Camera* camera = Owner().GetComponent<Engine::Camera>();
    if (!camera) {
        Engine::Log::Error("TakeScreenshot on '" + Owner().Name() + "' has no Camera on its object; add one, or move the component to a camera");
        return;
    }
    Engine::Runtime& runtime = Engine::Runtime::Current();
    std::vector<uint8_t> rgba;
    Engine::Renderer* renderer = runtime.GetRenderer();
    if (!renderer || !renderer->Capture(runtime.GetWorld(), *camera, textureWidth, textureHeight, rgba)) {
        Engine::Log::Warning("TakeScreenshot: nothing draws in this run, so no screenshot was taken");
        return;
    }
    const std::filesystem::path directory = std::filesystem::path(runtime.Data().Path()) / folder;
    std::error_code error;
    // With the error_code argument a failure is reported in `error` instead of thrown; a folder
    // that already exists is not an error.
    std::filesystem::create_directories(directory, error);
    const std::string file = (directory / ("screenshot_" + std::to_string(_shotCount) + ".png")).string();
    if (error) {
        Engine::Log::Error("TakeScreenshot: could not make the folder " + directory.string() + " (" + error.message() + ")");
        return;
    }
    if (!Engine::PngFile::Write(file, textureWidth, textureHeight, rgba)) return;  // it logged why
    _lastFile = file;
    Engine::Log::Info("Took screenshot to: " + file);
}
