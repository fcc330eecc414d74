#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/time/WallClock.h"
#include "game/localization/QTextSource.h"
#include "tests/support/ScratchFolder.h"

namespace Tests {

// A runtime whose content folder is a scratch folder the test writes resources into, with the
// system language fixed by the test.
class LocalizationFixture : public testing::Test {
protected:
    void SetUp() override {
        _wall = std::make_unique<Engine::ManualWallClock>(_clock, Engine::DateTime::FromParts(2026, 1, 5, 12));
        Engine::Runtime::Options options;
        options.clock = &_clock;
        options.wallClock = _wall.get();
        options.dataDir = _data.Path();
        options.contentDir = _content.Path();
        _runtime = std::make_unique<Engine::Runtime>(options);
        SetSystemLanguage(QTools::SystemLanguage::English);
        Engine::Log::ClearCaptured();
    }
    void TearDown() override {
        _runtime.reset();
        QTools::QTextSource::SetSystemLanguageProvider(nullptr);
    }

    static void SetSystemLanguage(QTools::SystemLanguage language) {
        QTools::QTextSource::SetSystemLanguageProvider([language] { return language; });
    }
    void WriteResource(const std::string& name, const std::string& xml) {
        std::ofstream(_content.File(name + ".xml"), std::ios::binary) << xml;
    }
    // A text source on its own object, reading resource `name` in `language` (system language off).
    QTools::QTextSource& MakeSource(const std::string& name, const std::string& language = "EN") {
        auto& source = _runtime->GetWorld().CreateObject("source")->AddComponent<QTools::QTextSource>();
        source.resource = name;
        source.runtimeLanguageDefinition = false;
        source.language = language;
        return source;
    }
    // Captured log lines of `level` that contain `text`.
    static int CountLog(Engine::LogLevel level, const std::string& text) {
        int count = 0;
        for (const Engine::LogLine& line : Engine::Log::Captured())
            if (line.level == level && line.text.find(text) != std::string::npos) ++count;
        return count;
    }

    Engine::Runtime& Rt() { return *_runtime; }

private:
    ScratchFolder _content{"l10n-content"};
    ScratchFolder _data{"l10n-data"};
    Engine::ManualClock _clock;
    std::unique_ptr<Engine::ManualWallClock> _wall;
    std::unique_ptr<Engine::Runtime> _runtime;
};

}  // namespace Tests
