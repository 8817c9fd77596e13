#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"
#include "tests/engine/audio/audio_test_support.h"
#include "tests/support/engine_fixture.h"

namespace vexa {
namespace {

// Does not divide the 0.2 s clip evenly: 6 steps reach 0.18 s and the 7th passes the end.
constexpr double kDt = 0.03;

// An output the test pulls by hand, as the device's thread would.
class PulledOutput : public AudioOutput {
public:
    // Held by the test and the output together, because the AudioSystem owns the output and
    // destroys it with the engine. The test can still read these fields afterwards.
    struct Shared {
        Mixer* mixer = nullptr;
        bool closed = false;
    };
    PulledOutput(std::shared_ptr<Shared> shared, std::string failure = {})
        : shared_(std::move(shared)), failure_(std::move(failure)) {}
    bool Open(Mixer& mixer, std::string& error) override {
        // A non-empty failure text makes opening fail with that text as the error, and the mixer
        // pointer stays null.
        if (!failure_.empty()) {
            error = failure_;
            return false;
        }
        // The format is set before the test can reach the mixer; Pull counts on two interleaved
        // channels at the clip rate.
        mixer.SetOutputFormat(AudioClip::kSampleRate, 2);
        shared_->mixer = &mixer;
        return true;
    }
    void Close() override {
        // Taken away on closing, so no later pull can reach a mixer that is going away.
        shared_->mixer = nullptr;
        shared_->closed = true;
    }

private:
    std::shared_ptr<Shared> shared_;
    std::string failure_;
};

class AudioSystemTest : public testing::EngineTest {
protected:
    void SetUp() override { engine().CreateEmptyScene("Sound"); }

    AudioSystem& InstallPulled(std::string failure = {}) {
        return AudioSystem::Install(engine(), std::make_unique<PulledOutput>(shared, std::move(failure)));
    }
    // The left channel of the next `frames` frames.
    std::vector<float> Pull(int frames = 64) {
        std::vector<float> stereo(static_cast<size_t>(frames) * 2);
        // Works only between a successful Open and Close, while the mixer pointer is set.
        shared->mixer->Render(stereo.data(), frames);
        std::vector<float> left;
        for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
        return left;
    }
    AudioSource& MakeSource(AudioClipPtr clip) {
        auto& source = GameObject::Create("speaker").AddComponent<AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetClip(std::move(clip));
        return source;
    }

    std::shared_ptr<PulledOutput::Shared> shared = std::make_shared<PulledOutput::Shared>();
};

TEST_F(AudioSystemTest, InstallsOnce) {
    AudioSystem& first = AudioSystem::Install(engine(), false);
    // A second install returns the system already there rather than replacing it.
    EXPECT_EQ(&AudioSystem::Install(engine(), false), &first);
    EXPECT_EQ(AudioSystem::Find(), &first);
    EXPECT_FALSE(first.hasDevice());
}

TEST_F(AudioSystemTest, FailedDeviceWarnsAndStaysSilentButTimed) {
    AudioSystem& system = InstallPulled("no such device");
    EXPECT_FALSE(system.hasDevice());
    EXPECT_TRUE(Log::Contains("no sound device (no such device)", LogLevel::Warning));
    AudioSource& source = MakeSource(testing::ConstantClip(0.2, 0.5f));
    source.Play();
    // The source's clock is driven by engine steps, not by the device, so the clip ends on time
    // even though nothing is pulling sound.
    Step(6, kDt);
    EXPECT_TRUE(source.isPlaying());
    Step(1, kDt);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSystemTest, WhatPlaysIsWhatTheDeviceHears) {
    AudioSystem& system = InstallPulled();
    ASSERT_TRUE(system.hasDevice());
    AudioSource& source = MakeSource(testing::ConstantClip(1.0, 0.8f));
    source.SetLoop(true);
    source.SetVolume(0.5f);

    // The cases run in order on one source, and each builds on the settings left by those before.
    // Playing gives 0.8 * 0.5 = 0.4, and the listener halves that to 0.2. The one-shot still
    // passes through the source and listener volumes: 0.6 * 0.5 * 0.5 * 0.5 = 0.075.
    struct Case {
        const char* what;
        std::function<void()> act;
        float heard;
    } cases[] = {
        {"stopped", [] {}, 0.f},
        {"playing", [&] { source.Play(); }, 0.4f},
        {"listener at half", [] { AudioListener::SetVolume(0.5f); }, 0.2f},
        {"listener paused", [] { AudioListener::SetPause(true); }, 0.f},
        {"listener back", [] { AudioListener::SetPause(false); }, 0.2f},
        {"muted", [&] { source.SetMute(true); }, 0.f},
        {"unmuted", [&] { source.SetMute(false); }, 0.2f},
        {"source paused", [&] { source.Pause(); }, 0.f},
        {"source unpaused", [&] { source.UnPause(); }, 0.2f},
        {"stopped again", [&] { source.Stop(); }, 0.f},
        {"one-shot", [&] { source.PlayOneShot(testing::ConstantClip(0.5, 0.6f), 0.5f); }, 0.075f},
    };
    for (const Case& c : cases) {
        c.act();
        // The step has to come between the change and the pull: it gives the system a frame in
        // which to pass the new state to the mixer.
        Step(1, kDt);
        for (float v : Pull()) ASSERT_NEAR(v, c.heard, 1e-5f) << c.what;
    }
}

TEST_F(AudioSystemTest, BackwardsPlayReachesTheDeviceReversed) {
    InstallPulled();
    std::vector<float> ramp(4410);  // 0.1 s rising from 0 to under 1
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = i / 5000.f;
    AudioSource& source = MakeSource(AudioClip::Create("ramp", std::move(ramp)));
    // Played from a position of 0, the backwards source starts at the end, sample 4410.
    source.SetPitch(-1.f);
    source.Play();
    Step(1, kDt);
    // The device picks the voice up where the source's clock is, then runs down the ramp.
    const double start = source.time() * AudioClip::kSampleRate;
    // One step of 0.03 s covers 1323 samples, so the voice starts near 4410 - 1323 = 3087 and the
    // first sample heard is about 3087 / 5000 = 0.617.
    ASSERT_NEAR(start, 4410 - kDt * AudioClip::kSampleRate, 1.0);
    auto heard = Pull(100);
    for (int f = 0; f < 100; ++f) ASSERT_NEAR(heard[f], (start - f) / 5000.0, 1e-5) << f;
}

// The device runs behind the main clock: a clip whose clock has ended is still heard to its last sample,
// while a stopped one goes quiet at once.
TEST_F(AudioSystemTest, EndedClipIsHeardToItsEndAndAStoppedOneIsCut) {
    InstallPulled();
    std::vector<float> ramp(2205);  // 0.05 s
    // The ramp starts above 0, so its samples can be told from silence.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = (i + 1) / 5000.f;
    AudioSource& source = MakeSource(AudioClip::Create("ramp", std::move(ramp)));
    source.Play();
    Step(1, 0.01);
    // After 0.01 s the source stands at about sample 441, which is where the device picks it up.
    const int start = static_cast<int>(std::lround(source.time() * AudioClip::kSampleRate));
    Pull(100);
    // The main clock is now at 0.06 s, past the 0.05 s clip, while the device has taken just 100
    // frames.
    Step(5, 0.01);
    ASSERT_FALSE(source.isPlaying());
    auto rest = Pull(2205);
    // What the device still has to play: 2205 - 441 - 100 = 1664 frames. The pull is longer than
    // that, so it also covers the silence after the end.
    const int left = 2205 - start - 100;
    for (int f = 0; f < left; ++f) ASSERT_NEAR(rest[f], (start + 100 + f + 1) / 5000.f, 1e-4f) << f;
    EXPECT_NEAR(rest[left], 0.f, 1e-3f);  // the start was a fraction of a frame off the grid
    for (int f = left + 1; f < 2205; ++f) ASSERT_EQ(rest[f], 0.f) << f;

    source.Play();
    Step(1, 0.01);
    // Makes sure the second play is audible first; otherwise the silence after Stop would prove
    // nothing.
    EXPECT_GT(testing::Peak(Pull(10)), 0.f);
    source.Stop();
    Step(1, 0.01);
    for (float v : Pull(100)) ASSERT_EQ(v, 0.f);
}

TEST_F(AudioSystemTest, ClosesTheOutputWithTheEngine) {
    InstallPulled();
    ASSERT_NE(shared->mixer, nullptr);
    // Destroying the engine takes the AudioSystem and its output with it, and Close is called on
    // the way.
    engine_.reset();
    EXPECT_TRUE(shared->closed);
    EXPECT_EQ(shared->mixer, nullptr);
}

// The device's thread pulls the whole time while the main thread starts, stops and jumps sources.
TEST_F(AudioSystemTest, MixingOnAnotherThreadWhileSourcesChange) {
    InstallPulled();
    // Read once before the thread starts, so the thread never touches the shared struct.
    Mixer* mixer = shared->mixer;
    // Both are written on one thread and read on the other, so they must be atomic.
    std::atomic<bool> done{false};
    std::atomic<int> loudPulls{0};
    std::thread device([&] {
        std::vector<float> buffer(256 * 2);
        while (!done.load()) {
            mixer->Render(buffer.data(), 256);
            // Counts the pulls with sound in them, so that a run in which the device heard nothing
            // at all does not pass.
            if (testing::Peak(buffer) > 0.f) loudPulls.fetch_add(1);
            std::this_thread::yield();
        }
    });
    auto clip = Synth::Preset("splash");
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 6; ++i) sources.push_back(&MakeSource(clip));
    for (int frame = 0; frame < 300; ++frame) {
        // 6 sources and 5 actions share no common factor, so within 30 frames every source meets
        // every action.
        AudioSource& s = *sources[frame % sources.size()];
        switch (frame % 5) {
            case 0: s.Play(); break;
            case 1: s.PlayOneShot(Synth::Preset("pop")); break;
            case 2: s.SetTime(0.1f); break;
            // Flips the direction of play while the voice may be in the middle of being mixed.
            case 3: s.SetPitch(-s.pitch()); break;
            // Stops on frames 4, 24, 44 and so on, one in four of these turns, which leaves other
            // sounds running.
            default: if (frame % 20 == 4) s.Stop(); break;
        }
        Step(1, 0.005);
        // Stepping takes little real time; the short sleep gives the device thread a chance to run
        // between changes.
        if (frame % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The thread may be slow to get going, so this waits for a first pull with sound, but for a
    // limited number of tries so that a failure does not hang the test.
    for (int i = 0; i < 2000 && loudPulls.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    done = true;
    // Must be joined before the test returns: the thread uses local variables by reference and a
    // mixer that goes away with the engine.
    device.join();
    EXPECT_GT(loudPulls.load(), 0);
}

}  // namespace
}  // namespace vexa
