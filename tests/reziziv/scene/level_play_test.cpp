// Level 1 played through its scene with injected input: aiming with the gyroscope and holding the
// shoot button wins it; leaving the monsters alone loses it.
#include <gtest/gtest.h>

#include "engine/core/prefs.h"
#include "reziziv/enemies/tl_enemy.h"
#include "reziziv/hud/tlui_manager.h"
#include "reziziv/level/tl_enemy_spwnr.h"
#include "reziziv/paint/tl_particle_decal_pool.h"
#include "tests/reziziv/common/shooter_fixture.h"

namespace pombo {
namespace {

using namespace vexa;
namespace keys = reziziv::keys;

// At this length the aiming loop's limit of 120 * 30 steps is 120 s of play.
constexpr double kPlayFrame = 1.0 / 30.0;

class LevelPlay : public testing::ShooterTest {
protected:
    // Mode and tutorial flag are stored before the level opens, so they are in place while its
    // components start. A failed assertion here only leaves Open, not the test that called it.
    void Open(int mode) {
        Prefs::SetInt(keys::kGameMode, mode);
        Prefs::SetInt(keys::kTutoReady, 1);
        OpenLevel(1);
        hud = TLUI_Manager::instance;
        ASSERT_TRUE(hud);
    }
    // The nearest monster still standing, or null.
    TL_Enemy* Target() {
        TL_Enemy* best = nullptr;
        float bestDistance = 1e9f;
        for (Transform* t : GameObject::Find("Enemies")->transform().children()) {
            auto* e = t->gameObject().GetComponent<TL_Enemy>();
            // Defeated monsters can stay in the scene for a while, so they are passed over by
            // their murio flag.
            if (!e || e->murio) continue;
            // The length of the position is the distance to the world origin, not to the camera.
            const float d = glm::length(t->position());
            if (d < bestDistance) bestDistance = d, best = e;
        }
        return best;
    }
    // Turns the phone so the view centre looks at the monster's middle.
    void LookAt(const TL_Enemy& enemy) {
        Transform& cam = Camera::main()->transform();
        const Vec3 to = enemy.transform().position() + Vec3(0, 0.5f, 0) - cam.position();
        const Quat want = LookRotation(to);
        const Quat parent = cam.parent() ? cam.parent()->rotation() : QuatIdentity();
        // Multiplying the fed attitude by Quat(0, 0, 0, 1) on the right gives inverse(parent) *
        // want, and the parent's rotation in front of that gives want, the direction to the
        // monster. Without a parent the identity stands in.
        engine().input().gyro().FeedAttitude(glm::inverse(parent) * want * glm::inverse(Quat(0, 0, 0, 1)));
    }
    Ref<TLUI_Manager> hud;
};

TEST_F(LevelPlay, AimingAtEachMonsterAndHoldingShootWinsLevelOne) {
    Open(reziziv::kGyro);
    // The finger stays down for the whole fight, so only the aim changes from frame to frame.
    engine().input().FeedTouchDown(0, ScreenOf("Shoot"));
    bool won = false;
    for (int frame = 0; frame < 120 * 30 && !won; ++frame) {
        // The target is chosen afresh each frame; with none standing the last aim is kept.
        if (TL_Enemy* target = Target()) LookAt(*target);
        Step(1, kPlayFrame);
        won = Prefs::GetInt(keys::kLevelReached) == 1;
    }
    engine().input().FeedTouchUp(0);
    Step();
    ASSERT_TRUE(won) << "creativity left " << hud->creativity;
    EXPECT_FALSE(hud->playerLost);
    EXPECT_EQ(TL_EnemySpwnr::instance->spawned(), 6);
    EXPECT_TRUE(Active("LevelFinished"));
    EXPECT_GT(TL_ParticleDecalPool::instance->particleDecalDataIndex, 0) << "the paint stays on the level";
    const auto events = ShooterEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "TL_NORMAL_FINAL_WIN_1");
    EXPECT_GT(events[0].second, 20.f);
}

TEST_F(LevelPlay, LeavingTheMonstersAloneLosesLevelOneAndEndsThemAll) {
    Open(reziziv::kJoystick);
    // No touch or gyroscope data is fed, so nothing is aimed or shot.
    ASSERT_TRUE(StepUntil([&] { return hud->playerLost; }, 120 * 30));
    EXPECT_TRUE(Active("LostUI"));
    EXPECT_FALSE(Active("GameplayUI"));
    EXPECT_FALSE(TL_EnemySpwnr::instance->start);
    // Monsters still in the scene at the moment of defeat must carry murio; their objects may take
    // up to the 10 s below to vanish.
    for (Transform* t : GameObject::Find("Enemies")->transform().children())
        if (auto* e = t->gameObject().GetComponent<TL_Enemy>()) {
            EXPECT_TRUE(e->murio);
        }
    // Taken before the 10 s wait, so a spawn during it would show as a higher count.
    const int spawned = TL_EnemySpwnr::instance->spawned();
    StepSeconds(10, kPlayFrame);
    EXPECT_EQ(GameObject::Find("Enemies")->transform().childCount(), 0) << "every monster vanished";
    EXPECT_EQ(TL_EnemySpwnr::instance->spawned(), spawned) << "no more come";
    EXPECT_NE(Prefs::GetInt(keys::kLevelReached), 1);
    const auto events = ShooterEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "TL_NORMAL_FINAL_LOST_1");
    // The way back to the hub from the defeat panel.
    Tap("Exit");
    ASSERT_TRUE(StepUntil([&] { return Active("MenuStandIn"); }, 60));
}

}  // namespace
}  // namespace pombo
