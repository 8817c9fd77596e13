#pragma once
// A quad (or sphere) to paint on, seen by rays from -z, and helpers to read its paint texture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/paint/paint_canvas.h"
#include "engine/physics3d/mesh_collider.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "tests/support/engine_fixture.h"

namespace vexa::testing {

class PaintTest : public EngineTest {
public:
    static constexpr int kSide = 64;

    void SetUp() override { engine().CreateEmptyScene("Paint"); }

    // A primitive at `position` with a mesh collider and a white canvas of kSide x kSide.
    static PaintCanvas& Canvas(PrimitiveType type, const std::string& name, Vec3 position = Vec3(0, 0, 5)) {
        GameObject& go = CreatePrimitive(type, name);
        go.transform().SetPosition(position);
        go.AddComponent<MeshCollider>();
        PaintCanvas& canvas = go.AddComponent<PaintCanvas>();
        canvas.SetTextureSize(kSide, kSide);
        return canvas;
    }
    static Ray Forward(float x, float y) { return Ray(Vec3(x, y, -10.f), Vec3s::forward); }

    // The pixel under a uv point (v up, rows down).
    static Rgba8 At(const Texture& t, Vec2 uv) {
        return t.GetPixel(static_cast<int>(uv.x * t.width()), static_cast<int>((1.f - uv.y) * t.height()));
    }
    static std::vector<Rgba8> Pixels(const Texture& t) { return {t.pixels().begin(), t.pixels().end()}; }
    static int CountDifferent(const Texture& a, const Texture& b) {
        int n = 0;
        for (size_t i = 0; i < a.pixels().size(); ++i) n += !(a.pixels()[i] == b.pixels()[i]);
        return n;
    }
    static bool IsWhite(Rgba8 c) { return c == Rgba8{255, 255, 255, 255}; }

    static constexpr Rgba8 kWhite{255, 255, 255, 255};
    static constexpr Rgba8 kRed{255, 0, 0, 255};
};

}  // namespace vexa::testing
