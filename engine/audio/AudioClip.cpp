/*
 * Takes ownership of a clip's samples, checks the rate and cleans the data in one pass, measuring
 * the peak as it goes.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Engine {

AudioClip::AudioClip(std::string name, int sampleRateHz, std::vector<float> samples)
    : _name(std::move(name)), _sampleRateHz(sampleRateHz), _samples(std::move(samples)) {
    if (_sampleRateHz <= 0)
        throw std::logic_error(fmt::format("AudioClip '{}': sample rate {} Hz is not positive; pass the rate the samples were made at", _name, sampleRateHz));
    size_t replaced = 0;
    for (float& s : _samples) {
        // Replacing comes before measuring, so an infinity can't become the peak: {0.5, inf, -0.8}
        // is stored as {0.5, 0, -0.8} with peak 0.8.
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++replaced;
        }
        _peak = std::max(_peak, std::fabs(s));
    }
    if (replaced > 0) Log::Warning(fmt::format("AudioClip '{}': {} non-finite samples replaced by silence", _name, replaced));
}

}  // namespace Engine
