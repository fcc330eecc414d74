#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/localization/ITextTarget.h"

namespace Tests {

// A label that remembers what it was given.
class FakeLabel : public Engine::Component, public QTools::ITextTarget {
public:
    explicit FakeLabel(bool rich = false) : _rich(rich) {}
    void SetText(const std::string& text) override {
        this->text = text;
        ++writes;
    }
    bool IsRichText() const override { return _rich; }

    std::string text;
    int writes = 0;

private:
    bool _rich;
};

}  // namespace Tests
