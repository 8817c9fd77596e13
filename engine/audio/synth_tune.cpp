// Note lists: parsing "C4 E4:0.5 G4+B4:2 R" and rendering them as one clip.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/audio/synth.h"
#include "engine/core/log.h"

namespace vexa {
namespace {

// Rests count towards this limit too, while a chord counts as one note.
constexpr size_t kMaxNotes = 4096;
constexpr size_t kMaxChord = 8;
constexpr float kMaxBeats = 64.f;
constexpr float kMinTempo = 10.f, kMaxTempo = 1000.f;

// Semitones above C within an octave, or -1 for any other character. Only capitals match, so
// NoteFrequency raises the letter first.
int SemitoneOf(char letter) {
    switch (letter) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return -1;
    }
}

// The tokens are views into `text`, which must outlive them. Runs of separators, and those at
// either end, give no empty tokens.
std::vector<std::string_view> SplitTokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    auto separator = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; };
    while (i < text.size()) {
        while (i < text.size() && separator(text[i])) ++i;
        size_t start = i;
        while (i < text.size() && !separator(text[i])) ++i;
        if (i > start) tokens.push_back(text.substr(start, i - start));
    }
    return tokens;
}

// The number must fill the whole text, so "1.5x" and an empty length both fail. Writing the test
// as !(beats > 0) also turns away NaN, which from_chars can read.
std::optional<float> ParseBeats(std::string_view text) {
    float beats = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), beats);
    if (ec != std::errc() || end != text.data() + text.size() || !(beats > 0) || beats > kMaxBeats) return std::nullopt;
    return beats;
}

std::optional<TuneNote> ParseToken(std::string_view token) {
    TuneNote note;
    std::string_view pitches = token;
    // The split is at the first colon, so "C4:1:2" leaves "1:2" as the length and is refused by
    // ParseBeats.
    if (size_t colon = token.find(':'); colon != std::string_view::npos) {
        auto beats = ParseBeats(token.substr(colon + 1));
        if (!beats) return std::nullopt;
        note.beats = *beats;
        pitches = token.substr(0, colon);
    }
    if (pitches == "R" || pitches == "r") return note;
    while (!pitches.empty()) {
        size_t plus = pitches.find('+');
        // Without a '+', `plus` is npos and substr takes all that is left. An empty pitch, as in
        // "C4++E4", is too short for NoteFrequency and fails the token.
        auto hz = Synth::NoteFrequency(pitches.substr(0, plus));
        if (!hz || note.frequencies.size() == kMaxChord) return std::nullopt;
        note.frequencies.push_back(*hz);
        if (plus == std::string_view::npos) break;
        pitches = pitches.substr(plus + 1);
        if (pitches.empty()) return std::nullopt;  // a trailing '+'
    }
    // Reached with no pitch when the token has only a length, such as ":2"; an empty frequency
    // list would otherwise pass for a rest.
    if (note.frequencies.empty()) return std::nullopt;
    return note;
}

}  // namespace

std::optional<float> Synth::NoteFrequency(std::string_view pitch) {
    if (pitch.size() < 2 || pitch.size() > 3) return std::nullopt;
    int semitone = SemitoneOf(static_cast<char>(std::toupper(static_cast<unsigned char>(pitch[0]))));
    if (semitone < 0) return std::nullopt;
    size_t i = 1;
    // Only a lower-case 'b' in second place is a flat; in first place it is the note B, so "bb3"
    // is B flat 3.
    if (pitch[i] == '#') ++semitone, ++i;
    else if (pitch[i] == 'b') --semitone, ++i;
    // Exactly one digit must be left. For "C#" the length test fails first, which keeps pitch[i]
    // from reading past the end; "C10" fails it too.
    if (i + 1 != pitch.size() || pitch[i] < '0' || pitch[i] > '8') return std::nullopt;
    const int octave = pitch[i] - '0';
    // Counts semitones with A4 at 69: 12 * (4 + 1) + 9 = 69, giving 440 Hz. Accidentals may cross
    // the octave: Cb4 has semitone -1 and gives 59, the same as B3.
    const int midi = 12 * (octave + 1) + semitone;
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

// All or nothing: one bad token discards the notes before it. `error` is written only on failure.
std::optional<std::vector<TuneNote>> Synth::ParseNotes(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::vector<TuneNote>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::vector<TuneNote> notes;
    for (std::string_view token : SplitTokens(text)) {
        if (notes.size() == kMaxNotes) return fail("more than " + std::to_string(kMaxNotes) + " notes");
        auto note = ParseToken(token);
        if (!note) return fail("bad note '" + std::string(token.substr(0, 32)) + "'");
        notes.push_back(std::move(*note));
    }
    if (notes.empty()) return fail("no notes");
    return notes;
}

AudioClipPtr Synth::Tune(std::string name, const TuneSpec& spec) {
    const std::string what = "synth: tune '" + name + "': ";
    // Written as a negated range so that a NaN tempo is refused too.
    if (!(spec.tempo >= kMinTempo && spec.tempo <= kMaxTempo)) {
        Log::Error(what + "tempo out of range");
        return nullptr;
    }
    std::string error;
    auto notes = ParseNotes(spec.notes, &error);
    if (!notes) {
        Log::Error(what + error);
        return nullptr;
    }
    const double secondsPerBeat = 60.0 / spec.tempo;
    double totalBeats = 0;
    for (const TuneNote& n : *notes) totalBeats += n.beats;
    // Checked before the buffer is allocated, so a long note list cannot ask for more than
    // kMaxDuration of samples.
    if (totalBeats * secondsPerBeat > kMaxDuration) {
        Log::Error(what + "longer than the limit");
        return nullptr;
    }
    // Note edges are rounded from the running beat count so that lengths never drift.
    auto sampleAt = [&](double beats) { return static_cast<size_t>(std::llround(beats * secondsPerBeat * kSampleRate)); };
    std::vector<float> out(sampleAt(totalBeats));
    double beat = 0;
    for (const TuneNote& n : *notes) {
        // `beat` adds the same values in the same order as totalBeats, so each note begins where
        // the last one ended and the final `end` equals out.size(). Changing only one of the two
        // sums could push writes past the buffer.
        const size_t begin = sampleAt(beat), end = sampleAt(beat + n.beats);
        beat += n.beats;
        const float seconds = static_cast<float>(end - begin) / kSampleRate;
        for (float hz : n.frequencies) {
            // Each note is rendered to its exact slot; a chord shares the volume among its notes.
            ToneSpec tone{spec.wave, hz, seconds, spec.volume / static_cast<float>(n.frequencies.size()), spec.envelope};
            std::vector<float> part = Render(tone);
            // Render works from a length in seconds held as a float, so its sample count need not
            // match the slot; the smaller count keeps the sum inside both buffers.
            const size_t count = std::min(part.size(), end - begin);
            for (size_t i = 0; i < count; ++i) out[begin + i] += part[i];
        }
    }
    // Very short notes can round to zero samples in total even though each has a positive length.
    if (out.empty()) {
        Log::Error(what + "has no length");
        return nullptr;
    }
    return AudioClip::Create(std::move(name), std::move(out), 1, kSampleRate);
}

}  // namespace vexa
