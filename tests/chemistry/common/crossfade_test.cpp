// The fade from the music to the closing track, through the lava lamp's sound manager.
#include "chemistry/lavalamp/ll_sound_manager.h"
#include "engine/audio/synth.h"
#include "tests/chemistry/common/chemistry_test_fixture.h"

namespace pombo::testing {
namespace {

// Checks the two-second fade by which the sound manager lowers the music track and raises the
// closing track up to the manager's track volume. SetUp builds the manager and both audio sources
// by hand, and the tests call StartScrossFade with a song index and then step the engine's time.
// The manager's public fields are shared state: actualTime counts the fade, crossfade tells
// whether it is running, and resultSong holds the songs to pick from. The sources must be assigned
// to the manager before a fade starts, because music() and closing() read them back through it.
class CrossfadeTest : public ChemistryTest {
protected:
    void SetUp() override {
        auto& go = vexa::GameObject::Create("LL_SoundManager");
        go.AddComponent<vexa::AudioSource>().SetPlayOnAwake(false);
        manager_ = &go.AddComponent<LL_SoundManager>();
        auto& music = vexa::GameObject::Create("musicTrack", &go.transform()).AddComponent<vexa::AudioSource>(Tone("music"));
        music.SetLoop(true);
        auto& closing = vexa::GameObject::Create("crossfadeTrack", &go.transform()).AddComponent<vexa::AudioSource>();
        // The closing track starts idle and silent, so playing and volume seen later come from the
        // fade.
        closing.SetPlayOnAwake(false);
        closing.SetLoop(true);
        closing.SetVolume(0.f);
        manager_->musicTrack = vexa::Ref<vexa::AudioSource>(music);
        manager_->crossfadeTrack = vexa::Ref<vexa::AudioSource>(closing);
        // Below full volume, so a fade that rose to 1 instead of the manager's volume would fail.
        manager_->trackVolumne = 0.8f;
        manager_->resultSong = {Tone("song0"), Tone("song1"), Tone("song2")};
        Step();
    }
    static vexa::AudioClipPtr Tone(const char* name) {
        vexa::ToneSpec spec;
        // Shorter than the two-second fade, so the tracks have to loop to be heard to its end.
        spec.duration = 0.5f;
        return vexa::Synth::Tone(name, spec);
    }
    vexa::AudioSource& music() { return *manager_->musicTrack; }
    vexa::AudioSource& closing() { return *manager_->crossfadeTrack; }
    LL_SoundManager* manager_ = nullptr;
};

TEST_F(CrossfadeTest, MusicFadesOutAndTheChosenSongFadesInOverTwoSeconds) {
    manager_->StartScrossFade(2);
    EXPECT_EQ(closing().clip(), manager_->resultSong[2]);
    EXPECT_TRUE(closing().isPlaying());
    EXPECT_TRUE(manager_->crossfade);
    struct Moment {
        double at;  // seconds since the start
        float k;
    };
    double elapsed = 0;
    // k is the share of the fade done. At 0.5 s it is 0.5 / 2 = 0.25, so the music is at 0.75 and
    // the closing track at 0.25 * 0.8 = 0.2.
    for (Moment m : {Moment{0.5, 0.25f}, Moment{1.0, 0.5f}, Moment{1.5, 0.75f}}) {
        StepSeconds(m.at - elapsed);
        elapsed = m.at;
        EXPECT_NEAR(music().volume(), 1.f - m.k, 0.02f) << m.at;
        EXPECT_NEAR(closing().volume(), m.k * 0.8f, 0.02f) << m.at;
    }
    // 1.5 s plus 0.6 s is 2.1 s, just past the end of the fade.
    StepSeconds(0.6);
    EXPECT_FALSE(manager_->crossfade);
    EXPECT_FLOAT_EQ(music().volume(), 0.f);
    EXPECT_FLOAT_EQ(closing().volume(), 0.8f);
    // The volumes stay where the fade left them.
    float time = manager_->actualTime;
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(manager_->actualTime, time);
    EXPECT_FLOAT_EQ(closing().volume(), 0.8f);
}

TEST_F(CrossfadeTest, ASecondStartGoesOnFromTheTimeAlreadyCounted) {
    manager_->StartScrossFade(0);
    StepSeconds(1.0);
    const float counted = manager_->actualTime;
    manager_->StartScrossFade(1);
    Step();
    // Starting again keeps actualTime, so one frame later it is one frame more and not one frame
    // in all.
    EXPECT_NEAR(manager_->actualTime, counted + kFrame, 1e-4);
    // With about 1 s counted, the volume is near 1.017 / 2 * 0.8 = 0.41; a fade begun anew would
    // be near 0.007.
    EXPECT_NEAR(closing().volume(), (counted + kFrame) / 2.f * 0.8f, 0.01f);
}

TEST_F(CrossfadeTest, AnIndexWithoutASongFadesWhatTheTrackHolds) {
    closing().SetClip(manager_->resultSong[0]);
    // resultSong holds three songs, so 7 is past its end: the clip stays, the fade still runs and
    // a warning is logged.
    manager_->StartScrossFade(7);
    EXPECT_EQ(closing().clip(), manager_->resultSong[0]);
    EXPECT_TRUE(manager_->crossfade);
    EXPECT_TRUE(vexa::Log::Contains("no result song 7", vexa::LogLevel::Warning));
}

}  // namespace
}  // namespace pombo::testing
