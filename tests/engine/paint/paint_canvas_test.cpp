/*
 * Exercises a paint canvas on a quad or sphere: it takes the renderer's look as its base picture,
 * lays stamps over a working texture, and returns to the base when erased or cleared. Stamps
 * arrive by uv, ray hit, world point or nearest triangle, and these routes are expected to end at
 * the same spot. Refused calls return false and, where checked, leave the version or pixels as
 * they were. The last test tries the nearest-point search on a mesh without a canvas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/physics3d/box_collider.h"
#include "engine/paint/mesh_surface.h"
#include "engine/render/image_codec.h"
#include "tests/engine/paint/paint_test_support.h"

namespace vexa::testing {
namespace {

class PaintCanvasTest : public PaintTest {};

const Brush kHardRed{Color::Red(), 0.1f, 1.f};  // radius 6.4 pixels on the 64 canvas

// A picture with a different colour in every pixel, so erasing can be checked exactly.
TexturePtr Gradient(int side) {
    auto t = Texture::Make(side, side);
    // Times 4 fits a byte up to side 64 (63 * 4 = 252). A larger side would wrap and repeat
    // colours, and an erase check could then miss a misplaced pixel.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            t->SetPixel(x, y, {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), 128, 255});
    return t;
}

TEST_F(PaintCanvasTest, ShowsItsOwnTextureOnTheRendererMaterial) {
    GameObject& go = CreatePrimitive(PrimitiveType::Quad, "Blue");
    MeshRenderer& renderer = *go.GetComponent<MeshRenderer>();
    renderer.material().SetColor(Color::Blue());
    PaintCanvas& canvas = go.AddComponent<PaintCanvas>();
    EXPECT_EQ(canvas.paintTexture()->width(), PaintCanvas::kDefaultSize);
    EXPECT_EQ(renderer.material().mainTexture(), canvas.paintTexture());
    EXPECT_EQ(renderer.material().color(), Color::White()) << "the colour moved into the base picture";
    EXPECT_EQ(At(*canvas.paintTexture(), Vec2(0.5f)), (Rgba8{0, 0, 255, 255}));
    EXPECT_NE(renderer.sharedMaterial(), Material::Default()) << "the shared default is left alone";
    EXPECT_EQ(Material::Default()->mainTexture(), nullptr);

    // A main texture, tinted, resampled to the canvas.
    GameObject& other = CreatePrimitive(PrimitiveType::Quad, "Pictured");
    Material& m = other.GetComponent<MeshRenderer>()->material();
    m.SetMainTexture(Texture::Make(4, 4, {200, 100, 50, 255}));
    m.SetColor(Color(0.5f, 1.f, 1.f, 1.f));
    PaintCanvas& pictured = other.AddComponent<PaintCanvas>();
    pictured.SetTextureSize(16, 8);
    EXPECT_EQ(pictured.paintTexture()->width(), 16);
    EXPECT_EQ(pictured.paintTexture()->height(), 8);
    // Half of red 200 is 100, while green and blue have a factor of 1. The source is one flat
    // colour, so resampling 4 x 4 to 16 x 8 leaves the value unchanged.
    EXPECT_EQ(At(*pictured.paintTexture(), Vec2(0.3f, 0.6f)), (Rgba8{100, 100, 50, 255}));
}

TEST_F(PaintCanvasTest, PaintUVColoursThePixelsUnderTheStamp) {
    PaintCanvas& canvas = Canvas(PrimitiveType::Quad, "Quad");
    const Texture& paint = *canvas.paintTexture();
    ASSERT_TRUE(canvas.PaintUV(Vec2(0.25f, 0.75f), kHardRed));
    // uv (0.25, 0.75) is pixel (16, 16) counted from the top left.
    EXPECT_EQ(paint.GetPixel(16, 16), kRed);
    // The centre of this pixel is 3.5 right and 2.5 up, about 4.3 from the stamp's centre and
    // inside the 6.4 radius; the pixels 8 away are outside it.
    EXPECT_EQ(paint.GetPixel(19, 13), kRed);
    EXPECT_EQ(paint.GetPixel(16 + 8, 16), kWhite);
    EXPECT_EQ(paint.GetPixel(16, 16 + 8), kWhite);
    EXPECT_EQ(paint.GetPixel(48, 48), kWhite);
    int red = 0;
    // Pi * 6.4 * 6.4 is about 129 pixels; the slack of 25 covers rim pixels, which may fall either
    // side of the threshold.
    for (Rgba8 p : paint.pixels()) red += p.g < 128;
    EXPECT_NEAR(red, kPi * 6.4f * 6.4f, 25.f) << "a disc of the brush's radius";

    // The same uv in the quad's world: its top-left quarter.
    RaycastHit hit;
    ASSERT_TRUE(Physics3D::Raycast(Forward(-0.25f, 0.25f), hit));
    EXPECT_EQ(At(paint, hit.textureCoord), kRed);
}

TEST_F(PaintCanvasTest, OpacityAndSoftnessBlendWithWhatIsThere) {
    PaintCanvas& canvas = Canvas(PrimitiveType::Quad, "Quad");
    const Texture& paint = *canvas.paintTexture();
    ASSERT_TRUE(canvas.PaintUV(Vec2(0.5f), Brush(Color::Red().WithAlpha(0.5f), 0.1f, 1.f)));
    // Half of 255 is 127.5, rounded to 128 in green and blue; the second coat halves that to 64.
    EXPECT_EQ(paint.GetPixel(32, 32), (Rgba8{255, 128, 128, 255}));
    ASSERT_TRUE(canvas.PaintUV(Vec2(0.5f), Brush(Color::Red().WithAlpha(0.5f), 0.1f, 1.f)));
    EXPECT_EQ(paint.GetPixel(32, 32), (Rgba8{255, 64, 64, 255})) << "a second coat covers more";

    canvas.ClearPaint();
    ASSERT_TRUE(canvas.PaintUV(Vec2(0.5f), Brush(Color::Blue(), 0.2f, 0.f)));
    // The radius is 12.8 pixels, so 11 out is still inside the stamp but far down its soft slope.
    // Blue paint pulls red from 255 towards 0, which makes red the measure of coverage.
    const Rgba8 centre = paint.GetPixel(32, 32), rim = paint.GetPixel(32 + 11, 32);
    EXPECT_EQ(centre, (Rgba8{0, 0, 255, 255}));
    EXPECT_GT(rim.r, 0) << "a soft edge only tints";
    EXPECT_LT(rim.r, 255);
}

TEST_F(PaintCanvasTest, EraseRestoresTheBasePicture) {
    PaintCanvas& canvas = Canvas(PrimitiveType::Quad, "Quad");
    canvas.SetBaseTexture(Gradient(PaintTest::kSide));
    const Texture& paint = *canvas.paintTexture();
    const std::vector<Rgba8> base = Pixels(*canvas.baseTexture());
    EXPECT_EQ(Pixels(paint), base) << "a new base restarts the paint";

    ASSERT_TRUE(canvas.PaintUV(Vec2(0.4f, 0.6f), Brush(Color::Green(), 0.15f, 1.f)));
    ASSERT_TRUE(canvas.PaintUV(Vec2(0.6f, 0.4f), Brush(Color::Green(), 0.15f, 1.f)));
    // One disc of radius 9.6 covers about 290 pixels, so passing 300 takes both stamps. The
    // gradient's blue of 128 differs from pure green everywhere, so no covered pixel goes
    // uncounted.
    EXPECT_GT(CountDifferent(paint, *canvas.baseTexture()), 300);

    // Radius 0.2 takes in the whole 0.15 disc, but the other disc's centre lies 0.28 away and
    // stays green.
    ASSERT_TRUE(canvas.EraseUV(Vec2(0.4f, 0.6f), Brush(Color::Black(), 0.2f, 1.f)));
    EXPECT_EQ(At(paint, Vec2(0.4f, 0.6f)), At(*canvas.baseTexture(), Vec2(0.4f, 0.6f)));
    EXPECT_NE(At(paint, Vec2(0.6f, 0.4f)), At(*canvas.baseTexture(), Vec2(0.6f, 0.4f))) << "only under the stamp";

    // A brush in erase mode erases through the painting calls too.
    ASSERT_TRUE(canvas.PaintUV(Vec2(0.6f, 0.4f), Brush(Color::Black(), 0.2f, 1.f).WithErase()));
    EXPECT_EQ(Pixels(paint), base);

    ASSERT_TRUE(canvas.PaintUV(Vec2(0.5f), kHardRed));
    canvas.ClearPaint();
    EXPECT_EQ(Pixels(paint), base);
}

TEST_F(PaintCanvasTest, StampsOffThePictureFail) {
    PaintCanvas& canvas = Canvas(PrimitiveType::Quad, "Quad");
    const uint64_t version = canvas.paintTexture()->version();
    // The first three lie further outside the picture than the 0.1 radius reaches. NaN and 1e30
    // have no pixel index that fits an int, and converting them to one is undefined in C++.
    const Vec2 misses[] = {{1.5f, 0.5f}, {-0.2f, 0.5f}, {0.5f, 3.f}, {std::nanf(""), 0.5f}, {1e30f, -1e30f}};
    for (Vec2 uv : misses) EXPECT_FALSE(canvas.PaintUV(uv, kHardRed)) << uv.x << "," << uv.y;
    EXPECT_EQ(canvas.paintTexture()->version(), version);
    // Centred at pixel 67.2, the stamp reaches back to 60.8 and so covers column 63.
    EXPECT_TRUE(canvas.PaintUV(Vec2(1.05f, 0.5f), kHardRed)) << "a stamp hanging over the edge still paints";
    EXPECT_EQ(canvas.paintTexture()->GetPixel(63, 32), kRed);
}

TEST_F(PaintCanvasTest, RayHitWorldPointAndNearestTriangleLandOnTheSameUv) {
    for (PrimitiveType type : {PrimitiveType::Quad, PrimitiveType::Sphere}) {
        PaintCanvas& canvas = Canvas(type, PrimitiveName(type), Vec3(0, 0, 5));
        RaycastHit hit;
        ASSERT_TRUE(Physics3D::Raycast(Forward(0.13f, -0.21f), hit));
        ASSERT_EQ(&hit.collider->gameObject(), &canvas.gameObject());
        Vec2 uv;
        ASSERT_TRUE(canvas.NearestUV(hit.point, uv));
        EXPECT_NEAR(uv.x, hit.textureCoord.x, 1e-4f) << PrimitiveName(type);
        EXPECT_NEAR(uv.y, hit.textureCoord.y, 1e-4f) << PrimitiveName(type);

        ASSERT_TRUE(canvas.Paint(hit, kHardRed));
        const std::vector<Rgba8> byHit = Pixels(*canvas.paintTexture());
        canvas.ClearPaint();
        ASSERT_TRUE(canvas.PaintAtWorldPoint(hit.point, kHardRed));
        EXPECT_EQ(Pixels(*canvas.paintTexture()), byHit) << PrimitiveName(type);
        canvas.ClearPaint();
        // From a little way out along the normal the nearest triangle is the same one.
        ASSERT_TRUE(canvas.PaintNearestTriangle(hit.point + hit.normal * 0.02f, kHardRed));
        // The search may land a hair away from the ray's uv, which can flip a few rim pixels,
        // hence a limit of 12 and not zero.
        EXPECT_LT(CountDifferent(*canvas.paintTexture(), *Texture::FromPixels(kSide, kSide, byHit)), 12)
            << PrimitiveName(type);
        // Both shapes stand at the same place, so the first has to be switched off before the next
        // ray is cast.
        canvas.gameObject().SetActive(false);
    }
}

TEST_F(PaintCanvasTest, WorldPointsFarFromTheSurfaceFail) {
    PaintCanvas& canvas = Canvas(PrimitiveType::Quad, "Quad");
    const uint64_t version = canvas.paintTexture()->version();
    // One point is 0.04 in front of the quad and the other 0.3; the default limit must lie between
    // them.
    const Vec3 near(0.1f, 0.1f, 5.f - 0.04f), far(0.1f, 0.1f, 5.f - 0.3f);
    EXPECT_FALSE(canvas.PaintAtWorldPoint(far, kHardRed));
    EXPECT_FALSE(canvas.EraseAtWorldPoint(far, kHardRed));
    EXPECT_EQ(canvas.paintTexture()->version(), version);
    canvas.SetMaxWorldDistance(0.5f);
    EXPECT_TRUE(canvas.PaintAtWorldPoint(far, kHardRed));
    canvas.SetMaxWorldDistance(PaintCanvas::kDefaultMaxWorldDistance);
    EXPECT_TRUE(canvas.PaintAtWorldPoint(near, kHardRed));
    // The nearest triangle has no limit: beyond the quad's corner it paints the corner.
    canvas.ClearPaint();
    EXPECT_TRUE(canvas.PaintNearestTriangle(Vec3(3, 3, 0), kHardRed));
    // The nearest point is the corner at uv (1, 1), on the very edge of the picture, so about a
    // quarter of the disc lands and pixel (63, 0) touches its centre.
    EXPECT_EQ(canvas.paintTexture()->GetPixel(63, 0), kRed);
}

TEST_F(PaintCanvasTest, HitsElsewhereDoNotPaint) {
    PaintCanvas& canvas = Canvas(PrimitiveType::Quad, "Quad");
    PaintCanvas& other = Canvas(PrimitiveType::Quad, "Other", Vec3(3, 0, 5));
    RaycastHit hit;
    ASSERT_TRUE(Physics3D::Raycast(Forward(3, 0), hit));
    EXPECT_FALSE(canvas.Paint(hit, kHardRed));
    EXPECT_TRUE(other.Paint(hit, kHardRed));
    EXPECT_FALSE(canvas.Paint(RaycastHit{}, kHardRed));

    // A box collider on the canvas object: the hit point finds its place on the mesh.
    GameObject& boxed = CreatePrimitive(PrimitiveType::Quad, "Boxed");
    // Built by hand rather than with Canvas(), which would add a mesh collider. The thin box has
    // its front face 0.01 before the quad, so the hit point lies slightly off the mesh.
    boxed.transform().SetPosition(Vec3(-3, 0, 5));
    boxed.AddComponent<BoxCollider>().SetSize(Vec3(1, 1, 0.02f));
    PaintCanvas& boxCanvas = boxed.AddComponent<PaintCanvas>();
    boxCanvas.SetTextureSize(kSide, kSide);
    ASSERT_TRUE(Physics3D::Raycast(Forward(-3.25f, 0.25f), hit));
    ASSERT_TRUE(boxCanvas.Paint(hit, kHardRed));
    EXPECT_EQ(At(*boxCanvas.paintTexture(), Vec2(0.25f, 0.75f)), kRed);
}

TEST_F(PaintCanvasTest, SaveAndLoadRoundTripThroughPng) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going at the same time out of each other's folder, and
    // removing it first clears what an aborted run may have left.
    const fs::path folder = fs::temp_directory_path() / ("paint3d-png-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    PaintCanvas& canvas = Canvas(PrimitiveType::Quad, "Quad");
    canvas.SetBaseTexture(Gradient(kSide));
    canvas.PaintUV(Vec2(0.3f), Brush(Color(0.2f, 0.7f, 0.1f, 0.6f), 0.2f, 0.3f));
    const std::vector<Rgba8> painted = Pixels(*canvas.paintTexture());
    const std::string file = (folder / "skins" / "pet.png").string();
    ASSERT_TRUE(canvas.SaveToPng(file)) << "the folder is made";
    canvas.ClearPaint();
    ASSERT_NE(Pixels(*canvas.paintTexture()), painted);
    const TexturePtr shown = canvas.paintTexture();
    ASSERT_TRUE(canvas.LoadFromPng(file));
    EXPECT_EQ(Pixels(*canvas.paintTexture()), painted);
    EXPECT_EQ(canvas.paintTexture(), shown) << "the renderer keeps the same texture";

    // A picture of another size becomes the canvas size; erasing still finds a base of that size.
    ASSERT_TRUE(SavePng(*Texture::Make(32, 16, kRed), (folder / "small.png").string()));
    ASSERT_TRUE(canvas.LoadFromPng((folder / "small.png").string()));
    EXPECT_EQ(canvas.width(), 32);
    EXPECT_EQ(canvas.paintTexture()->height(), 16);
    EXPECT_TRUE(canvas.EraseUV(Vec2(0.5f), Brush(Color::Black(), 0.1f, 1.f)));
    EXPECT_NE(At(*canvas.paintTexture(), Vec2(0.5f)), kRed);

    // Broken and missing files leave the paint alone.
    std::ofstream(folder / "broken.png") << "not a picture";
    const std::vector<Rgba8> before = Pixels(*canvas.paintTexture());
    Log::Clear();
    EXPECT_FALSE(canvas.LoadFromPng((folder / "broken.png").string()));
    EXPECT_TRUE(Log::Contains("paint: cannot load", LogLevel::Error));
    EXPECT_FALSE(canvas.LoadFromPng((folder / "missing.png").string()));
    EXPECT_EQ(Pixels(*canvas.paintTexture()), before);
    fs::remove_all(folder);
}

TEST(PaintCanvasSurface, NearestPointFindsTheTriangleAndItsUv) {
    Engine engine;
    engine.CreateEmptyScene("Surface");
    GameObject& go = GameObject::Create("Quad");
    go.transform().SetPosition(Vec3(1, 0, 0));
    go.transform().SetLocalScale(Vec3(2, 2, 2));
    const MeshPtr quad = Primitives::Quad();
    // In the quad's own space, moved by 1 and halved, the point is (0.25, -0.25), which gives uv
    // (0.75, 0.25). The distance of 3 is in world units; in local space it would be 1.5.
    const auto found = MeshSurface::Nearest(*quad, go.transform(), Vec3(1.5f, -0.5f, -3.f));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->triangleIndex, 1);
    EXPECT_NEAR(found->distance, 3.f, 1e-5f);
    EXPECT_NEAR(found->uv.x, 0.75f, 1e-5f);
    EXPECT_NEAR(found->uv.y, 0.25f, 1e-5f);
    // A mesh without triangles has no nearest point, and index 2 is one past the quad's last
    // triangle, so both give an empty result.
    EXPECT_FALSE(MeshSurface::Nearest(*Mesh::Make(), go.transform(), Vec3(0.f)));
    EXPECT_FALSE(MeshSurface::UvAt(*quad, 2, Vec3(1, 0, 0)));
}

}  // namespace
}  // namespace vexa::testing
