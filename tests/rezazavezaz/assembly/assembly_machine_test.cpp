/*
 * Checks the small parts of the assembly screen one at a time: the timer of the sparks, the two
 * machine sounds, the curtain between screens and the return of a fallen object. Each test hands
 * Load a builder that creates just the objects it needs and keeps pointers to them in the test's
 * own variables. Load turns the builder into a scene, opens it and steps one frame, after which
 * the test calls the part and steps time. Most waits are chosen to end shortly before or after the
 * moment when something has to change.
 */
#include "rezazavezaz/assembly/mm_assembly.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "rezazavezaz/assembly/mm_fallen_object_lol.h"
#include "rezazavezaz/assembly/mm_transition.h"
#include "tests/support/engine_fixture.h"

namespace pombo {
namespace {

using vexa::GameObject;

class AssemblyPiecesTest : public vexa::testing::EngineTest {
protected:
    AssemblyPiecesTest() { vexa::AudioSystem::Install(engine(), false); }
    // Builds whatever `build` makes as a scene and starts it.
    template <class Build>
    void Load(Build build) {
        // Each load gets a new scene name, because the curtain test loads four scenes within one
        // engine: Pieces0 to Pieces3.
        const std::string name = "Pieces" + std::to_string(loads_++);
        // The builder is copied, but what it captured still refers to the test's variables. That
        // works because the scene is built before Load returns.
        engine().catalogue().AddBuildScene(name, [build](vexa::Scene&) { build(); });
        ASSERT_NE(engine().LoadSceneNow(name), nullptr);
        Step();
    }
    int loads_ = 0;
};

TEST_F(AssemblyPiecesTest, SparksGoOutFourSecondsAfterTheyAreLitAndAnEarlyShowStartsNoTimer) {
    MM_Assembly* machine = nullptr;
    GameObject* sparks = nullptr;
    Load([&] {
        auto& go = GameObject::Create("assemblyGO");
        go.AddComponent<vexa::AudioSource>().SetPlayOnAwake(false);
        machine = &go.AddComponent<MM_Assembly>();
        sparks = &GameObject::Create("sparksGO");
        sparks->SetActive(false);
        machine->sparksGO = *sparks;
    });
    // The flag starts out false, so a call to ShowSparks at this point would show the sparks
    // without starting a timer to hide them.
    ASSERT_FALSE(machine->canShowSparks);
    machine->FinishStartAnimation();
    EXPECT_TRUE(sparks->activeSelf());
    // Two of the first timer's four seconds pass. The sparks are then hidden by hand, so that the
    // early ShowSparks has something to show.
    StepSeconds(2);
    sparks->SetActive(false);
    machine->ShowSparks();  // the first timer still runs: shown, but no second timer
    EXPECT_TRUE(sparks->activeSelf());
    StepSeconds(2.1);
    EXPECT_FALSE(sparks->activeSelf());
    EXPECT_TRUE(machine->canShowSparks);
    // Nothing else hides them: a stray timer would.
    machine->ShowSparks();
    EXPECT_TRUE(sparks->activeSelf());
    // The flag is false while a timer runs and true again when it ends, which keeps two timers
    // from overlapping.
    EXPECT_FALSE(machine->canShowSparks);
    // The sparks were lit again about 4.1 seconds into the test. A stray timer from the early call
    // at 2 seconds would hide them at 6, well within this wait.
    StepSeconds(3.9);
    EXPECT_TRUE(sparks->activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(sparks->activeSelf());
}

TEST_F(AssemblyPiecesTest, TheMachineEventsPlayItsTwoSoundsOnce) {
    MM_Assembly* machine = nullptr;
    Load([&] {
        auto& go = GameObject::Create("assemblyGO");
        go.AddComponent<vexa::AudioSource>().SetPlayOnAwake(false);
        machine = &go.AddComponent<MM_Assembly>();
        // At 44100 samples a second, 4410 samples last 0.1 seconds and the 44100 of the next clip
        // last one second. The different lengths let the test tell the two sounds apart.
        machine->assemblySound = vexa::AudioClip::Create("clank", std::vector<float>(4410, 0.1f));
        machine->marioPoder = vexa::AudioClip::Create("power", std::vector<float>(44100, 0.1f));
    });
    // The animation reaches them by name.
    EXPECT_TRUE(machine->gameObject().SendMessage("AssemblySounds"));
    EXPECT_TRUE(machine->source()->isPlaying());
    // Three times the length of the clip, so a looping sound would still be playing.
    StepSeconds(0.3);
    EXPECT_FALSE(machine->source()->isPlaying());  // 0.1 s, once
    EXPECT_TRUE(machine->gameObject().SendMessage("SparkMachineEnter"));
    // The short clip would be over by now, so a source that still plays must be playing the long
    // one.
    StepSeconds(0.5);
    EXPECT_TRUE(machine->source()->isPlaying());
    StepSeconds(0.6);
    EXPECT_FALSE(machine->source()->isPlaying());
}

TEST_F(AssemblyPiecesTest, TheCurtainSwitchesTheScreensHalfwayAndLifts) {
    // The index names the case in failure messages and also selects which screen starts hidden.
    // The four flags are the states expected after the switch.
    struct Case {
        const char* index;
        void (MM_Transition::*call)();
        bool markers, assembly, giveName, markerButton;
    };
    const Case cases[] = {
        {"Markers", &MM_Transition::ShowMarkers, true, true, true, false},
        {"Assembly", &MM_Transition::ShowAssembly, false, true, true, true},
        {"ShowName", &MM_Transition::ShowMarkerName, false, false, true, true},
        {"StoreNewColor", &MM_Transition::StoreNewColor, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        MM_Transition* t = nullptr;
        GameObject *curtain = nullptr, *markers = nullptr, *assembly = nullptr, *giveName = nullptr, *button = nullptr;
        Load([&] {
            t = &GameObject::Create("transitionScript").AddComponent<MM_Transition>();
            auto make = [](const char* name, bool on) {
                GameObject& go = GameObject::Create(name);
                go.SetActive(on);
                return &go;
            };
            curtain = make("transitionGO", false);
            markers = make("markers", false);
            // The assembly and naming screens start where the flow has them before their switch.
            assembly = make("assemblyGO", std::string(c.index) != "Assembly");
            // The screen that a case has to open starts hidden and the others start shown, so each
            // expected change is a real one. ShowName, for example, has to turn the naming screen
            // on and the assembly off.
            giveName = make("giveNameGO", std::string(c.index) != "ShowName");
            button = make("markerButton", true);
            t->transitionGO = *curtain;
            t->markers = *markers;
            t->assemblyGO = *assembly;
            t->giveNameGO = *giveName;
            t->markerButton = *button;
        });
        const bool assemblyBefore = assembly->activeSelf(), giveNameBefore = giveName->activeSelf();
        (t->*c.call)();
        EXPECT_TRUE(curtain->activeSelf());
        // The checks at 0.45 and 0.55 seconds lie on either side of the switch at half a second.
        // The curtain still covers the screen at the second check and is gone by 1.05 seconds.
        StepSeconds(0.45);
        EXPECT_EQ(assembly->activeSelf(), assemblyBefore);  // nothing switched yet
        EXPECT_EQ(giveName->activeSelf(), giveNameBefore);
        StepSeconds(0.1);
        EXPECT_EQ(markers->activeSelf(), c.markers);
        EXPECT_EQ(assembly->activeSelf(), c.assembly);
        EXPECT_EQ(giveName->activeSelf(), c.giveName);
        EXPECT_EQ(button->activeSelf(), c.markerButton);
        EXPECT_TRUE(curtain->activeSelf());
        StepSeconds(0.5);
        EXPECT_FALSE(curtain->activeSelf());
    }
}

TEST_F(AssemblyPiecesTest, AnObjectThatFallsOffTheScreenComesBackAtRest) {
    GameObject* loose = nullptr;
    Load([&] {
        loose = &GameObject::Create("loose");
        // The object starts below the screen, off centre and tilted, so that each value reset by
        // the return differs from its start. The depth of 0.4 is the one that has to survive.
        loose->transform().SetPosition({1.5f, -6.f, 0.4f});
        loose->transform().SetEulerAngles({0, 0, 30});
        loose->AddComponent<vexa::Rigidbody2D>();
        loose->AddComponent<vexa::CircleCollider2D>();
        loose->AddComponent<MM_FallenObjectLOL>();
    });
    auto* body = loose->GetComponent<vexa::Rigidbody2D>();
    // Gravity only takes the object further down, so a height above 2 can come only from the
    // return. The limit of 180 frames is three seconds.
    ASSERT_TRUE(StepUntil([&] { return loose->transform().position().y > 2.f; }, 180));
    const vexa::Vec3 p = loose->transform().position();
    EXPECT_FLOAT_EQ(p.x, 0.f);
    EXPECT_NEAR(p.y, 3.f, 0.1f);  // falling again from (0, 3)
    EXPECT_FLOAT_EQ(p.z, 0.4f);
    EXPECT_NEAR(loose->transform().eulerAngles().z, 0.f, 1e-3f);
    // A low speed shows that the object did not keep the speed of its fall when it was put back.
    EXPECT_LT(std::abs(body->velocity().y), 1.f);
}

}  // namespace
}  // namespace pombo
