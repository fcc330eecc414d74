#include "engine/audio/Synthesiser.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace Engine {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2.0 * Pi;

// splitmix64: the same numbers from every compiler and standard library, unlike <random>'s
// distributions.
struct Noise {
    uint64_t& state;

    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // [0, 1)
    float Uniform() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
    float Between(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    float White() { return Uniform() * 2.0f - 1.0f; }
};

double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// 0 -> 0, 1 -> 1 with zero slope at both ends: attacks and releases that never click.
double SmoothStep(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// A band-pass biquad (constant 0 dB peak gain) for the noise in the percussive sounds.
class BandPass {
public:
    BandPass(double centreHz, double q, int sampleRateHz) {
        const double w = TwoPi * centreHz / sampleRateHz;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        _b0 = alpha / a0;
        _b2 = -alpha / a0;
        _a1 = -2.0 * std::cos(w) / a0;
        _a2 = (1.0 - alpha) / a0;
    }
    double Process(double x) {
        const double y = _b0 * x + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
        _x2 = _x1;
        _x1 = x;
        _y2 = _y1;
        _y1 = y;
        return y;
    }

private:
    double _b0, _b2, _a1, _a2;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

void NormalisePeak(std::vector<float>& samples, float peak) {
    float current = 0.0f;
    for (float s : samples) current = std::max(current, std::fabs(s));
    if (current <= 0.0f) return;
    const float scale = peak / current;
    for (float& s : samples) s *= scale;
}

// ---- Percussive sounds: pops, clicks, ticks -------------------------------------------------

struct PercussionRecipe {
    const char* name;
    float bodyHz;
    float pitchSpreadSemitones;  // each render draws within +- this
    float lengthMinSec, lengthMaxSec;
    float noiseMin, noiseMax;  // share of band-passed noise in the transient
    float chirp;               // the body's pitch rises by this fraction in the first ~15 ms
    float noiseHz;
    float overtoneRatio, overtoneLevel;
    float attackSec;
    float peakMin, peakMax;
};

// A soft silicone pop is low and round; the bright one is smaller and snappier. Clicks and
// ticks are short, fixed and quieter so they sit under the pops.
constexpr PercussionRecipe Percussion[] = {
    {"pop_soft", 330.0f, 2.0f, 0.070f, 0.110f, 0.08f, 0.18f, 0.12f, 1800.0f, 2.02f, 0.18f, 0.0012f, 0.55f, 0.65f},
    {"pop_round", 440.0f, 2.0f, 0.060f, 0.100f, 0.10f, 0.22f, 0.18f, 2400.0f, 2.02f, 0.20f, 0.0010f, 0.55f, 0.65f},
    {"pop_bright", 620.0f, 2.5f, 0.050f, 0.080f, 0.14f, 0.28f, 0.22f, 3200.0f, 2.05f, 0.22f, 0.0008f, 0.52f, 0.62f},
    {"click", 1900.0f, 0.0f, 0.035f, 0.035f, 0.25f, 0.25f, 0.0f, 4000.0f, 1.50f, 0.15f, 0.0005f, 0.42f, 0.42f},
    {"tick", 1050.0f, 0.0f, 0.060f, 0.060f, 0.12f, 0.12f, 0.0f, 3000.0f, 2.76f, 0.35f, 0.0006f, 0.45f, 0.45f},
    {"tick_final", 1400.0f, 0.0f, 0.080f, 0.080f, 0.12f, 0.12f, 0.0f, 3500.0f, 2.76f, 0.35f, 0.0006f, 0.50f, 0.50f},
    // A low "bonk" that falls in pitch with a dissonant overtone: plainly not a pop.
    {"wrong", 190.0f, 0.5f, 0.200f, 0.240f, 0.20f, 0.26f, -0.30f, 900.0f, 1.414f, 0.55f, 0.0015f, 0.55f, 0.60f},
};

std::vector<float> RenderPercussion(const PercussionRecipe& r, Noise& noise, int rateHz) {
    const double bodyHz = r.bodyHz * std::pow(2.0, noise.Between(-r.pitchSpreadSemitones, r.pitchSpreadSemitones) / 12.0);
    const double lengthSec = noise.Between(r.lengthMinSec, r.lengthMaxSec);
    const double noiseLevel = noise.Between(r.noiseMin, r.noiseMax);
    const double chirp = r.chirp * noise.Between(0.7f, 1.3f);
    const double noiseHz = r.noiseHz * noise.Between(0.8f, 1.25f);
    const float peak = noise.Between(r.peakMin, r.peakMax);

    const auto frames = static_cast<size_t>(lengthSec * rateHz);
    const double decayTauSec = lengthSec / 5.0;  // about -43 dB by the end
    const double noiseTauSec = std::min(0.004, lengthSec / 10.0);
    const double endFadeSec = std::min(0.003, lengthSec / 4.0);
    BandPass filter(noiseHz, 1.2, rateHz);
    std::vector<float> out(frames);
    double phase = 0.0;
    for (size_t n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) / rateHz;
        const double hz = bodyHz * (1.0 + chirp * (1.0 - std::exp(-t / 0.015)));
        phase += TwoPi * hz / rateHz;
        const double body = std::sin(phase) * std::exp(-t / decayTauSec) +
                            r.overtoneLevel * std::sin(r.overtoneRatio * phase) * std::exp(-t / (decayTauSec * 0.4));
        const double transient = noiseLevel * filter.Process(noise.White()) * std::exp(-t / noiseTauSec) * 3.0;
        const double attack = SmoothStep(t / r.attackSec);
        const double release = SmoothStep((lengthSec - t) / endFadeSec);
        out[n] = static_cast<float>((body + transient) * attack * release);
    }
    NormalisePeak(out, peak);
    return out;
}

// ---- Tonal sounds: notes with a timbre ------------------------------------------------------

struct Partial {
    float ratio;      // of the note's frequency
    float level;
    float tauScale;   // of the timbre's decay
};

struct Timbre {
    float attackSec;
    float decayTauSec;
    float releaseSec;  // the last part of a note's duration, a smooth fade to exactly 0
    float vibratoHz, vibratoCents;
    Partial partials[4];
};

constexpr Timbre Bell{0.002f, 0.18f, 0.08f, 0.0f, 0.0f, {{1.0f, 1.0f, 1.0f}, {2.0f, 0.3f, 0.5f}, {3.0f, 0.1f, 0.3f}, {4.2f, 0.05f, 0.25f}}};
constexpr Timbre Pluck{0.004f, 0.35f, 0.15f, 0.0f, 0.0f, {{1.0f, 1.0f, 1.0f}, {2.0f, 0.35f, 0.5f}, {3.0f, 0.12f, 0.33f}, {0, 0, 0}}};
constexpr Timbre Soft{0.02f, 1.0f, 0.08f, 5.5f, 12.0f, {{1.0f, 1.0f, 1.0f}, {2.0f, 0.2f, 0.6f}, {3.0f, 0.1f, 0.5f}, {0, 0, 0}}};
// Two sines 5 cents either side of the note beat slowly: a warm pad without a filter.
constexpr Timbre Pad{0.45f, 8.0f, 0.9f, 0.0f, 0.0f, {{0.99712f, 0.5f, 1.0f}, {1.00289f, 0.5f, 1.0f}, {2.0f, 0.1f, 1.0f}, {0, 0, 0}}};
constexpr Timbre Bass{0.02f, 1.5f, 0.3f, 0.0f, 0.0f, {{1.0f, 1.0f, 1.0f}, {2.0f, 0.25f, 0.5f}, {0, 0, 0}, {0, 0, 0}}};

// Adds one partial of a note. With `wrap`, samples past the end continue at the start (seamless
// loops). A note is the sum of its partials, added in the timbre's order: a loop rendered a
// partial at a time (SteppedLoop) comes out sample for sample the same as one rendered at once.
void AddPartial(std::vector<float>& out, bool wrap, double startSec, double midi, double durationSec, double level, const Timbre& timbre,
                const Partial& p, int rateHz) {
    const double hz = MidiToHz(midi);
    const auto start = static_cast<size_t>(std::llround(startSec * rateHz));
    const auto frames = static_cast<size_t>(durationSec * rateHz);
    const size_t size = out.size();
    if (size == 0) return;
    const double releaseSec = std::min<double>(timbre.releaseSec, durationSec / 2.0);
    const auto attackFrames = static_cast<size_t>(timbre.attackSec * rateHz);
    const size_t releaseFrom = frames - static_cast<size_t>(releaseSec * rateHz);
    if (p.level <= 0.0f) return;
    const double w = TwoPi * hz * p.ratio / rateHz;
    if (w >= Pi) return;  // above Nyquist
    const double decayPerFrame = std::exp(-1.0 / (timbre.decayTauSec * p.tauScale * rateHz));
    // sin(n w) by the two-term recurrence when the pitch is steady: no sin() per sample.
    const double twoCos = 2.0 * std::cos(w);
    double current = 0.0, previous = std::sin(-w);
    double phase = 0.0;
    double decay = p.level * level;
    size_t index = start % size;
    if (!wrap && start >= size) return;
    for (size_t n = 0; n < frames; ++n) {
        double s;
        if (timbre.vibratoCents > 0.0f) {
            const double t = static_cast<double>(n) / rateHz;
            const double bend = std::pow(2.0, timbre.vibratoCents / 1200.0 * std::sin(TwoPi * timbre.vibratoHz * t) * SmoothStep(t / 0.2));
            phase += w * bend;
            s = std::sin(phase);
        } else {
            s = current;
            const double next = twoCos * current - previous;
            previous = current;
            current = next;
        }
        double envelope = decay;
        if (n < attackFrames) envelope *= SmoothStep(static_cast<double>(n) / rateHz / timbre.attackSec);
        if (n >= releaseFrom) envelope *= SmoothStep((durationSec - static_cast<double>(n) / rateHz) / releaseSec);
        decay *= decayPerFrame;
        out[index] += static_cast<float>(s * envelope);
        if (++index == size) {
            if (!wrap) break;
            index = 0;
        }
    }
}

// Adds one note, every partial of it.
void AddNote(std::vector<float>& out, bool wrap, double startSec, double midi, double durationSec, double level, const Timbre& timbre, int rateHz) {
    for (const Partial& p : timbre.partials) AddPartial(out, wrap, startSec, midi, durationSec, level, timbre, p, rateHz);
}

struct NoteEvent {
    float startSec;
    float midi;
    float durationSec;
    float level;
    const Timbre* timbre;
};

struct JingleRecipe {
    const char* name;
    float lengthSec;
    float peak;
    const NoteEvent* notes;
    size_t noteCount;
};

constexpr NoteEvent CoinNotes[] = {
    {0.000f, 83.0f, 0.35f, 0.8f, &Bell},  // B5
    {0.075f, 88.0f, 0.55f, 1.0f, &Bell},  // E6
};
// A rising C major arpeggio that settles on a soft chord.
constexpr NoteEvent WinNotes[] = {
    {0.00f, 72.0f, 0.50f, 0.8f, &Pluck}, {0.11f, 76.0f, 0.50f, 0.8f, &Pluck}, {0.22f, 79.0f, 0.55f, 0.8f, &Pluck},
    {0.33f, 84.0f, 1.10f, 1.0f, &Pluck}, {0.33f, 72.0f, 1.15f, 0.35f, &Pad},  {0.33f, 76.0f, 1.15f, 0.35f, &Pad},
    {0.33f, 79.0f, 1.15f, 0.35f, &Pad},
};
// A gentle falling "wah wah wah waah" that does not scold.
constexpr NoteEvent FailNotes[] = {
    {0.00f, 67.0f, 0.32f, 0.8f, &Soft},
    {0.30f, 66.0f, 0.32f, 0.8f, &Soft},
    {0.60f, 65.0f, 0.32f, 0.8f, &Soft},
    {0.90f, 64.0f, 0.65f, 0.9f, &Soft},
};

// A quick rising run of plucks: the board turning between rounds.
constexpr NoteEvent SpinNotes[] = {
    {0.00f, 67.0f, 0.20f, 0.6f, &Pluck}, {0.07f, 71.0f, 0.20f, 0.6f, &Pluck}, {0.14f, 74.0f, 0.20f, 0.65f, &Pluck},
    {0.21f, 79.0f, 0.22f, 0.7f, &Pluck}, {0.28f, 83.0f, 0.40f, 0.8f, &Bell},
};

// Battle: a bell beep for each of "3", "2", "1" and a brighter double note for the start.
constexpr NoteEvent BattleCountNotes[] = {{0.00f, 81.0f, 0.30f, 1.0f, &Bell}};
constexpr NoteEvent BattleGoNotes[] = {{0.00f, 86.0f, 0.45f, 0.9f, &Bell}, {0.00f, 93.0f, 0.45f, 0.7f, &Bell}, {0.00f, 74.0f, 0.5f, 0.5f, &Pluck}};
// Two rising bells: an opponent turned up.
constexpr NoteEvent BattleFoundNotes[] = {{0.00f, 79.0f, 0.30f, 0.8f, &Bell}, {0.12f, 86.0f, 0.50f, 1.0f, &Bell}};
// A little fanfare, G-C-E-G then a held C chord.
constexpr NoteEvent BattleWinNotes[] = {
    {0.00f, 67.0f, 0.18f, 0.7f, &Pluck}, {0.12f, 72.0f, 0.18f, 0.7f, &Pluck}, {0.24f, 76.0f, 0.18f, 0.75f, &Pluck},
    {0.36f, 79.0f, 0.30f, 0.8f, &Pluck}, {0.60f, 84.0f, 1.10f, 1.0f, &Bell},  {0.60f, 72.0f, 1.20f, 0.4f, &Pad},
    {0.60f, 76.0f, 1.20f, 0.4f, &Pad},   {0.60f, 79.0f, 1.20f, 0.4f, &Pad},
};
// Two soft falling steps onto a minor chord: lost, but gently.
constexpr NoteEvent BattleLoseNotes[] = {
    {0.00f, 72.0f, 0.35f, 0.8f, &Soft}, {0.32f, 70.0f, 0.35f, 0.8f, &Soft}, {0.64f, 67.0f, 0.90f, 0.85f, &Soft},
    {0.64f, 63.0f, 1.00f, 0.35f, &Pad}, {0.64f, 60.0f, 1.00f, 0.35f, &Pad},
};

constexpr JingleRecipe Jingles[] = {
    {"battle_count", 0.40f, 0.45f, BattleCountNotes, std::size(BattleCountNotes)},
    {"battle_go", 0.60f, 0.55f, BattleGoNotes, std::size(BattleGoNotes)},
    {"battle_found", 0.75f, 0.50f, BattleFoundNotes, std::size(BattleFoundNotes)},
    {"battle_win", 1.90f, 0.60f, BattleWinNotes, std::size(BattleWinNotes)},
    {"battle_lose", 1.80f, 0.50f, BattleLoseNotes, std::size(BattleLoseNotes)},
    {"coin", 0.65f, 0.55f, CoinNotes, std::size(CoinNotes)},
    {"win", 1.50f, 0.60f, WinNotes, std::size(WinNotes)},
    {"fail", 1.60f, 0.50f, FailNotes, std::size(FailNotes)},
    {"spin", 0.75f, 0.45f, SpinNotes, std::size(SpinNotes)},
};

std::vector<float> RenderJingle(const JingleRecipe& r, int rateHz) {
    std::vector<float> out(static_cast<size_t>(r.lengthSec * rateHz), 0.0f);
    for (size_t i = 0; i < r.noteCount; ++i) {
        const NoteEvent& e = r.notes[i];
        AddNote(out, false, e.startSec, e.midi, e.durationSec, e.level, *e.timbre, rateHz);
    }
    NormalisePeak(out, r.peak);
    return out;
}

// ---- Music loops ----------------------------------------------------------------------------

// An electric-piano-like tone: a clear fundamental, a little bell in the upper partials.
constexpr Timbre Keys{0.003f, 0.9f, 0.2f, 0.0f, 0.0f, {{1.0f, 1.0f, 1.0f}, {2.0f, 0.22f, 0.45f}, {3.0f, 0.07f, 0.3f}, {4.0f, 0.03f, 0.2f}}};

const Timbre& TimbreNamed(const std::string& name) {
    if (name == "pad") return Pad;
    if (name == "bass") return Bass;
    if (name == "pluck") return Pluck;
    if (name == "keys") return Keys;
    if (name == "bell") return Bell;
    if (name == "soft") return Soft;
    throw std::logic_error("Synthesiser: no timbre named '" + name + "'; check the music description with MusicLoop::Problem");
}

MusicLoop::Instrument Part(MusicLoop::Role role, const char* timbre, float level, float ringSec, int octave = 0, int stepsPerBeat = 1) {
    MusicLoop::Instrument part;
    part.role = role;
    part.timbre = timbre;
    part.level = level;
    part.ringSec = ringSec;
    part.octave = octave;
    part.stepsPerBeat = stepsPerBeat;
    // Up and back down the chord, so the arpeggio never jumps an octave at the turn.
    if (role == MusicLoop::Role::Arpeggio) part.pattern = {0, 1, 2, 3, 2, 1};
    return part;
}

MusicLoop Mood(const char* name, float bpm, int beatsPerChord, int stepsPerBeat, int arpeggioOctave, float padLevel,
               float pluckLevel, float bassLevel, std::initializer_list<std::pair<int, std::vector<int>>> chords) {
    MusicLoop loop;
    loop.name = name;
    loop.tempoBpm = bpm;
    for (const auto& [bass, notes] : chords) {
        MusicLoop::Chord chord;
        chord.beats = beatsPerChord;
        chord.notes = notes;
        chord.bass = bass;
        loop.chords.push_back(chord);
    }
    using Role = MusicLoop::Role;
    loop.instruments = {Part(Role::Pad, "pad", padLevel, 0.6f), Part(Role::Bass, "bass", bassLevel, 0.2f),
                        Part(Role::Arpeggio, "pluck", pluckLevel, 0.9f, arpeggioOctave, stepsPerBeat)};
    return loop;
}

const std::vector<MusicLoop>& Moods() {
    static const std::vector<MusicLoop> moods = {
        // C major, I - vi - IV - V with sevenths: unhurried and warm.
        Mood("music_calm", 96.0f, 4, 1, 1, 0.10f, 0.10f, 0.22f,
             {{48, {60, 64, 67, 71}}, {45, {57, 60, 64, 67}}, {41, {53, 57, 60, 64}}, {43, {55, 59, 62, 64}}}),
        // D major, I - V - vi - IV with running eighths: cheerful.
        Mood("music_bright", 112.0f, 4, 2, 1, 0.08f, 0.11f, 0.22f,
             {{50, {62, 66, 69, 74}}, {45, {61, 64, 69, 73}}, {47, {59, 62, 66, 71}}, {43, {59, 62, 67, 71}}}),
        // A waltz on Fmaj7 - Em7 - Dm7 - Cmaj7 with sparse high notes: floating.
        Mood("music_dreamy", 84.0f, 3, 1, 2, 0.11f, 0.07f, 0.18f,
             {{41, {53, 57, 60, 64}}, {40, {52, 55, 59, 62}}, {38, {50, 53, 57, 60}}, {48, {48, 52, 55, 59}}}),
    };
    return moods;
}

// One note of a music loop, as RenderLoop adds it.
struct LoopNote {
    double startSec;
    double midi;
    double durationSec;
    double level;
    const Timbre* timbre;
};

// The loop's notes in the order they are added: instrument by instrument, chord by chord.
std::vector<LoopNote> LoopNotes(const MusicLoop& loop) {
    const double beatSec = loop.BeatSec();
    std::vector<LoopNote> out;
    for (const MusicLoop::Instrument& part : loop.instruments) {
        const Timbre& timbre = TimbreNamed(part.timbre);
        const int shift = 12 * part.octave;
        if (part.role == MusicLoop::Role::Melody) {
            for (const MusicLoop::Note& n : part.notes)
                out.push_back({n.beat * beatSec, static_cast<double>(loop.DegreeMidi(n.degree) + shift), n.beats * beatSec + part.ringSec, part.level, &timbre});
            continue;
        }
        double chordStart = 0.0;
        size_t arpeggioStep = 0;
        for (const MusicLoop::Chord& chord : loop.chords) {
            const double chordSec = chord.beats * beatSec;
            const std::vector<int> notes = loop.ChordNotes(chord);
            switch (part.role) {
                case MusicLoop::Role::Pad:
                    for (int note : notes) out.push_back({chordStart, static_cast<double>(note + shift), chordSec + part.ringSec, part.level, &timbre});
                    break;
                case MusicLoop::Role::Bass:
                    out.push_back({chordStart, static_cast<double>(loop.ChordBass(chord) + shift), chordSec + part.ringSec, part.level, &timbre});
                    break;
                case MusicLoop::Role::Arpeggio:
                    for (int step = 0; step < chord.beats * part.stepsPerBeat; ++step) {
                        const int index = part.pattern[arpeggioStep++ % part.pattern.size()];
                        const int note = notes[static_cast<size_t>(index) % notes.size()] + shift;
                        out.push_back({chordStart + beatSec * step / part.stepsPerBeat, static_cast<double>(note), static_cast<double>(part.ringSec),
                                       part.level, &timbre});
                    }
                    break;
                case MusicLoop::Role::Melody: break;
            }
            chordStart += chordSec;
        }
    }
    return out;
}

size_t LoopFrames(const MusicLoop& loop, int rateHz) { return static_cast<size_t>(std::llround(loop.LengthSec() * rateHz)); }

std::vector<float> RenderLoop(const MusicLoop& loop, int rateHz) {
    std::vector<float> out(LoopFrames(loop, rateHz), 0.0f);
    // Every note wraps past the end to the start: the last chord's tail rings into the first,
    // which is what makes the loop seamless.
    for (const LoopNote& n : LoopNotes(loop)) AddNote(out, true, n.startSec, n.midi, n.durationSec, n.level, *n.timbre, rateHz);
    NormalisePeak(out, loop.peak);
    return out;
}

// RenderLoop a partial of a note at a time, then the normalisation as a last step.
class SteppedLoop final : public MusicRender {
public:
    SteppedLoop(const MusicLoop& loop, int rateHz)
        : _name(loop.name), _peak(loop.peak), _rateHz(rateHz), _notes(LoopNotes(loop)), _out(LoopFrames(loop, rateHz), 0.0f) {}

    bool Advance(double budgetSec) override {
        const auto started = std::chrono::steady_clock::now();
        do {
            if (_clip) return true;
            Step();
        } while (std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() < budgetSec);
        return _clip != nullptr;
    }
    bool Done() const override { return _clip != nullptr; }
    std::shared_ptr<const AudioClip> Clip() const override {
        if (!_clip) throw std::logic_error("MusicRender::Clip: '" + _name + "' is not rendered yet; call Advance until it returns true");
        return _clip;
    }
    const std::string& Name() const override { return _name; }
    int SampleRateHz() const override { return _rateHz; }

private:
    void Step() {
        if (_note < _notes.size()) {
            const LoopNote& n = _notes[_note];
            AddPartial(_out, true, n.startSec, n.midi, n.durationSec, n.level, *n.timbre, n.timbre->partials[_partial], _rateHz);
            if (++_partial == std::size(n.timbre->partials)) {
                _partial = 0;
                ++_note;
            }
            return;
        }
        NormalisePeak(_out, _peak);
        _clip = std::make_shared<AudioClip>(_name, _rateHz, std::move(_out));
    }

    std::string _name;
    float _peak;
    int _rateHz;
    std::vector<LoopNote> _notes;
    std::vector<float> _out;
    size_t _note = 0;
    size_t _partial = 0;
    std::shared_ptr<const AudioClip> _clip;
};

const std::vector<std::string>& BuildNames(bool musicOnly) {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> names;
        for (const auto& r : Percussion) names.emplace_back(r.name);
        for (const auto& r : Jingles) names.emplace_back(r.name);
        for (const auto& r : Moods()) names.emplace_back(r.name);
        return names;
    }();
    static const std::vector<std::string> music = [] {
        std::vector<std::string> names;
        for (const auto& r : Moods()) names.emplace_back(r.name);
        return names;
    }();
    return musicOnly ? music : all;
}

}  // namespace

Synthesiser::Synthesiser(uint64_t seed, int sampleRateHz) : _state(seed ^ 0x5EED0F50B0A4Dull), _sampleRateHz(sampleRateHz) {
    if (sampleRateHz < 22050) throw std::logic_error("Synthesiser: the sample rate must be at least 22050 Hz (use 44100 or 48000)");
}

const std::vector<std::string>& Synthesiser::ClipNames() { return BuildNames(false); }
const std::vector<std::string>& Synthesiser::MusicNames() { return BuildNames(true); }

bool Synthesiser::HasClip(std::string_view name) {
    const auto& names = ClipNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::shared_ptr<const AudioClip> Synthesiser::Render(std::string_view name) {
    Noise noise{_state};
    for (const auto& r : Percussion)
        if (name == r.name) return std::make_shared<AudioClip>(r.name, _sampleRateHz, RenderPercussion(r, noise, _sampleRateHz));
    for (const auto& r : Jingles)
        if (name == r.name) return std::make_shared<AudioClip>(r.name, _sampleRateHz, RenderJingle(r, _sampleRateHz));
    for (const auto& r : Moods())
        if (name == r.name) return RenderMusic(r);
    std::string known;
    for (const auto& n : ClipNames()) known += (known.empty() ? "" : ", ") + n;
    throw std::logic_error(fmt::format("Synthesiser::Render: no clip named '{}'; the clips are {}", name, known));
}

}  // namespace Engine

namespace Engine {

std::shared_ptr<const AudioClip> Synthesiser::RenderMusic(const MusicLoop& loop) {
    const std::string problem = loop.Problem();
    if (!problem.empty()) throw std::logic_error("Synthesiser::RenderMusic: '" + loop.name + "' cannot be rendered: " + problem);
    return std::make_shared<AudioClip>(loop.name, _sampleRateHz, RenderLoop(loop, _sampleRateHz));
}

std::unique_ptr<MusicRender> Synthesiser::BeginMusic(const MusicLoop& loop) {
    const std::string problem = loop.Problem();
    if (!problem.empty()) throw std::logic_error("Synthesiser::BeginMusic: '" + loop.name + "' cannot be rendered: " + problem);
    return std::make_unique<SteppedLoop>(loop, _sampleRateHz);
}

}  // namespace Engine
