// The HUD's pointer: over a target that shows inside the central box, on the box's border toward a
// target outside it, mirrored back to the target's side for one behind the camera; and the binding
// that keeps it on the nearest living monster.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "reziziv/enemies/tl_bear.h"
#include "reziziv/hud/nearest_monster_pointer.h"
#include "reziziv/hud/tl_pointer.h"
#include "tests/reziziv/common/shooter_fixture.h"
#include "tests/support/case_names.h"

namespace pombo {
namespace {

using namespace vexa;

// The camera sits at the origin looking north with a 60 degree field of view on the 16:9 screen:
// at depth d the view is 2 d tan 30 high and 16/9 of that wide.
constexpr float kAspect = 16.f / 9.f;
float HalfHeight(float depth) { return depth * std::tan(30.f * kDeg2Rad); }

class PointerTest : public testing::ShooterTest {
protected:
    void Build() {
        World([this] {
            Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
            GameObject& camGo = GameObject::Create("Main Camera");
            auto& cam = camGo.AddComponent<Camera>();
            cam.fieldOfView = 60;
            eye = Ref<Transform>(&camGo.transform());
            GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
            canvas.AddComponent<Canvas>();
            auto& scaler = canvas.AddComponent<CanvasScaler>();
            scaler.referenceResolution = {1920, 1080};
            GameObject& layer = GameObject::CreateWith<RectTransform>("Pointer", &canvas.transform());
            GameObject& arrowGo = GameObject::CreateWith<RectTransform>("Arrow", &layer.transform());
            arrow = Ref<RectTransform>(static_cast<RectTransform*>(&arrowGo.transform()));
            GameObject& target = GameObject::Create("Target");
            goal = Ref<Transform>(&target.transform());
            monsters = Ref<Transform>(&GameObject::Create("Enemies").transform());
            binding = Ref<NearestMonsterPointer>(&layer.AddComponent<NearestMonsterPointer>());
            pointer = Ref<TL_Pointer>(&layer.AddComponent<TL_Pointer>());
            pointer->cam = Ref<Camera>(&cam);
            pointer->canvasScaler = Ref<CanvasScaler>(&scaler);
            pointer->pointerRectTransform = arrow;
            pointer->obj = goal;
        });
    }
    // The arrow's angle about z (degrees) as its turned up axis shows it.
    float ArrowAngle() const {
        const Vec3 up = arrow->localRotation() * Vec3s::up;
        return std::atan2(-up.x, up.y) * kRad2Deg;
    }
    static float Wrap(float degrees) { return std::remainder(degrees, 360.f); }

    Ref<Transform> eye, goal, monsters;
    Ref<RectTransform> arrow;
    Ref<TL_Pointer> pointer;
    Ref<NearestMonsterPointer> binding;
};

struct PointerCase {
    const char* name;
    Vec3 target;
    Vec2 offset;   // the target's viewport offset from the centre, before any change
    Vec2 place;    // where the arrow ends up, in canvas units from the centre
};
void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

PointerCase Ahead() {
    const Vec2 off(1.f / (2 * HalfHeight(10) * kAspect), 0.5f / (2 * HalfHeight(10)));
    return {"AheadInsideTheBox", {1, 0.5f, 10}, off, {off.x * 1920, off.y * 1080}};
}
PointerCase FarRight() {
    const Vec2 off(50.f / (2 * HalfHeight(10) * kAspect), 5.f / (2 * HalfHeight(10)));
    return {"AheadPastTheRightBorder", {50, 5, 10}, off, {0.45f * 1920, off.y * 1080}};
}
PointerCase FarCorner() {
    const Vec2 off(-50.f / (2 * HalfHeight(10) * kAspect), 50.f / (2 * HalfHeight(10)));
    return {"AheadPastTheTopLeftCorner", {-50, 50, 10}, off, {-0.45f * 1920, 0.45f * 1080}};
}
PointerCase Behind() {
    // Behind the camera the projection comes out mirrored: the target on the right shows on the left...
    const Vec2 off(-30.f / (2 * HalfHeight(10) * kAspect), -2.f / (2 * HalfHeight(10)));
    // ...and the arrow is put back on the right, on the border, at the target's height.
    return {"BehindToTheRight", {30, 2, -10}, off, {0.45f * 1920, -off.y * 1080}};
}

class PointerPlaces : public PointerTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerPlaces, TheArrowSitsOverTheTargetOrOnTheBoxBorderTowardIt) {
    const PointerCase& c = GetParam();
    Build();
    goal->SetPosition(c.target);
    Step();
    EXPECT_EQ(pointer->targetPosition, c.target);
    EXPECT_NEAR(arrow->localPosition().x, c.place.x, 0.05f);
    EXPECT_NEAR(arrow->localPosition().y, c.place.y, 0.05f);
    EXPECT_LE(std::fabs(arrow->localPosition().x), 0.45f * 1920 + 1e-3f);
    EXPECT_LE(std::fabs(arrow->localPosition().y), 0.45f * 1080 + 1e-3f);
    // The angle always comes from the offset as projected, the arrow drawn pointing up at 0.
    const float angle = std::atan2(c.offset.y, c.offset.x) * kRad2Deg - 90.f;
    EXPECT_NEAR(Wrap(ArrowAngle() - angle), 0.f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Targets, PointerPlaces, ::testing::Values(Ahead(), FarRight(), FarCorner(), Behind()),
                         vexa::testing::ByName());

TEST_F(PointerTest, BehindTheCameraTheArrowOnTheBorderPointsBackTowardTheCentre) {
    Build();
    goal->SetPosition({30, 2, -10});
    Step();
    ASSERT_GT(arrow->localPosition().x, 800.f) << "on the right border";
    const Vec3 tip = arrow->localRotation() * Vec3s::up;
    EXPECT_LT(tip.x, -0.9f) << "kept as it is: the angle is the unmirrored one";
}

TEST_F(PointerTest, ItLogsTheAspectAndTheCanvasSizeItWorksIn) {
    Build();
    Step();
    EXPECT_TRUE(Log::Contains("aspect: 1.77"));
    EXPECT_TRUE(Log::Contains("screen canvas (1920.0, 1080.0)"));
    EXPECT_EQ(pointer->canvasScreen, Vec2(1920, 1080));
}

TEST_F(PointerTest, ItFollowsTheNearestLivingMonsterAndHidesWithoutOne) {
    Build();
    auto monster = [this](const char* name, Vec3 at) {
        GameObject& go = GameObject::Create(name, monsters.get());
        go.transform().SetPosition(at);
        GameObject& middle = GameObject::Create("ExplotionPos", &go.transform());
        middle.transform().SetLocalPosition({0, 0.7f, 0});
        auto& bear = go.AddComponent<TL_Bear>();
        bear.explotionPos = Ref<Transform>(&middle.transform());
        bear.health = 10;
        return Ref<TL_Bear>(&bear);
    };
    binding->pointer = pointer;
    binding->monsters = monsters;
    binding->from = eye;
    binding->arrow = Ref<GameObject>(&arrow->gameObject());
    Step();
    EXPECT_FALSE(arrow->gameObject().activeSelf()) << "no monster yet";
    Ref<TL_Bear> far = monster("Far", {0, 0, -12});
    Ref<TL_Bear> near = monster("Near", {4, 0, 3});
    Step();
    ASSERT_TRUE(arrow->gameObject().activeSelf());
    EXPECT_EQ(binding->target(), near.get());
    EXPECT_EQ(pointer->targetPosition, Vec3(4, 0.7f, 3)) << "at the monster's middle";
    // A nearer one coming in does not snatch the arrow from the one it shows.
    Ref<TL_Bear> nearer = monster("Nearer", {1, 0, 2});
    Step();
    EXPECT_EQ(binding->target(), near.get());
    near->TakeDamage(20);
    Step();
    EXPECT_EQ(binding->target(), nearer.get()) << "defeated: on to the nearest living one";
    Destroy(&nearer->gameObject());
    Step(2);
    EXPECT_EQ(binding->target(), far.get()) << "gone: on to the next";
    EXPECT_EQ(pointer->targetPosition, Vec3(0, 0.7f, -12));
    Destroy(&far->gameObject());
    Step(2);
    EXPECT_EQ(binding->target(), nullptr);
    EXPECT_FALSE(arrow->gameObject().activeSelf());
}

}  // namespace
}  // namespace pombo
