/*
 * Checks how canvases become draw lists: which canvases and elements appear, in what order, and
 * with which positions, colours, textures and clips. Tests build a small tree, call
 * CollectCanvasDrawLists() and inspect the batches, where a plain image takes six vertices; after
 * changing an element they collect again. The screen is 1080 x 1920 with its centre at (540, 960).
 * Vertex y counts up from the bottom, while clip rectangles and frame pixels count down from the
 * top. The last test draws the lists with a headless painter and reads the pixels back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/painter.h"
#include "engine/ui/text_texture_cache.h"
#include "tests/engine/ui/ui_test_support.h"

namespace vexa {
namespace {

using testing::UiTest;

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};

// Starts inside out, with min above max, so the first vertex sets both corners. With no vertices
// it stays that way.
struct Bounds {
    Vec2 min{1e9f}, max{-1e9f};
};
// Finds the x and y extent of up to count vertices starting at from; z is dropped. Comparing i -
// from with count, rather than i with from + count, avoids an overflow when count is SIZE_MAX.
Bounds BoundsOf(const std::vector<UiVertex>& vertices, size_t from = 0, size_t count = SIZE_MAX) {
    Bounds b;
    for (size_t i = from; i < vertices.size() && i - from < count; ++i) {
        b.min = glm::min(b.min, Vec2(vertices[i].position));
        b.max = glm::max(b.max, Vec2(vertices[i].position));
    }
    return b;
}

class UiDrawTest : public UiTest {};

TEST_F(UiDrawTest, CanvasesComeBackToFrontAndSiblingsInOrder) {
    GameObject& main = MakeCanvas("Main", 0);
    MakeImage("Back", main, {0, 0}, {200, 200}, Color::Red());
    MakeImage("Front", main, {0, 0}, {100, 100}, Color::Blue());
    GameObject& under = MakeCanvas("Under", -1);
    GameObject& world = GameObject::CreateWith<RectTransform>("WorldCanvas");
    world.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    MakeImage("Sign", world, {0, 0}, {10, 10});
    // The highest sorting order of the four, yet this canvas comes second: the kind of canvas is
    // compared before the sorting order, with world canvases first, then camera ones, then the
    // rest.
    GameObject& cam = MakeCanvas("CameraCanvas", 50);
    cam.GetComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
    MakeImage("Behind", under, {0, 0}, {10, 10});
    MakeImage("Backdrop", cam, {0, 0}, {10, 10});

    auto lists = CollectCanvasDrawLists();
    ASSERT_EQ(lists.size(), 4u);
    EXPECT_EQ(lists[0].canvas, world.GetComponent<Canvas>());
    EXPECT_EQ(lists[0].space, CanvasSpace::World);
    EXPECT_EQ(lists[1].canvas, cam.GetComponent<Canvas>());
    EXPECT_EQ(lists[2].canvas, under.GetComponent<Canvas>());
    EXPECT_EQ(lists[2].sortingOrder, -1);
    EXPECT_EQ(lists[3].canvas, main.GetComponent<Canvas>());

    // Plain colours share one batch, the later sibling's triangles after the earlier one's.
    ASSERT_EQ(lists[3].batches.size(), 1u);
    const auto& tris = lists[3].batches[0].triangles;
    ASSERT_EQ(tris.size(), 12u);
    // Vertices 0..5 belong to Back and 6..11 to Front, so Front is painted over Back.
    EXPECT_EQ(tris[0].color, kRed);
    EXPECT_EQ(tris[6].color, kBlue);
}

TEST_F(UiDrawTest, ScreenVerticesAreReferencePixelsFromTheBottomLeft) {
    GameObject& canvas = MakeCanvas();
    MakeImage("Box", canvas, {10, 20}, {100, 50});
    auto lists = CollectCanvasDrawLists();
    ASSERT_EQ(lists.size(), 1u);
    Bounds b = BoundsOf(lists[0].batches.at(0).triangles);
    // The box centre is (540 + 10, 960 + 20) = (550, 980), and half its size is 50 x 25, which
    // gives x 500..600 and y 955..1005.
    EXPECT_EQ(b.min, Vec2(500, 955));
    EXPECT_EQ(b.max, Vec2(600, 1005));
}

TEST_F(UiDrawTest, WorldCanvasVerticesAreWorldPositions) {
    GameObject& world = GameObject::CreateWith<RectTransform>("WorldCanvas");
    world.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    Rt(world).SetSizeDelta({200, 100});
    world.transform().SetPosition({3, 0, 5});
    // Scales the 200 x 100 canvas to 2 x 1 world units. Around (3, 0, 5) that spans x 2..4 and y
    // -0.5..0.5 at z 5.
    world.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    Image& img = MakeImage("Panel", world, {0, 0}, {0, 0});
    // The panel has no size of its own and stretches over the whole canvas, so its corners are the
    // canvas corners.
    Rt(img).SetAnchors({0, 0}, {1, 1});
    auto lists = CollectCanvasDrawLists();
    ASSERT_EQ(lists.size(), 1u);
    Bounds b = BoundsOf(lists[0].batches.at(0).triangles);
    EXPECT_NEAR(b.min.x, 2.f, 1e-5f);
    EXPECT_NEAR(b.max.x, 4.f, 1e-5f);
    EXPECT_NEAR(b.min.y, -0.5f, 1e-5f);
    EXPECT_NEAR(lists[0].batches[0].triangles[0].position.z, 5.f, 1e-5f);
}

TEST_F(UiDrawTest, GroupAlphaMultipliesAndZeroAlphaDrawsNothing) {
    GameObject& canvas = MakeCanvas();
    GameObject& group = MakeRect("Group", canvas, {0, 0}, {300, 300});
    auto& g = group.AddComponent<CanvasGroup>();
    g.alpha = 0.5f;
    MakeImage("Faded", group, {0, 0}, {100, 100}, Color(1, 1, 1, 0.8f));
    auto lists = CollectCanvasDrawLists();
    // The group's alpha multiplies the image's own: 0.5 * 0.8 = 0.4.
    EXPECT_EQ(lists.at(0).batches.at(0).triangles.at(0).color.a, Color::ToByte(0.4f));
    g.alpha = 0.f;
    // The canvas still gets a list at zero alpha, but the list has no batches.
    EXPECT_TRUE(CollectCanvasDrawLists().at(0).batches.empty());
}

TEST_F(UiDrawTest, HiddenCanvasesAndElementsAreLeftOut) {
    GameObject& off = MakeCanvas("Off");
    MakeImage("A", off, {0, 0}, {10, 10});
    // Two ways to hide a canvas, a disabled Canvas component here and an inactive object below.
    // Both remove its list altogether.
    off.GetComponent<Canvas>()->SetEnabled(false);
    GameObject& inactive = MakeCanvas("Inactive");
    MakeImage("B", inactive, {0, 0}, {10, 10});
    inactive.SetActive(false);
    GameObject& on = MakeCanvas("On");
    // The same two ways applied to single elements. The canvas is still visible, so its list
    // remains, with no batches in it.
    MakeImage("C", on, {0, 0}, {10, 10}).gameObject().SetActive(false);
    MakeImage("D", on, {0, 0}, {10, 10}).SetEnabled(false);
    auto lists = CollectCanvasDrawLists();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_TRUE(lists[0].batches.empty());
}

TEST_F(UiDrawTest, TexturesSplitBatchesInDrawingOrder) {
    GameObject& canvas = MakeCanvas();
    auto sheet = Sprite::FromTexture(Texture::Make(8, 8, kRed, "sheet"));
    auto other = Sprite::FromTexture(Texture::Make(8, 8, kBlue, "other"));
    // A and B share one texture and are neighbours in drawing order, so they merge into one batch
    // of 12 vertices. C needs another texture, and D has no sprite, so its batch has a null
    // texture.
    MakeImage("A", canvas, {0, 0}, {10, 10}).sprite = sheet;
    MakeImage("B", canvas, {0, 0}, {10, 10}).sprite = sheet;
    MakeImage("C", canvas, {0, 0}, {10, 10}).sprite = other;
    MakeImage("D", canvas, {0, 0}, {10, 10});
    auto lists = CollectCanvasDrawLists();
    const auto& batches = lists.at(0).batches;
    // The images overlap, so batches have to keep sibling order; regrouping them by texture could
    // change which image ends up on top.
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].texture, sheet->texture);
    EXPECT_EQ(batches[0].triangles.size(), 12u);
    EXPECT_EQ(batches[1].texture, other->texture);
    EXPECT_EQ(batches[2].texture, nullptr);
}

TEST_F(UiDrawTest, NestedMasksIntersectAndAHiddenMaskGraphicIsNotDrawn) {
    GameObject& canvas = MakeCanvas();
    Image& outer = MakeImage("Outer", canvas, {0, 0}, {400, 400});
    // The mask goes on clipping its children although its own image is not drawn.
    outer.gameObject().AddComponent<Mask>().showMaskGraphic = false;
    // Placed relative to the centre of Outer, so its own centre is at (640, 1060).
    GameObject& inner = MakeRect("Inner", outer.gameObject(), {100, 100}, {400, 400});
    inner.AddComponent<RectMask2D>();
    // Larger than both masks, so the clip alone decides what is visible.
    MakeImage("Content", inner, {0, 0}, {1000, 1000}, Color::Green());
    auto lists = CollectCanvasDrawLists();
    const auto& batches = lists.at(0).batches;
    ASSERT_EQ(batches.size(), 1u) << "the outer mask's own image is hidden";
    ASSERT_TRUE(batches[0].clip.has_value());
    // Outer: x 340..740, y 760..1160; inner: x 440..840, y 860..1260; both: x 440..740, y 860..1160.
    EXPECT_EQ(batches[0].clip->x, 440);
    EXPECT_EQ(batches[0].clip->width, 300);
    // The clip's y is the distance from the top of the screen to the upper edge of the overlap,
    // 760, not the height of its lower edge above the bottom.
    EXPECT_EQ(batches[0].clip->y, 1920 - 1160);
    EXPECT_EQ(batches[0].clip->height, 300);
}

TEST_F(UiDrawTest, OverrideSortingNestedCanvasGetsItsOwnList) {
    GameObject& canvas = MakeCanvas("Main", 0);
    GameObject& popup = MakeRect("Popup", canvas, {0, 0}, {100, 100});
    auto& c = popup.AddComponent<Canvas>();
    // Popup comes before Below among the siblings, but with its own sorting order of 10 it gets a
    // separate list drawn after Main's.
    c.overrideSorting = true;
    c.sortingOrder = 10;
    MakeImage("PopupBack", popup, {0, 0}, {100, 100});
    MakeImage("Below", canvas, {0, 0}, {100, 100});
    GameObject& plain = MakeRect("Plain", canvas, {0, 0}, {100, 100});
    plain.AddComponent<Canvas>();  // no override: part of Main
    MakeImage("InPlain", plain, {0, 0}, {100, 100});
    auto lists = CollectCanvasDrawLists();
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].canvas, canvas.GetComponent<Canvas>());
    // Below and InPlain, six vertices each: a nested canvas without the override adds its images
    // to the parent's list.
    EXPECT_EQ(lists[0].batches.at(0).triangles.size(), 12u);
    EXPECT_EQ(lists[1].canvas, &c);
    EXPECT_EQ(lists[1].sortingOrder, 10);
}

TEST_F(UiDrawTest, EmptyTextDrawsNothingAndSpanishTextRenders) {
    GameObject& canvas = MakeCanvas();
    Text& empty = MakeRect("Empty", canvas, {0, 0}, {400, 100}).AddComponent<Text>();
    (void)empty;
    // A Text with no text set adds no batch, which is also why just one batch is expected once the
    // label is added.
    EXPECT_TRUE(CollectCanvasDrawLists().at(0).batches.empty());

    Text& label = MakeRect("Label", canvas, {0, 0}, {600, 100}).AddComponent<Text>();
    // The accented letters and the opening exclamation mark lie outside ASCII, so this also sends
    // multi-byte text through the renderer.
    label.text = "¡Señor Pingüino, añade más!";
    label.fontSize = 40;
    label.color = Color(0.2f, 0.4f, 1.f, 1.f);
    auto lists = CollectCanvasDrawLists();
    const auto& batches = lists.at(0).batches;
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_TRUE(batches[0].texture);
    const Texture& tex = *batches[0].texture;
    EXPECT_GT(tex.width(), 200);
    int opaque = 0;
    // Counts the pixels that are more than half opaque, to show that glyphs were really drawn into
    // the texture.
    for (const Rgba8& p : tex.pixels()) opaque += p.a > 128;
    EXPECT_GT(opaque, 300);
    // The text colour travels in the vertices rather than in the texture, so recolouring a label
    // needs no new texture.
    EXPECT_EQ(batches[0].triangles[0].color, (Rgba8{Color::ToByte(0.2f), Color::ToByte(0.4f), 255, 255}));
}

TEST_F(UiDrawTest, TextIsRenderedOnceForItsWordsAndStyle) {
    GameObject& canvas = MakeCanvas();
    Text& label = MakeRect("Label", canvas, {0, 0}, {400, 100}).AddComponent<Text>();
    label.text = "Puntos: 120 — único";
    // The cache is shared across the process and may already hold renders from other tests, so the
    // checks compare with a count taken here instead of a fixed number.
    TextTextureCache& cache = TextTextureCache::Shared();
    TexturePtr first = CollectCanvasDrawLists().at(0).batches.at(0).texture;
    const size_t renders = cache.renderCount();
    label.color = Color::Red();  // a tint, not a new picture
    Text& twin = MakeRect("Twin", canvas, {0, -200}, {400, 100}).AddComponent<Text>();
    // Same words, size and style as label, so both resolve to the same texture and can share a
    // batch.
    twin.text = label.text;
    auto lists = CollectCanvasDrawLists();
    EXPECT_EQ(cache.renderCount(), renders);
    EXPECT_EQ(lists.at(0).batches.at(0).texture, first);
    EXPECT_EQ(lists[0].batches[0].triangles.size(), 12u) << "both texts in one batch";
    label.text = "Puntos: 130 — único";
    // label is the earlier sibling, so batch 0 is its new picture. twin still uses the old one,
    // which is why the count grows by just one.
    EXPECT_NE(CollectCanvasDrawLists().at(0).batches.at(0).texture, first);
    EXPECT_EQ(cache.renderCount(), renders + 1);
}

TEST_F(UiDrawTest, TextSitsAtItsAlignmentInTheRectangle) {
    GameObject& canvas = MakeCanvas();
    Text& label = MakeRect("Label", canvas, {0, 0}, {400, 200}).AddComponent<Text>();  // x 340..740, y 860..1060
    label.text = "Hola";
    label.fontSize = 30;
    label.alignment = TextAnchor::LowerRight;
    Bounds b = BoundsOf(CollectCanvasDrawLists().at(0).batches.at(0).triangles);
    // A corner alignment is checked on the two edges that should touch the rectangle; the other
    // two depend on the size of the text.
    EXPECT_NEAR(b.max.x, 740.f, 1e-3f);
    EXPECT_NEAR(b.min.y, 860.f, 1e-3f);
    label.alignment = TextAnchor::UpperLeft;
    b = BoundsOf(CollectCanvasDrawLists().at(0).batches.at(0).triangles);
    EXPECT_NEAR(b.min.x, 340.f, 1e-3f);
    EXPECT_NEAR(b.max.y, 1060.f, 1e-3f);
    label.alignment = TextAnchor::MiddleCenter;
    b = BoundsOf(CollectCanvasDrawLists().at(0).batches.at(0).triangles);
    // The centre may be up to 1 px off, unlike the corner checks, which allow 0.001 px.
    EXPECT_NEAR((b.min.x + b.max.x) * 0.5f, 540.f, 1.f);
    EXPECT_NEAR((b.min.y + b.max.y) * 0.5f, 960.f, 1.f);
}

TEST_F(UiDrawTest, TextWrapsToTheWidthAndCutsLinesThatDoNotFit) {
    GameObject& canvas = MakeCanvas();
    Text& label = MakeRect("Label", canvas, {0, 0}, {200, 60}).AddComponent<Text>();
    label.text = "uno dos tres cuatro cinco seis siete ocho";
    label.fontSize = 24;
    // Despite its name this returns the whole bounds. It collects the lists anew on each call, so
    // it sees the label's current settings.
    auto height = [&] { return BoundsOf(CollectCanvasDrawLists().at(0).batches.at(0).triangles); };
    Bounds cut = height();
    EXPECT_LE(cut.max.x - cut.min.x, 200.f);
    EXPECT_LE(cut.max.y - cut.min.y, 60.f);
    // The lines cut off by the 60 px height now appear, so the text must grow by more than 20 px.
    label.verticalOverflow = VerticalWrapMode::Overflow;
    Bounds all = height();
    EXPECT_GT(all.max.y - all.min.y, cut.max.y - cut.min.y + 20.f);
    // With no wrapping either, the words run on one line: wider than the 200 px rectangle and less
    // than 40 px tall.
    label.horizontalOverflow = HorizontalWrapMode::Overflow;
    Bounds line = height();
    EXPECT_GT(line.max.x - line.min.x, 300.f);
    EXPECT_LT(line.max.y - line.min.y, 40.f);
}

TEST_F(UiDrawTest, RawImageShowsItsTexturePart) {
    GameObject& canvas = MakeCanvas();
    RawImage& raw = MakeRect("Photo", canvas, {0, 0}, {200, 100}).AddComponent<RawImage>();
    raw.texture = Texture::Make(32, 16, kBlue, "camera");
    // Offset (0.25, 0.5) and size (0.5, 0.5), so the uv values should span 0.25..0.75 across and
    // 0.5..1 up.
    raw.uvRect = Rect(0.25f, 0.5f, 0.5f, 0.5f);
    auto lists = CollectCanvasDrawLists();
    const UiBatch& batch = lists.at(0).batches.at(0);
    EXPECT_EQ(batch.texture, raw.texture);
    // lo starts at the largest uv and hi at the smallest, so the loop can pull each towards the
    // real limits.
    Vec2 lo(1), hi(0);
    for (const UiVertex& v : batch.triangles) {
        lo = glm::min(lo, v.uv);
        hi = glm::max(hi, v.uv);
    }
    EXPECT_EQ(lo, Vec2(0.25f, 0.5f));
    EXPECT_EQ(hi, Vec2(0.75f, 1.f));
    nlohmann::json out;
    raw.DumpState(out);
    EXPECT_EQ(out["texture"], "camera");
}

TEST_F(UiDrawTest, AnUntouchedElementDrawsAtItsAnchors) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeRect("Panel", canvas, {0, 0}, {400, 200});
    Rt(panel).SetPivot({0, 0});  // pivot at the screen centre: the panel spans x 540..940
    GameObject& child = GameObject::CreateWith<RectTransform>("Child", &panel.transform());
    child.AddComponent<Image>();  // no rectangle call at all
    auto lists = CollectCanvasDrawLists();
    Bounds b = BoundsOf(lists.at(0).batches.at(0).triangles);
    // The panel spans y 960..1160, so its centre is (740, 1060). The child sits there with its
    // default size of 100 x 100, giving x 690..790 and y 1010..1110.
    EXPECT_EQ(b.min, Vec2(690, 1010));
    EXPECT_EQ(b.max, Vec2(790, 1110));
}

TEST_F(UiDrawTest, TintFromTransitionsColoursTheVertices) {
    GameObject& canvas = MakeCanvas();
    Image& img = MakeImage("Tinted", canvas, {0, 0}, {100, 100}, Color(1, 0, 0, 1));
    img.SetTintColor(Color(0.5f, 1, 1, 0.5f));
    const Rgba8 c = CollectCanvasDrawLists().at(0).batches.at(0).triangles.at(0).color;
    // Tint and colour multiply channel by channel: (1, 0, 0, 1) * (0.5, 1, 1, 0.5) = (0.5, 0, 0,
    // 0.5).
    EXPECT_EQ(c, (Rgba8{Color::ToByte(0.5f), 0, 0, Color::ToByte(0.5f)}));
}

TEST_F(UiDrawTest, AMaterialTintsAndMayReplaceTheTexture) {
    GameObject& canvas = MakeCanvas();
    Image& img = MakeImage("Lava", canvas, {0, 0}, {100, 100});
    img.sprite = Sprite::FromTexture(Texture::Make(4, 4, kRed, "rock"));
    img.material = Material::Make("Unlit", "lava");
    img.material->SetColor(Color(0.5f, 1, 1, 1));
    auto lists = CollectCanvasDrawLists();
    // The material has a colour but no main texture yet, so the sprite's texture stays in use.
    EXPECT_EQ(lists.at(0).batches.at(0).texture, img.sprite->texture);
    EXPECT_EQ(lists[0].batches[0].triangles[0].color.r, Color::ToByte(0.5f));
    TexturePtr glow = Texture::Make(4, 4, kBlue, "glow");
    img.material->SetMainTexture(glow);
    // Once the material has a main texture, it takes the place of the sprite's.
    EXPECT_EQ(CollectCanvasDrawLists().at(0).batches.at(0).texture, glow);
}

TEST_F(UiDrawTest, PainterShowsScreenCanvasesRightSideUpAndClipped) {
    // The painter has the size of the screen, so reference pixels and frame pixels match one to
    // one and the checks below can use screen positions directly.
    auto painter = Painter::CreateHeadless(Screen::width(), Screen::height());
    ASSERT_TRUE(painter);
    GameObject& canvas = MakeCanvas();
    Image& corner = MakeImage("Corner", canvas, {0, 0}, {100, 100}, Color::Red());
    // Anchors, pivot and position all go to the bottom-left corner, so the square covers x 0..100
    // and y 0..100 counted from the bottom.
    Rt(corner).SetAnchors({0, 0}, {0, 0});
    Rt(corner).SetPivot({0, 0});
    Rt(corner).SetAnchoredPosition({0, 0});
    GameObject& window = MakeRect("Window", canvas, {0, 0}, {100, 100});  // x 490..590, y 910..1010
    window.AddComponent<RectMask2D>();
    // Unclipped it would span x 240..840; the mask leaves x 490..590.
    MakeImage("Wide", window, {0, 0}, {600, 50}, Color::Blue());

    painter->BeginFrame(Rgba8{0, 0, 0, 255});
    DrawScreenCanvases(*painter, CollectCanvasDrawLists());
    TexturePtr frame = painter->ReadBack();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetPixel(50, 1920 - 50), kRed) << "the bottom-left corner of the screen";
    // The top-left corner keeps the background colour. If the frame were upside down, the red
    // square would be here.
    EXPECT_EQ(frame->GetPixel(50, 50), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(frame->GetPixel(540, 960), kBlue);
    // Inside the blue image's own rectangle, so this pixel would be blue if the clip were not
    // applied.
    EXPECT_EQ(frame->GetPixel(700, 960), (Rgba8{0, 0, 0, 255})) << "outside the mask";
}

}  // namespace
}  // namespace vexa
