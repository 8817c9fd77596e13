/*
 * Renders tones, sweeps, noise, mixes, presets and tunes through Synth and checks them by
 * measurement instead of against stored samples. Sign changes give the pitch, RMS and peak the
 * loudness, and roughness the brightness, while Window limits a measurement to a stretch of time.
 * For refused clips, presets and tunes the tests expect both a null result and a line in Log. Log
 * and ClipCache are shared by the whole process, so the fixture clears the log before each test
 * and the cache test empties the cache itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/audio/clip_cache.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "tests/engine/audio/audio_test_support.h"

namespace vexa {
namespace {

using testing::Peak;
using testing::Rms;
using testing::Roughness;
using testing::SignChanges;
using testing::Window;

// Attack, decay, sustain and release are all zero, which holds full level from start to end. Peak
// and RMS then measure the wave alone, without a fade mixed in.
constexpr Envelope kFlat{0.f, 0.f, 0.f, 0.f};

class SynthTest : public ::testing::Test {
protected:
    // Clearing first keeps a message from an earlier test from satisfying a Log::Contains check in
    // this one.
    void SetUp() override {
        Log::Clear();
        Log::ToStderr(false);
    }
    void TearDown() override { Log::ToStderr(true); }
};

// ---- clips ----

TEST_F(SynthTest, ClipKeepsInterleavedFramesAndMeasuresItself) {
    auto clip = AudioClip::Create("stereo", {0.1f, -0.2f, 0.3f, -0.4f, 0.5f, -0.6f}, 2, 22050);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "stereo");
    EXPECT_EQ(clip->channels(), 2);
    // samples() counts frames, not floats: six values over two channels make three.
    EXPECT_EQ(clip->samples(), 3);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_NEAR(clip->length(), 3.f / 22050.f, 1e-9f);
    EXPECT_FLOAT_EQ(clip->Sample(1, 0), 0.3f);
    EXPECT_FLOAT_EQ(clip->Sample(2, 1), -0.6f);
    // Frame 3 and channel 2 are each one past the end. Such reads give silence, not a neighbouring
    // sample.
    EXPECT_EQ(clip->Sample(3, 0), 0.f);
    EXPECT_EQ(clip->Sample(0, 2), 0.f);
    EXPECT_FLOAT_EQ(clip->Peak(), 0.6f);
    // The squares add up to 0.91, so the RMS is the root of 0.91 / 6, about 0.389, taken over both
    // channels together.
    EXPECT_NEAR(clip->Rms(), std::sqrt((0.01 + 0.04 + 0.09 + 0.16 + 0.25 + 0.36) / 6), 1e-6);
}

TEST_F(SynthTest, ClipRefusesUnusableData) {
    struct Case {
        const char* what;
        std::vector<float> data;
        int channels;
        int frequency;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row breaks one rule and keeps the rest in order, so a refusal points at that rule. The
    // last row is 601 seconds long; the low rate of 8000 keeps it to about 4.8 million floats.
    const Case cases[] = {
        {"no channels", {0.f}, 0, 44100},
        {"three channels", {0.f, 0.f, 0.f}, 3, 44100},
        {"zero rate", {0.f}, 1, 0},
        {"odd stereo", {0.f, 0.f, 0.f}, 2, 44100},
        {"not a number", {0.f, nan}, 1, 44100},
        {"too long", std::vector<float>(8000 * 601, 0.f), 1, 8000},
    };
    for (const Case& c : cases) {
        // The rows share the clip name, so without this a message from the row before would pass
        // for this one.
        Log::Clear();
        EXPECT_EQ(AudioClip::Create("bad", c.data, c.channels, c.frequency), nullptr) << c.what;
        EXPECT_TRUE(Log::Contains("audio clip 'bad'", LogLevel::Error)) << c.what;
    }
}

// ---- envelopes and tones ----

TEST_F(SynthTest, EnvelopeRisesDecaysToSustainAndFadesOut) {
    // Attack 0.1, decay 0.2, sustain 0.5, release 0.05, over a sound of one second. The decay is
    // exponential and covers all but exp(-5) of its way in the decay time, so t = 0.3 gives about
    // 0.503. The release takes up the last 0.05 seconds, so t = 0.975 is halfway through it and
    // gives half of 0.5. Times before the start or after the end give 0.
    const Envelope env{0.1f, 0.2f, 0.5f, 0.05f};
    struct Case {
        float t, level;
    } cases[] = {
        {0.f, 0.f}, {0.05f, 0.5f}, {0.1f, 1.f}, {0.3f, 0.5f + 0.5f * std::exp(-5.f)}, {0.9f, 0.5f},
        {0.975f, 0.25f}, {1.f, 0.f}, {-0.1f, 0.f}, {1.1f, 0.f},
    };
    for (const Case& c : cases) EXPECT_NEAR(env.LevelAt(c.t, 1.f), c.level, 1e-3f) << "t=" << c.t;
    EXPECT_FLOAT_EQ(kFlat.LevelAt(0.5f, 1.f), 1.f);  // no decay holds full level
}

TEST_F(SynthTest, ToneHasItsFrequencyLengthAndWaveShape) {
    // The RMS of a full-level wave over its peak tells the shapes apart.
    struct Case {
        Waveform wave;
        float rmsOverPeak;
    } cases[] = {
        {Waveform::Sine, 1.f / std::sqrt(2.f)},
        {Waveform::Square, 1.f},
        {Waveform::Triangle, 1.f / std::sqrt(3.f)},
        {Waveform::Saw, 1.f / std::sqrt(3.f)},
    };
    for (const Case& c : cases) {
        auto clip = Synth::Tone("tone", ToneSpec{c.wave, 440.f, 1.f, 0.8f, kFlat});
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->samples(), 44100);
        EXPECT_EQ(clip->channels(), 1);
        // 440 periods with two sign changes each make 880. The slack of 2 covers the zero samples
        // skipped at the edges.
        EXPECT_NEAR(SignChanges(clip->data()), 880, 2) << static_cast<int>(c.wave);
        EXPECT_NEAR(clip->Peak(), 0.8f, 0.01f);
        EXPECT_NEAR(clip->Rms() / 0.8f, c.rmsOverPeak, 0.01f) << static_cast<int>(c.wave);
    }
}

TEST_F(SynthTest, ToneFollowsItsEnvelope) {
    // The decay starts at 0.2 and falls towards a sustain of 0. By 0.7 seconds it has run for 0.5
    // / 0.3 of its decay time, leaving about exp(-8.3) of the level, far below the 5 percent
    // allowed.
    auto samples = Synth::Render(ToneSpec{Waveform::Sine, 440.f, 1.f, 1.f, Envelope{0.2f, 0.3f, 0.f, 0.01f}});
    const float rising = Rms(Window(samples, 0.0, 0.05));
    const float top = Rms(Window(samples, 0.18, 0.24));
    const float late = Rms(Window(samples, 0.7, 0.8));
    EXPECT_LT(rising, top * 0.3f);
    EXPECT_LT(late, top * 0.05f);
    EXPECT_NEAR(samples.back(), 0.f, 1e-6f);
}

TEST_F(SynthTest, SweepMovesFromStartToEndFrequency) {
    struct Case {
        bool exponential;
        // An exponential sweep passes the geometric mean halfway, about 632 Hz, and a linear one
        // the arithmetic mean, 1100 Hz.
        float midHz;  // frequency halfway through
    } cases[] = {{true, std::sqrt(200.f * 2000.f)}, {false, 1100.f}};
    for (const Case& c : cases) {
        auto s = Synth::Render(SweepSpec{Waveform::Sine, 200.f, 2000.f, 1.f, 0.8f, kFlat, c.exponential});
        ASSERT_EQ(s.size(), 44100u);
        // A window of 0.1 seconds holds 0.2 sign changes per Hz, hence the division by 0.2. The
        // result is the mean frequency in the window, close to that at its middle: at 0.05 seconds
        // the exponential sweep has reached 200 * 10^0.05, about 224, and the linear one 200 +
        // 1800 * 0.05 = 290. The factors 1.12 and 1.45 come from this.
        EXPECT_NEAR(SignChanges(Window(s, 0.0, 0.1)) / 0.2, 200 * (c.exponential ? 1.12 : 1.45), 40);
        EXPECT_NEAR(SignChanges(Window(s, 0.45, 0.55)) / 0.2, c.midHz, c.midHz * 0.05);
        EXPECT_NEAR(SignChanges(Window(s, 0.9, 1.0)) / 0.2, 2000 * (c.exponential ? 0.9 : 0.95), 120);
    }
}

// ---- noise ----

TEST_F(SynthTest, NoiseIsTheSameForASeedAndDiffersAcrossSeeds) {
    NoiseSpec spec{NoiseColor::Pink, 0.2f, 0.7f, Envelope{}, 4000.f, 500.f, 100.f, 7u};
    const auto a = Synth::Render(spec);
    EXPECT_EQ(Synth::Render(spec), a);
    spec.seed = 8;
    EXPECT_NE(Synth::Render(spec), a);
    // Noise is scaled so that its loudest sample meets the requested volume, even after filtering
    // and the envelope.
    EXPECT_NEAR(Peak(a), 0.7f, 1e-5f);
}

TEST_F(SynthTest, NoiseColourAndFiltersShapeItsBrightness) {
    // A cutoff of 0 leaves that filter out, so the first two renders are the unfiltered references
    // for the rest.
    auto render = [](NoiseColor color, float lowPass, float highPass) {
        return Roughness(Synth::Render(NoiseSpec{color, 0.5f, 0.8f, kFlat, lowPass, 0.f, highPass, 3u}));
    };
    const float white = render(NoiseColor::White, 0, 0);
    const float pink = render(NoiseColor::Pink, 0, 0);
    // For independent uniform values the mean step is 2/3 and the mean level 1/2, a ratio of about
    // 1.33, so 0.9 leaves room for chance.
    EXPECT_GT(white, 0.9f);  // neighbours of white noise are unrelated
    EXPECT_LT(pink, white * 0.8f);
    EXPECT_LT(render(NoiseColor::White, 500.f, 0), white * 0.2f);
    EXPECT_GT(render(NoiseColor::Pink, 0, 6000.f), pink * 1.5f);
}

TEST_F(SynthTest, MovingCutoffDarkensTheNoiseOverTime) {
    // The low-pass cutoff moves from 8000 Hz to 300 Hz over the second, so the last fifth must be
    // much smoother than the first.
    auto s = Synth::Render(NoiseSpec{NoiseColor::White, 1.f, 0.8f, kFlat, 8000.f, 300.f, 0.f, 5u});
    EXPECT_GT(Roughness(Window(s, 0.0, 0.2)), 3.f * Roughness(Window(s, 0.8, 1.0)));
}

// ---- mixes and presets ----

TEST_F(SynthTest, MixPlacesLayersAndStaysWithinFullScale) {
    // Each layer lasts 0.2 seconds and the second starts at 0.1, so they overlap from 0.1 to 0.2
    // and the mix ends at 0.3. The offset is 50 whole periods of 500 Hz, so the squares meet in
    // phase and add up to 1.8, which has to be scaled down to stay within 1.
    const SynthLayer layers[] = {
        {ToneSpec{Waveform::Square, 500.f, 0.2f, 0.9f, kFlat}, 0.f},
        {ToneSpec{Waveform::Square, 500.f, 0.2f, 0.9f, kFlat}, 0.1f},
    };
    auto clip = Synth::Mix("two", layers);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), static_cast<int>(0.3 * 44100));
    EXPECT_LE(clip->Peak(), 1.f);
    const auto d = clip->data();
    // The overlap is twice as loud as either end before the mix is scaled down.
    EXPECT_NEAR(Peak(Window(d, 0.12, 0.18)) / Peak(Window(d, 0.02, 0.08)), 2.f, 0.01f);
    EXPECT_NEAR(Peak(Window(d, 0.22, 0.28)), Peak(Window(d, 0.02, 0.08)), 1e-5f);
}

TEST_F(SynthTest, PresetsHaveTheirLengthAndAreHeard) {
    struct Case {
        const char* name;
        float seconds;
    } cases[] = {{"pop", 0.12f},    {"click", 0.04f},  {"bubble", 0.18f},
                 {"splash", 0.7f},  {"whoosh", 0.5f},  {"sparkle", 0.6f}};
    // A preset added without a row here fails at this count.
    ASSERT_EQ(Synth::PresetNames().size(), std::size(cases));
    std::set<std::vector<float>> distinct;
    for (const Case& c : cases) {
        auto clip = Synth::Preset(c.name);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_EQ(clip->name(), c.name);
        // The slack is one and a half frames, for rounding the length to whole samples.
        EXPECT_NEAR(clip->length(), c.seconds, 1.5f / 44100) << c.name;
        EXPECT_GT(clip->Peak(), 0.2f) << c.name;
        EXPECT_LE(clip->Peak(), 1.f) << c.name;
        EXPECT_GT(clip->Rms(), 0.02f) << c.name;
        EXPECT_NEAR(clip->data().back(), 0.f, 0.01f) << c.name << " ends on a click";
        distinct.emplace(clip->data().begin(), clip->data().end());
    }
    // The set merges equal sample lists, so a full count means that no two presets sound the same.
    EXPECT_EQ(distinct.size(), std::size(cases));
}

TEST_F(SynthTest, SamePresetTwiceIsTheSameClip) {
    auto first = Synth::Preset("bubble");
    ASSERT_TRUE(first);
    // This compares pointers, not samples: the second call must hand back the very clip made by
    // the first.
    EXPECT_EQ(Synth::Preset("bubble"), first);
    EXPECT_NE(Synth::Preset("pop"), first);
}

TEST_F(SynthTest, UnknownPresetIsRefusedWithAWarning) {
    EXPECT_EQ(Synth::Preset("kaboom"), nullptr);
    EXPECT_TRUE(Log::Contains("no preset named 'kaboom'", LogLevel::Warning));
}

TEST_F(SynthTest, CacheMakesAClipOnceAndDoesNotKeepFailures) {
    // A clip left over under the same key would keep make from running and throw off the count.
    ClipCache::Clear();
    int made = 0;
    auto make = [&] {
        ++made;
        return AudioClip::Create("cached", {0.5f});
    };
    auto a = ClipCache::GetOrCreate("test:cached", make);
    auto b = ClipCache::GetOrCreate("test:cached", make);
    EXPECT_EQ(a, b);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(ClipCache::Find("test:cached"), a);
    // A null result is handed on but not stored, so the key stays free for a later try.
    EXPECT_EQ(ClipCache::GetOrCreate("test:failed", [] { return AudioClipPtr(); }), nullptr);
    EXPECT_EQ(ClipCache::Find("test:failed"), nullptr);
}

// ---- tunes ----

TEST_F(SynthTest, NoteNamesGiveEqualTemperedFrequencies) {
    // Pitches are counted in semitones from A4, each a factor of 2^(1/12): C4 lies nine below, 440
    // * 2^(-9/12) = 261.626. The octave digit belongs to the letter before the accidental is
    // applied, so B#3 is the same pitch as C4. Lower-case letters are accepted.
    struct Case {
        const char* pitch;
        float hz;
    } cases[] = {{"A4", 440.f},     {"A3", 220.f},    {"C4", 261.626f}, {"C#4", 277.183f}, {"Db4", 277.183f},
                 {"Bb3", 233.082f}, {"e5", 659.255f}, {"C8", 4186.01f}, {"A0", 27.5f},     {"B#3", 261.626f}};
    for (const Case& c : cases) {
        auto hz = Synth::NoteFrequency(c.pitch);
        ASSERT_TRUE(hz) << c.pitch;
        EXPECT_NEAR(*hz, c.hz, 0.01f) << c.pitch;
    }
    for (const char* bad : {"", "A", "H4", "A9", "A#", "C-1", "A44", "Ax4", "4A"})
        EXPECT_FALSE(Synth::NoteFrequency(bad)) << bad;
}

TEST_F(SynthTest, NoteListParsesLengthsChordsAndRests) {
    // Spaces, commas and line breaks all separate notes. A note without a length lasts one beat, a
    // plus sign joins pitches into a chord, and a rest is a note without frequencies.
    auto notes = Synth::ParseNotes("C4  E4:0.5,G4+B4+D5:2\nR:1.5");
    ASSERT_TRUE(notes);
    ASSERT_EQ(notes->size(), 4u);
    EXPECT_EQ((*notes)[0].frequencies.size(), 1u);
    EXPECT_FLOAT_EQ((*notes)[0].beats, 1.f);
    EXPECT_FLOAT_EQ((*notes)[1].beats, 0.5f);
    EXPECT_EQ((*notes)[2].frequencies.size(), 3u);
    EXPECT_NEAR((*notes)[2].frequencies[2], 587.33f, 0.01f);
    EXPECT_TRUE((*notes)[3].frequencies.empty());
    EXPECT_FLOAT_EQ((*notes)[3].beats, 1.5f);
}

TEST_F(SynthTest, TuneOfFourNotesLastsTheirSummedBeats) {
    auto clip = Synth::Tune("melody", TuneSpec{"C4 E4:0.5 G4:2 C5"});
    ASSERT_TRUE(clip);
    // 4.5 beats at 120 beats a minute.
    EXPECT_EQ(clip->samples(), static_cast<int>(2.25 * 44100));
    EXPECT_NEAR(clip->length(), 2.25f, 1e-6f);
    EXPECT_GT(clip->Rms(), 0.05f);
    auto again = Synth::Tune("again", TuneSpec{"C4 E4:0.5 G4:2 C5"});
    ASSERT_TRUE(again);
    // The clip's name plays no part in the sound, so the same notes must give the same samples.
    EXPECT_TRUE(std::equal(clip->data().begin(), clip->data().end(), again->data().begin(), again->data().end()));
}

TEST_F(SynthTest, TunePlaysEachNoteInItsSlot) {
    // Two beats at 120 a minute take one second, so each slot is a whole second. With no decay the
    // note holds its level, and its release must finish inside its own slot for the rest to be
    // exactly zero.
    TuneSpec spec{"A4:2 R:2 E5:2", 120.f, Waveform::Sine, 0.5f, Envelope{0.01f, 0.f, 0.f, 0.01f}};
    auto clip = Synth::Tune("slots", spec);
    ASSERT_TRUE(clip);
    const auto d = clip->data();
    ASSERT_EQ(d.size(), 3u * 44100);
    EXPECT_NEAR(SignChanges(Window(d, 0.0, 1.0)), 880, 3);
    EXPECT_EQ(Peak(Window(d, 1.0, 2.0)), 0.f);
    EXPECT_NEAR(SignChanges(Window(d, 2.0, 3.0)), 2 * 659.255, 3);
    EXPECT_NEAR(Peak(d), 0.5f, 0.01f);
}

TEST_F(SynthTest, ChordSharesTheVolume) {
    TuneSpec spec{"C4+E4+G4:4", 120.f, Waveform::Sine, 0.6f, Envelope{0.01f, 0.f, 0.f, 0.01f}};
    auto chord = Synth::Tune("chord", spec);
    spec.notes = "C4:4";
    auto single = Synth::Tune("single", spec);
    ASSERT_TRUE(chord && single);
    // Three full-level voices could add up to 1.8; the chord as a whole must stay within the 0.6
    // given to a single note.
    EXPECT_LE(chord->Peak(), 0.6f + 1e-4f);
    EXPECT_GT(SignChanges(chord->data()), SignChanges(single->data()));
}

TEST_F(SynthTest, BadTunesAreRefusedWithAnError) {
    // Rows cover empty text, unknown pitches, bad or missing lengths, unfinished chords, a rest
    // inside a chord and tempos that give no usable beat. The last row adds up to 576 beats of 6
    // seconds, 3456 seconds in all.
    struct Case {
        const char* notes;
        float tempo;
    } cases[] = {
        {"", 120.f},         {"   ", 120.f},      {"C4 X4", 120.f},        {"C4:0", 120.f},
        {"C4:-1", 120.f},    {"C4:abc", 120.f},   {"C4:", 120.f},          {"C4+", 120.f},
        {"C4+R", 120.f},     {"C4:65", 120.f},    {"C4", 0.f},             {"C4", std::nanf("")},
        {"C4:64 C4:64 C4:64 C4:64 C4:64 C4:64 C4:64 C4:64 C4:64", 10.f},  // over the length limit
    };
    for (const Case& c : cases) {
        Log::Clear();
        EXPECT_EQ(Synth::Tune("bad", TuneSpec{c.notes, c.tempo}), nullptr) << c.notes;
        EXPECT_TRUE(Log::Contains("tune 'bad'", LogLevel::Error)) << c.notes;
    }
}

}  // namespace
}  // namespace vexa
