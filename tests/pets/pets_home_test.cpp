// The home screen's modes, the pet's touch control and the hints, sounds and notice of the pets game.
#include "engine/audio/audio_source.h"
#include "engine/core/prefs.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "pets/common/pet_models.h"
#include "pets/home/pt_move_mesh_1axis.h"
#include "pets/tutorial/pt_home_tutorials.h"
#include "pets/tutorial/pt_sounds.h"
#include "pets/tutorial/warning_pop.h"
#include "tests/pets/pets_test_fixture.h"
#include "tests/support/case_names.h"

namespace pombo::testing {
namespace {

TEST_F(PetsTest, TheSceneStartsTurningThePetWithTheLockAndStrokesHidden) {
    OpenGame();
    EXPECT_TRUE(ui().canRotate);
    EXPECT_TRUE(ui().moveMeshScript->enabled());
    EXPECT_FALSE(ui().painterScript->enabled());
    EXPECT_FALSE(Shown(ui().rotateLockImg));
    EXPECT_FALSE(Shown(ui().stroke));
}

// Switching painter on must switch rotation off, and the reverse, because both are driven by a
// finger on the same screen.
TEST_F(PetsTest, OnlyOneOfPainterAndRotationIsOnAtATime) {
    OpenGame();
    ui().MarkerPaint();
    StepSeconds(0.5);
    EXPECT_TRUE(ui().painterScript->enabled());
    EXPECT_FALSE(ui().moveMeshScript->enabled());
    EXPECT_TRUE(Shown(ui().rotateLockImg)) << "the rotate button shows its lock while painting";
    ui().RotatePet();
    // No frame is stepped after RotatePet, so the lock, the painter and the rotation must all have
    // changed by the time the call returns.
    EXPECT_FALSE(Shown(ui().rotateLockImg));
    EXPECT_FALSE(ui().painterScript->enabled());
    EXPECT_TRUE(ui().moveMeshScript->enabled());
    // The painter is already off here, so this also checks that closing it from the rotate mode
    // does not switch it back on.
    ui().ClosePainter();
    StepSeconds(0.5);
    EXPECT_TRUE(Shown(ui().homeGO));
    EXPECT_FALSE(ui().painterScript->enabled());
}

// A screen rectangle, bottom-left origin.
struct ScreenBox {
    // The box starts inside out, so the first Take sets both corners. A box that took no point
    // keeps min.x above max.x, which the pet test uses to notice a pet without meshes.
    vexa::Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    void Take(vexa::Vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // The comparisons are strict, so boxes that only share an edge do not overlap: one ending at x
    // 100 and one starting at x 100 are apart.
    bool Overlaps(const ScreenBox& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
};

// The world corners are used directly as screen positions and their depth is dropped, so the
// result can be compared with points from ScreenOfWorld. The element must have a RectTransform, as
// the pointer is not checked.
ScreenBox BoxOf(const vexa::GameObject& element) {
    ScreenBox box;
    for (const vexa::Vec3& corner : element.GetComponent<vexa::RectTransform>()->GetWorldCorners()) box.Take({corner.x, corner.y});
    return box;
}

TEST_F(PetsTest, TheStrokeSizesLeaveEveryPetWholeAndStayAboveThePalette) {
    OpenGame();
    ui().MarkerPaint();
    StepSeconds(0.5);
    ASSERT_TRUE(Shown(ui().stroke));
    // Measured once before the loop, so the sheet is taken to stay in place while the pets change.
    const ScreenBox sheet = BoxOf(*vexa::GameObject::Find("PaletteSheet"));
    for (int i = 0; i < pets::kPetCount; ++i) {
        manager().SelectPet(i);
        Step(2);
        // The pet's box on screen, from every vertex of the meshes it shows.
        ScreenBox pet;
        for (const vexa::MeshRenderer* shown : manager().actualPet->GetComponentsInChildren<vexa::MeshRenderer>()) {
            const vexa::MeshFilter* filter = shown->gameObject().GetComponent<vexa::MeshFilter>();
            // Renderers without a mesh add nothing to the box. If all of them are skipped, the box
            // stays inside out and the assertion below stops the test.
            if (!filter || !filter->mesh()) continue;
            for (const vexa::Vec3& v : filter->mesh()->vertices())
                pet.Take(ScreenOfWorld(shown->transform().TransformPoint(v)));
        }
        // An inside-out box overlaps nothing, so without this check a pet that draws nothing would
        // pass the loop below.
        ASSERT_LT(pet.min.x, pet.max.x) << "pet " << i << " has no meshes";
        for (vexa::Transform* button : ui().stroke->transform().children()) {
            const ScreenBox stroke = BoxOf(button->gameObject());
            EXPECT_FALSE(stroke.Overlaps(pet)) << button->gameObject().name() << " covers pet " << i;
            EXPECT_FALSE(stroke.Overlaps(sheet)) << button->gameObject().name() << " lies on the palette";
            // With the origin at the bottom left, these two checks keep each button inside the
            // left and the top edge of the screen.
            EXPECT_GE(stroke.min.x, 0.f);
            EXPECT_LE(stroke.max.y, static_cast<float>(vexa::Screen::height()));
        }
    }
}

struct PinchCase {
    const char* name;
    float startSpread;     // each finger's distance from the centre at the start
    float spreadPerFrame;  // pixels each finger moves outwards a frame (negative: inwards)
    float verticalPerFrame;
    int frames;
    // The expected local scale once both fingers are up.
    float scale;
    // The expected world depth. A value other than 0 also makes the test check that the pet stays
    // centred in x and y.
    float z;
};

class HomePinch : public PetsTest, public ::testing::WithParamInterface<PinchCase> {};

TEST_P(HomePinch, ScaleAndDepthSnapToTheirLimits) {
    OpenGame();
    vexa::Transform& pet = manager().actualPet->transform();
    auto& input = engine().input();
    const PinchCase& c = GetParam();
    const vexa::Vec2 centre{540, 1000};
    input.FeedTouchDown(0, centre - vexa::Vec2(c.startSpread, 0));
    input.FeedTouchDown(1, centre + vexa::Vec2(c.startSpread, 0));
    Step();
    // Each position is worked out from the start of the gesture instead of being added up, so no
    // rounding error builds up over the frames.
    for (int i = 1; i <= c.frames; ++i) {
        const float spread = c.startSpread + c.spreadPerFrame * static_cast<float>(i);
        const float up = c.verticalPerFrame * static_cast<float>(i);
        input.FeedTouchMove(0, centre + vexa::Vec2(-spread, up));
        input.FeedTouchMove(1, centre + vexa::Vec2(spread, up));
        Step();
    }
    // Both fingers lift before the checks, so the values compared are those the pet keeps after
    // the gesture.
    input.FeedTouchUp(0);
    input.FeedTouchUp(1);
    Step();
    // This comparison allows only rounding in the last digits, so the scale has to land on its
    // limit and not merely come near it.
    EXPECT_FLOAT_EQ(pet.localScale().x, c.scale);
    EXPECT_NEAR(pet.position().z, c.z, 1e-4f);
    if (c.z != 0.f) {
        EXPECT_EQ(pet.position().x, 0.f);
        EXPECT_EQ(pet.position().y, 0.f);
    }
}

// The moves go well past what the limits need. Pinching in ends with each finger 500 - 4 * 120 =
// 20 pixels from the centre, so the fingers never cross. Spreading ends at 100 + 8 * 120 = 1060,
// and pulling near moves both fingers 20 * 300 = 6000 pixels down, far beyond the screen.
INSTANTIATE_TEST_SUITE_P(Pets, HomePinch,
                         ::testing::Values(PinchCase{"PinchInSnapsToTheSmallest", 500, -4.f, 0, 120, 0.3f, 0},
                                           PinchCase{"SpreadSnapsToTheLargest", 100, 8.f, 0, 120, 2.5f, 0},
                                           PinchCase{"PushedFarStopsAtOne", 200, 0, 8.f, 120, 1.f, 1.f},
                                           PinchCase{"PulledNearStopsAtMinusSix", 200, 0, -20.f, 300, 1.f, -6.f}),
                         vexa::testing::ByName());

TEST_F(PetsTest, TheFirstBathGlidesThePetHomeAndTheSecondJumps) {
    OpenGame();
    vexa::Transform& pet = manager().actualPet->transform();
    // The pet is turned and doubled in size so that the return has something to undo. The scale
    // then shows how far the return has come.
    pet.Rotate({0, 90, 0}, true);
    pet.SetLocalScale({2, 2, 2});
    ui().Baniar();
    StepSeconds(0.1);
    // On the way from 2 to 1, a scale of 1.2 is 80 percent of the distance, so a return that jumps
    // at once would fail here.
    EXPECT_GT(pet.localScale().x, 1.2f) << "still on its way";
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(pet.localScale().x, 1.f);
    EXPECT_FALSE(ui().moveMeshScript->enabled());
    ui().CloseBaniar();
    StepSeconds(0.8);
    pet.SetLocalScale({2, 2, 2});
    ui().Baniar();
    Step(2);
    EXPECT_FLOAT_EQ(pet.localScale().x, 1.f) << "the clock is not reset, so the second return is at once";
}

TEST_F(PetsTest, TheBathHintShowsAtTheFirstFiveOpenings) {
    OpenGame();
    std::vector<bool> shown;
    for (int i = 0; i < 7; ++i) {
        ui().Baniar();
        StepSeconds(0.5);
        shown.push_back(Shown(PT_HomeTutorials::instance->showerTut));
        // The hint is hidden before the next round, so one left over from this opening cannot be
        // counted as shown again.
        PT_HomeTutorials::instance->HideTutorials();
        ui().CloseBaniar();
        StepSeconds(0.7);
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true, true, false, false}));
    // Seven openings leave the count at 5, because it stops rising once the hint is no longer
    // shown.
    EXPECT_EQ(vexa::Prefs::GetInt("PT_SHOWER_TUT"), 5);
}

TEST_F(PetsTest, EffectsOffSilencesTheLoopsAndStaysOffAfterARestart) {
    OpenGame();
    PT_Sounds& sounds = *PT_Sounds::instance;
    sounds.FxEnableDisable();
    // The stored value is inverted: 1 means the effects are off.
    EXPECT_EQ(vexa::Prefs::GetInt("PT_ENABLE_FX"), 1);
    sounds.Painting();
    sounds.StartShowerWater();
    sounds.ShowerBrush(true);
    sounds.ButtonPress();
    for (auto* source : {&sounds.painterAudio, &sounds.waterAudio, &sounds.bubblesAudio, &sounds.brushAudio, &sounds.fBXAudio})
        EXPECT_FALSE((*source)->isPlaying());
    EXPECT_TRUE(sounds.musicAudio->enabled()) << "the music has its own switch";
    Reopen();
    // Reopening builds the scene anew, so the instance is fetched again and the earlier reference
    // must not be used from here on.
    PT_Sounds& again = *PT_Sounds::instance;
    EXPECT_FALSE(again.fxEnable);
    again.Painting();
    EXPECT_FALSE(again.painterAudio->isPlaying());
    // Switching the effects back on makes the same call audible, which shows that the silence
    // above came from the switch and not from a missing sound.
    again.FxEnableDisable();
    again.Painting();
    EXPECT_TRUE(again.painterAudio->isPlaying());
}

TEST_F(PetsTest, TheNoticeComesBackUntilTheChildClosesIt) {
    // The fixture sets this key to keep the notice away from the other tests. Without it the scene
    // counts as a first visit.
    vexa::Prefs::DeleteKey("WasActiveInPets");
    OpenGame();
    StepSeconds(6.0);
    WarningPop& pop = FindAny<WarningPop>();
    EXPECT_FALSE(Shown(vexa::Ref<vexa::GameObject>(&pop.backgroundPopUp->gameObject()))) << "it hid by itself";
    // Hiding by itself does not mark the notice as seen; only the close call further down sets the
    // key to 1.
    EXPECT_EQ(vexa::Prefs::GetInt("WasActiveInPets"), 0);

    Reopen();
    StepSeconds(1.5);
    WarningPop& second = FindAny<WarningPop>();
    EXPECT_TRUE(Shown(vexa::Ref<vexa::GameObject>(&second.backgroundPopUp->gameObject()))) << "shown again on the next visit";
    second.onHidePopUp();
    StepSeconds(6.0);
    EXPECT_FALSE(Shown(vexa::Ref<vexa::GameObject>(&second.backgroundPopUp->gameObject())));
    EXPECT_EQ(vexa::Prefs::GetInt("WasActiveInPets"), 1);

    Reopen();
    // The previous visit showed the notice after 1.5 seconds, so waiting 2 seconds rules out that
    // it is merely late.
    StepSeconds(2.0);
    EXPECT_FALSE(Shown(vexa::Ref<vexa::GameObject>(&FindAny<WarningPop>().backgroundPopUp->gameObject())));
}

}  // namespace
}  // namespace pombo::testing
