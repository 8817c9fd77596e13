/*
 * Draws on a DrawScript canvas with simulated touches and inspects the strokes it keeps. Each
 * helper feeds one touch event and then runs a frame, so a stroke is a press, some moves and a
 * lift, and its stamps become children of one object in drawHistory. The later fixtures build on
 * the first: one turns on compact mode, where finished strokes are flattened into pictures, and
 * another redirects the data folder for saving and loading. Brush buttons are tested against
 * several canvases at once.
 */
#include "nails/draw/draw_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "nails/draw/change_brush_settings.h"
#include "tests/support/case_names.h"
#include "tests/support/run_pombo.h"
#include "tests/support/scene_test.h"
#include "ui/kit/scene_kit.h"

namespace pombo::nails {
namespace {

using vexa::Vec2;

// A 600 x 600 surface centred on the screen: screen pixels 240..840 across, 660..1260 up.
class DrawScriptTest : public testing::SceneTest {
protected:
    // The surface reaches 300 px from here in each direction, so test points are written as
    // offsets from it.
    static constexpr Vec2 kCentre{540, 960};

    void SetUp() override {
        engine().CreateEmptyScene("Draw");
        root_ = &kit::Canvas("Canvas");
        surface_ = &kit::Panel(root_->transform(), "ImageToDraw1", kit::Place::Centered({0, 0}, {600, 600}),
                               vexa::Color::White());
        canvas_ = &DrawScript::AddTo(*surface_);
        // Lets the new components start before the first touch arrives.
        Step(2);
    }

    void Press(Vec2 at) {
        engine().input().FeedTouchDown(0, at);
        Step();
    }
    void MoveTo(Vec2 at) {
        // The same finger number, 0, is used for press, move and lift, which makes them one touch.
        engine().input().FeedTouchMove(0, at);
        Step();
    }
    void Lift() {
        engine().input().FeedTouchUp(0);
        Step();
    }
    // A straight stroke in `frames` even steps.
    void Stroke(Vec2 from, Vec2 to, int frames) {
        Press(from);
        // The last step has a fraction of 1 and so ends on `to`. Equal ends are allowed and give a
        // press with a finger that stays still, which draws a dot.
        for (int i = 1; i <= frames; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / frames));
        Lift();
    }
    std::vector<vexa::Transform*> StampsOf(int stroke) {
        // A stroke number beyond the history throws here, while an entry whose object is gone
        // gives an empty list.
        vexa::GameObject* s = canvas_->drawHistory.at(static_cast<size_t>(stroke)).get();
        return s ? s->transform().children() : std::vector<vexa::Transform*>{};
    }
    // Counts the objects under the holder, not the history entries. In compact mode the two
    // differ, because the base picture is no longer in drawHistory.
    int StrokeObjects() { return canvas_->historyHolder()->transform().childCount(); }

    vexa::GameObject* root_ = nullptr;
    vexa::GameObject* surface_ = nullptr;
    DrawScript* canvas_ = nullptr;
};

TEST_F(DrawScriptTest, AFastStrokeLaysStampsAtTheSpacingWithNoGaps) {
    // 100 px in one frame with a 10 px brush: a stamp every 2.5 px, both ends included.
    Press(kCentre);
    MoveTo(kCentre + Vec2(100, 0));
    Lift();
    ASSERT_EQ(canvas_->drawHistory.size(), 1u);
    const auto stamps = StampsOf(0);
    // 100 px at 2.5 px make 40 gaps and so 41 stamps, the first of them on top of the press's own.
    ASSERT_EQ(stamps.size(), 1u + 41u);  // the press's stamp, then the stretch
    for (size_t i = 1; i < stamps.size(); ++i) {
        const float gap = stamps[i]->position().x - stamps[i - 1]->position().x;
        // An upper limit and not an exact gap, because the first gap is 0 where the stretch begins
        // on the press's stamp.
        EXPECT_LE(gap, 2.5f + 1e-3f) << "stamp " << i;
    }
    EXPECT_NEAR(stamps.back()->position().x, kCentre.x + 100, 1e-3);
}

struct SmallMoveCase {
    const char* name;
    std::vector<float> moves;  // cumulative x offsets, one a frame
    size_t stamps;             // including the press's
};

// DrawScriptTest already derives from the GoogleTest base class, so only the parameter interface
// is added. TestWithParam would bring in that base a second time.
class DrawScriptSmallMoves : public DrawScriptTest, public ::testing::WithParamInterface<SmallMoveCase> {};

TEST_P(DrawScriptSmallMoves, SmallMovesAddUpToOneStep) {
    Press(kCentre);
    // Each offset counts from the centre, not from the last move, so {2, 2.5} is a move of 2 px
    // and then one of half a pixel.
    for (float x : GetParam().moves) MoveTo(kCentre + Vec2(x, 0));
    Lift();
    EXPECT_EQ(StampsOf(0).size(), GetParam().stamps);
}

// One step is 2.5 px here. A move of 2 px lays nothing but is not forgotten: at 2.5 the stretch
// from the press is long enough and gets a stamp at both ends. Ten pixels give stamps at 0, 2.5,
// 5, 7.5 and 10.
INSTANTIATE_TEST_SUITE_P(Moves, DrawScriptSmallMoves,
                         ::testing::Values(SmallMoveCase{"TwoPixelsLaysNothing", {2}, 1},
                                           SmallMoveCase{"TwoThenHalfReachesAStep", {2, 2.5f}, 1 + 2},
                                           SmallMoveCase{"StillFingerLaysNothing", {0, 0, 0}, 1},
                                           SmallMoveCase{"TenPixelsFiveStamps", {10}, 1 + 5}),
                         vexa::testing::ByName{});

TEST_F(DrawScriptTest, EachStrokeIsOneObjectNamedInOrderAndUndoTakesOnlyTheNewest) {
    Stroke(kCentre, kCentre + Vec2(50, 0), 5);
    Stroke(kCentre + Vec2(0, 50), kCentre + Vec2(50, 50), 5);
    ASSERT_EQ(canvas_->drawHistory.size(), 2u);
    EXPECT_EQ(canvas_->drawHistory[0]->name(), "drawHist 0");
    EXPECT_EQ(canvas_->drawHistory[1]->name(), "drawHist 1");
    // Kept to show that undo leaves this very object in place and does not rebuild the older
    // stroke.
    vexa::GameObject* first = canvas_->drawHistory[0].get();
    const size_t firstStamps = first->transform().childCount();

    canvas_->Undo();
    // Runs a frame so that an object queued for destruction is gone before the strokes are
    // counted.
    Step();
    ASSERT_EQ(canvas_->drawHistory.size(), 1u);
    EXPECT_EQ(canvas_->drawHistory[0].get(), first);
    EXPECT_EQ(static_cast<size_t>(first->transform().childCount()), firstStamps);
    EXPECT_EQ(StrokeObjects(), 1);

    // The freed number is used again.
    Stroke(kCentre, kCentre + Vec2(0, -40), 4);
    EXPECT_EQ(canvas_->drawHistory.back()->name(), "drawHist 1");
}

TEST_F(DrawScriptTest, UndoWithNoStrokeDoesNothing) {
    Stroke(kCentre, kCentre + Vec2(30, 0), 3);
    Stroke(kCentre, kCentre + Vec2(0, 30), 3);
    canvas_->Undo();
    canvas_->Undo();
    Step();
    EXPECT_TRUE(canvas_->drawHistory.empty());
    EXPECT_EQ(StrokeObjects(), 0);
    canvas_->Undo();  // a third: nothing there
    Step();
    EXPECT_EQ(StrokeObjects(), 0);
    EXPECT_FALSE(vexa::Log::Contains("", vexa::LogLevel::Error));
}

TEST_F(DrawScriptTest, ADisabledCanvasNeitherFollowsNorStamps) {
    canvas_->SetEnabled(false);
    Stroke(kCentre, kCentre + Vec2(80, 0), 4);
    EXPECT_TRUE(canvas_->drawHistory.empty());
    canvas_->SetEnabled(true);
    Stroke(kCentre, kCentre + Vec2(80, 0), 4);
    // One and not two: touches made while the canvas was disabled are not made up for later.
    EXPECT_EQ(canvas_->drawHistory.size(), 1u);
}

TEST_F(DrawScriptTest, AStrokeOutsideTheSurfaceDrawsNothing) {
    // Both ends lie left of x = 240 and below y = 660, so the whole stroke misses the surface.
    Stroke({100, 100}, {200, 150}, 4);
    EXPECT_TRUE(canvas_->drawHistory.empty());
}

TEST_F(DrawScriptTest, AFingerThatLeavesAndComesBackDrawsNoLineAcrossTheSurface) {
    // Out over the top edge, round the outside, back in over the bottom edge.
    Press({540, 1200});
    // 1400 is above the top edge at 1260 and 500 is below the bottom edge at 660. The jump between
    // them passes over the surface within one frame.
    MoveTo({540, 1400});
    MoveTo({540, 500});
    MoveTo({540, 700});
    MoveTo({540, 720});
    Lift();
    // Leaving and returning without a lift still counts as one stroke.
    ASSERT_EQ(canvas_->drawHistory.size(), 1u);
    int across = 0, back = 0;
    for (vexa::Transform* stamp : StampsOf(0)) {
        const float y = stamp->position().y;
        // A line from the press at 1200 to the return at 700 would put stamps in this band. Its
        // limits keep clear of the stamps that belong near both points.
        across += y > 750 && y < 1150;
        back += y >= 700 && y <= 720;
    }
    EXPECT_EQ(across, 0);
    EXPECT_GT(back, 0);
}

TEST_F(DrawScriptTest, ABrushTemplateWithoutAPictureIsLoggedAndDrawsNothing) {
    auto& other = kit::Panel(root_->transform(), "ImageToDraw3", kit::Place::Centered({0, -700}, {300, 200}),
                             vexa::Color::White());
    DrawScript& broken = DrawScript::AddTo(other);
    // Replaced before the canvas runs its first frame, as that is when the template is used. The
    // object it makes has no Image.
    broken.brushPrefab = {"Brush", [](vexa::Transform* parent) -> vexa::GameObject& {
                              return vexa::GameObject::Create("Brush", parent);
                          }};
    Step(2);
    EXPECT_TRUE(vexa::Log::Contains("the brush is missing", vexa::LogLevel::Error));
    // The panel's centre is at y = 960 - 700 = 260 and it spans x 390 to 690, so this stroke is on
    // the surface and only the missing brush keeps it from drawing.
    Stroke({540, 260}, {600, 260}, 3);
    EXPECT_TRUE(broken.drawHistory.empty());
}

TEST_F(DrawScriptTest, StampsTakeTheBrushColourAndSizeAtTheTime) {
    canvas_->SetBrushColor(vexa::Color(1, 0, 0, 1));
    // Spacing follows the size at a quarter of it: 10 / 4 = 2.5 px for the brush in the tests
    // above, 40 / 4 = 10 px here.
    canvas_->SetBrushSize(40);
    Stroke(kCentre, kCentre + Vec2(20, 0), 1);
    const auto stamps = StampsOf(0);
    ASSERT_FALSE(stamps.empty());
    auto* image = stamps.front()->gameObject().GetComponent<vexa::Image>();
    EXPECT_EQ(image->color, vexa::Color(1, 0, 0, 1));
    EXPECT_EQ(image->rectTransform()->rect().height, 40.f);
    // A 40 px brush steps 10 px: the press's stamp, then stamps at 0, 10 and 20.
    EXPECT_EQ(stamps.size(), 1u + 3u);
}

TEST_F(DrawScriptTest, BrushButtonsActOnTheCanvasCreatedLast) {
    auto& second = kit::Panel(root_->transform(), "ImageToDraw2", kit::Place::Centered({0, -700}, {300, 200}),
                              vexa::Color::White());
    // Created after the fixture's canvas, which makes it the one that a button without a canvas of
    // its own acts on.
    DrawScript& last = DrawScript::AddTo(second);
    auto& button = kit::Panel(root_->transform(), "Color", kit::Place::Centered({0, 800}, {120, 64}),
                              vexa::Color(0, 1, 0, 1));
    auto& settings = button.AddComponent<ChangeBrushSettings>();
    Step(2);
    // A picture of its own for the button, so that the shape comparisons below can tell the two
    // canvases apart.
    button.GetComponent<vexa::Image>()->sprite = kit::DiscSprite(32);
    settings.ChangeBrushColor();
    settings.ChangeBrushSize();
    settings.ChangeBrushShape();
    EXPECT_EQ(last.brushColor, vexa::Color(0, 1, 0, 1));
    // The size comes from the button's height of 64, not its width of 120.
    EXPECT_EQ(last.brushSize, 64);
    EXPECT_EQ(last.brush()->sprite, button.GetComponent<vexa::Image>()->sprite);
    EXPECT_NE(canvas_->brush()->sprite, button.GetComponent<vexa::Image>()->sprite);
    EXPECT_EQ(canvas_->brushColor, vexa::Color(0, 0, 0, 1));
    EXPECT_EQ(canvas_->brushSize, DrawScript::kDefaultBrushSize);
}

TEST_F(DrawScriptTest, ABrushButtonWithItsOwnCanvasSetsThatOneAndNotTheLast) {
    auto& second = kit::Panel(root_->transform(), "ImageToDraw2", kit::Place::Centered({0, -700}, {300, 200}),
                              vexa::Color::White());
    DrawScript& last = DrawScript::AddTo(second);
    auto& button = kit::Panel(root_->transform(), "Color", kit::Place::Centered({0, 800}, {120, 64}), vexa::Color(0, 1, 0, 1));
    auto& settings = button.AddComponent<ChangeBrushSettings>();
    // A canvas set here takes precedence over the one created last.
    settings.canvas = canvas_;
    Step(2);
    settings.ChangeBrushColor();
    settings.ChangeBrushSize();
    // Nothing has been drawn yet, so this undo finds an empty history and must leave the brush
    // settings alone.
    settings.Undo();
    EXPECT_EQ(canvas_->brushColor, vexa::Color(0, 1, 0, 1));
    EXPECT_EQ(canvas_->brushSize, 64);
    EXPECT_EQ(last.brushColor, vexa::Color(0, 0, 0, 1));
    EXPECT_EQ(last.brushSize, DrawScript::kDefaultBrushSize);
}

TEST_F(DrawScriptTest, AShapeChosenBeforeTheCanvasFirstRunsReachesItsBrush) {
    auto& late = kit::Panel(root_->transform(), "ImageToDraw2", kit::Place::Centered({0, -700}, {300, 200}), vexa::Color::White());
    DrawScript& canvas = DrawScript::AddTo(late);
    // Disabled before its first frame, so the canvas has not started when the shape is chosen. The
    // shape has to be kept until the brush exists.
    canvas.SetEnabled(false);
    Step(2);
    const vexa::SpritePtr shape = kit::DiscSprite(32);
    canvas.SetBrushShape(shape);
    canvas.SetEnabled(true);
    Step(2);
    ASSERT_NE(canvas.brush(), nullptr);
    EXPECT_EQ(canvas.brush()->sprite, shape);
}

// Compact mode: every finished stroke becomes one picture; only the newest and the one under it live.
class CompactDrawTest : public DrawScriptTest {
protected:
    void SetUp() override {
        DrawScriptTest::SetUp();
        // Set once the canvas is already running, so the mode must take effect from the next
        // stroke.
        canvas_->optimize = true;
    }
    // The flattened picture of a kept stroke.
    vexa::TexturePtr PictureOf(vexa::GameObject* stroke) {
        // Gives null for a missing stroke, for one without an Image and for an Image without a
        // sprite.
        auto* image = stroke ? stroke->GetComponent<vexa::Image>() : nullptr;
        return image && image->sprite ? image->sprite->texture : nullptr;
    }
};

TEST_F(CompactDrawTest, AFinishedStrokeBecomesOnePictureOfTheSurface) {
    canvas_->SetBrushColor(vexa::Color(1, 0, 0, 1));
    canvas_->SetBrushSize(30);
    Stroke(kCentre + Vec2(-100, 0), kCentre + Vec2(100, 0), 6);
    // One more frame after the lift, so that the flattening is done before the stroke is examined.
    Step();
    ASSERT_EQ(canvas_->drawHistory.size(), 1u);
    vexa::GameObject* flat = canvas_->drawHistory[0].get();
    EXPECT_EQ(flat->name(), "drawHist 0");
    EXPECT_EQ(flat->transform().childCount(), 0);  // no stamps left
    EXPECT_EQ(StrokeObjects(), 1);
    const vexa::TexturePtr picture = PictureOf(flat);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 600);
    EXPECT_EQ(picture->height(), 600);
    // The stroke ran across the middle in red; the corner is the white surface.
    const vexa::Rgba8 middle = picture->GetPixel(300, 300), corner = picture->GetPixel(20, 20);
    // Green tells paint from surface, since red and white are both full in the red channel. It is
    // low in the painted middle and high in the bare corner.
    EXPECT_GT(middle.r, 200);
    EXPECT_LT(middle.g, 60);
    EXPECT_GT(corner.g, 200);
    EXPECT_EQ(middle.a, 255);
}

TEST_F(CompactDrawTest, ALongPlayKeepsTwoPicturesAndFreesTheRest) {
    // Weak pointers, so that the test's own list does not keep a picture alive.
    std::vector<std::weak_ptr<vexa::Texture>> pictures;
    for (int i = 0; i < 24; ++i) {
        // Offsets run from -250 to -250 + 20 * 23 = 210, so all 24 strokes stay within the
        // surface's 300 px.
        const float y = -250.f + 20.f * i;
        Stroke(kCentre + Vec2(-200, y), kCentre + Vec2(200, y), 4);
        Step();
        ASSERT_FALSE(canvas_->drawHistory.empty());
        pictures.push_back(PictureOf(canvas_->drawHistory.back().get()));
    }
    Step();
    int alive = 0;
    // Adds 1 for each picture that something still holds.
    for (const auto& p : pictures) alive += !p.expired();
    EXPECT_EQ(alive, 2);  // the newest and the one an undo goes back to
    EXPECT_EQ(canvas_->drawHistory.size(), DrawScript::kUndoableFlattened);
    // One is the stroke that can be undone, the other the base beneath it, which holds all earlier
    // strokes.
    EXPECT_EQ(StrokeObjects(), 2);
    // No loose stamps may remain, or a long play would still pile up objects.
    EXPECT_EQ(CountNamed("dotField"), 0);

    // Undo goes back to the picture before the last stroke, and no further.
    vexa::GameObject* base = canvas_->flattenedBase();
    ASSERT_TRUE(base);
    canvas_->Undo();
    // The first undo removes the newest stroke. This one finds the history empty and must not
    // touch the base.
    canvas_->Undo();
    Step();
    EXPECT_TRUE(canvas_->drawHistory.empty());
    EXPECT_EQ(StrokeObjects(), 1);
    EXPECT_EQ(canvas_->flattenedBase(), base);
}

TEST_F(CompactDrawTest, TheFlattenedPictureDoesNotCreepAcrossStrokes) {
    // A dot near the corner, then many strokes elsewhere: the dot stays where it was drawn.
    canvas_->SetBrushColor(vexa::Color(0, 0, 1, 1));
    canvas_->SetBrushSize(20);
    // Equal ends draw a single dot. Its place in the picture is 300 - 250 = 50 from the left and,
    // as rows count downwards, 300 - 250 = 50 from the top.
    Stroke(kCentre + Vec2(-250, 250), kCentre + Vec2(-250, 250), 1);
    Step();
    canvas_->SetBrushColor(vexa::Color(1, 0, 0, 1));
    for (int i = 0; i < 10; ++i) {
        // These strokes stay between 100 and 200 right of the centre, far from the dot. Each one
        // flattens the earlier picture again, so a shift of one pixel a time would add up to 10
        // px, half the dot's size.
        Stroke(kCentre + Vec2(100, -200 + 30.f * i), kCentre + Vec2(200, -200 + 30.f * i), 2);
        Step();
    }
    const vexa::TexturePtr picture = PictureOf(canvas_->drawHistory.back().get());
    ASSERT_TRUE(picture);
    // The dot's centre: 50 px in from the left, 50 px down from the top.
    const vexa::Rgba8 dot = picture->GetPixel(50, 50);
    EXPECT_GT(dot.b, 200);
    EXPECT_LT(dot.r, 60);
}

}  // namespace
}  // namespace pombo::nails

namespace pombo::nails {
namespace {

class DrawSaveTest : public DrawScriptTest {
protected:
    void SetUp() override {
        root_ = testing::MakeTempDir("pombo-nails-draw");
        savedData_ = vexa::Application::persistentDataPath();
        // Must come before the base SetUp, so that the canvas is created with the temporary folder
        // in force.
        vexa::Application::SetDataPath(root_);
        DrawScriptTest::SetUp();
    }
    void TearDown() override {
        // The data path is shared by the whole process, so the old one is put back for the tests
        // that follow.
        vexa::Application::SetDataPath(savedData_);
        std::error_code ec;
        // With an error code the removal reports failure without throwing, so a leftover file does
        // not fail the test.
        std::filesystem::remove_all(root_, ec);
    }
    // This root_ is the temporary folder's path. In this fixture and those derived from it, it
    // hides the canvas object of the same name in DrawScriptTest.
    std::string root_, savedData_;
};

TEST_F(DrawSaveTest, ASavedPictureLoadsBackOntoTheSurface) {
    canvas_->SetBrushColor(vexa::Color(0, 0, 1, 1));
    canvas_->SetBrushSize(40);
    Stroke(kCentre, kCentre + Vec2(100, 0), 3);
    canvas_->Save("");
    // The picture is written during the following frames, so the file is looked for only after
    // them.
    Step(2);
    EXPECT_TRUE(vexa::Log::Contains("Image saved."));
    ASSERT_TRUE(std::filesystem::exists(root_ + "/drawings/MyImage.png"));
    // The argument does not choose the picture: MyImage.png is found all the same. The name comes
    // from savePath, which the cases below set.
    canvas_->Load("ignored");
    EXPECT_TRUE(vexa::Log::Contains("Image found."));
    const auto& sprite = surface_->GetComponent<vexa::Image>()->sprite;
    ASSERT_TRUE(sprite && sprite->texture);
    EXPECT_EQ(sprite->texture->width(), 600);
    EXPECT_GT(sprite->texture->GetPixel(300, 300).b, 200);
}

struct LoadMissCase {
    const char* name;
    const char* savePath;
};

class DrawLoadMiss : public DrawSaveTest, public ::testing::WithParamInterface<LoadMissCase> {};

TEST_P(DrawLoadMiss, ANameWithNoPictureLeavesTheSurfaceAsItIs) {
    // Holds the sprite from before the load, so the comparison shows that it was not exchanged.
    const auto before = surface_->GetComponent<vexa::Image>()->sprite;
    canvas_->savePath = GetParam().savePath;
    canvas_->Load("");
    EXPECT_TRUE(vexa::Log::Contains("Image not found."));
    EXPECT_EQ(surface_->GetComponent<vexa::Image>()->sprite, before);
}

// The folder is new for each test, so even the usual name has no picture yet. The name with ../
// points out of the drawings folder and is answered like a missing picture.
INSTANTIATE_TEST_SUITE_P(Misses, DrawLoadMiss,
                         ::testing::Values(LoadMissCase{"NeverSaved", "MyImage"}, LoadMissCase{"OutsideTheFolder", "../settings"},
                                           LoadMissCase{"Empty", ""}),
                         vexa::testing::ByName{});

TEST_F(DrawSaveTest, ASaveNameThatLeavesTheFolderIsRefused) {
    canvas_->Save("../escaped");
    Step(2);
    // This is where drawings/../escaped.png would end up, one level above the drawings folder.
    EXPECT_FALSE(std::filesystem::exists(root_ + "/escaped.png"));
    EXPECT_TRUE(vexa::Log::Contains("not a plain picture name", vexa::LogLevel::Error));
}

}  // namespace
}  // namespace pombo::nails
