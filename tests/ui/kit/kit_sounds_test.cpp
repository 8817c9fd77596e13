// Music under the screens that had none, and the tap every kit button makes; the audio switch's pause
// holds them all.
#include "ui/kit/kit_sounds.h"

#include "chemistry/scene/chemistry_scenes.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "tests/chemistry/common/chemistry_test_fixture.h"
#include "tests/support/case_names.h"
#include "engine/render/palette.h"
#include "ui/kit/scene_kit.h"

namespace pombo::testing {
namespace {

// One screen to check: the address opens its scene, and musicPath is the hierarchy path of the
// object that holds the music's AudioSource.
struct MusicCase {
    const char* name;
    const char* address;
    const char* musicPath;
};
// GoogleTest finds this overload by argument lookup and uses it to describe the parameter when a
// case fails.
void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.name << " plays " << c.musicPath; }

class KitMusicTest : public ChemistryTest, public ::testing::WithParamInterface<MusicCase> {
protected:
    // The scenes must be in the catalogue before a test opens one by its address.
    void SetUp() override { RegisterChemistryScenes(engine().catalogue()); }
    // The pause is static and belongs to no scene. Lifting it here also covers a test that an
    // ASSERT ends while it is still paused.
    void TearDown() override { vexa::AudioListener::SetPause(false); }
};

TEST_P(KitMusicTest, PlaysLoopingAndThePauseHoldsIt) {
    Open(GetParam().address);
    // A few frames let the music move off zero, which the check on its time needs.
    Step(10);
    vexa::GameObject* go = vexa::GameObject::Find(GetParam().musicPath);
    ASSERT_NE(go, nullptr) << GetParam().musicPath;
    auto* music = go->GetComponent<vexa::AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());
    const float before = music->time();
    EXPECT_GT(before, 0.f);
    vexa::AudioListener::SetPause(true);
    // A whole second passes, yet the playback position must be exactly the one read before the
    // pause.
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(music->time(), before);
    vexa::AudioListener::SetPause(false);
    StepSeconds(0.5);
    EXPECT_NE(music->time(), before);  // moving again (it may have wrapped round its loop)
}

INSTANTIATE_TEST_SUITE_P(Screens, KitMusicTest,
                         ::testing::Values(MusicCase{"ChemistryHub", chemistry::kHubAddress, "Che_Main/musicTrack"},
                                           MusicCase{"Slime", chemistry::kSlimeAddress, "soundManager/musicTrack"}),
                         vexa::testing::ByName());

class KitTapTest : public ChemistryTest {
protected:
    void SetUp() override { engine().CreateEmptyScene("Taps"); }
    void TearDown() override { vexa::AudioListener::SetPause(false); }
    // Looks the object up afresh on each call and gives null until a tap has created it, so the
    // tests can also check that it is absent.
    vexa::AudioSource* TapSource() {
        vexa::GameObject* go = vexa::GameObject::Find("TapSound");
        return go ? go->GetComponent<vexa::AudioSource>() : nullptr;
    }
};

TEST_F(KitTapTest, EveryKitButtonTapsOnOneSharedSource) {
    vexa::GameObject& canvas = kit::Canvas("Canvas");
    int clicks = 0;
    kit::TextButton(canvas.transform(), "A", kit::Place::Centered({-300, 0}, {300, 150}), "A",
                    kit::FromPalette(vexa::palette::kPrimary), [&] { ++clicks; });
    kit::IconButton(canvas.transform(), "B", kit::Place::Centered({300, 0}, {160, 160}), vexa::Icon::Gear,
                    kit::FromPalette(vexa::palette::kPrimary), [&] { ++clicks; });
    Step();
    EXPECT_EQ(TapSource(), nullptr);  // nothing made before the first tap
    for (const char* name : {"A", "B"}) {
        Tap(name);
        ASSERT_NE(TapSource(), nullptr) << name;
        EXPECT_TRUE(TapSource()->isPlaying()) << name;
        // The tap sound must be over within 0.3 s, which also makes sure that the second button's
        // playing state comes from its own tap.
        StepSeconds(0.3);
        EXPECT_FALSE(TapSource()->isPlaying()) << name;
    }
    EXPECT_EQ(clicks, 2);
    int holders = 0;
    // Each comparison adds 0 or 1. Two taps must leave a single TapSound among the scene's root
    // objects.
    for (auto* root : engine().activeScene()->GetRootGameObjects()) holders += root->name() == "TapSound";
    EXPECT_EQ(holders, 1);
}

// The click handler deactivates the popup that holds the button. A source placed on the button or
// the popup would go inactive with it, so the tap has to play from an object outside.
TEST_F(KitTapTest, TheTapOutlivesTheScreenItClosed) {
    vexa::GameObject& canvas = kit::Canvas("Canvas");
    vexa::GameObject* popup = &kit::Rect(canvas.transform(), "Popup", kit::Place::Fill());
    kit::TextButton(popup->transform(), "Close", kit::Place::Centered({0, 0}, {300, 150}), "Cerrar",
                    kit::FromPalette(vexa::palette::kPrimary), [popup] { popup->SetActive(false); });
    Step();
    Tap("Close");
    ASSERT_NE(TapSource(), nullptr);
    EXPECT_TRUE(TapSource()->isPlaying());
}

}  // namespace
}  // namespace pombo::testing
