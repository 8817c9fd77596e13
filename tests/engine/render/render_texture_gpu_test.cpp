// A camera's picture kept on the GPU: the screen draws it as the CPU copy would, readers get the
// latest frame, and either side may go first.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/light.h"
#include "engine/render/render_texture.h"
#include "tests/engine/render/render_system_test_helpers.h"

namespace vexa {
namespace {

using testing::RenderSceneTest;
using testing::ToRgba8;

const Color kBackground(0.f, 0.5f, 0.f, 1.f);

class RenderTextureGpuTest : public RenderSceneTest {
protected:
    void TearDown() override {
        RenderSceneTest::TearDown();
        Painter::SetMultisampling(0);
    }

    // A lit cube and a red sprite seen by an offscreen camera into a 48 x 40 texture (layer 0), and a
    // sprite on layer 1 showing that texture on the screen, larger than it is.
    void BuildMirror() {
        AddOrthoCamera(kBackground).cullingMask = 1u << 1;
        GameObject::Create("Sun").AddComponent<Light>().transform().SetEulerAngles(Vec3(30, 40, 0));
        AddSprite("red", Vec3(-1.5f, 0, 0), Color::Red());
        AddPrimitive(PrimitiveType::Cube, "cube", Vec3(1.f, 0.5f, 0), Color::Blue()).gameObject().transform().SetEulerAngles(Vec3(20, 30, 0));
        eye_ = &AddOrthoCamera(Color::Yellow(), "Eye", false);
        eye_->cullingMask = 1u;
        target_ = RenderTexture::Make(48, 40, "eye");
        eye_->targetTexture = target_;
        mirror_ = &AddSprite("mirror", Vec3(0, 0, 0), Color::White());
        mirror_->sprite = Sprite::FromTexture(target_->texture(), "mirror", 8.f);  // 6 x 5 units
        mirror_->gameObject().transform().SetLocalScale(Vec3(1.f));
        mirror_->gameObject().SetLayer(1);
    }

    static ::testing::AssertionResult SameFrame(const Texture& a, const Texture& b) {
        if (a.width() != b.width() || a.height() != b.height()) return ::testing::AssertionFailure() << "sizes differ";
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (auto near = ColorNear(a.GetPixel(x, y), b.GetPixel(x, y), 0); !near) return near << " at " << x << "," << y;
        return ::testing::AssertionSuccess();
    }

    Camera* eye_ = nullptr;
    RenderTexturePtr target_;
    SpriteRenderer* mirror_ = nullptr;
};

class RenderTextureGpuSamples : public RenderTextureGpuTest, public ::testing::WithParamInterface<int> {};

TEST_P(RenderTextureGpuSamples, ScreenShowsThePictureAsItsCpuCopyWouldWithoutUploadingIt) {
    Painter::SetMultisampling(GetParam());
    StartRendering(108, 192);
    BuildMirror();
    RenderFrame();
    const uint64_t uploaded = painter_->uploadedTexels();
    const TexturePtr gpuFrame = RenderFrame();
    ASSERT_NE(target_->texture()->gpuPicture(), nullptr);
    // The camera's new frame reached the screen without going through the CPU.
    EXPECT_EQ(painter_->uploadedTexels(), uploaded);

    // The same frame through the CPU: read back and uploaded as any texture.
    const TexturePtr copy = target_->ReadPixels();
    EXPECT_EQ(copy->gpuPicture(), nullptr);
    EXPECT_TRUE(ColorNear(copy->GetPixel(1, 1), ToRgba8(Color::Yellow()), 0));
    EXPECT_TRUE(ColorNear(copy->GetPixel(18, 20), ToRgba8(Color::Red()), 0));
    eye_->SetEnabled(false);
    mirror_->sprite = Sprite::FromTexture(copy, "copy", 8.f);
    const TexturePtr cpuFrame = RenderFrame();
    EXPECT_GT(painter_->uploadedTexels(), uploaded);
    EXPECT_TRUE(SameFrame(*gpuFrame, *cpuFrame));
}
INSTANTIATE_TEST_SUITE_P(Multisampling, RenderTextureGpuSamples, ::testing::Values(0, 4),
                         [](const ::testing::TestParamInfo<int>& info) { return "Samples" + std::to_string(info.param); });

TEST_F(RenderTextureGpuTest, ReadPixelsGivesTheLastFrameDrawnEvenWhenTheScreenIsNot) {
    StartRendering(108, 192).SetDrawScreenEveryFrame(false);
    BuildMirror();
    const Color backgrounds[] = {Color::Yellow(), Color(0, 1, 1, 1), Color(1, 0, 1, 1)};
    for (const Color& background : backgrounds) {
        eye_->backgroundColor = background;
        Step();
        const TexturePtr pixels = target_->ReadPixels();
        EXPECT_TRUE(ColorNear(pixels->GetPixel(1, 1), ToRgba8(background), 0));
        EXPECT_TRUE(ColorNear(target_->texture()->GetPixel(46, 38), ToRgba8(background), 0));
    }
}

TEST_F(RenderTextureGpuTest, ResizedTextureStartsClearThenShowsTheCameraAtItsNewSize) {
    StartRendering(108, 192);
    BuildMirror();
    RenderFrame();
    target_->Resize(20, 60);
    EXPECT_EQ(target_->texture()->gpuPicture(), nullptr);
    EXPECT_TRUE(ColorNear(target_->ReadPixels()->GetPixel(10, 30), Rgba8{0, 0, 0, 0}, 0));
    mirror_->sprite = Sprite::FromTexture(target_->texture(), "mirror", 8.f);
    const TexturePtr frame = RenderFrame();
    const TexturePtr pixels = target_->ReadPixels();
    ASSERT_EQ(pixels->width(), 20);
    ASSERT_EQ(pixels->height(), 60);
    EXPECT_TRUE(ColorNear(pixels->GetPixel(19, 59), ToRgba8(Color::Yellow()), 0));
    // The screen shows the new picture (2.5 x 7.5 units now): yellow where the old one never reached.
    EXPECT_TRUE(PixelNear(*frame, PainterPoint(Vec3(0, 3.3f, 0)) / 10.f, ToRgba8(Color::Yellow()), 4));
}

TEST_F(RenderTextureGpuTest, PictureStaysWhenTheRenderTextureAndItsCameraGo) {
    StartRendering(108, 192);
    BuildMirror();
    const TexturePtr before = RenderFrame();
    DestroyImmediate(&eye_->gameObject());
    eye_ = nullptr;
    target_.reset();  // the sprite's texture is all that is left of it
    const TexturePtr after = RenderFrame();
    EXPECT_TRUE(SameFrame(*before, *after));
    mirror_->sprite = nullptr;
    RenderFrame();
}

TEST_F(RenderTextureGpuTest, PictureStaysWhenThePaintersGo) {
    StartRendering(108, 192);
    BuildMirror();
    const TexturePtr before = RenderFrame();
    eye_->SetEnabled(false);
    render_->SetScreenPainter(nullptr);  // lets the offscreen painters go too
    painter_.reset();
    EXPECT_TRUE(ColorNear(target_->ReadPixels()->GetPixel(18, 20), ToRgba8(Color::Red()), 0));

    painter_ = Painter::CreateHeadless(108, 192);
    render_->SetScreenPainter(painter_.get());
    EXPECT_TRUE(SameFrame(*before, *RenderFrame()));
    eye_->SetEnabled(true);
    EXPECT_TRUE(SameFrame(*before, *RenderFrame()));
}

}  // namespace
}  // namespace vexa
