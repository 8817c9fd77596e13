/*
 * Builds the workshop scene for a test and drives it through fake touches. SetUp registers a scene
 * builder and loads it, which fills the handles in `w` that the other helpers use. The finger
 * helpers turn world points into screen points through the scene's camera and feed them as touch
 * 0, and the dragging and bottle helpers step a frame so that the game can react.
 */
#pragma once
// The marker maker's world in a test scene, with a settings store, the sound player and a finger.
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/settings_store.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "rezazavezaz/assembly/mm_fill_tube.h"
#include "rezazavezaz/assembly/mm_time_to_fill.h"
#include "rezazavezaz/common/mm_sound_bank.h"
#include "rezazavezaz/common/mm_sounds.h"
#include "rezazavezaz/mixing/mm_game_start.h"
#include "rezazavezaz/scene/workshop_builder.h"
#include "tests/engine/net/net_test_support.h"
#include "tests/support/app_fixture.h"

namespace pombo::testing {

class WorkshopTest : public AppTest {
protected:
    void SetUp() override {
        store_ = std::make_unique<vexa::SettingsStore>(scratch_.path().string());
        engine().SetSettings(store_.get());
        // The builder runs during the load below, so `w` and `sounds` mean nothing until
        // LoadSceneNow has returned.
        engine().catalogue().AddBuildScene("Workshop", [this](vexa::Scene&) {
            w = BuildMarkerWorkshop(nullptr);
            auto& source = w.gameStartObject->AddComponent<vexa::AudioSource>();
            source.SetPlayOnAwake(false);
            auto& sounds = w.gameStartObject->AddComponent<MM_Sounds>();
            mm_sound_bank::Fill(sounds);
            w.fillTube->soundScript = sounds;
            this->sounds = &sounds;
        });
        // A failure here ends SetUp, and gtest then skips the test body.
        ASSERT_NE(engine().LoadSceneNow("Workshop"), nullptr);
        Step();
    }

    vexa::Vec2 ScreenAt(vexa::Vec3 world) const {
        const vexa::Vec3 s = w.camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void FingerDown(vexa::Vec3 world) { engine().input().FeedTouchDown(0, ScreenAt(world)); }
    void FingerMove(vexa::Vec3 world) { engine().input().FeedTouchMove(0, ScreenAt(world)); }
    void FingerUp() { engine().input().FeedTouchUp(0); }
    // A finger down on bottle `index` where it stands now, held for one frame.
    void PressBottle(int index) {
        FingerDown(w.bottleSprites[index]->transform().position());
        Step();
    }
    void ReleaseBottle() {
        FingerUp();
        Step();
    }
    // Drags the held finger to `world` in small steps, one frame each.
    void DragTo(vexa::Vec3 from, vexa::Vec3 to, int steps = 20) {
        for (int i = 1; i <= steps; ++i) {
            // With 20 steps, step 5 lies a quarter of the way along and step 20 exactly on `to`.
            FingerMove(from + (to - from) * (static_cast<float>(i) / steps));
            Step();
        }
    }
    void WaitRackStill() {
        // A timeout marks the test as failed but returns only from this helper.
        ASSERT_TRUE(StepUntil([&] { return !w.gameStart->bottleIsMoving; }, 120));
    }

    vexa::nettest::ScratchDir scratch_;
    std::unique_ptr<vexa::SettingsStore> store_;
    MarkerWorkshop w;
    MM_Sounds* sounds = nullptr;
};

}  // namespace pombo::testing
