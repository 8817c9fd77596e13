/*
 * Draws small scenes with the OpenGL painter into headless targets and checks both the pixels read
 * back and the painter's counters. Most tests follow one path: create a painter, begin a frame,
 * queue shapes, read the frame back, then look at pixels or counts. The counters cover costs that
 * the picture cannot show, namely draw calls, uploaded texels and live effect programs. The pixel
 * tests cover order of drawing, smoothing, perspective, scale, clipping and blending.
 */
#include "engine/render/gl/gl_painter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/gl/gl_context.h"
#include "engine/render/painter.h"
#include "engine/render/shader_effect.h"
#include "tests/engine/render/texture_test_helpers.h"

namespace vexa {
namespace {

constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};

// Callers assert on the result again. A fatal assertion cannot be used in a function that returns
// a value, and the failed expectation here would not stop the test.
std::unique_ptr<Painter> GlHeadless(int width, int height) {
    auto painter = Painter::CreateHeadless(width, height);
    EXPECT_NE(painter, nullptr);
    return painter;
}

// One step of a drawing: a quad with texture `texture` (-1: none), or a clip pushed or popped.
struct Step {
    enum Kind { Quad, Push, Pop } kind = Quad;
    // An index into the two textures that the batch test makes; it is ignored for clip steps.
    int texture = -1;
};

struct BatchCase {
    const char* name;
    std::vector<Step> steps;
    // The number of draw calls expected for the whole frame, not for each step.
    int drawCalls;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in messages instead
// of its raw bytes.
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

class GlBatchTest : public testing::TestWithParam<BatchCase> {};

// Plays the steps in order into one frame and compares the number of draw calls with the case.
TEST_P(GlBatchTest, ConsecutiveDrawsWithOneTextureAndClipAreOneCall) {
    auto painter = GlHeadless(64, 64);
    ASSERT_NE(painter, nullptr);
    const std::array<TexturePtr, 2> textures = {Texture::Make(4, 4, kRed, "a"), Texture::Make(4, 4, kWhite, "b")};
    painter->BeginFrame(kBlack);
    float x = 0;
    for (const Step& step : GetParam().steps) {
        if (step.kind == Step::Push) painter->PushClip({0, 0, 32, 32});
        if (step.kind == Step::Pop) painter->PopClip();
        if (step.kind != Step::Quad) continue;
        painter->DrawQuad(step.texture < 0 ? nullptr : textures[static_cast<size_t>(step.texture)], RectCorners(x, 0, 2, 2));
        // Moves each quad along by its width so that none overlap. In the run of forty the later
        // ones lie beyond the 64-pixel target and are still part of the one call.
        x += 2;
    }
    // Reading back comes before the count, so that quads still waiting in the last batch have been
    // drawn.
    ASSERT_NE(painter->ReadBack(), nullptr);
    EXPECT_EQ(painter->drawCalls(), GetParam().drawCalls);
}

const Step A{Step::Quad, 0}, B{Step::Quad, 1}, Solid{Step::Quad, -1}, Push{Step::Push}, Pop{Step::Pop};

// A solid quad uses a white texture, so it breaks a textured run. A clip splits a run only if
// something is drawn inside it: after a push and pop with nothing between, the next quad has the
// same state as the last and joins its batch. The case names become test names, so they may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sequences, GlBatchTest,
    testing::Values(BatchCase{"Nothing", {}, 0}, BatchCase{"FortyQuadsOfOneTexture", std::vector<Step>(40, A), 1},
                    BatchCase{"SolidQuadsShareTheWhiteTexture", std::vector<Step>(10, Solid), 1},
                    BatchCase{"TexturesInRuns", {A, A, B, B, A}, 3}, BatchCase{"EveryDrawANewTexture", {A, B, A, B}, 4},
                    BatchCase{"SolidBetweenTextured", {A, Solid, A}, 3},
                    BatchCase{"AClipSplitsARun", {A, Push, A, Pop, A}, 3},
                    BatchCase{"AClipWithNothingInsideCostsNothing", {A, Push, Pop, A}, 1}),
    [](const testing::TestParamInfo<BatchCase>& info) { return info.param.name; });

TEST(GlPainterTest, OnlyTheRowsAChangeTouchedAreUploadedAgain) {
    auto painter = GlHeadless(64, 64);
    ASSERT_NE(painter, nullptr);
    auto texture = Texture::Make(64, 64, kRed, "paint");
    // Draws the same texture object in a new frame each time, so any further upload comes from a
    // change to its pixels.
    auto draw = [&] {
        painter->BeginFrame(kBlack);
        painter->DrawQuad(texture, RectCorners(0, 0, 64, 64));
        return painter->ReadBack();
    };
    draw();
    // The counter is a running total, so the later checks subtract this first full upload.
    const uint64_t first = painter->uploadedTexels();
    EXPECT_EQ(first, 64u * 64u);
    for (int y = 10; y < 13; ++y)
        for (int x = 20; x < 30; ++x) texture->SetPixel(x, y, kWhite);
    auto frame = draw();
    // The change is 10 pixels wide and 3 rows high, but whole rows are sent: 3 x 64 = 192 texels.
    EXPECT_EQ(painter->uploadedTexels() - first, 3u * 64u);
    // The picture shows the change and keeps the rest.
    EXPECT_TRUE(ColorNear(frame->GetPixel(25, 11), kWhite, 0));
    EXPECT_TRUE(ColorNear(frame->GetPixel(25, 14), kRed, 0));
    EXPECT_TRUE(ColorNear(frame->GetPixel(5, 11), kRed, 0));
    // A new version with the same pixels sends nothing.
    texture->SetPixel(25, 11, kWhite);
    // That pixel was already white, so the upload has to depend on the contents and not just on
    // the texture having been written to.
    draw();
    EXPECT_EQ(painter->uploadedTexels() - first, 3u * 64u);
}

TEST(GlPainterTest, AChangeBetweenTwoDrawsOfOneFrameShowsOnlyInTheSecond) {
    auto painter = GlHeadless(32, 16);
    ASSERT_NE(painter, nullptr);
    auto texture = Texture::Make(2, 2, kRed, "changing");
    painter->BeginFrame(kBlack);
    painter->DrawQuad(texture, RectCorners(0, 0, 16, 16));
    // The first quad may still be waiting in a batch here. It must be drawn with the red pixels
    // before the new ones are uploaded, or both quads would come out white.
    texture->Fill(kWhite);
    painter->DrawQuad(texture, RectCorners(16, 0, 16, 16));
    auto frame = painter->ReadBack();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(ColorNear(frame->GetPixel(8, 8), kRed, 0));
    EXPECT_TRUE(ColorNear(frame->GetPixel(24, 8), kWhite, 0));
}

// Colours along the edges of a turned white square on black: MSAA leaves greys, no MSAA none.
struct SamplesCase {
    const char* name;
    int samples;
    // Whether partly covered edge pixels are expected in the picture.
    bool greys;
};

void PrintTo(const SamplesCase& c, std::ostream* os) { *os << c.name; }

class GlMultisampleTest : public testing::TestWithParam<SamplesCase> {
protected:
    // The sample count is a static setting, so it is reset for the tests that run afterwards.
    void TearDown() override { Painter::SetMultisampling(0); }
};

TEST_P(GlMultisampleTest, EdgesAreSmoothedOnlyWithSamples) {
    // Set before the painter is created, as the setting belongs to the class and not to a painter.
    Painter::SetMultisampling(GetParam().samples);
    auto painter = GlHeadless(64, 64);
    ASSERT_NE(painter, nullptr);
    // Compares only whether multisampling is on, since a driver may grant a different number of
    // samples than was asked for.
    EXPECT_EQ(painter->samples() > 1, GetParam().samples > 1);
    painter->BeginFrame(kBlack);
    // Turned by 30 degrees, no side follows the pixel grid, so pixels along all four are partly
    // covered.
    painter->DrawQuad(nullptr, RotatedRectCorners({32, 32}, {36, 36}, 30.f), kWhite);
    auto frame = painter->ReadBack();
    ASSERT_NE(frame, nullptr);
    int greys = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Rgba8 p = frame->GetPixel(x, y);
            if (p.r > 0 && p.r < 255) ++greys;
        }
    // The outline is 4 x 36 = 144 pixels long, so 40 greys is a low bar that does not depend on
    // the sample pattern.
    if (GetParam().greys) EXPECT_GT(greys, 40);
    else EXPECT_EQ(greys, 0);
    // Either way the middle is the square and the corners are the background.
    EXPECT_TRUE(ColorNear(frame->GetPixel(32, 32), kWhite, 0));
    EXPECT_TRUE(ColorNear(frame->GetPixel(1, 1), kBlack, 0));
}

INSTANTIATE_TEST_SUITE_P(Settings, GlMultisampleTest,
                         testing::Values(SamplesCase{"Off", 0, false}, SamplesCase{"Two", 2, true}, SamplesCase{"Four", 4, true}),
                         [](const testing::TestParamInfo<SamplesCase>& info) { return info.param.name; });

// A square in camera space, tilted away both sideways and upwards, with its left half black and its
// right half white. The line between them runs through X = 0, so on screen it is the column x = 32 on
// every row; texturing that does not divide by depth bends it at the square's diagonal.
TEST(GlPainterTest, TiltedTexturesAreDrawnPerspectiveCorrect) {
    auto painter = GlHeadless(64, 64);
    ASSERT_NE(painter, nullptr);
    auto halves = Texture::Make(2, 1, kBlack, "halves");
    halves->SetPixel(1, 0, kWhite);
    struct Corner {
        glm::vec3 camera;
        glm::vec2 uv;
    };
    const std::array<Corner, 4> corners = {Corner{{-1, -1, 1.0f}, {0, 0}}, Corner{{1, -1, 2.5f}, {1, 0}},
                                           Corner{{1, 1, 3.5f}, {1, 1}}, Corner{{-1, 1, 2.0f}, {0, 1}}};
    std::vector<PaintVertex> quad;
    // Projects by hand with 20 pixels per unit at depth 1 and screen y downwards: the corner (1,
    // -1) at depth 2.5 lands on (40, 40). The depth goes along as the last member, because flat
    // screen positions alone no longer tell how the square is tilted.
    for (const Corner& c : corners)
        quad.push_back({{32.f + 20.f * c.camera.x / c.camera.z, 32.f - 20.f * c.camera.y / c.camera.z}, kWhite, c.uv, c.camera.z});
    // Red differs from both halves, so background pixels are counted as neither black nor white.
    painter->BeginFrame(kRed);
    painter->DrawConvexPolygon(quad, halves);
    auto frame = painter->ReadBack();
    ASSERT_NE(frame, nullptr);
    int rows = 0;
    for (int y = 0; y < 64; ++y) {
        int lastBlack = -1, firstWhite = -1;
        for (int x = 0; x < 64; ++x) {
            const Rgba8 p = frame->GetPixel(x, y);
            if (p == kBlack) lastBlack = x;
            if (p == kWhite && firstWhite < 0) firstWhite = x;
        }
        // Rows that miss the square, or cross only one half of it, say nothing about the dividing
        // line.
        if (lastBlack < 0 || firstWhite < 0) continue;
        ++rows;
        // With the line at x = 32 the last black column is 31 and the first white one 32, whose
        // middle is 31.5.
        EXPECT_NEAR((lastBlack + firstWhite) * 0.5f, 31.5f, 1.f) << "row " << y;
    }
    // The dividing line runs from about y = 24.7 to 43.4, some 18 rows. The check keeps the test
    // from passing with nothing drawn.
    EXPECT_GT(rows, 15);
}

TEST(GlPainterTest, TheFrameReadsBackTopRowFirstAtAnyScale) {
    auto painter = GlHeadless(40, 20);
    ASSERT_NE(painter, nullptr);
    // Positions now span 20 x 10 over the 40 x 20 pixels, while the frame read back stays in
    // pixels.
    painter->SetScale({2.f, 2.f});
    painter->BeginFrame(kBlack);
    painter->DrawQuad(nullptr, RectCorners(0, 0, 5, 5), kRed);  // 10 x 10 pixels at the top left
    painter->PushClip({10, 0, 10, 5});                               // in positions, like the quads
    painter->DrawQuad(nullptr, RectCorners(0, 0, 20, 10), kWhite);  // only the top right quarter shows
    painter->PopClip();
    auto frame = painter->ReadBack();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(ColorNear(frame->GetPixel(2, 2), kRed, 0));
    EXPECT_TRUE(ColorNear(frame->GetPixel(2, 15), kBlack, 0));
    EXPECT_TRUE(ColorNear(frame->GetPixel(15, 5), kBlack, 0));
    // The clip covers pixels 20 to 40 across and 0 to 10 down, so this pixel is white and the one
    // ten rows lower is black. OpenGL stores rows bottom first, and a frame that was not flipped
    // would swap the two.
    EXPECT_TRUE(ColorNear(frame->GetPixel(25, 5), kWhite, 0));
    EXPECT_TRUE(ColorNear(frame->GetPixel(25, 15), kBlack, 0));
}

struct BlendCase {
    const char* name;
    bool additive;
    Rgba8 over, then;  // a green quad at half opacity over red, then once more over that
};

void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }

class GlBlendTest : public testing::TestWithParam<BlendCase> {};

TEST_P(GlBlendTest, AnAdditiveSurfaceAddsItsColour) {
    auto painter = GlHeadless(16, 16);
    ASSERT_NE(painter, nullptr);
    PaintSurface surface;
    surface.additive = GetParam().additive;
    const Rgba8 halfGreen{0, 255, 0, 128};
    // Covers the target from x to its right edge with two triangles of three vertices each.
    const auto quad = [&](float x) {
        const std::array<PaintVertex, 6> v = {PaintVertex{{x, 0}, halfGreen}, PaintVertex{{16, 0}, halfGreen},
                                              PaintVertex{{16, 16}, halfGreen}, PaintVertex{{x, 0}, halfGreen},
                                              PaintVertex{{16, 16}, halfGreen}, PaintVertex{{x, 16}, halfGreen}};
        painter->DrawTriangles(v, nullptr, nullptr, surface);
    };
    painter->BeginFrame(kRed);
    quad(0);
    quad(8);  // the right half twice
    auto frame = painter->ReadBack();
    ASSERT_NE(frame, nullptr);
    // Column 3 was covered once and column 12 twice. The tolerance of 2 absorbs rounding to 8
    // bits.
    EXPECT_TRUE(ColorNear(frame->GetPixel(3, 8), GetParam().over, 2));
    EXPECT_TRUE(ColorNear(frame->GetPixel(12, 8), GetParam().then, 2));
}

// Blending keeps 127/255 of what is below: red goes 255, 127, 63 and green 0, 128, 192. Adding
// leaves red at 255 and takes green to 128, then to 256, which is clamped to 255.
INSTANTIATE_TEST_SUITE_P(Blends, GlBlendTest,
                         testing::Values(BlendCase{"Blended", false, Rgba8{127, 128, 0, 255}, Rgba8{63, 192, 0, 255}},
                                         BlendCase{"Additive", true, Rgba8{255, 128, 0, 255}, Rgba8{255, 255, 0, 255}}),
                         [](const testing::TestParamInfo<BlendCase>& info) { return info.param.name; });

// An effect registered again (as a scene does each time it is built) replaces its program instead of
// adding one more; a removed effect's program goes too.
TEST(GlPainterTest, KeepsOneProgramPerLiveEffect) {
    GlContext* context = GlContext::Headless();
    ASSERT_NE(context, nullptr) << GlContext::headlessError();
    auto painter = GlPainter::CreateOffscreen(*context, 8, 8);
    ASSERT_NE(painter, nullptr);
    // The material is made before the effect is registered; the name is looked up by Bind in each
    // frame.
    const Material material("Test/Again");
    const auto frame = [&] {
        painter->BeginFrame(kBlack);
        // Bind gives null once the effect is unregistered. The frame then draws nothing but still
        // runs, which gives the painter its chance to drop the program.
        if (PaintEffectPtr effect = ShaderEffects::Bind(material)) {
            const std::array<PaintVertex, 3> v = {PaintVertex{{0, 0}}, PaintVertex{{8, 0}}, PaintVertex{{0, 8}}};
            painter->Submit(v, {}, nullptr, effect);
        }
        ASSERT_NE(painter->ReadBack(), nullptr);
    };
    // The two sources differ, so the second registration needs a new program in place of the
    // first. Drawing two frames for each shows that a repeated frame adds none.
    for (const char* glsl : {"vec4 Effect(vec2 uv, vec4 tint) { return tint; }", "vec4 Effect(vec2 uv, vec4 tint) { return vec4(1.0); }"}) {
        ShaderEffects::Register("Test/Again", glsl, nullptr);
        frame();
        frame();
        EXPECT_EQ(painter->effectProgramCount(), 1u);
    }
    ShaderEffects::Unregister("Test/Again");
    // The program is expected to be gone after the next frame, not at the moment of unregistering.
    frame();
    EXPECT_EQ(painter->effectProgramCount(), 0u);
}

}  // namespace
}  // namespace vexa
