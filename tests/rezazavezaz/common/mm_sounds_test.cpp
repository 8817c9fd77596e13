#include "rezazavezaz/common/mm_sounds.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"
#include "rezazavezaz/common/mm_sound_bank.h"
#include "tests/support/engine_fixture.h"

namespace pombo {
namespace {

class MMSoundsTest : public vexa::testing::EngineTest {
protected:
    MMSoundsTest() {
        vexa::AudioSystem::Install(engine(), false);
        engine().CreateEmptyScene("Sounds");
        auto& go = vexa::GameObject::Create("gameStartScript");
        source = &go.AddComponent<vexa::AudioSource>();
        source->SetPlayOnAwake(false);
        sounds = &go.AddComponent<MM_Sounds>();
        mm_sound_bank::Fill(*sounds);
        Step();
    }
    vexa::AudioSource* source = nullptr;
    MM_Sounds* sounds = nullptr;
};

TEST_F(MMSoundsTest, TheFillingSoundLoopsWhileAbsorbingAndGoesWhenItStops) {
    sounds->SimpleClick();  // a one-shot still sounding must not hold the loop back
    sounds->isAbsorbing = true;
    Step();
    EXPECT_EQ(source->clip(), sounds->absorbing);
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->isPlaying());
    StepSeconds(sounds->absorbing->length() + 0.5);  // past the clip's own length: it loops
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), sounds->absorbing);

    sounds->isAbsorbing = false;
    Step();
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MMSoundsTest, EffectsPlayOverEachOtherAndLeaveTheMainClipAlone) {
    sounds->isAbsorbing = true;
    Step();
    const float loopAt = source->time();
    MM_Sounds& s = *sounds;
    s.MoveBottleBar();
    s.Squish();
    s.PaintDrop();
    s.Explotion();
    s.GetTweezer();
    s.MenuButton();
    s.SimpleClick();
    s.CloseClick();
    Step();
    EXPECT_EQ(source->clip(), sounds->absorbing);
    EXPECT_GT(source->time(), loopAt);  // the loop went on under them
    sounds->isAbsorbing = false;
    Step();
    EXPECT_FALSE(source->isPlaying());  // stopping the loop ends the effects with it
}

TEST_F(MMSoundsTest, AnEffectWithoutAClipOrASourceIsQuiet) {
    sounds->click = nullptr;
    sounds->SimpleClick();
    EXPECT_FALSE(source->isPlaying());
    vexa::Destroy(source);
    Step();
    sounds->MenuButton();
    sounds->isAbsorbing = true;
    Step();
    EXPECT_FALSE(vexa::Log::ContainsAny("AudioSource"));  // nothing was asked of a source that is gone
}

}  // namespace
}  // namespace pombo
