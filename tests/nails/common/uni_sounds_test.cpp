// The studio's sound switches (stored, 1 meaning off) and its one effects source.
#include <gtest/gtest.h>

#include "nails/common/audio_manager.h"
#include "nails/common/uni_sounds.h"
#include "tests/nails/common/studio_scene_fixture.h"

namespace pombo {
namespace {

using nails::Uni_Sounds;

class SoundsTest : public testing::StudioSceneTest {
protected:
    // Looked up afresh on each call, since a reference kept over a leave and a return could belong
    // to the earlier scene.
    Uni_Sounds& Sounds() { return FindAny<Uni_Sounds>(); }
    vexa::AudioSource& Music() { return *Object("Uni_Sounds").GetComponent<vexa::AudioSource>(); }
    static void ExpectPictures(const std::vector<vexa::Ref<vexa::Image>>& images, const vexa::SpritePtr& picture) {
        // An empty list would let the loop pass without comparing a picture. The assertion leaves
        // only this helper, and the calling test goes on.
        ASSERT_FALSE(images.empty());
        for (const auto& image : images) EXPECT_EQ(image->sprite, picture);
    }
};

TEST_F(SoundsTest, AFreshInstallHasMusicAndEffectsOn) {
    OpenStudio();
    Uni_Sounds& s = Sounds();
    EXPECT_TRUE(s.musicOn());
    EXPECT_TRUE(s.fxOn());
    EXPECT_TRUE(Music().enabled());
    EXPECT_TRUE(s.fBXAudio->enabled());
    // Sprite 0 is the picture for on, sprite 1 the one for off.
    ExpectPictures(s.musicImg, s.musicImgSprite[0]);
    ExpectPictures(s.fxImage, s.fxImgSprite[0]);
}

TEST_F(SoundsTest, StoredMusicOffStartsSilentAndOnePressTurnsItOn) {
    // Stored before the studio opens, because the switch takes its first state from the settings.
    // The fixture's constructor has already put a store in place.
    vexa::Prefs::SetInt(Uni_Sounds::kMusicKey, 1);
    OpenStudio();
    Uni_Sounds& s = Sounds();
    EXPECT_FALSE(Music().enabled());
    ExpectPictures(s.musicImg, s.musicImgSprite[1]);
    EXPECT_TRUE(s.fxOn());
    s.MusicEnableDisable();
    EXPECT_EQ(vexa::Prefs::GetInt(Uni_Sounds::kMusicKey), 0);
    EXPECT_TRUE(Music().enabled());
    ExpectPictures(s.musicImg, s.musicImgSprite[0]);
}

TEST_F(SoundsTest, TheEffectsSwitchStoresOffThenOn) {
    OpenStudio();
    Uni_Sounds& s = Sounds();
    s.FxEnableDisable();
    EXPECT_EQ(vexa::Prefs::GetInt(Uni_Sounds::kFxKey), 1);
    EXPECT_FALSE(s.fBXAudio->enabled());
    ExpectPictures(s.fxImage, s.fxImgSprite[1]);
    s.ButtonPress();
    EXPECT_FALSE(s.fBXAudio->isPlaying()) << "effects are silent while off";
    s.FxEnableDisable();
    EXPECT_EQ(vexa::Prefs::GetInt(Uni_Sounds::kFxKey), 0);
    EXPECT_TRUE(s.fBXAudio->enabled());
    ExpectPictures(s.fxImage, s.fxImgSprite[0]);
}

TEST_F(SoundsTest, TheSwitchesSurviveALeaveAndAReturn) {
    OpenStudio();
    Sounds().MusicEnableDisable();
    Sounds().FxEnableDisable();
    Studio().ReturnToMainMenu();
    // Gives the change of scene time to happen before the studio is opened again.
    StepSeconds(0.5);
    OpenStudio();
    EXPECT_FALSE(Sounds().musicOn());
    EXPECT_FALSE(Sounds().fxOn());
    EXPECT_FALSE(Music().enabled());
}

TEST_F(SoundsTest, AOneShotEndsTheLoopingFileSoundAfterItsPass) {
    OpenStudio();
    Uni_Sounds& s = Sounds();
    vexa::AudioSource& fx = *s.fBXAudio;
    s.LimaButtonPress();
    // After one and a half lengths a sound played once would have ended, so one still playing must
    // be looping.
    StepSeconds(s.limaButton->length() * 1.5);
    ASSERT_TRUE(fx.isPlaying()) << "looping";
    s.ButtonPress();
    EXPECT_FALSE(fx.loop());
    // About half a pass is left when the loop is switched off, so a full length and half a second
    // more outlasts it.
    StepSeconds(s.limaButton->length() + 0.5);
    EXPECT_FALSE(fx.isPlaying());
}

TEST_F(SoundsTest, ThePlainMusicSwitchStopsAndStartsTheMusic) {
    OpenStudio();
    auto& plain = FindAny<nails::AudioManager>();
    ASSERT_TRUE(Music().isPlaying());
    plain.onChangeMusic();
    EXPECT_FALSE(plain.musicEnabled);
    EXPECT_FALSE(Music().isPlaying());
    plain.onChangeMusic();
    EXPECT_TRUE(Music().isPlaying());
    // Unlike the switch in Uni_Sounds, this one leaves the stored setting alone, so its choice is
    // not remembered.
    EXPECT_FALSE(vexa::Prefs::HasKey(Uni_Sounds::kMusicKey)) << "it keeps nothing";
}

}  // namespace
}  // namespace pombo
