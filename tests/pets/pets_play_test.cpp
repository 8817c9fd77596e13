// The painter, the palette and the bath, played through the scene.
#include <filesystem>

#include "engine/core/prefs.h"
#include "pets/common/pt_save_system.h"
#include "engine/ui/image.h"
#include "pets/paint/pt_color_pick.h"
#include "rezazavezaz/store/marker_slots.h"
#include "tests/pets/pets_test_fixture.h"
#include "tests/support/case_names.h"

namespace pombo::testing {
namespace {

namespace fs = std::filesystem;

struct FillInCase {
    const char* name;
    float moveInSteps;  // the move, in minDistanceToSubPaint
    // The points must come in the order of the stroke, and an empty list means that nothing is
    // filled in.
    std::vector<float> expected;  // fill-in points as shares of the way
};

class StrokeFillIn : public ::testing::TestWithParam<FillInCase> {};

// SubPaintPoints is called directly, without a scene. The stroke is horizontal, so the x
// coordinate alone tells how far along the way each point lies.
TEST_P(StrokeFillIn, PaintsThePointsBetweenFramesOfAFastStroke) {
    constexpr float kMin = 20.f;
    const vexa::Vec2 from{100, 100};
    const vexa::Vec2 to = from + vexa::Vec2(GetParam().moveInSteps * kMin, 0);
    const auto points = PT_Painter::SubPaintPoints(from, to, kMin);
    // The sizes must match before the loop, which indexes the expected list by the number of
    // points returned.
    ASSERT_EQ(points.size(), GetParam().expected.size());
    for (size_t i = 0; i < points.size(); ++i) EXPECT_NEAR(points[i].x, from.x + GetParam().expected[i] * (to.x - from.x), 1e-3f);
}

// With 20 pixels a step, 3.5 steps are 70 pixels from x 100, and the shares give points at 114,
// 128 and 142. Three steps are 60 pixels, with points at 115 and 130. In both cases the list stops
// two spacings before the end. One step needs no filling, and 26 steps are 520 pixels, a jump too
// long to be filled.
INSTANTIATE_TEST_SUITE_P(Pets, StrokeFillIn,
                         ::testing::Values(FillInCase{"ThreeAndAHalfSteps", 3.5f, {0.2f, 0.4f, 0.6f}},
                                           FillInCase{"ExactlyOneStep", 1.f, {}}, FillInCase{"OverFiveHundredPixels", 26.f, {}},
                                           FillInCase{"ThreeSteps", 3.f, {0.25f, 0.5f}}),
                         vexa::testing::ByName());

TEST_F(PetsTest, AFingerStrokeOnThePetIsInTheSavedSkin) {
    OpenGame();
    Tap("MarkerPaint");
    StepSeconds(0.6);
    ASSERT_TRUE(Active("painterGO"));
    const vexa::Color brush = PT_Painter::instance->brush.color;
    const vexa::Vec2 centre = ScreenOfWorld({0, 0.5f, 0});
    Drag(centre + vexa::Vec2(-60, 0), centre + vexa::Vec2(60, 40), 0.1, 0.1);
    ui().Save();
    // The skin is read back through the save system, so the check covers what was stored and not
    // the canvas in memory.
    const vexa::TexturePtr saved = PT_SaveSystem::LoadPedTexture(pets::PetObjectName(0));
    ASSERT_TRUE(saved);
    size_t brushColoured = 0;
    // Only pixels with exactly the brush colour and full opacity count, so the blended rim of the
    // stroke is left out.
    for (const vexa::Rgba8& p : saved->pixels()) brushColoured += p == vexa::Rgba8{brush.ToRgba8().r, brush.ToRgba8().g, brush.ToRgba8().b, 255};
    EXPECT_GT(brushColoured, 200u) << "the stroke's core is in the brush colour";
}

TEST_F(PetsTest, TheMarkerPaletteFollowsTheMarkerBox) {
    // The slots are written before the game opens, so the palette finds them when it is filled.
    MarkerSlots::Write(0, "FF0000", "Rojo");
    MarkerSlots::Write(5, "00FF00", "Verde");
    OpenGame();
    ui().MarkerPaint();
    Step();
    const auto entries = PT_PaintUI::instance->Entries();
    const size_t defaults = PT_PaintUI::instance->defaultColors.size();
    // The entries come in a fixed order: three special markers, the default colours, then the
    // twelve slots of the marker box. The indexes below depend on it.
    ASSERT_EQ(entries.size(), 3 + defaults + 12);
    EXPECT_TRUE(entries[0]->itsUp) << "the first special marker is picked at once";
    EXPECT_FALSE(entries[1]->itsUp);
    EXPECT_EQ(PT_Painter::instance->brush.stamp, PT_Painter::instance->textures[2]);
    for (size_t slot = 0; slot < 12; ++slot) {
        const PT_ColorPick& entry = *entries[3 + defaults + slot];
        EXPECT_EQ(entry.hasColor, slot == 0 || slot == 5) << slot;
        // Slot entries are numbered from 12 whether or not they hold a colour, so slot 5 has index
        // 17.
        EXPECT_EQ(entry.colorIndex, 12 + static_cast<int>(slot));
    }
    EXPECT_EQ(entries[3 + defaults + 5]->color.ToRgba8(), (vexa::Rgba8{0, 255, 0, 255}));

    // An empty slot only invites to the marker maker.
    const vexa::TexturePtr stamp = PT_Painter::instance->brush.stamp;
    // Slot 1 was never written. Picking it must open the message and leave the brush with the
    // stamp it had.
    entries[3 + defaults + 1]->PickColor();
    EXPECT_TRUE(Active("mmMesageGO"));
    EXPECT_EQ(PT_Painter::instance->brush.stamp, stamp);
}

TEST_F(PetsTest, PickingWhiteGreysTheOtherStrokeSizes) {
    OpenGame();
    PT_Painter& painter = *PT_Painter::instance;
    painter.ChangeBrushColor(vexa::Color::White(), nullptr, 1);
    for (int i = 0; i < PT_Painter::kStrokeSizes; ++i) {
        // Colours are compared as bytes, with both sides going through the same conversion, so
        // float rounding does not matter.
        const vexa::Color c = painter.imageColorPick[static_cast<size_t>(i)]->color;
        if (i == painter.strokeIndex) EXPECT_EQ(c.ToRgba8(), vexa::Color::White().ToRgba8());
        else EXPECT_EQ(c.ToRgba8(), (vexa::Color{0, 0, 0, 0.6f}.ToRgba8())) << i;
    }
}

// Holds the brush on the pet for `seconds`.
void Scrub(PetsTest& test, PT_Shower& bath, double seconds) {
    // The brush is switched on directly, without a finger, and off again at the end so that later
    // steps do not count as scrubbing.
    bath.RaycastActivation(true);
    test.StepSeconds(seconds);
    bath.RaycastActivation(false);
}

TEST_F(PetsTest, AStartedBathCannotBeLeftUntilItIsDone) {
    OpenGame();
    PaintAcross();
    ui().Baniar();
    StepSeconds(0.6);
    ASSERT_TRUE(shower().activateWater && shower().brushActive);
    Scrub(*this, shower(), 1.0);
    ui().CloseBaniar();
    EXPECT_TRUE(ui().showerActive) << "the bath stays open";
    EXPECT_TRUE(Shown(shower().warningGO));

    // Water off: scrubbing does not count; on again, the clock goes on from where it was.
    const float clock = shower().actualTime;
    shower().WaterClick();
    Scrub(*this, shower(), 1.0);
    EXPECT_FLOAT_EQ(shower().actualTime, clock);
    shower().WaterClick();
    // The file must exist at this point, or its absence after the bath would prove nothing.
    ASSERT_TRUE(fs::exists(PT_SaveSystem::PathOf(pets::PetObjectName(0)))) << "opening the bath saved the skin";
    ASSERT_TRUE(StepUntil(
        [&] {
            // The brush is switched on again before each check, so the scrubbing goes on until the
            // bath closes by itself. The limit is changeTime plus one second in frames, and part
            // of the time is already on the clock.
            shower().RaycastActivation(true);
            return !ui().showerActive;
        },
        static_cast<int>((shower().changeTime + 1) * 60)));
    Step();
    EXPECT_FALSE(fs::exists(PT_SaveSystem::FolderOf(pets::PetObjectName(0))));
    EXPECT_EQ(ChangedShare(), 0.0) << "the pet came back with its default skin";
    int showers = 0;
    for (const auto& e : analytics().sent())
        if (e.name == "RuvadAdas" && e.params.count("PT_SHOWER")) ++showers;
    // The refused close and the water switches must not send the event; only the finished bath
    // does.
    EXPECT_EQ(showers, 1);
}

TEST_F(PetsTest, ABathOpenedAndClosedAtOnceLeavesThePetAsItWas) {
    OpenGame();
    PaintAcross();
    const double painted = ChangedShare();
    ui().Baniar();
    StepSeconds(0.6);
    ui().CloseBaniar();
    StepSeconds(0.8);
    EXPECT_FALSE(ui().showerActive);
    EXPECT_FALSE(Shown(shower().warningGO));
    // The tolerance is smaller than the share of a single pixel, so the number of changed pixels
    // has to be the same as before.
    EXPECT_NEAR(ChangedShare(), painted, 1e-9);
}

TEST_F(PetsTest, OpeningTheCollectionDuringAStartedBathKeepsTheBathOpen) {
    OpenGame();
    ui().Baniar();
    StepSeconds(0.6);
    // Half a second of scrubbing is enough for the bath to count as started, which is why the
    // collection opens while the bath refuses to close.
    Scrub(*this, shower(), 0.5);
    ui().ShowCollection();
    Step();
    EXPECT_TRUE(Active("coleccionGO"));
    EXPECT_TRUE(ui().showerActive);
    EXPECT_TRUE(Shown(shower().warningGO));
}

TEST_F(PetsTest, ALiftedBrushAlwaysRestsAtItsParkingPlace) {
    OpenGame();
    ui().Baniar();
    StepSeconds(1.0);
    ASSERT_TRUE(Shown(shower().brushGO));
    Tap("HideTutorials");
    const vexa::Vec2 from = ScreenOf("Brush");
    // The drag ends over the pet, so the brush can reach the position checked below only by being
    // moved there after the finger lifts.
    Drag(from, ScreenOfWorld({0, 0.8f, 0}), 0.3, 0.2);
    EXPECT_GT(shower().actualTime, 0.f) << "the brush scrubbed the pet on its way";
    EXPECT_FALSE(shower().raycastEnable);
    const vexa::Vec3 rest = shower().brushGO->transform().position();
    EXPECT_NEAR(rest.x, 0.07613868f, 1e-5f);
    EXPECT_NEAR(rest.y, 4.224779f, 1e-5f);
    EXPECT_NEAR(rest.z, -3.464474f, 1e-5f);
    // The parking place is a position of its own, not the one the brush had at the start.
    EXPECT_NE(rest, shower().brushInitialPos);
}

}  // namespace
}  // namespace pombo::testing
