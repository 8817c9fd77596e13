// The two super powers: charging with play time, spending, the gum bomb's burst, the freeze spinner's
// freeze, and the hints.
#include <gtest/gtest.h>

#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/physics3d/box_collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/ui/text.h"
#include "reziziv/enemies/tl_bear.h"
#include "reziziv/hud/tlui_manager.h"
#include "reziziv/level/tl_main_game.h"
#include "reziziv/powers/tl_boligoma.h"
#include "reziziv/powers/tl_fashion.h"
#include "reziziv/powers/tl_super_power.h"
#include "tests/reziziv/common/shooter_fixture.h"

namespace pombo {
namespace {

using namespace vexa;
namespace keys = reziziv::keys;

class SuperPowers : public testing::ShooterTest {
protected:
    // Both powers cost 30 points a charge, but the first gains 1 a second and the second 2, so
    // they fill after 30 s and 15 s. The mode is stored before the world is built, so it is
    // already there when the components start.
    void Build(int mode = reziziv::kJoystick) {
        Prefs::SetInt(keys::kGameMode, mode);
        World([this] {
            GameObject& managers = GameObject::Create("TL_MainGame");
            managers.AddComponent<TL_MainGame>();
            hud = Ref<TLUI_Manager>(&managers.AddComponent<TLUI_Manager>());
            hud->actualLevel = 2;
            hud->superPowerAddScore = {30, 30};
            hud->superPowerScorePerSecond = {1, 2};
            for (int i = 0; i < 2; ++i) {
                GameObject& button = GameObject::Create("Power" + std::to_string(i));
                auto& power = button.AddComponent<TL_SuperPower>();
                power.icon = Ref<Transform>(&GameObject::Create("Icon", &button.transform()).transform());
                power.wantTuto = true;
                power.boliTuto = i == 0;
                power.timeTuto = i == 1;
                GameObject& hint = GameObject::Create("Hint" + std::to_string(i));
                hint.SetActive(false);
                power.tutoGO = Ref<GameObject>(&hint);
                hud->superScript[static_cast<size_t>(i)] = Ref<TL_SuperPower>(&power);
                hud->superPowerUpNumber[static_cast<size_t>(i)] = Ref<Text>(&GameObject::Create("Count").AddComponent<Text>());
            }
        });
        Step();
    }
    Ref<TL_Bear> Bear(Vec3 at) {
        GameObject& go = GameObject::Create("Bear");
        go.SetTag(reziziv::tags::kEnemy);
        go.transform().SetPosition(at);
        // Kinematic, so gravity and collisions do not move it from the place a test chose.
        go.AddComponent<Rigidbody>().SetIsKinematic(true);
        go.AddComponent<BoxCollider>();
        auto& bear = go.AddComponent<TL_Bear>();
        bear.health = 50;
        return Ref<TL_Bear>(&bear);
    }
    Ref<TLUI_Manager> hud;
};

TEST_F(SuperPowers, AChargeComesAfterThirtySecondsOfPlayAndPausingHoldsIt) {
    Build();
    // The first power has 29.5 of its 30 points; the second has gathered 59, one charge and 29
    // towards the next.
    StepSeconds(29.5);
    EXPECT_EQ(hud->superPowerInt[0], 0);
    EXPECT_EQ(hud->superPowerInt[1], 1) << "the second charges twice as fast";
    hud->Pause();
    // Had the clock run on, 29.5 + 5 = 34.5 points would have given a charge here.
    StepSeconds(5);
    EXPECT_EQ(hud->superPowerInt[0], 0);
    hud->Resume();
    StepSeconds(0.6);
    EXPECT_EQ(hud->superPowerInt[0], 1);
    EXPECT_EQ(hud->superPowerUpNumber[0]->text, "1");
    EXPECT_TRUE(hud->superScript[0]->powerReady);
}

TEST_F(SuperPowers, StoredChargesAreSpentOneByOne) {
    Build();
    // Charges come at 30 and 60 s, so two are stored before either is spent.
    StepSeconds(60.5);
    ASSERT_EQ(hud->superPowerInt[0], 2);
    EXPECT_TRUE(hud->CanUsePowerUp(0));
    EXPECT_EQ(hud->superPowerUpNumber[0]->text, "1");
    EXPECT_TRUE(hud->CanUsePowerUp(0));
    EXPECT_EQ(hud->superPowerUpNumber[0]->text, "0");
    // Both charges are gone, and index 5 lies outside the two powers; each request is refused by
    // returning false.
    EXPECT_FALSE(hud->CanUsePowerUp(0));
    EXPECT_FALSE(hud->CanUsePowerUp(5));
}

TEST_F(SuperPowers, InTheVrViewerTheBarsNeverFill) {
    Build(reziziv::kVr);
    StepSeconds(40);
    EXPECT_EQ(hud->superPowerInt[0], 0);
    // The score itself stays at zero, so the 40 s are not merely held back from becoming a charge.
    EXPECT_EQ(hud->superPowerActualScore[0], 0.f);
}

TEST_F(SuperPowers, AHintStaysUntilThePowerIsUsedAndNeverComesBack) {
    Build();
    StepSeconds(31);
    EXPECT_TRUE(hud->superScript[0]->tutoGO->activeSelf());
    StepSeconds(3);
    EXPECT_TRUE(hud->superScript[0]->tutoGO->activeSelf());
    hud->superScript[0]->PowerHasUsed();
    EXPECT_FALSE(hud->superScript[0]->tutoGO->activeSelf());
    EXPECT_EQ(Prefs::GetInt(keys::kBoliTut), 1);
    // Play time reaches 65 s, past the second charge at 60, so the hint had a fresh occasion to
    // appear.
    StepSeconds(31);
    EXPECT_FALSE(hud->superScript[0]->tutoGO->activeSelf());
    // A second Build makes new powers and hints; the stored kBoliTut value is what carries over to
    // them.
    Build();
    StepSeconds(31);
    EXPECT_FALSE(hud->superScript[0]->tutoGO->activeSelf()) << "not in a later level either";
}

TEST_F(SuperPowers, TheGumBombDefeatsEveryMonsterInRangeOnceEachWithItsReward) {
    Build();
    hud->creativity = 0.2f;
    // Distances from the bomb at the origin are about 7.1, 3.6 and 60; only the last is out of
    // reach.
    Ref<TL_Bear> near = Bear({5, 0, 5}), nearer = Bear({-3, 0, 2}), far = Bear({0, 0, 60});
    GameObject& gum = GameObject::Create("Boligoma");
    gum.AddComponent<TL_Boligoma>();
    StepSeconds(2.9);
    EXPECT_FALSE(near->murio);
    StepSeconds(0.15);
    EXPECT_TRUE(near->murio);
    EXPECT_TRUE(nearer->murio);
    EXPECT_FALSE(far->murio);
    // 0.2 + 0.2 + 0.2 = 0.6: one reward for each of the two defeated bears. Rewarding one of them
    // twice would give 0.8.
    EXPECT_NEAR(hud->creativity, 0.6f, 1e-5f);
}

TEST_F(SuperPowers, TheFreezeSpinnerStopsThenFreezesTheMonstersInRangeForTheirTime) {
    Build();
    Ref<TL_Bear> bear = Bear({4, 0, 4});
    GameObject& spinner = GameObject::Create("Fashion");
    auto& rb = spinner.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetVelocity({0, 0, 5});
    spinner.AddComponent<TL_Fashion>();
    StepSeconds(0.35);
    EXPECT_TRUE(rb.isKinematic());
    StepSeconds(1.9);
    EXPECT_FALSE(bear->freezed);
    // The total is now 2.35 s, so the burst falls between 2.25 and 2.35 s after the start.
    StepSeconds(0.1);
    EXPECT_TRUE(bear->freezed);
    Ref<TL_Bear> late = Bear({2, 0, 2});
    // The bear is still frozen 4.8 s after the last check and free at 5.1 s, so the freeze lasts
    // about 5 s.
    StepSeconds(4.8);
    EXPECT_TRUE(bear->freezed);
    EXPECT_FALSE(late->freezed) << "came after the burst";
    StepSeconds(0.3);
    EXPECT_FALSE(bear->freezed);
}

}  // namespace
}  // namespace pombo
