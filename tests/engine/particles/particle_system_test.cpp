/*
 * Drives a particle system from the outside: the tests set its modules, let simulated time pass,
 * and compare particle counts, ages, positions, colours or drawn pixels with figures worked out by
 * hand. MakeSystem gives a quiet system that emits nothing by itself, and a test then adds the
 * rate, burst or shape it is about. Time mostly moves through the fixture's Step and StepSeconds,
 * though some tests emit by hand and read the particles before a frame has passed. Tests that loop
 * build each system in the same scene, so they destroy it before the next pass.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/particles/particle_simulation_system.h"
#include "tests/engine/render/render_system_test_helpers.h"

namespace vexa {
namespace {

using testing::RenderSceneTest;

class ParticleSystemTest : public RenderSceneTest {
protected:
    // A system that keeps its particles for a long time, emitting straight up at 1 unit a second.
    ParticleSystem& MakeSystem(const std::string& name = "Sparks", Vec3 position = Vec3(0.f)) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(position);
        ParticleSystem& ps = go.AddComponent<ParticleSystem>();
        // Far longer than the few seconds a test steps through, so a count changes only by
        // emission unless the test shortens this.
        ps.main.startLifetime = 100.f;
        ps.main.startSpeed = 1.f;
        ps.emission.rateOverTime = 0.f;
        ps.shape.enabled = false;
        return ps;
    }
};

TEST_F(ParticleSystemTest, RateOverTimeEmitsThatManyEachSecond) {
    const float rates[] = {0.f, 10.f, 30.f, 45.5f};
    for (float rate : rates) {
        SCOPED_TRACE(rate);
        ParticleSystem& ps = MakeSystem();
        ps.emission.rateOverTime = rate;
        StepSeconds(1.0);
        // The odd rate checks that fractions are carried over: 45.5 a second gives 45 whole
        // particles after one second and 91 after two. Dropping the half at the first second would
        // give 90.
        EXPECT_EQ(ps.particleCount(), static_cast<int>(rate));
        StepSeconds(1.0);
        EXPECT_EQ(ps.particleCount(), static_cast<int>(rate * 2.f));
        DestroyImmediate(&ps.gameObject());
    }
}

TEST_F(ParticleSystemTest, BurstsFireOnceEachCycle) {
    struct BurstCase {
        const char* name;
        bool looping;
        std::vector<std::pair<double, int>> countsAt;  // seconds since start, particles then
        bool emittingAtEnd;
    };
    // With a cycle of one second, the bursts of 5 and 7 bring the count to 5, then 12. Looping
    // repeats them at 1.0 and 1.5 for 17 and 24, while a single cycle stays at 12.
    const BurstCase cases[] = {
        {"looping", true, {{0.1, 5}, {0.45, 5}, {0.6, 12}, {1.1, 17}, {1.6, 24}}, true},
        {"once", false, {{0.1, 5}, {0.6, 12}, {1.1, 12}, {2.5, 12}}, false},
    };
    for (const BurstCase& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& ps = MakeSystem();
        ps.main.duration = 1.f;
        ps.main.looping = c.looping;
        ps.emission.bursts = {{0.f, 5}, {0.5f, 7}};
        double elapsed = 0;
        for (const auto& [at, count] : c.countsAt) {
            // The table holds times since the start, so each pass steps only the difference, and
            // the times in a row must ascend.
            StepSeconds(at - elapsed);
            elapsed = at;
            EXPECT_EQ(ps.particleCount(), count) << "at " << at;
        }
        EXPECT_EQ(ps.isEmitting(), c.emittingAtEnd);
        EXPECT_TRUE(ps.isPlaying());  // its particles still live
        DestroyImmediate(&ps.gameObject());
    }
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem& ps = MakeSystem();
    ps.main.playOnAwake = false;
    ps.main.startLifetime = 1.f;
    Step();
    ps.Emit(10);
    StepSeconds(0.5);
    // Lifetime is fixed when a particle is emitted: raising the setting now must not extend the
    // first ten, which still die at one second.
    ps.main.startLifetime = 2.f;
    ps.Emit(4);
    // The checks sit 0.05 seconds either side of the limit, so frame rounding cannot decide them.
    // The first ten are 0.95 old here and 1.05 after the next step, when the later four are only
    // 0.55.
    StepSeconds(0.45);
    EXPECT_EQ(ps.particleCount(), 14);
    StepSeconds(0.1);
    EXPECT_EQ(ps.particleCount(), 4);
    StepSeconds(1.5);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsParticlesLiveOut) {
    ParticleSystem& ps = MakeSystem();
    ps.main.startLifetime = 1.f;
    ps.emission.rateOverTime = 20.f;
    StepSeconds(0.5);
    ASSERT_TRUE(ps.isPlaying());
    const int before = ps.particleCount();
    EXPECT_EQ(before, 10);
    ps.Stop();
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    StepSeconds(0.4);
    EXPECT_EQ(ps.particleCount(), before);  // nothing new, nobody old enough to go
    // This makes 1.1 seconds since Stop, so even the youngest particle has outlived its one
    // second. Only then does the system count as stopped rather than playing.
    StepSeconds(0.7);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isStopped());
    // Play again starts a fresh cycle.
    ps.Play();
    // Half a second at 20 a second gives 10 again, which shows that the earlier Stop left nothing
    // behind that holds back emission.
    StepSeconds(0.5);
    EXPECT_EQ(ps.particleCount(), 10);
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, StopAndPlayReachTheChildrenWhenAsked) {
    ParticleSystem& parent = MakeSystem("Volcano");
    ParticleSystem& child = MakeSystem("Smoke");
    child.transform().SetParent(&parent.transform());
    Step();
    ASSERT_TRUE(child.isEmitting());
    // Passing false keeps the call to this one system. The plain Stop and Play further down go on
    // to systems below it in the transform hierarchy.
    parent.Stop(false);
    EXPECT_TRUE(child.isEmitting());
    parent.Stop();
    EXPECT_FALSE(child.isEmitting());
    parent.Play(false);
    EXPECT_FALSE(child.isEmitting());
    parent.Play();
    EXPECT_TRUE(child.isEmitting());
}

TEST_F(ParticleSystemTest, PlayOnAwakeAndEarlyCallsDecideTheFirstState) {
    struct StartCase {
        const char* name;
        bool playOnAwake;
        std::function<void(ParticleSystem&)> beforeStart;
        bool playing;
    };
    const StartCase cases[] = {
        {"plays on awake", true, nullptr, true},
        {"waits", false, nullptr, false},
        {"stopped before its start", true, [](ParticleSystem& ps) { ps.Stop(); }, false},
        {"played before its start", false, [](ParticleSystem& ps) { ps.Play(); }, true},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& ps = MakeSystem();
        ps.main.playOnAwake = c.playOnAwake;
        // An empty function means that nothing is called before the first frame. The last two rows
        // show that an explicit Stop or Play made that early wins over playOnAwake.
        if (c.beforeStart) c.beforeStart(ps);
        Step();
        EXPECT_EQ(ps.isPlaying(), c.playing);
        // The rate is zero in these systems, so emitting means that the emission cycle is running,
        // not that particles are appearing.
        EXPECT_EQ(ps.isEmitting(), c.playing);
        DestroyImmediate(&ps.gameObject());
    }
}

TEST_F(ParticleSystemTest, SimulationSpeedAndTimeScaleSetTheParticleClock) {
    ParticleSystem& normal = MakeSystem("Normal");
    ParticleSystem& fast = MakeSystem("Fast");
    fast.main.simulationSpeed = 2.f;
    Step();
    normal.Emit(1);
    fast.Emit(1);
    StepSeconds(0.5);
    ASSERT_EQ(normal.particleCount(), 1);
    ASSERT_EQ(fast.particleCount(), 1);
    EXPECT_NEAR(normal.particles()[0].age, 0.5f, 1e-3f);
    // At double speed half a second of game time ages the particle by 0.5 * 2 = 1 second, and at 1
    // unit a second it has also climbed 1 unit.
    EXPECT_NEAR(fast.particles()[0].age, 1.f, 1e-3f);
    EXPECT_NEAR(fast.particles()[0].position.y, 1.f, 1e-3f);

    // A rate is switched on so that a frozen clock shows in the count too: had time run on, the
    // next second would have added 50 particles.
    normal.emission.rateOverTime = 50.f;
    // A copy, not a reference, so the later comparison is with the values from before the frozen
    // second.
    const Particle frozen = normal.particles()[0];
    Time::SetTimeScale(0.f);
    StepSeconds(1.0);
    EXPECT_EQ(normal.particleCount(), 1);
    EXPECT_EQ(normal.particles()[0].age, frozen.age);
    EXPECT_EQ(normal.particles()[0].position, frozen.position);
    normal.main.useUnscaledTime = true;  // unless it keeps real time
    StepSeconds(0.5);
    // The 0.5 seconds from before the freeze plus 0.5 of real time. The frozen second in between
    // is not made up for.
    EXPECT_NEAR(normal.particles()[0].age, 1.f, 1e-3f);
    // The scale is set on Time itself and not on one system, so it is put back to keep later code
    // from running with a stopped clock.
    Time::SetTimeScale(1.f);
}

TEST_F(ParticleSystemTest, PauseHoldsEverythingUntilPlay) {
    ParticleSystem& ps = MakeSystem();
    ps.emission.rateOverTime = 10.f;
    StepSeconds(0.5);
    ps.Pause();
    EXPECT_TRUE(ps.isPaused());
    // Five particles are alive, which after a Stop would still count as playing. A paused system
    // does not.
    EXPECT_FALSE(ps.isPlaying());
    const float age = ps.particles()[0].age;
    StepSeconds(1.0);
    EXPECT_EQ(ps.particleCount(), 5);
    EXPECT_EQ(ps.particles()[0].age, age);
    ps.Play();
    StepSeconds(0.5);
    EXPECT_EQ(ps.particleCount(), 10);  // the same cycle goes on
}

TEST_F(ParticleSystemTest, MotionFromSpeedGravityAndVelocityOverLifetime) {
    struct MotionCase {
        const char* name;
        float gravity;
        Vec3 extra;
        Vec3 expected;  // after one second at 60 frames a second
        // Adding gravity to the speed before each move, n steps fall g / (2n) further than the
        // exact curve. At 60 steps that is g / 120, which stays within 0.1 for a g below 12.
        float tolerance;
    };
    const MotionCase cases[] = {
        {"speed alone", 0.f, Vec3(0.f), {0, 1, 0}, 1e-3f},
        {"with an extra velocity", 0.f, Vec3(2, 0, -1), {2, 1, -1}, 1e-3f},
        // 1 - g / 2 by the exact fall; a step-by-step fall lands a little lower.
        {"falling", 1.f, Vec3(0.f), {0, 1.f - 0.5f * ParticleSystem::kGravity, 0}, 0.1f},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& ps = MakeSystem();
        ps.main.gravityModifier = c.gravity;
        ps.velocityOverLifetime.enabled = c.extra != Vec3(0.f);
        ps.velocityOverLifetime.velocity = c.extra;
        // The first frame is spent before emitting, so that the particle lives for just the second
        // that follows.
        Step();
        ps.Emit(1);
        StepSeconds(1.0);
        ASSERT_EQ(ps.particleCount(), 1);
        const Vec3 p = ps.particles()[0].position;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], c.expected[i], c.tolerance) << "axis " << i;
        DestroyImmediate(&ps.gameObject());
    }
}

TEST_F(ParticleSystemTest, SimulationSpaceDecidesWhetherParticlesFollowTheEmitter) {
    for (auto space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
        const bool local = space == ParticleSimulationSpace::Local;
        SCOPED_TRACE(local ? "local" : "world");
        ParticleSystem& ps = MakeSystem("Emitter", Vec3(1, 0, 0));
        ps.main.simulationSpace = space;
        ps.transform().SetEulerAngles(Vec3(0, 0, -90));  // its up now points along world +x
        Step();
        ps.Emit(1);
        StepSeconds(1.0);
        // The particle has flown from x = 1 to x = 2 by now. In world space it stays at 2 when the
        // emitter jumps, while in local space it keeps its 1 unit of offset and lands at 5 + 1 =
        // 6.
        ps.transform().SetPosition(Vec3(5, 0, 0));
        const Vec3 world = ps.WorldPositionOf(ps.particles()[0]);
        EXPECT_NEAR(world.x, local ? 6.f : 2.f, 1e-3f);
        EXPECT_NEAR(world.y, 0.f, 1e-3f);
        DestroyImmediate(&ps.gameObject());
    }
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimNewParticles) {
    struct ShapeCase {
        const char* name;
        ParticleShapeModule shape;
        std::function<bool(const Particle&)> holds;
    };
    const ParticleShapeModule cone{true, ParticleShapeType::Cone, ParticleEmitAxis::Up, 30.f, 0.5f, {}};
    const ParticleShapeModule forwardCone{true, ParticleShapeType::Cone, ParticleEmitAxis::Forward, 10.f, 0.f, {}};
    const ParticleShapeModule sphere{true, ParticleShapeType::Sphere, ParticleEmitAxis::Up, 0.f, 2.f, {}};
    const ParticleShapeModule box{true, ParticleShapeType::Box, ParticleEmitAxis::Up, 0.f, 0.f, {2, 4, 6}};
    // For a unit vector the component along the cone's axis is the cosine of its angle to that
    // axis, so being within 30 degrees means a component of at least cos 30, about 0.866.
    const float cos30 = std::cos(30.f * kDeg2Rad), cos10 = std::cos(10.f * kDeg2Rad);
    const ShapeCase cases[] = {
        {"cone up", cone,
         [&](const Particle& p) {
             const Vec3 d = glm::normalize(p.velocity);
             return std::abs(p.position.y) < 1e-5f && glm::length(Vec2(p.position.x, p.position.z)) <= 0.5f + 1e-4f &&
                    d.y >= cos30 - 1e-4f;
         }},
        {"cone forward from a point", forwardCone,
         [&](const Particle& p) { return glm::length(p.position) < 1e-5f && glm::normalize(p.velocity).z >= cos10 - 1e-4f; }},
        {"sphere", sphere,
         [](const Particle& p) {
             const float r = glm::length(p.position);
             // Close to the centre the outward direction is undefined and the division would blow
             // up, so such particles need only be inside the radius. Elsewhere a dot product above
             // 0.999 means flying outwards to within about 2.6 degrees.
             return r <= 2.f + 1e-4f && (r < 1e-3f || glm::dot(p.position / r, glm::normalize(p.velocity)) > 0.999f);
         }},
        {"box", box,
         [](const Particle& p) {
             // The box is given by its full sizes 2, 4 and 6, so the limits from its centre are
             // half of each.
             return std::abs(p.position.x) <= 1.f && std::abs(p.position.y) <= 2.f && std::abs(p.position.z) <= 3.f &&
                    glm::normalize(p.velocity).y > 0.999f;
         }},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& ps = MakeSystem();
        ps.main.playOnAwake = false;
        ps.shape = c.shape;
        // No frame is stepped before or after this, so positions and velocities are read as they
        // were at birth.
        ps.Emit(300);
        ASSERT_EQ(ps.particleCount(), 300);
        bool spread = false;
        for (const Particle& p : ps.particles()) {
            ASSERT_TRUE(c.holds(p));
            // The bounds alone would pass if the particles were identical. A difference from the
            // first in either value is enough, because the box varies only the position and the
            // cone from a point only the direction.
            spread |= glm::length(p.velocity - ps.particles()[0].velocity) > 1e-3f ||
                      glm::length(p.position - ps.particles()[0].position) > 1e-3f;
        }
        EXPECT_TRUE(spread) << "every particle started alike";
        DestroyImmediate(&ps.gameObject());
    }
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    std::vector<Vec3> runs[2];
    for (auto& run : runs) {
        // Both runs start from the same seed. The shape and the speed range below are there to
        // make emission draw random numbers, without which equal runs would prove little.
        Random::Seed(77);
        ParticleSystem& ps = MakeSystem();
        ps.main.playOnAwake = false;
        ps.shape.enabled = true;
        ps.main.startSpeed = ParticleRange(1.f, 3.f);
        ps.Emit(20);
        for (const Particle& p : ps.particles()) run.push_back(p.position + p.velocity);
        DestroyImmediate(&ps.gameObject());
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ParticleSystem& ps = MakeSystem();
    ps.main.maxParticles = 25;
    ps.emission.rateOverTime = 100.f;
    ps.emission.bursts = {{0.f, 20}};
    // The burst and the rate together ask for 20 + 100 particles in this second, so the cap of 25
    // is reached early. The manual Emit below has to respect it as well.
    StepSeconds(1.0);
    EXPECT_EQ(ps.particleCount(), 25);
    ps.Emit(5);
    EXPECT_EQ(ps.particleCount(), 25);
}

TEST_F(ParticleSystemTest, ColourAndSizeChangeOverTheLifetime) {
    ParticleSystem& ps = MakeSystem();
    ps.main.playOnAwake = false;
    ps.main.startLifetime = 2.f;
    ps.main.startSize = 2.f;
    ps.main.startColor = Color(1.f, 0.5f, 0.f, 1.f);
    ps.Emit(1);
    ps.Simulate(1.f);  // half its life
    const Particle& p = ps.particles()[0];
    EXPECT_EQ(ps.ColorOf(p), ps.main.startColor);
    EXPECT_FLOAT_EQ(ps.SizeOf(p), 2.f);
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.from = Color::White();
    ps.colorOverLifetime.to = Color(0.f, 1.f, 1.f, 0.f);
    // Halfway, white to (0, 1, 1, 0) gives (0.5, 1, 1, 0.5), which multiplies the start colour (1,
    // 0.5, 0, 1) into (0.5, 0.5, 0, 0.5). No step is needed after changing a module, as ColorOf
    // works from the current settings.
    const Color c = ps.ColorOf(p);
    EXPECT_NEAR(c.r, 0.5f, 1e-5f);
    EXPECT_NEAR(c.g, 0.5f, 1e-5f);
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);
    ps.sizeOverLifetime.enabled = true;
    EXPECT_NEAR(ps.SizeOf(p), 1.f, 1e-5f);  // from 1 to 0 by default
    ps.sizeOverLifetime.curve = AnimationCurve::Linear(0.f, 1.f, 1.f, 3.f);
    // The curve runs from 1 to 3, so it is 2 at half the lifetime, and it scales the start size: 2
    // * 2 = 4.
    EXPECT_NEAR(ps.SizeOf(p), 4.f, 1e-5f);
}

TEST_F(ParticleSystemTest, PlaneCollisionBouncesAndIsReported) {
    ParticleSystem& ps = MakeSystem("Fountain", Vec3(0, 1, 0));
    ps.main.playOnAwake = false;
    ps.main.startSpeed = -3.f;  // straight down
    ps.collision.collidesWithPlane = true;
    ps.collision.planeHeight = 0.f;
    ps.collision.bounce = 0.5f;
    std::vector<int> reported;
    ps.onParticleCollision = [&](ParticleSystem&, int count) { reported.push_back(count); };
    Step();
    ps.Emit(3);
    // From a height of 1 at 3 units a second the plane is reached after a third of a second. The
    // three particles hit in the same frame, so one call reports them together, and half the speed
    // is left, pointing up.
    StepSeconds(0.5);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], 3);
    EXPECT_EQ(ps.collisionCount(), 3);
    for (const Particle& p : ps.particles()) {
        EXPECT_GE(ps.WorldPositionOf(p).y, 0.f);
        EXPECT_NEAR(p.velocity.y, 1.5f, 1e-4f);
    }
    ps.collision.lifetimeLoss = 1.f;  // a hit now ends a particle
    ps.main.startSpeed = -30.f;
    ps.Emit(2);
    StepSeconds(0.2);
    // At 30 units a second the two new particles hit within the 0.2 seconds and are removed. The
    // three older ones are still rising from their bounce, so they do not touch the plane again.
    EXPECT_EQ(ps.particleCount(), 3);
}

TEST_F(ParticleSystemTest, DrawnAsDiscsOfItsColourFacingTheCamera) {
    StartRendering(108, 192);
    AddOrthoCamera(Color::Black());
    ParticleSystem& ps = MakeSystem("Glow", Vec3(1, 1, 0));
    ps.main.playOnAwake = false;
    ps.main.startSpeed = 0.f;
    ps.main.startSize = 2.f;
    ps.main.startColor = Color(1.f, 0.f, 0.f, 1.f);
    // PainterPoint's result is divided by ten to fit this small 108 by 192 frame.
    const auto at = [](float x, float y) { return PainterPoint(Vec3(x, y, 0)) / 10.f; };
    TexturePtr frame = RenderFrame();
    EXPECT_TRUE(PixelNear(*frame, at(1, 1), {0, 0, 0, 255}));
    ps.Emit(1);
    frame = RenderFrame();
    EXPECT_TRUE(PixelNear(*frame, at(1, 1), {255, 0, 0, 255}, 8));
    EXPECT_TRUE(PixelNear(*frame, at(-1, -1), {0, 0, 0, 255}));
    // A soft disc: the corner of its square stays dark.
    EXPECT_TRUE(PixelNear(*frame, at(1.95f, 1.95f), {0, 0, 0, 255}, 8));
    ps.texture = Texture::Make(4, 4, {0, 255, 0, 255}, "green");
    ps.main.startColor = Color::White();
    ps.Clear();
    ps.Emit(1);
    frame = RenderFrame();
    // This point is about 1.13 from the centre, outside a disc of radius 1 but inside the square
    // of side 2. Green here shows that a texture fills the square instead of the soft disc, and
    // the white start colour leaves it untinted.
    EXPECT_TRUE(PixelNear(*frame, at(1.8f, 1.8f), {0, 255, 0, 255}, 8));
}

TEST_F(ParticleSystemTest, DumpShowsItsState) {
    ParticleSystem& ps = MakeSystem();
    ps.main.startColor = Color(1.f, 0.f, 0.f, 1.f);
    ps.emission.rateOverTime = 12.f;
    ps.main.startSpeed = ParticleRange(2.f, 4.f);
    StepSeconds(0.5);
    nlohmann::json out;
    ps.DumpState(out);
    EXPECT_EQ(out["isPlaying"], true);
    EXPECT_EQ(out["particleCount"], 6);
    EXPECT_EQ(out["startColor"], "#ff0000ff");
    EXPECT_EQ(out["rate"], 12.f);
    // A range is dumped as a pair of its ends, while the plain rate above is a single number.
    EXPECT_EQ(out["startSpeed"], nlohmann::json::array({2.f, 4.f}));
}

TEST_F(ParticleSystemTest, InactiveSystemsAreNotStepped) {
    ParticleSystem& ps = MakeSystem();
    ps.emission.rateOverTime = 10.f;
    StepSeconds(0.5);
    ps.gameObject().SetActive(false);
    StepSeconds(0.5);
    EXPECT_EQ(ps.particleCount(), 5);
    ps.gameObject().SetActive(true);
    StepSeconds(0.5);
    // The clock goes on from where it stood, so the inactive half second adds nothing, neither
    // during it nor as a catch-up afterwards.
    EXPECT_EQ(ps.particleCount(), 10);
    // Switching off and on again must leave one entry for this system, not a second one that would
    // step it twice a frame.
    EXPECT_EQ(ParticleSimulationSystem::Find()->trackedCount(), 1u);
}

}  // namespace
}  // namespace vexa
