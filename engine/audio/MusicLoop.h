#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// What Synthesiser::RenderMusic makes a seamless music loop from: tempo, key, scale, a chord
// progression and the instruments that play it. The game's wallpaper loops are content files
// ("music/<clip>.json", see docs/audio.md for the format); the built-in moods are the same
// description written in code.
struct MusicLoop {
    enum class Role { Pad, Bass, Arpeggio, Melody };

    // One chord of the progression, lasting `beats` beats. Either a scale degree (1-based) with
    // `size` stacked thirds, voiced close above the key's root, or explicit MIDI notes.
    struct Chord {
        int degree = 1;
        int size = 4;
        int beats = 4;
        std::vector<int> notes;  // explicit voicing, low to high (overrides degree and size)
        int bass = -1;           // explicit MIDI bass note (-1: the chord's root an octave below)
    };

    // A melody note: starts `beat` beats into the loop, on scale degree `degree` (1-based; 8 is
    // the root an octave up, 0 and below go down), for `beats` beats.
    struct Note {
        float beat = 0;
        int degree = 1;
        float beats = 1;
    };

    struct Instrument {
        Role role = Role::Pad;
        std::string timbre;        // "pad", "bass", "pluck", "keys", "bell", "soft"
        float level = 0.1f;
        int octave = 0;            // octaves added to the notes it plays
        // Pads and bass: how long a note rings on into the next chord (the cross-fade).
        // Arpeggio: each note's length. Melody: added to each note's length.
        float ringSec = 0.5f;
        int stepsPerBeat = 1;      // arpeggio notes per beat
        std::vector<int> pattern;  // arpeggio: indices into the chord's notes, continued across chords
        std::vector<Note> notes;   // melody
    };

    std::string name;
    float tempoBpm = 80;
    int rootMidi = 60;              // the key's root, where close chord voicings start
    std::vector<int> scale{0, 2, 4, 5, 7, 9, 11};  // semitones above the root
    std::vector<Chord> chords;
    std::vector<Instrument> instruments;
    float peak = 0.45f;             // the rendered loop is normalised to this peak

    double BeatSec() const { return 60.0 / tempoBpm; }
    double LengthSec() const;
    // MIDI note of a scale degree (1-based) above rootMidi.
    int DegreeMidi(int degree) const;
    // The chord's notes, low to high, and its bass note.
    std::vector<int> ChordNotes(const Chord& chord) const;
    int ChordBass(const Chord& chord) const;

    // Reads a description from JSON text. Content gone wrong (bad JSON, a missing or
    // out-of-range field, an unknown timbre or role) gives nullopt and the reason in `error`.
    static std::optional<MusicLoop> FromJson(const std::string& name, const std::string& text, std::string& error);
    // An empty string when the description can be rendered, else what is wrong with it.
    std::string Problem() const;
};

}  // namespace Engine
