#pragma once
// A running engine with the render system drawing into a headless painter, and builders for the
// small scenes the render tests look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/painter.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/texture_test_helpers.h"
#include "tests/support/engine_fixture.h"

namespace vexa::testing {

inline Rgba8 ToRgba8(const Color& c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }

class RenderSceneTest : public EngineTest {
protected:
    void SetUp() override {
        Screen::SetOrientation(ScreenOrientation::Portrait);
        engine().CreateEmptyScene("Render");
    }
    void TearDown() override {
        if (render_) render_->SetScreenPainter(nullptr);
        Screen::SetOrientation(ScreenOrientation::Portrait);
    }

    // The screen painter; by default the logical screen's size.
    RenderSystem& StartRendering(int width = Screen::kReferenceShort, int height = Screen::kReferenceLong) {
        painter_ = Painter::CreateHeadless(width, height);
        EXPECT_NE(painter_, nullptr);
        StandardSystemsOptions systems = StandardSystemsOptions::None();
        systems.render = true;
        systems.screen = painter_.get();
        render_ = InstallSystems(systems).render;
        return *render_;
    }

    // Steps one frame and reads the screen back.
    TexturePtr RenderFrame() {
        Step();
        TexturePtr frame = render_->ReadScreen();
        EXPECT_NE(frame, nullptr);
        return frame ? frame : Texture::Make(1, 1);
    }

    // An orthographic camera at z = -10 looking along +z, seeing 10 units from bottom to top.
    Camera& AddOrthoCamera(Color background, const std::string& name = "Main Camera", bool main = true) {
        GameObject& go = GameObject::Create(name);
        if (main) go.SetTag(Camera::kMainCameraTag);
        go.transform().SetPosition(Vec3(0, 0, -10));
        Camera& camera = go.AddComponent<Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 5.f;
        camera.backgroundColor = background;
        return camera;
    }

    // A sprite of `size` world units, plain white pixels tinted with `color`.
    SpriteRenderer& AddSprite(const std::string& name, Vec3 position, Color color, float size = 1.f, int order = 0) {
        if (!white_) white_ = Sprite::FromTexture(Texture::Make(100, 100, {255, 255, 255, 255}, "white"), "white", 100.f);
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(position);
        go.transform().SetLocalScale(Vec3(size, size, 1.f));
        SpriteRenderer& sprite = go.AddComponent<SpriteRenderer>();
        sprite.sprite = white_;
        sprite.color = color;
        sprite.SetSortingOrder(order);
        return sprite;
    }

    MeshRenderer& AddPrimitive(PrimitiveType type, const std::string& name, Vec3 position, Color color) {
        GameObject& go = CreatePrimitive(type, name);
        go.transform().SetPosition(position);
        MeshRenderer& renderer = *go.GetComponent<MeshRenderer>();
        renderer.material().SetColor(color);
        return renderer;
    }

    // Where a world point of the orthographic camera above lands on the 1080 x 1920 painter (y down).
    static Vec2 PainterPoint(Vec3 world) { return Vec2(540.f + world.x * 192.f, 960.f - world.y * 192.f); }

    static ::testing::AssertionResult PixelNear(const Texture& frame, Vec2 at, Rgba8 expected, int tolerance = 2) {
        const Rgba8 actual = frame.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
        auto result = ColorNear(actual, expected, tolerance);
        if (!result) result << " at " << at.x << "," << at.y;
        return result;
    }

    std::unique_ptr<Painter> painter_;
    RenderSystem* render_ = nullptr;
    SpritePtr white_;
};

}  // namespace vexa::testing
