#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Engine {

// A music loop rendered a slice at a time (Synthesiser::BeginMusic), so that a loop of half a
// minute never holds a frame up: a page on a slow phone renders it in steps between its frames.
// The finished clip is sample for sample the one Synthesiser::RenderMusic makes at once, however
// the work was split.
class MusicRender {
public:
    virtual ~MusicRender() = default;

    // Renders slices for about `budgetSec` of real time, at least one; true once the loop is whole.
    virtual bool Advance(double budgetSec) = 0;
    virtual bool Done() const = 0;
    // The loop once Done(); asking before is a programmer error (std::logic_error).
    virtual std::shared_ptr<const AudioClip> Clip() const = 0;
    virtual const std::string& Name() const = 0;
    virtual int SampleRateHz() const = 0;
};

}  // namespace Engine
