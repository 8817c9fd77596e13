// The VR viewer's gaze pointer: a control pressed after 1.5 s of gaze, firing after 0.2 s on a
// monster, and the trigger let go when the gaze moves to scenery.
#include <gtest/gtest.h>

#include "engine/physics3d/box_collider.h"
#include "reziziv/enemies/tl_bear.h"
#include "reziziv/hud/tlui_manager.h"
#include "reziziv/player/tl_player.h"
#include "reziziv/player/tl_raycaster.h"
#include "tests/reziziv/common/shooter_fixture.h"

namespace pombo {
namespace {

using namespace vexa;

// The head stays at the origin, so turning it with Look is enough to choose between the controls
// ahead, the wall behind and the bear to the right.
class Gaze : public testing::ShooterTest {
protected:
    void SetUp() override {
        World([this] {
            hud = Ref<TLUI_Manager>(&GameObject::Create("HUD").AddComponent<TLUI_Manager>());
            hud->actualLevel = 2;
            hud->itsVR = true;
            player = Ref<TL_Player>(&GameObject::Create("Player").AddComponent<TL_Player>());
            GameObject& head = GameObject::Create("Head");
            gaze = Ref<TL_Raycaster>(&head.AddComponent<TL_Raycaster>());
            gaze->playerScript = player;
            Box("Restart", {0, 0, 5});
            Box("Map", {0.6f, 0, 5});
            Box("Wall", {0, 0, -5});
            GameObject& bear = Box("Bear", {5, 0, 0});
            bear.SetTag(reziziv::tags::kEnemy);
            bear.AddComponent<TL_Bear>();
        });
        Step();
    }
    // Half a unit wide, so Restart covers x from -0.25 to 0.25 and Map from 0.35 to 0.85: the two
    // do not overlap, and the gaze rests on one at a time.
    GameObject& Box(const char* name, Vec3 at) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(at);
        go.AddComponent<BoxCollider>().SetSize({0.5f, 1, 0.5f});
        return go;
    }
    void Look(Vec3 direction) { gaze->transform().SetRotation(LookRotation(direction)); }

    Ref<TLUI_Manager> hud;
    Ref<TL_Player> player;
    Ref<TL_Raycaster> gaze;
};

TEST_F(Gaze, HoldingTheGazeOnRestartForASecondAndAHalfRestartsTheLevel) {
    Look({0, 0, 1});
    // 1.4 of the 1.5 s gives a ring of about 0.93, close to full but not yet a press.
    StepSeconds(1.4);
    EXPECT_GT(gaze->ringFill, 0.85f);
    // Moving to another control keeps the ring.
    Look({0.6f, 0, 5});
    StepSeconds(0.05);
    // About 1.45 / 1.5 = 0.97 when the ring carries over; starting again at Map would leave only
    // about 0.03.
    EXPECT_GT(gaze->ringFill, 0.9f);
    Look({0, 0, 1});
    ASSERT_TRUE(StepUntil([&] { return !SceneNames().empty() && SceneNames().back() == "DoziVazi2VR"; }, 60));
}

TEST_F(Gaze, GazingAtAMonsterFiresAfterAFifthOfASecondAndSceneryLetsGo) {
    Look({1, 0, 0});
    StepSeconds(0.15);
    EXPECT_FALSE(player->buttonPressed);
    // 0.15 + 0.1 = 0.25 s, past the 0.2 s a monster needs, whereas the first check at 0.15 s still
    // fell short.
    StepSeconds(0.1);
    EXPECT_TRUE(player->buttonPressed);
    Look({0, 0, -1});
    StepSeconds(0.05);
    EXPECT_FALSE(player->buttonPressed);
    EXPECT_EQ(gaze->ringFill, 0.f);
}

}  // namespace
}  // namespace pombo
