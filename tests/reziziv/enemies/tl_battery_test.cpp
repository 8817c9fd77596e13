// A walker from its template carries batteries: a paint hit plays its flinch, which pops one battery
// off; the battery glows for 1.5 s, bursts and flies away. Hits that come every frame pop one per
// cool-down and never more than it carries; a frozen walker does not flinch, and a freeze holds a
// flinch under way; defeats, the end of the game and removal in the middle of a flinch or a glow
// leave nothing dangling.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader_effect.h"
#include "reziziv/enemies/battery_glow.h"
#include "reziziv/enemies/tl_battery.h"
#include "reziziv/enemies/tl_battery_popper.h"
#include "reziziv/enemies/tl_walking_enemy.h"
#include "reziziv/scene/shooter_templates.h"
#include "tests/reziziv/common/shooter_fixture.h"
#include "tests/support/case_names.h"

namespace pombo {
namespace {

using namespace vexa;
using reziziv::ToyMonster;

// Follows batteries from the hit through flinch, pop, glow and burst until they are gone, on
// walkers made from their templates. Make has to run first: it creates the walker and copies its
// list of battery references, so the tests can go on counting after the walker has let go of them
// or been removed. A battery's state is read from outside: a parent means carried, no parent means
// popped, an empty reference means gone. The parameterised suites repeat the checks for each kind
// of walker and for each way a walker can end.
struct KindCase {
    const char* name;
    ToyMonster kind;
};

// gtest finds this by argument lookup and prints the case's name in messages instead of its raw
// bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

const auto kWalkers = ::testing::Values(KindCase{"Bear", ToyMonster::Bear}, KindCase{"Raptor", ToyMonster::Raptor},
                                        KindCase{"Rex", ToyMonster::Rex});

// Reads the raw material property, which runs from 0 to 2. A missing material gives -1, so it
// cannot pass for a battery that is not glowing yet.
float Glow(const TL_Battery& b) { return b.mat ? b.mat->GetFloat(TL_Battery::kGlowProperty, 0.f) : -1.f; }

// How much of the hot colour the painter mixes in for the battery's material.
float DrawnGlow(const TL_Battery& b) {
    // Goes through the shader's binding instead of the property, so it also checks how the value
    // is turned into the uniform: a property of 2 comes out as 1.
    PaintEffectPtr effect = ShaderEffects::Bind(*b.mat);
    if (!effect) return -1.f;
    for (const auto& v : effect->values)
        if (v.uniform == BatteryGlowShader::kGlowUniform) return v.value.x;
    // No such uniform: -1 fails a comparison with 0 as well as with 1.
    return -1.f;
}

class Batteries : public testing::ShooterTest {
protected:
    // No player in the world: the walker stays where it is made and only reacts to hits.
    void Make(ToyMonster kind) {
        World([&] { walker = Ref<TL_WalkingEnemy>(Instantiate(reziziv::MonsterTemplate(kind)).GetComponent<TL_WalkingEnemy>()); });
        ASSERT_TRUE(walker);
        // The hits of 4 do not come near this, while the 2e6 in BatteryEndings exceeds it and
        // defeats the walker.
        walker->health = 1e6f;
        // A copy taken before any hit, so popped batteries stay in it whatever happens to the
        // walker's own list.
        batteries = walker->baterias;
        popper = Ref<TL_BatteryPopper>(walker->gameObject().GetComponentInChildren<TL_BatteryPopper>());
        ASSERT_TRUE(popper);
        Step(2);
    }
    // Checks the walker first, so it may also be called after the walker is removed and then gives
    // false.
    bool Flinching() const { return walker && walker->anim && walker->anim->GetCurrentAnimatorStateInfo().IsName("Hit"); }
    // Batteries off the walker and not yet gone.
    int Popped() const {
        int n = 0;
        // A battery that has flown off and been destroyed no longer counts, so this number can go
        // down again.
        for (const auto& b : batteries) n += b && b->transform().parent() == nullptr ? 1 : 0;
        return n;
    }
    int Alive() const {
        return static_cast<int>(std::count_if(batteries.begin(), batteries.end(), [](const Ref<TL_Battery>& b) { return bool(b); }));
    }
    // The first battery off the walker.
    TL_Battery* FirstPopped() const {
        // Goes by the order of the list, not of popping, so it names the popped battery for
        // certain only while a single one is off.
        for (const auto& b : batteries)
            if (b && b->transform().parent() == nullptr) return b.get();
        return nullptr;
    }
    // One hit, stepped until its battery is off.
    void PopOne() {
        // Meant for a walker with none popped yet: with one already off, the wait below would end
        // at once without seeing the new pop.
        walker->TakeDamage(4);
        ASSERT_TRUE(StepUntil([&] { return Popped() == 1; }, 30));
    }

    Ref<TL_WalkingEnemy> walker;
    Ref<TL_BatteryPopper> popper;
    std::vector<Ref<TL_Battery>> batteries;
};

class BatteryKinds : public Batteries, public ::testing::WithParamInterface<KindCase> {};

TEST_P(BatteryKinds, EachWalkerCarriesOneOrTwoBatteriesOnItsBodyThatPaintAndTheWalkPassThrough) {
    Make(GetParam().kind);
    ASSERT_GE(batteries.size(), 1u);
    ASSERT_LE(batteries.size(), 2u);
    EXPECT_EQ(popper->carried(), static_cast<int>(batteries.size()));
    for (const auto& b : batteries) {
        ASSERT_TRUE(b);
        ASSERT_NE(b->transform().parent(), nullptr);
        EXPECT_EQ(b->transform().parent()->gameObject().name(), "Body") << "it sways with the body";
        ASSERT_TRUE(b->rb);
        // Kinematic while carried, so that physics does not pull it off the body; the pop turns
        // this off.
        EXPECT_TRUE(b->rb->isKinematic());
        const Collider* col = b->gameObject().GetComponent<Collider>();
        ASSERT_NE(col, nullptr);
        EXPECT_TRUE(col->isTrigger()) << "a solid collider would eat the monster's hits";
        EXPECT_NE(b->gameObject().tag(), reziziv::tags::kEnemy) << "a popped battery is no monster";
        EXPECT_TRUE(b->explotionPrefab);
        ASSERT_NE(b->mat, nullptr);
        EXPECT_EQ(b->mat->shader(), BatteryGlowShader::kName);
    }
    // The glow is written into the material, so a shared one would light up the battery still on
    // the walker too.
    if (batteries.size() == 2) EXPECT_NE(batteries[0]->mat, batteries[1]->mat) << "each battery glows on its own";
}

INSTANTIATE_TEST_SUITE_P(Walkers, BatteryKinds, kWalkers, vexa::testing::ByName{});

TEST_F(Batteries, AHitPopsOneBatteryThatGlowsForOneAndAHalfSecondsBurstsAndFliesAway) {
    Make(ToyMonster::Bear);
    ASSERT_EQ(batteries.size(), 2u);
    walker->TakeDamage(4);
    ASSERT_TRUE(StepUntil([&] { return Flinching(); }, 5)) << "the hit plays the flinch";
    ASSERT_TRUE(StepUntil([&] { return Popped() == 1; }, 15)) << "the flinch pops a battery";
    EXPECT_EQ(popper->carried(), 1) << "only one";
    TL_Battery* b = FirstPopped();
    ASSERT_NE(b, nullptr);
    // The battery is destroyed before the test ends. The reference then turns empty and can be
    // tested, where the raw pointer would dangle.
    Ref<TL_Battery> popped(b);
    EXPECT_FALSE(b->rb->isKinematic());
    EXPECT_FLOAT_EQ(DrawnGlow(*b), 0.f) << "not glowing yet";
    const float poppedAtY = b->transform().position().y;

    StepSeconds(1.45);
    ASSERT_TRUE(popped);
    EXPECT_FLOAT_EQ(Glow(*popped), 0.f) << "the glow waits 1.5 s";
    EXPECT_GT(popped->transform().position().y, poppedAtY) << "it floats up off the walker";
    float last = 0.f;
    int frames = 0;
    // The frame limit ends the loop if the glow never reaches 2.
    while (popped && Glow(*popped) < 2.f && frames < 200) {
        Step();
        ++frames;
        ASSERT_TRUE(popped);
        EXPECT_GE(Glow(*popped), last) << "the glow only grows";
        last = Glow(*popped);
    }
    ASSERT_TRUE(popped);
    EXPECT_FLOAT_EQ(Glow(*popped), 2.f);
    // Counting began 1.45 s after the pop, so 0.05 s of waiting and 1.5 s of glow are left.
    EXPECT_NEAR(frames * kFrame, 1.55, 0.1) << "1.5 s wait then 1.5 s glow, from the pop";
    EXPECT_FLOAT_EQ(DrawnGlow(*popped), 1.f) << "drawn in the full hot colour";
    EXPECT_NE(GameObject::Find("Explotion"), nullptr) << "the burst";
    StepSeconds(0.5);
    ASSERT_TRUE(popped);
    EXPECT_GT(popped->transform().position().y, poppedAtY + 50.f) << "flying away";
    // 1.1 s after the full glow in all.
    StepSeconds(0.6);
    EXPECT_FALSE(popped) << "gone after its flight";
    EXPECT_EQ(popper->carried(), 1) << "the other one still rides";
}

TEST_F(Batteries, HitsEveryFramePopOnePerCoolDownAndNeverMoreThanCarried) {
    Make(ToyMonster::Bear);
    ASSERT_EQ(batteries.size(), 2u);
    int flinches = 0;
    bool was = false;
    // Counts a flinch only on the frame it begins. The flag lives outside the lambda, so a flinch
    // that runs from one call into the next is not counted twice.
    const auto hitFor = [&](double seconds) {
        // Adding 0.5 rounds to the nearest frame; a quotient just under a whole number would
        // otherwise lose one.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            walker->TakeDamage(4);
            Step();
            if (Flinching() && !was) ++flinches;
            was = Flinching();
        }
    };
    hitFor(0.9);
    EXPECT_EQ(flinches, 1) << "one flinch within the cool-down";
    EXPECT_EQ(Popped(), 1);
    // 1.2 s of hits so far, so the cool-down runs out somewhere between 0.9 and 1.2 s.
    hitFor(0.3);
    EXPECT_EQ(flinches, 2);
    EXPECT_EQ(Popped(), 2);
    hitFor(1.8);  // 3 s of hits: a third flinch with nothing left to pop
    EXPECT_EQ(flinches, 3);
    EXPECT_EQ(Popped(), 2) << "never more than it carried";
    EXPECT_EQ(popper->carried(), 0);
    EXPECT_FALSE(popper->PopNext()) << "nothing left to pop";
    EXPECT_FALSE(walker->murio);
}

TEST_F(Batteries, AFrozenWalkerDoesNotFlinchAndKeepsItsBatteries) {
    Make(ToyMonster::Raptor);
    walker->Freeze();
    for (int i = 0; i < 60; ++i) {
        walker->TakeDamage(4);
        Step();
        ASSERT_FALSE(Flinching());
    }
    EXPECT_EQ(Popped(), 0);
    ASSERT_TRUE(StepUntil([&] { return !walker->freezed; }, 300));
    for (int i = 0; i < 60; ++i) {
        Step();
        ASSERT_FALSE(Flinching()) << "no hit was left waiting for the thaw";
    }
    EXPECT_EQ(Popped(), 0);
    walker->TakeDamage(4);
    EXPECT_TRUE(StepUntil([&] { return Popped() == 1; }, 30)) << "it flinches again";
}

TEST_F(Batteries, AFreezeMidFlinchHoldsTheBatteryUntilTheThaw) {
    Make(ToyMonster::Bear);
    walker->TakeDamage(4);
    ASSERT_TRUE(StepUntil([&] { return Flinching(); }, 5));
    walker->Freeze();
    // Still inside the freeze but far longer than a running flinch needs to reach its pop, so a
    // flinch that went on would show here.
    StepSeconds(4.5);
    EXPECT_EQ(Popped(), 0) << "the held flinch has not reached its pop";
    EXPECT_TRUE(Flinching());
    ASSERT_TRUE(StepUntil([&] { return !walker->freezed; }, 60));
    EXPECT_TRUE(StepUntil([&] { return Popped() == 1; }, 15)) << "the flinch goes on and pops one";
    // Time for a second pop to show up, if the thaw had started the flinch over.
    StepSeconds(0.5);
    EXPECT_EQ(Popped(), 1);
}

enum class Ending { Defeat, GameEnd, Destroy };

struct EndCase {
    const char* name;
    bool popFirst;  // else the ending comes during the flinch, before its battery pops
    Ending ending;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class BatteryEndings : public Batteries, public ::testing::WithParamInterface<EndCase> {};

TEST_P(BatteryEndings, APoppedBatteryOutlivesItsWalkerAndOneStillOnGoesWithIt) {
    const EndCase& c = GetParam();
    Make(ToyMonster::Rex);
    ASSERT_EQ(batteries.size(), 2u);
    Ref<TL_Battery> popped;
    if (c.popFirst) {
        PopOne();
        popped = Ref<TL_Battery>(FirstPopped());
        // The glow began at 1.5 s, so the walker ends with 0.5 s of it done and 1 s to go.
        StepSeconds(2.0);  // glowing now
        ASSERT_GT(Glow(*popped), 0.f);
    } else {
        walker->TakeDamage(4);
        ASSERT_TRUE(StepUntil([&] { return Flinching(); }, 5));
    }
    switch (c.ending) {
    case Ending::Defeat: walker->TakeDamage(2e6f); break;
    case Ending::GameEnd: walker->GameEnd(); break;
    case Ending::Destroy: vexa::Destroy(&walker->gameObject()); break;
    }
    // The battery is gone before the loop ends, so its highest glow is recorded along the way
    // instead of read afterwards.
    float peak = popped ? Glow(*popped) : 0.f;
    // Four seconds cover what a popped battery has left: 1 s of glow and about 1.1 s of flight.
    for (int i = 0; i < 60 * 4; ++i) {
        Step();
        if (popped) peak = std::max(peak, Glow(*popped));
        if (!c.popFirst) ASSERT_EQ(Popped(), 0) << "an ended walker's flinch pops nothing";
    }
    EXPECT_FALSE(walker) << "the walker is removed";
    EXPECT_EQ(Alive(), 0) << "the one still on went with it, the popped one flew off";
    if (c.popFirst)
        EXPECT_FLOAT_EQ(peak, 2.f) << "the popped one finished its glow after the walker was gone";
}

// Each of the three endings comes once with a battery already glowing and once in the middle of
// the flinch.
INSTANTIATE_TEST_SUITE_P(
    Endings, BatteryEndings,
    ::testing::Values(EndCase{"DefeatWhileOneGlows", true, Ending::Defeat}, EndCase{"GameEndWhileOneGlows", true, Ending::GameEnd},
                      EndCase{"DestroyedWhileOneGlows", true, Ending::Destroy},
                      EndCase{"DefeatMidFlinch", false, Ending::Defeat}, EndCase{"GameEndMidFlinch", false, Ending::GameEnd},
                      EndCase{"DestroyedMidFlinch", false, Ending::Destroy}),
    vexa::testing::ByName{});

}  // namespace
}  // namespace pombo
