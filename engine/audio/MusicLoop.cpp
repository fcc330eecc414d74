/*
 * Turns a JSON music description into a checked MusicLoop and works out the MIDI notes its chords
 * and scale degrees stand for. FromJson fills a loop field by field and hands it out only if
 * Problem finds nothing wrong. ChordNotes and ChordBass rest on DegreeMidi, which divides by the
 * scale's size, so the note methods need a loop that would pass Problem. Loops built in code don't
 * go through FromJson; the Synthesiser runs Problem on them before rendering.
 */
#include "engine/audio/MusicLoop.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

// Keep in step with TimbreNamed in Synthesiser.cpp: a name added only here would pass Problem and
// then throw while rendering.
constexpr const char* Timbres[] = {"pad", "bass", "pluck", "keys", "bell", "soft"};

// Floor division and modulo that keep going below zero (degree 0 is the 7th an octave down).
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The exception ends in FromJson's catch, which turns it into the error text.
MusicLoop::Role ParseRole(const std::string& role) {
    if (role == "pad") return MusicLoop::Role::Pad;
    if (role == "bass") return MusicLoop::Role::Bass;
    if (role == "arpeggio") return MusicLoop::Role::Arpeggio;
    if (role == "melody") return MusicLoop::Role::Melody;
    throw std::invalid_argument(fmt::format("unknown role '{}' (pad, bass, arpeggio, melody)", role));
}

}  // namespace

// Four chords of 4 beats at 96 bpm give 16 * 0.625 = 10 s.
double MusicLoop::LengthSec() const {
    int beats = 0;
    for (const Chord& c : chords) beats += c.beats;
    return beats * BeatSec();
}

// With the default scale and root 60, degree 8 has index 7, octave 1, step 0: 60 + 12 + 0 = 72.
// Degree 0 has index -1, octave -1, step 6: 60 - 12 + 11 = 59.
int MusicLoop::DegreeMidi(int degree) const {
    const int count = static_cast<int>(scale.size());
    const int index = degree - 1;
    const int octave = FloorDiv(index, count);
    return rootMidi + 12 * octave + scale[static_cast<size_t>(index - octave * count)];
}

std::vector<int> MusicLoop::ChordNotes(const Chord& chord) const {
    if (!chord.notes.empty()) return chord.notes;
    // Stacked thirds folded into the octave above the root: neighbouring chords share notes or
    // move by a step, so the pads glide instead of jumping.
    std::vector<int> notes;
    // Degree 5 with size 4 on the default scale and root 60 takes degrees 5, 7, 9, 11, which are
    // 67, 71, 74, 77. Folding brings the last two down to 62 and 65.
    for (int i = 0; i < chord.size; ++i) {
        int midi = DegreeMidi(chord.degree + 2 * i);
        while (midi >= rootMidi + 12) midi -= 12;
        while (midi < rootMidi) midi += 12;
        notes.push_back(midi);
    }
    // Folding breaks the low-to-high order that arpeggio patterns index into, and unique only
    // drops equal neighbours. Duplicates do occur: in a five-step scale the sixth note is two
    // octaves above the first, so the result can be shorter than size.
    std::sort(notes.begin(), notes.end());
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    return notes;
}

// An explicit bass wins, then an octave below the first explicit note, which is why those go low
// to high. Otherwise the degree drops below the root: with root 60, degree 5 goes from 67 to 55.
int MusicLoop::ChordBass(const Chord& chord) const {
    if (chord.bass >= 0) return chord.bass;
    if (!chord.notes.empty()) return chord.notes.front() - 12;
    int midi = DegreeMidi(chord.degree);
    while (midi >= rootMidi) midi -= 12;
    return midi;
}

// Reports the first fault found. The order matters: the tempo and beat ranges are checked before
// LengthSec uses them.
std::string MusicLoop::Problem() const {
    // Written as a negated range so that NaN, which fails every comparison, is rejected too.
    if (!(tempoBpm >= 30 && tempoBpm <= 240)) return fmt::format("tempo {} bpm is outside 30..240", tempoBpm);
    if (scale.empty() || scale.size() > 12) return "the scale needs 1 to 12 steps";
    for (int step : scale)
        if (step < 0 || step > 11) return fmt::format("scale step {} is outside 0..11", step);
    if (rootMidi < 24 || rootMidi > 96) return fmt::format("root {} is outside MIDI 24..96", rootMidi);
    if (chords.empty() || chords.size() > 64) return "the progression needs 1 to 64 chords";
    for (const Chord& c : chords) {
        if (c.beats < 1 || c.beats > 32) return fmt::format("a chord lasts {} beats (1..32)", c.beats);
        // Size and degree are ignored when explicit notes are given, so they are checked only
        // without them.
        if (c.notes.empty() && (c.size < 1 || c.size > 6)) return fmt::format("a chord has {} notes (1..6)", c.size);
        if (c.notes.empty() && (c.degree < -20 || c.degree > 30)) return fmt::format("chord degree {} is outside -20..30", c.degree);
        for (int n : c.notes)
            if (n < 12 || n > 108) return fmt::format("chord note {} is outside MIDI 12..108", n);
    }
    if (LengthSec() > 60.0) return fmt::format("the loop lasts {:.1f} s (at most 60)", LengthSec());
    if (instruments.empty()) return "no instruments";
    for (const Instrument& i : instruments) {
        if (std::find(std::begin(Timbres), std::end(Timbres), i.timbre) == std::end(Timbres))
            return fmt::format("unknown timbre '{}' (pad, bass, pluck, keys, bell, soft)", i.timbre);
        if (!(i.level >= 0 && i.level <= 1)) return fmt::format("level {} is outside 0..1", i.level);
        if (i.octave < -3 || i.octave > 3) return fmt::format("octave {} is outside -3..3", i.octave);
        if (!(i.ringSec >= 0 && i.ringSec <= 8)) return fmt::format("ring {} s is outside 0..8", i.ringSec);
        // LoopNotes takes the step modulo the pattern's size and divides by stepsPerBeat, so
        // neither may be zero.
        if (i.role == Role::Arpeggio && (i.pattern.empty() || i.stepsPerBeat < 1 || i.stepsPerBeat > 8))
            return "an arpeggio needs a pattern and 1 to 8 steps per beat";
        for (int p : i.pattern)
            if (p < 0 || p > 5) return fmt::format("arpeggio index {} is outside 0..5", p);
        for (const Note& n : i.notes)
            if (!(n.beat >= 0 && n.beats > 0 && n.beats <= 32) || n.degree < -20 || n.degree > 30)
                return "a melody note needs a beat >= 0, a length of 0..32 beats and a degree in -20..30";
    }
    return {};
}

std::optional<MusicLoop> MusicLoop::FromJson(const std::string& name, const std::string& text, std::string& error) {
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        MusicLoop loop;
        loop.name = name;
        // at() throws when a field is missing, which makes it required; value() falls back to the
        // struct's own default.
        loop.tempoBpm = j.at("tempoBpm").get<float>();
        loop.rootMidi = j.at("rootMidi").get<int>();
        if (j.contains("scale")) loop.scale = j.at("scale").get<std::vector<int>>();
        loop.peak = j.value("peak", loop.peak);
        for (const auto& c : j.at("chords")) {
            Chord chord;
            chord.degree = c.value("degree", chord.degree);
            chord.size = c.value("size", chord.size);
            chord.beats = c.value("beats", chord.beats);
            if (c.contains("notes")) chord.notes = c.at("notes").get<std::vector<int>>();
            chord.bass = c.value("bass", chord.bass);
            loop.chords.push_back(std::move(chord));
        }
        // A melody note is an array in Note's field order: [4, 5, 2] plays degree 5 from beat 4
        // for 2 beats.
        for (const auto& i : j.at("instruments")) {
            Instrument instrument;
            instrument.role = ParseRole(i.at("role").get<std::string>());
            instrument.timbre = i.at("timbre").get<std::string>();
            instrument.level = i.value("level", instrument.level);
            instrument.octave = i.value("octave", instrument.octave);
            instrument.ringSec = i.value("ringSec", instrument.ringSec);
            instrument.stepsPerBeat = i.value("stepsPerBeat", instrument.stepsPerBeat);
            if (i.contains("pattern")) instrument.pattern = i.at("pattern").get<std::vector<int>>();
            if (i.contains("notes"))
                for (const auto& n : i.at("notes"))
                    instrument.notes.push_back({n.at(0).get<float>(), n.at(1).get<int>(), n.at(2).get<float>()});
            loop.instruments.push_back(std::move(instrument));
        }
        // Assigning the result also clears any old text in error on success.
        error = loop.Problem();
        if (!error.empty()) return std::nullopt;
        return loop;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace Engine
