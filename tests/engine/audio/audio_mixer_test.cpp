/*
 * Checks the mixer without a sound device: voices are submitted as a MixState, frames are rendered
 * into a buffer and the samples are compared with known values. Most tests play a ramp whose left
 * channel holds (frame + 1) / 1000, so a sample tells which clip frame was heard: 0.101 means
 * frame 100. The fixture sets the output to the clip rate in stereo, so at pitch 1 one output
 * frame is one clip frame. A submit changes nothing audible until the next render, and a voice's
 * position lives in the mixer under its id, so the order of submits and pulls matters in these
 * tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/play_cursor.h"
#include "tests/engine/audio/audio_test_support.h"

namespace vexa {
namespace {

using testing::RampClip;

// Landing exactly on the end counts as ended: 0.4 + 0.1 in a 0.5 s clip returns false and puts the
// position back to 0. Looping takes off as many whole lengths as needed: 0.1 + 1.3 = 1.4, less 2 *
// 0.5, gives 0.4. An empty clip ends even when looping, as there is no length to wrap by.
TEST(AudioPlayCursor, MovesWrapsAndEnds) {
    struct Case {
        const char* what;
        double position, delta, length;
        bool loop;
        bool keepsPlaying;
        double expected;
    } cases[] = {
        {"forwards", 0.1, 0.2, 0.5, false, true, 0.3},
        {"backwards", 0.4, -0.3, 0.5, false, true, 0.1},
        {"off the end", 0.4, 0.2, 0.5, false, false, 0.0},
        {"onto the end", 0.4, 0.1, 0.5, false, false, 0.0},
        {"below zero", 0.1, -0.2, 0.5, false, false, 0.0},
        {"loop past the end", 0.4, 0.3, 0.5, true, true, 0.2},
        {"loop below zero", 0.1, -0.3, 0.5, true, true, 0.3},
        {"loop several times", 0.1, 1.3, 0.5, true, true, 0.4},
        {"empty clip", 0.0, 0.1, 0.0, true, false, 0.0},
    };
    for (const Case& c : cases) {
        // Advance changes the position in place, so it works on a copy of the const case.
        double p = c.position;
        EXPECT_EQ(PlayCursor::Advance(p, c.delta, c.length, c.loop), c.keepsPlaying) << c.what;
        EXPECT_NEAR(p, c.expected, 1e-9) << c.what;
    }
}

class AudioMixerTest : public ::testing::Test {
protected:
    // Any other rate would make the mixer resample, and the frame-by-frame comparisons would no
    // longer line up.
    AudioMixerTest() { mixer.SetOutputFormat(AudioClip::kSampleRate, 2); }

    // Makes `voice` the only one sounding: a different voice submitted before is cut.
    void SubmitOne(MixVoice voice, float master = 1.f, bool paused = false) {
        MixState state;
        // The cut is needed because a non-looping voice that is merely left out plays on to its
        // end and would add to the next voice's samples.
        if (lastId_ != 0 && lastId_ != voice.id) state.cut.push_back(lastId_);
        // The id has to be read before the voice is moved into the state.
        lastId_ = voice.id;
        state.voices.push_back(std::move(voice));
        state.masterVolume = master;
        state.paused = paused;
        mixer.Submit(std::move(state));
    }
    std::vector<float> Pull(int frames) {
        // 99 lies outside the clamped output range, so a sample that Render leaves unwritten makes
        // the comparison fail.
        std::vector<float> out(static_cast<size_t>(frames) * mixer.channels(), 99.f);
        mixer.Render(out.data(), frames);
        return out;
    }
    // The left channel of a stereo pull.
    std::vector<float> PullLeft(int frames) {
        auto both = Pull(frames);
        std::vector<float> left;
        // Samples are interleaved, so a stride of 2 picks the left channel. This holds for a
        // stereo output; the mono check uses Pull instead.
        for (size_t i = 0; i < both.size(); i += 2) left.push_back(both[i]);
        return left;
    }

    Mixer mixer;

private:
    // 0 stands for no voice submitted yet, so tests number their voices from 1.
    uint64_t lastId_ = 0;
};

TEST_F(AudioMixerTest, PitchSetsTheRateAndDirectionOfPlay) {
    auto clip = RampClip(1000);
    // Takes a fractional frame because half speed lands between samples: output frame 1 is clip
    // frame 0.5, heard as 0.0015, midway between 0.001 and 0.002.
    auto ramp = [](double frame) { return static_cast<float>((frame + 1) / 1000.0); };
    struct Case {
        const char* what;
        float pitch;
        double startFrame;
        double (*frameAt)(int outputFrame);
    } cases[] = {
        {"normal", 1.f, 0, [](int f) { return double(f); }},
        {"double speed", 2.f, 0, [](int f) { return 2.0 * f; }},
        {"half speed interpolates", 0.5f, 0, [](int f) { return 0.5 * f; }},
        {"backwards from the end", -1.f, 999, [](int f) { return 999.0 - f; }},
        {"backwards from the middle", -2.f, 600, [](int f) { return 600.0 - 2 * f; }},
    };
    uint64_t id = 1;
    for (const Case& c : cases) {
        // The fields are id, clip, start in seconds, volume, pitch, loop and paused. Each case
        // needs a new id, since a known id would keep its old position and ignore the start given
        // here.
        SubmitOne({id++, clip, c.startFrame / AudioClip::kSampleRate, 1.f, c.pitch, false, false});
        auto out = PullLeft(200);
        for (int f = 0; f < 200; ++f) ASSERT_NEAR(out[f], ramp(c.frameAt(f)), 1e-5) << c.what << " frame " << f;
    }
}

TEST_F(AudioMixerTest, VoiceEndsAtTheClipEdgeUnlessItLoops) {
    auto clip = RampClip(100);
    SubmitOne({1, clip, 0, 1.f, 1.f, false, false});
    // 250 frames of a 100-frame clip: the last sample, 0.1, comes at output frame 99 and silence
    // follows.
    auto once = PullLeft(250);
    EXPECT_NEAR(once[99], 0.1f, 1e-6f);
    for (int f = 100; f < 250; ++f) ASSERT_EQ(once[f], 0.f) << f;

    SubmitOne({2, clip, 0, 1.f, 1.f, true, false});
    auto looped = PullLeft(250);
    for (int f = 0; f < 250; ++f) ASSERT_NEAR(looped[f], (f % 100 + 1) / 1000.f, 1e-6f) << f;

    // Starting at frame 10 and going backwards, output frame 10 reaches clip frame 0 and the next
    // one wraps.
    SubmitOne({3, clip, 10.0 / AudioClip::kSampleRate, 1.f, -1.f, true, false});
    auto backLoop = PullLeft(30);
    EXPECT_NEAR(backLoop[10], 0.001f, 1e-6f);  // frame 0
    EXPECT_NEAR(backLoop[11], 0.1f, 1e-6f);    // wrapped to frame 99
}

TEST_F(AudioMixerTest, AVoiceKeepsItsPlaceAcrossSubmitsAndANewIdStartsOver) {
    auto clip = RampClip(1000);
    SubmitOne({7, clip, 0, 1.f, 1.f, false, false});
    PullLeft(100);
    // The start of 0 is ignored for a known id: after 100 frames the voice goes on at frame 100,
    // which reads 0.101.
    SubmitOne({7, clip, 0, 1.f, 1.f, false, false});
    EXPECT_NEAR(PullLeft(1)[0], 0.101f, 1e-6f);
    SubmitOne({8, clip, 500.0 / AudioClip::kSampleRate, 1.f, 1.f, false, false});
    EXPECT_NEAR(PullLeft(1)[0], 0.501f, 1e-6f);
}

TEST_F(AudioMixerTest, PausesHoldThePositionInSilence) {
    auto clip = RampClip(1000);
    struct Case {
        const char* what;
        bool voicePaused, allPaused;
    } cases[] = {{"voice paused", true, false}, {"everything paused", false, true}};
    uint64_t id = 10;
    for (const Case& c : cases) {
        ++id;
        SubmitOne({id, clip, 0, 1.f, 1.f, false, false});
        // Frames 0 to 9 are used up before the pause, so after 50 silent frames the voice must
        // resume at frame 10, which reads 0.011.
        PullLeft(10);
        SubmitOne({id, clip, 0, 1.f, 1.f, false, c.voicePaused}, 1.f, c.allPaused);
        for (float v : Pull(50)) ASSERT_EQ(v, 0.f) << c.what;
        SubmitOne({id, clip, 0, 1.f, 1.f, false, false});
        EXPECT_NEAR(PullLeft(1)[0], 0.011f, 1e-6f) << c.what;
    }
}

TEST_F(AudioMixerTest, MutedVoiceStaysSilentButKeepsMoving) {
    auto clip = RampClip(1000);
    // Volume 0 is not a pause: 40 silent frames still pass, so the next sample is frame 40, or
    // 0.041.
    SubmitOne({1, clip, 0, 0.f, 1.f, false, false});
    for (float v : Pull(40)) ASSERT_EQ(v, 0.f);
    SubmitOne({1, clip, 0, 1.f, 1.f, false, false});
    EXPECT_NEAR(PullLeft(1)[0], 0.041f, 1e-6f);
}

TEST_F(AudioMixerTest, GainsMultiplyAndTheSumIsClamped) {
    auto loud = testing::ConstantClip(0.01, 0.8f);
    // Clip level, voice volume and master volume multiply: 0.8 * 0.5 * 0.5 = 0.2.
    SubmitOne({1, loud, 0, 0.5f, 1.f, false, false}, 0.5f);
    EXPECT_NEAR(PullLeft(1)[0], 0.2f, 1e-6f);

    MixState two;
    // Two voices at 0.8 add up to 1.6, which is clamped to 1. Voice 1 is left out but not cut, so
    // it may still add to the sum without changing the result.
    two.voices = {{2, loud, 0, 1.f, 1.f, false, false}, {3, loud, 0, 1.f, 1.f, false, false}};
    mixer.Submit(std::move(two));
    for (float v : Pull(10)) ASSERT_EQ(v, 1.f);
}

TEST_F(AudioMixerTest, ChannelsAreMappedToTheOutput) {
    // The right channel of the stereo ramp lies 0.5 above the left, which tells the two apart.
    auto mono = RampClip(100, 1), stereo = RampClip(100, 2);
    SubmitOne({1, mono, 0, 1.f, 1.f, false, false});
    auto fromMono = Pull(1);
    EXPECT_NEAR(fromMono[0], 0.001f, 1e-6f);
    EXPECT_NEAR(fromMono[1], 0.001f, 1e-6f);
    SubmitOne({2, stereo, 0, 1.f, 1.f, false, false});
    auto fromStereo = Pull(1);
    EXPECT_NEAR(fromStereo[0], 0.001f, 1e-6f);
    EXPECT_NEAR(fromStereo[1], 0.501f, 1e-6f);

    // Going down to one channel averages the two: (0.001 + 0.501) / 2 = 0.251.
    mixer.SetOutputFormat(AudioClip::kSampleRate, 1);
    SubmitOne({3, stereo, 0, 1.f, 1.f, false, false});
    EXPECT_NEAR(Pull(1)[0], (0.001f + 0.501f) / 2, 1e-6f);
}

TEST_F(AudioMixerTest, ClipsAreResampledToTheOutputRate) {
    // At half the clip rate an output frame spans two clip frames: output frame 1 is clip frame 2,
    // heard as 0.003.
    mixer.SetOutputFormat(AudioClip::kSampleRate / 2, 2);
    SubmitOne({1, RampClip(1000), 0, 1.f, 1.f, false, false});
    auto out = PullLeft(100);
    for (int f = 0; f < 100; ++f) ASSERT_NEAR(out[f], (2 * f + 1) / 1000.f, 1e-6f) << f;
}

TEST_F(AudioMixerTest, VoicesPastTheLimitAreLeftOut) {
    auto quiet = testing::ConstantClip(0.01, 0.001f);
    MixState state;
    for (uint64_t i = 1; i <= Mixer::kMaxVoices + 36; ++i) state.voices.push_back({i, quiet, 0, 1.f, 1.f, false, false});
    mixer.Submit(std::move(state));
    // The level is tiny so that the clamp does not hide the sum. The tolerance is a hundredth of
    // one voice, so a single voice too many or too few fails.
    EXPECT_NEAR(PullLeft(1)[0], 0.001f * Mixer::kMaxVoices, 1e-5f);
}

TEST_F(AudioMixerTest, VoiceLeftOutPlaysToItsEndUnlessCutOrLooping) {
    auto clip = RampClip(100);
    SubmitOne({1, clip, 0, 1.f, 1.f, false, false});
    PullLeft(10);
    // An empty state neither lists nor cuts voice 1, so frames 10 to 99 are still heard: 90 frames
    // from 0.011 up to 0.1.
    mixer.Submit({});
    auto rest = PullLeft(120);
    for (int f = 0; f < 90; ++f) ASSERT_NEAR(rest[f], (f + 11) / 1000.f, 1e-6f) << f;
    for (int f = 90; f < 120; ++f) ASSERT_EQ(rest[f], 0.f) << f;

    struct Case {
        const char* what;
        bool loop;
        // A looping voice has no end to play to, so leaving it out silences it without a cut.
        bool cut;
    } silenced[] = {{"cut", false, true}, {"looping", true, false}};
    uint64_t id = 2;
    for (const Case& c : silenced) {
        SubmitOne({++id, clip, 0, 1.f, 1.f, c.loop, false});
        PullLeft(10);
        MixState next;
        if (c.cut) next.cut.push_back(id);
        // Submitted directly, because SubmitOne would need a voice to put in the state.
        mixer.Submit(std::move(next));
        for (float v : Pull(20)) ASSERT_EQ(v, 0.f) << c.what;
    }
}

// The device's thread never frees a clip: what it lets go of goes back to the main thread's next Submit.
TEST_F(AudioMixerTest, ClipsAreFreedByTheSubmittingThread) {
    // A weak pointer shows when the clip is freed without keeping it alive. The inner scope drops
    // the test's own reference, leaving those on the mixer's side.
    std::weak_ptr<const AudioClip> watch;
    {
        auto clip = RampClip(100);
        watch = clip;
        // Looping makes the voice drop as soon as it is left out, rather than after playing to its
        // end.
        SubmitOne({1, clip, 0, 1.f, 1.f, true, false});
    }
    Pull(10);
    mixer.Submit({});
    Pull(10);  // the voice is dropped here, on the "device" side
    EXPECT_FALSE(watch.expired());
    // This submit releases what the render before it let go of, so the clip is freed here and not
    // inside Render.
    mixer.Submit({});
    EXPECT_TRUE(watch.expired());
}

TEST_F(AudioMixerTest, NothingSubmittedIsSilence) {
    // Pull fills the buffer with 99 first, so zeros prove that silence was written.
    for (float v : Pull(64)) ASSERT_EQ(v, 0.f);
}

}  // namespace
}  // namespace vexa
