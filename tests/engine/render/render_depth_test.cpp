// Opaque geometry through the render system on a painter with a depth buffer.
#include <gtest/gtest.h>

#include "tests/engine/render/render_system_test_helpers.h"

namespace vexa {
namespace {

using testing::RenderSceneTest;

struct OrderCase {
    const char* name;
    bool redFirst;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class RenderDepthTest : public RenderSceneTest, public ::testing::WithParamInterface<OrderCase> {
protected:
    // Two 4 x 4 quads through the origin, turned 30 degrees either way about the vertical: they cut
    // through each other along x = 0. The red one comes towards the camera on the right.
    TexturePtr DrawCrossingQuads(bool redFirst) {
        auto add = [&](bool red) {
            MeshRenderer& quad = AddPrimitive(PrimitiveType::Quad, red ? "red" : "blue", Vec3(0, 0, 0),
                                              red ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1));
            quad.transform().SetLocalScale(Vec3(4.f));
            quad.transform().SetEulerAngles(Vec3(0, red ? 30.f : -30.f, 0));
        };
        add(redFirst);
        add(!redFirst);
        return RenderFrame();
    }
};

TEST_P(RenderDepthTest, CrossingQuadsCutThroughEachOtherInEitherOrder) {
    StartRendering(108, 192);
    AddOrthoCamera(Color::Black());
    const TexturePtr frame = DrawCrossingQuads(GetParam().redFirst);
    // The painter is 108 x 192 for a view 10 units high: 19.2 pixels a unit, the origin at 54, 96.
    for (int x : {25, 35, 45}) {
        const Rgba8 left = frame->GetPixel(x, 96);
        EXPECT_GT(left.b, left.r + 40) << "left at " << x;
    }
    for (int x : {63, 73, 83}) {
        const Rgba8 right = frame->GetPixel(x, 96);
        EXPECT_GT(right.r, right.b + 40) << "right at " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, RenderDepthTest, ::testing::Values(OrderCase{"RedFirst", true}, OrderCase{"BlueFirst", false}),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vexa
