// The shooter's sound manager: the stored mute value read as the scene starts and flipped by the
// sound button (music object and button tint), and the level's results heard on its source.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/prefs.h"
#include "reziziv/common/tl_sound_manager.h"
#include "reziziv/hud/tlui_manager.h"
#include "tests/reziziv/common/shooter_fixture.h"
#include "tests/support/case_names.h"

namespace pombo {
namespace {

using namespace vexa;

// Outside the values the cases store, so it can also be the fallback that shows nothing was
// written.
constexpr int kNever = -100;  // no stored value
const Color kGrey{0.2f, 0.3f, 0.4f, 1};
// The colour the button has before the manager starts. It differs from white and kGrey, so finding
// it afterwards proves that the tint was not touched.
const Color kUnset{0.9f, 0.1f, 0.1f, 1};

struct MuteCase {
    const char* name;
    int stored;
    bool pressButton;
    int storedAfter;
    bool musicOn;
    Color button;
};

void PrintTo(const MuteCase& c, std::ostream* os) { *os << c.name; }

class SoundManagerMute : public testing::ShooterTest, public ::testing::WithParamInterface<MuteCase> {};

TEST_P(SoundManagerMute, MusicAndButtonFollowTheStoredValue) {
    const MuteCase& c = GetParam();
    // For a fresh install the key is left absent, which is not the same as storing 0.
    if (c.stored != kNever) Prefs::SetInt(kMuteKey, c.stored);
    TL_SoundManager* manager = nullptr;
    GameObject* music = nullptr;
    Image* button = nullptr;
    World([&] {
        GameObject& go = GameObject::Create("Sounds");
        go.AddComponent<AudioSource>();
        music = &GameObject::Create("Music");
        button = &GameObject::Create("SoundBtn").AddComponent<Image>();
        button->color = kUnset;
        manager = &go.AddComponent<TL_SoundManager>();
        // The world is built under deferred activation, so these references are filled in before
        // the manager starts and reads them.
        manager->soundTrack = Ref<GameObject>(*music);
        manager->soundBtn = Ref<Image>(*button);
        manager->disableColor = kGrey;
    });
    Step();
    if (c.pressButton) manager->MuteUnmute();
    // With nothing stored the result is kNever, so starting up must not write a default of its
    // own.
    EXPECT_EQ(Prefs::GetInt(kMuteKey, kNever), c.storedAfter);
    EXPECT_EQ(music->activeSelf(), c.musicOn);
    EXPECT_EQ(button->color, c.button);
}

// A stored 0 or no value plays music with a white button, and 1 is silent with a grey one; the
// button swaps the two. A 7 is neither, so the music object stays active, the tint stays kUnset
// and pressing the button leaves the 7 in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundManagerMute,
    ::testing::Values(MuteCase{"FreshInstallPlaysMusic", kNever, false, kNever, true, Color(1, 1, 1, 1)},
                      MuteCase{"StoredOffStartsSilent", 1, false, 1, false, kGrey},
                      MuteCase{"ButtonTurnsMusicOff", 0, true, 1, false, kGrey},
                      MuteCase{"ButtonTurnsMusicBackOn", 1, true, 0, true, Color(1, 1, 1, 1)},
                      MuteCase{"OddStoredValueChangesNothing", 7, false, 7, true, kUnset},
                      MuteCase{"ButtonIgnoresOddStoredValue", 7, true, 7, true, kUnset}),
    vexa::testing::ByName{});

using SoundManagerLevel = testing::ShooterTest;

TEST_F(SoundManagerLevel, ALostLevelIsHeardOnTheSoundManager) {
    OpenLevel(1);
    TL_SoundManager* manager = TL_SoundManager::instance.get();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->audioS);
    // Silent beforehand, so the sound heard below comes from Lost and not from the level opening.
    EXPECT_FALSE(manager->audioS->isPlaying());
    TLUI_Manager::instance->Lost();
    EXPECT_TRUE(manager->audioS->isPlaying());
}

}  // namespace
}  // namespace pombo
