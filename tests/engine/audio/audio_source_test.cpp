/*
 * Checks how an audio source keeps time and state when no sound device is present. The fixture
 * installs an AudioSystem without a device, and the tests move its clock by stepping the engine
 * 0.03 s at a time, then read time and isPlaying back. With the 0.5 s test clip, 16 steps reach
 * 0.48 s and the 17th passes the end, so expected values come from counting steps. Warnings are
 * checked through the log. The last test runs outside the fixture because it needs an engine with
 * no AudioSystem.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"
#include "tests/engine/audio/audio_test_support.h"
#include "tests/support/engine_fixture.h"

namespace vexa {
namespace {

// Frames that never land exactly on a clip's end, so a step is either clearly before or clearly after it.
constexpr double kDt = 0.03;

class AudioSourceTest : public testing::EngineTest {
protected:
    void SetUp() override {
        engine().CreateEmptyScene("Sound");
        system = &AudioSystem::Install(engine(), false);
        clip = Synth::Tone("beep", ToneSpec{Waveform::Sine, 440.f, 0.5f, 0.8f, Envelope{}});
        ASSERT_TRUE(clip);
        // 0.5 s at 44100 samples a second. The step counts and expected times below rest on this
        // length.
        ASSERT_EQ(clip->samples(), 22050);
    }
    AudioSource& MakeSource(const char* name = "speaker", bool playOnAwake = false) {
        auto& go = GameObject::Create(name);
        auto& source = go.AddComponent<AudioSource>();
        // Playing on awake is on by default. Left on, a source that is switched off and on again
        // would start by itself.
        source.SetPlayOnAwake(playOnAwake);
        source.SetClip(clip);
        return source;
    }
    // Frames needed for `seconds` to have clearly passed.
    static int FramesFor(double seconds) { return static_cast<int>(std::ceil(seconds / kDt)); }

    AudioSystem* system = nullptr;
    AudioClipPtr clip;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOverItsPitchThenStops) {
    // The time until the end is the distance left divided by the speed: from 0.32 s at pitch -2 it
    // takes 0.16 s to reach 0.
    struct Case {
        const char* what;
        float pitch;
        float startTime;  // < 0: left where it is
        bool mute;
        double seconds;  // until it stops
    } cases[] = {
        {"normal", 1.f, -1.f, false, 0.5},
        {"muted keeps time", 1.f, -1.f, true, 0.5},
        {"pitch 2", 2.f, -1.f, false, 0.25},
        {"pitch 0.5", 0.5f, -1.f, false, 1.0},
        {"backwards from the end", -1.f, 0.5f, false, 0.5},
        {"backwards from 0 starts at the end", -1.f, -1.f, false, 0.5},
        {"backwards from the middle", -2.f, 0.32f, false, 0.16},
        {"forwards from the middle", 1.f, 0.22f, false, 0.28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource& source = MakeSource(c.what);
        source.SetPitch(c.pitch);
        source.SetMute(c.mute);
        if (c.startTime >= 0) source.SetTime(c.startTime);
        // Where the clock should begin. Playing backwards from an untouched position of 0 starts
        // at the end, 0.5, as it would otherwise be over at once.
        const double start = c.pitch < 0 && c.startTime < 0 ? 0.5 : std::max(c.startTime, 0.f);
        source.Play();
        ASSERT_TRUE(source.isPlaying());

        // One step short of the end. For pitch -2 from 0.32 s that is 5 steps, which leaves the
        // clock at 0.32 - 2 * 5 * 0.03 = 0.02.
        const int before = FramesFor(c.seconds) - 1;
        Step(before, kDt);
        EXPECT_TRUE(source.isPlaying());
        EXPECT_NEAR(source.time(), start + c.pitch * before * kDt, 1e-4);

        Step(1, kDt);
        EXPECT_FALSE(source.isPlaying());
        // Ending by itself puts the position back to 0, for backwards play too.
        EXPECT_EQ(source.time(), 0.f);
        Destroy(&source.gameObject());
    }
}

TEST_F(AudioSourceTest, LoopingWrapsAroundEitherEnd) {
    // The expected time is the distance travelled, wrapped into the 0.5 s clip. In the last case
    // 0.4 + 2 * 5 * 0.03 = 0.7 comes back as 0.2; in the second, 1.8 s less three lengths leaves
    // 0.3.
    struct Case {
        float pitch, startTime;
        int frames;
        float expected;
    } cases[] = {
        {1.f, 0.f, 25, 0.25f},   // 0.75 s into a 0.5 s clip
        {1.f, 0.f, 60, 0.3f},    // several times round
        {-1.f, 0.1f, 10, 0.3f},  // below zero comes back at the end
        {2.f, 0.4f, 5, 0.2f},
    };
    for (const Case& c : cases) {
        AudioSource& source = MakeSource();
        source.SetLoop(true);
        source.SetPitch(c.pitch);
        source.SetTime(c.startTime);
        source.Play();
        Step(c.frames, kDt);
        EXPECT_TRUE(source.isPlaying()) << c.pitch;
        EXPECT_NEAR(source.time(), c.expected, 1e-4) << c.pitch << " from " << c.startTime;
        Destroy(&source.gameObject());
    }
}

TEST_F(AudioSourceTest, PauseAndUnPauseKeepThePosition) {
    AudioSource& source = MakeSource();
    source.Play();
    Step(10, kDt);
    source.Pause();
    // A source that is paused itself reports not playing, unlike one held by the listener's pause.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    // 0.9 s of pause is longer than the whole clip, so a clock that kept running would have ended
    // it.
    Step(30, kDt);
    EXPECT_NEAR(source.time(), 0.3f, 1e-4);

    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    Step(6, kDt);  // 0.48 s of 0.5
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.48f, 1e-4);
    Step(1, kDt);
    EXPECT_FALSE(source.isPlaying());
}

// Play uses the current position only when the source is stopped. While playing or paused it goes
// back to the start.
TEST_F(AudioSourceTest, PlayStartsOverUnlessStoppedAtASetTime) {
    AudioSource& source = MakeSource();
    source.Play();
    Step(10, kDt);
    source.Play();  // while playing: from the start
    EXPECT_EQ(source.time(), 0.f);
    Step(5, kDt);
    source.Pause();
    source.Play();  // while paused: from the start
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.f);

    Step(5, kDt);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.f);
    // Must come after Stop, which puts the position back to 0. From 0.36 s, four steps reach 0.48
    // and the fifth passes the end.
    source.SetTime(0.36f);
    source.Play();  // stopped: from where time was set
    Step(4, kDt);
    EXPECT_NEAR(source.time(), 0.48f, 1e-4);
    Step(1, kDt);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, TimeIsClampedToTheClipAndReadsInSamples) {
    AudioSource& source = MakeSource();
    // Times outside the clip are pulled to its nearest edge: 10 s becomes 0.5 and -1 s becomes 0.
    source.SetTime(10.f);
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
    source.SetTime(-1.f);
    EXPECT_EQ(source.time(), 0.f);
    source.SetTimeSamples(11025);
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
    EXPECT_EQ(source.timeSamples(), 11025);
    source.Play();
    Step(5, kDt);
    // 0.4 s is sample 17640; the tolerance of 2 leaves room for rounding on the way from seconds
    // to samples.
    EXPECT_NEAR(source.timeSamples(), (0.25 + 0.15) * 44100, 2);
    // Setting the time moves the clock without stopping the source, so the next step counts on
    // from 0.1 s.
    source.SetTime(0.1f);  // a jump while playing
    EXPECT_TRUE(source.isPlaying());
    Step(1, kDt);
    EXPECT_NEAR(source.time(), 0.13f, 1e-4);
}

TEST_F(AudioSourceTest, SettingsAreClamped) {
    AudioSource& source = MakeSource();
    source.SetVolume(2.f);
    EXPECT_EQ(source.volume(), 1.f);
    source.SetVolume(-1.f);
    EXPECT_EQ(source.volume(), 0.f);
    source.SetPitch(10.f);
    EXPECT_EQ(source.pitch(), AudioSource::kMaxPitch);
    source.SetPitch(-10.f);
    EXPECT_EQ(source.pitch(), -AudioSource::kMaxPitch);
    // A NaN is ignored and the earlier pitch stays. NaN compares false with both limits, so a
    // plain clamp could let it through and spoil the clock.
    source.SetPitch(std::nanf(""));
    EXPECT_EQ(source.pitch(), -AudioSource::kMaxPitch);
}

TEST_F(AudioSourceTest, ListenerPauseFreezesEverySource) {
    AudioSource& a = MakeSource("a");
    AudioSource& b = MakeSource("b");
    // Backwards from 0 starts at the end, so after 5 steps b stands at 0.5 - 0.15 = 0.35.
    b.SetPitch(-1.f);
    a.Play();
    b.Play();
    Step(5, kDt);

    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    // Play is accepted during the listener's pause: the source counts as playing, but its clock
    // stays at 0 until the pause ends.
    AudioSource& late = MakeSource("late");
    late.Play();
    // 1.2 s, more than twice the clip, so a clock that still ran would show.
    Step(40, kDt);
    EXPECT_NEAR(a.time(), 0.15f, 1e-4);
    EXPECT_NEAR(b.time(), 0.35f, 1e-4);
    EXPECT_EQ(late.time(), 0.f);
    EXPECT_TRUE(a.isPlaying() && b.isPlaying() && late.isPlaying());

    AudioListener::SetPause(false);
    Step(3, kDt);
    EXPECT_NEAR(a.time(), 0.24f, 1e-4);
    EXPECT_NEAR(b.time(), 0.26f, 1e-4);
    EXPECT_NEAR(late.time(), 0.09f, 1e-4);
}

TEST_F(AudioSourceTest, ListenerBelongsToTheRunningEngine) {
    AudioListener::SetVolume(0.25f);
    AudioListener::SetPause(true);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
    AudioListener::SetVolume(3.f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);

    // The old engine has to go first. Assigning the new one directly would construct it while the
    // old one still exists.
    engine_.reset();
    engine_ = std::make_unique<Engine>(clock_);
    AudioSystem::Install(engine(), false);
    // Volume and pause come back at their defaults, so nothing carries over from the engine
    // before.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
    EXPECT_FALSE(AudioListener::pause());
}

TEST_F(AudioSourceTest, DeactivatingOrDisablingStopsTheSource) {
    struct Case {
        const char* what;
        // Called with false to switch the source off and true to switch it on again, at the level
        // the case is about: component, object or parent.
        std::function<void(AudioSource&, GameObject& parent, bool on)> set;
    } cases[] = {
        {"component disabled", [](AudioSource& s, GameObject&, bool on) { s.SetEnabled(on); }},
        {"object deactivated", [](AudioSource& s, GameObject&, bool on) { s.gameObject().SetActive(on); }},
        {"parent deactivated", [](AudioSource&, GameObject& parent, bool on) { parent.SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& parent = GameObject::Create("parent");
        AudioSource& source = MakeSource();
        source.transform().SetParent(&parent.transform());
        source.SetLoop(true);
        source.Play();
        // isPlaying also counts one-shots, so the check after switching off shows that both the
        // clip and the shot have ended.
        source.PlayOneShot(Synth::Preset("pop"));
        Step(5, kDt);

        c.set(source, parent, false);
        EXPECT_FALSE(source.isPlaying());
        EXPECT_EQ(source.time(), 0.f);
        // Play on a switched-off source is refused with a warning, and it is not remembered: the
        // source stays quiet when switched on again.
        source.Play();
        EXPECT_FALSE(source.isPlaying());
        EXPECT_TRUE(Log::Contains("Play on a disabled audio source", LogLevel::Warning));

        c.set(source, parent, true);  // playOnAwake is off: stays quiet
        Step(3, kDt);
        EXPECT_FALSE(source.isPlaying());
        EXPECT_EQ(source.time(), 0.f);
        Destroy(&parent);
        Step();
    }
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenActivatedAndAgainWhenReactivated) {
    GameObject* go = nullptr;
    {
        // Holds activation back until the scope ends, so the source already has its clip and loop
        // setting when it wakes. Without it the source would wake inside AddComponent with no clip
        // to play.
        Engine::DeferActivation hold;
        go = &GameObject::Create("music");
        auto& source = go->AddComponent<AudioSource>();
        source.SetClip(clip);
        source.SetLoop(true);
        EXPECT_FALSE(source.isPlaying());
    }
    AudioSource& source = *go->GetComponent<AudioSource>();
    EXPECT_TRUE(source.isPlaying());
    Step(5, kDt);
    // Switching off stops the source and resets its time, so switching on starts the clip from 0
    // rather than resuming it.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.f);

    // Added to an active object, it wakes before a clip could be set and so stays stopped. The
    // next source gets its clip through the constructor, in time for waking.
    auto& silent = GameObject::Create("no clip").AddComponent<AudioSource>();
    EXPECT_FALSE(silent.isPlaying());
    auto& given = GameObject::Create("given").AddComponent<AudioSource>(clip);
    EXPECT_TRUE(given.isPlaying());
}

TEST_F(AudioSourceTest, PlayOneShotLeavesTheClipAlone) {
    AudioSource& source = MakeSource();
    // 0.2 s: still sounding after 6 steps (0.18 s) and over after the 7th (0.21 s).
    auto shot = testing::ConstantClip(0.2, 0.5f, "shot");
    source.PlayOneShot(shot, 0.5f);
    EXPECT_EQ(source.clip(), clip);
    EXPECT_TRUE(source.isPlaying());
    Step(6, kDt);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.f);  // the clip itself never started
    Step(1, kDt);
    EXPECT_FALSE(source.isPlaying());

    source.Play();
    Step(2, kDt);
    source.PlayOneShot(shot);
    // 8 steps are 0.24 s, past the shot's end. The clip has had 10 steps in all and stands at 0.3
    // s.
    Step(8, kDt);  // the shot has ended, the clip goes on
    EXPECT_EQ(source.clip(), clip);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.3f, 1e-4);

    source.PlayOneShot(shot);
    source.Stop();  // ends the one-shots too
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsIt) {
    AudioSource& source = MakeSource();
    source.Play();
    Step(5, kDt);
    // A new clip resets the time as well, so a position in the old clip is not carried into the
    // new one.
    source.SetClip(Synth::Preset("splash"));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.f);
    EXPECT_EQ(source.clip()->name(), "splash");
}

TEST_F(AudioSourceTest, PlayWithoutAClipWarnsAndStaysStopped) {
    auto& source = GameObject::Create("empty").AddComponent<AudioSource>();
    source.Play();
    // A null clip is a warning rather than a crash, and it starts nothing.
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(Log::Contains("Play without a clip", LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("PlayOneShot without a clip", LogLevel::Warning));
}

TEST_F(AudioSourceTest, DestroyedSourcesLeaveTheSystem) {
    AudioSource& a = MakeSource("a");
    AudioSource& b = MakeSource("b");
    // Looping means a cannot leave the count by ending, so the drop from 2 to 1 must come from its
    // destruction. The later drop to 0 comes from b running out.
    a.SetLoop(true);
    a.Play();
    b.Play();
    Step(2, kDt);
    EXPECT_EQ(system->activeSourceCount(), 2u);
    Destroy(&a.gameObject());
    Step(2, kDt);
    EXPECT_EQ(system->activeSourceCount(), 1u);
    Step(FramesFor(0.5), kDt);  // b has ended
    EXPECT_EQ(system->activeSourceCount(), 0u);
}

TEST_F(AudioSourceTest, DumpShowsThePlayState) {
    AudioSource& source = MakeSource();
    source.SetVolume(0.4f);
    source.SetPitch(1.5f);
    source.SetLoop(true);
    source.SetMute(true);
    source.Play();
    Step(2, kDt);
    nlohmann::json state;
    source.DumpState(state);
    EXPECT_EQ(state["clip"], "beep");
    EXPECT_EQ(state["isPlaying"], true);
    // Two steps at pitch 1.5 give 0.09 s. The clock runs although the source is muted.
    EXPECT_NEAR(state["time"].get<float>(), 0.09f, 1e-4);
    EXPECT_FLOAT_EQ(state["volume"].get<float>(), 0.4f);
    EXPECT_FLOAT_EQ(state["pitch"].get<float>(), 1.5f);
    EXPECT_EQ(state["loop"], true);
    EXPECT_EQ(state["mute"], true);

    nlohmann::json empty;
    GameObject::Create("none").AddComponent<AudioSource>().DumpState(empty);
    // Without a clip the entry is JSON null, not an empty name.
    EXPECT_TRUE(empty["clip"].is_null());
    EXPECT_EQ(empty["isPlaying"], false);
}

TEST(AudioSourceWithoutSystem, WarnsThatItsClockDoesNotRun) {
    // Clears earlier messages, so the warning found below was logged by this test.
    Log::Clear();
    Log::ToStderr(false);
    {
        Engine engine(std::make_shared<ManualTimeSource>());
        engine.CreateEmptyScene("Sound");
        auto& source = GameObject::Create("lonely").AddComponent<AudioSource>();
        source.SetClip(Synth::Preset("click"));
        source.Play();
        EXPECT_TRUE(Log::Contains("no AudioSystem is installed", LogLevel::Warning));
        // The listener's settings belong to the AudioSystem. With none installed, the call has no
        // effect and the pause reads false.
        AudioListener::SetPause(true);
        EXPECT_FALSE(AudioListener::pause());
    }
    // Restored after the inner scope, so the engine is shut down while stderr logging is still
    // off.
    Log::ToStderr(true);
}

}  // namespace
}  // namespace vexa
