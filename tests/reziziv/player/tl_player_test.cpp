// The player: firing at the weapon's rate while held, the swap, unlocks by the levels finished, the
// first-use hints, the VR viewer's weapon by level, and the aim at what the view centre looks at.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/prefs.h"
#include "engine/physics3d/box_collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/ui/button.h"
#include "reziziv/hud/tlui_manager.h"
#include "reziziv/level/tl_main_game.h"
#include "reziziv/player/tl_player.h"
#include "reziziv/weapons/tl_pistol.h"
#include "tests/reziziv/common/shooter_fixture.h"
#include "tests/support/case_names.h"

namespace pombo {
namespace {

using namespace vexa;
namespace keys = reziziv::keys;

// Builds a small level around a TL_Player, with three test weapons, two weapon buttons and two
// hint objects, then presses, swaps and steps time to see what the player does. Saved preferences
// supply the game mode, the level reached and the hints already used, so they are written before
// the player is built. Each test weapon has its own name and fire rate, which lets a test
// recognise the one in the holder by its object's name. Timed checks sit just before and just
// after the moment something should change.
Template TestWeapon(const std::string& name, float fireRate) {
    // The name and rate are captured by value because the player runs this builder later, when a
    // weapon is taken up, long after TestWeapon has returned.
    return Template{name, [name, fireRate](Transform* parent) -> GameObject& {
                        GameObject& go = GameObject::Create(name, parent);
                        auto& w = go.AddComponent<TL_Pistol>();
                        w.fireRate = fireRate;
                        w.bulletPrefab = Template{"Ball", [](Transform* p) -> GameObject& {
                                                      GameObject& b = GameObject::Create("Ball", p);
                                                      b.AddComponent<Rigidbody>();
                                                      return b;
                                                  }};
                        return go;
                    }};
}

class Player : public testing::ShooterTest {
protected:
    void Build(int level, int mode = reziziv::kJoystick) {
        // The preferences are set before the world is built so that the player finds them when it
        // starts.
        Prefs::SetInt(keys::kGameMode, mode);
        Prefs::SetInt(keys::kTutoReady, 1);
        World([this, level] {
            GameObject& managers = GameObject::Create("TL_MainGame");
            managers.AddComponent<TL_MainGame>();
            managers.AddComponent<TLUI_Manager>().actualLevel = level;
            GameObject& cam = GameObject::Create("Main Camera");
            cam.transform().SetPosition({0, 1.6f, 0});
            GameObject& holder = GameObject::Create("WeaponHolder", &cam.transform());
            GameObject& go = GameObject::Create("Player");
            player = Ref<TL_Player>(&go.AddComponent<TL_Player>());
            player->cameraView = Ref<Transform>(&cam.transform());
            player->weaponHolder = Ref<Transform>(&holder.transform());
            // The rates are seconds between shots and all differ, so the player's fireRate also
            // shows which weapon it has taken over.
            player->weaponPrefab = {TestWeapon("W0", 0.5f), TestWeapon("W1", 0.2f), TestWeapon("W2", 1.f)};
            for (int i = 0; i < 2; ++i) {
                auto& b = GameObject::Create("WeaponButton" + std::to_string(i)).AddComponent<Button>();
                // Buttons start closed and hints start hidden, so an open button or a visible hint
                // can only be the player's doing.
                b.interactable = false;
                player->weaponButtons[static_cast<size_t>(i)] = Ref<Button>(&b);
            }
            GameObject& sticker = GameObject::Create("StickerTuto");
            sticker.SetActive(false);
            player->stickerTutGO = Ref<GameObject>(&sticker);
            GameObject& marker = GameObject::Create("MarkerTuto");
            marker.SetActive(false);
            player->markerTutGO = Ref<GameObject>(&marker);
        });
        Step();
    }
    // Gives an empty string unless the holder has exactly one child, so a check on the name also
    // fails if a swap leaves two weapons or none.
    std::string Held() const {
        return player->weaponHolder->childCount() == 1 ? player->weaponHolder->GetChild(0)->gameObject().name() : "";
    }
    Ref<TL_Player> player;
};

TEST_F(Player, AHeldTriggerFiresAtTheWeaponsRateStartingAtOnce) {
    Build(1);
    player->ShootPress();
    Step();
    // W0 fires every 0.5 s. Counted from this first shot, the checks fall at about 0.48 s with one
    // shot, 0.54 s with two and 1.04 s with three.
    EXPECT_EQ(player->weaponScript->shots(), 1) << "the first press fires in its first frame";
    StepSeconds(0.48);
    EXPECT_EQ(player->weaponScript->shots(), 1);
    StepSeconds(0.06);
    EXPECT_EQ(player->weaponScript->shots(), 2);
    StepSeconds(0.5);
    EXPECT_EQ(player->weaponScript->shots(), 3);
    player->ShootRelease();
    StepSeconds(1);
    // A full second would have been time for two more shots if the release had not stopped the
    // firing.
    EXPECT_EQ(player->weaponScript->shots(), 3);
}

TEST_F(Player, ChoosingTheHeldWeaponDoesNothing) {
    Build(1);
    player->ChangeWeapon(0);
    // The flag is read straight after the call, so this shows that no swap begins, and not merely
    // that one ends with the same weapon.
    EXPECT_FALSE(player->itsChangingWeapon);
    StepSeconds(1);
    EXPECT_EQ(Held(), "W0");
}

TEST_F(Player, ASwapTakesTheOldWeaponAwayAfterAThirdOfASecondAndEndsAtHalfASecond) {
    Build(1);
    player->ChangeWeapon(2);
    EXPECT_TRUE(player->itsChangingWeapon);
    // The number changes at once, while the old weapon stays in the holder until a third of a
    // second has passed.
    EXPECT_EQ(player->actualWeapon, 2);
    // The checks fall at 0.3, 0.4 and 0.6 s: before the old weapon goes, after the new one has
    // come but with the swap still running, and after the end at 0.5 s.
    StepSeconds(0.3);
    EXPECT_EQ(Held(), "W0");
    StepSeconds(0.1);
    EXPECT_EQ(Held(), "W2");
    EXPECT_FLOAT_EQ(player->fireRate, 1.f);
    EXPECT_TRUE(player->itsChangingWeapon);
    StepSeconds(0.2);
    EXPECT_FALSE(player->itsChangingWeapon);
}

TEST_F(Player, AWeaponNumberOutsideTheListChangesNothing) {
    Build(1);
    player->ChangeWeapon(7);
    StepSeconds(1);
    // The list has three weapons, so 7 is refused before the number or the holder changes.
    EXPECT_EQ(Held(), "W0");
    EXPECT_EQ(player->actualWeapon, 0);
}

struct UnlockCase {
    const char* name;
    int reached;
    bool first, second;
};
void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.name; }

// Takes Build and the player from the fixture above and adds the table row as its parameter.
class Unlocks : public Player, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlocks, TheWeaponButtonsOpenWithTheLevelsFinished) {
    // Has to come before Build, since the buttons are expected to be set by the time its step is
    // over.
    Prefs::SetInt(keys::kLevelReached, GetParam().reached);
    Build(1);
    EXPECT_EQ(player->weaponButtons[0]->interactable, GetParam().first);
    EXPECT_EQ(player->weaponButtons[1]->interactable, GetParam().second);
}

// One finished level opens the first button, and two or three open both. A stored 4 is outside the
// known range and leaves both closed.
INSTANTIATE_TEST_SUITE_P(Reached, Unlocks,
                         ::testing::Values(UnlockCase{"None", 0, false, false}, UnlockCase{"One", 1, true, false},
                                           UnlockCase{"Two", 2, true, true}, UnlockCase{"Three", 3, true, true},
                                           UnlockCase{"OutOfRange", 4, false, false}),
                         vexa::testing::ByName());

TEST_F(Player, TheStickerHintOfLevelTwoGoesForGoodOnTheFirstChoice) {
    Build(2);
    EXPECT_TRUE(player->stickerTutGO->activeSelf());
    EXPECT_FALSE(player->markerTutGO->activeSelf());
    player->ChangeWeapon(1);
    EXPECT_FALSE(player->stickerTutGO->activeSelf());
    // The choice is saved as well as shown, so the second Build, with a new player at the same
    // level, must keep the hint hidden.
    EXPECT_EQ(Prefs::GetInt(keys::kStickerTut), 1);
    Build(2);
    EXPECT_FALSE(player->stickerTutGO->activeSelf());
}

TEST_F(Player, InTheVrViewerLevelThreeStartsWithWeaponTwoAndNoHints) {
    Build(3, reziziv::kVr);
    // Weapon two is already in the holder after Build's single step, so it is given at the start
    // and not through a timed swap.
    EXPECT_EQ(Held(), "W2");
    EXPECT_FALSE(player->markerTutGO->activeSelf());
    EXPECT_FALSE(player->stickerTutGO->activeSelf());
}

TEST_F(Player, TheWeaponAimsAtWhatTheViewCentreLooksAtAndRestsOtherwise) {
    Build(1);
    Step();
    // With no collider in front of the camera the ray meets nothing and the weapon is told to
    // rest.
    EXPECT_TRUE(player->weaponScript->lookSky) << "nothing in sight";
    GameObject& wall = GameObject::Create("Wall");
    wall.transform().SetPosition({0, 1.6f, 10});
    wall.AddComponent<BoxCollider>().SetSize({4, 4, 1});
    Step();
    EXPECT_FALSE(player->weaponScript->lookSky);
    // The wall is 1 deep and centred at z = 10, so a ray from the camera at height 1.6 meets its
    // near face at z = 9.5.
    EXPECT_NEAR(glm::length(player->weaponScript->lookPos - Vec3(0, 1.6f, 9.5f)), 0.f, 1e-3f);
}

}  // namespace
}  // namespace pombo
