// The shooter's level menu in its scene: the story typed on the first visit and its skip, the level
// states, the mode choice with its events and scenes, the graphics tiers, and TL_Graphics in a level.
#include "reziziv/menu/tl_main_menu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/prefs.h"
#include "engine/core/settings_store.h"
#include "engine/render/painter.h"
#include "hub/hub_scenes.h"
#include "reziziv/common/tl_sound_manager.h"
#include "reziziv/graphics/tl_graphics.h"
#include "reziziv/menu/tl_loader.h"
#include "reziziv/scene/shooter_menu_scenes.h"
#include "services/scene_addresses.h"
#include "tests/engine/net/net_test_support.h"
#include "tests/support/case_names.h"
#include "tests/support/scene_test.h"

namespace pombo {
namespace {

using vexa::Prefs;

// Opens the shooter's level menu in a real engine with its settings in a scratch folder, then
// works it by tapping named objects or calling its methods. Results are read from the stored
// preferences, the analytics events, the visible panels and the list of loaded scenes. Preferences
// have to be written before Open, because the menu decides from them what to show; most tests set
// the first-visit key so that the story does not cover the menu. The graphics tests mostly bypass
// the menu and attach TL_Graphics to an object directly. The constant marks a case whose
// preference stays unset, apart from the stored negatives that are also tested.
constexpr int kNever = -1000;

class ShooterMenuTest : public testing::SceneTest {
protected:
    ShooterMenuTest() {
        // The data path comes first, because the settings store on the next line is built from the
        // path derived from it.
        vexa::Application::SetDataPath((scratch_.path() / "data").string());
        store_ = std::make_unique<vexa::SettingsStore>(vexa::Application::persistentDataPath());
        engine().SetSettings(store_.get());
        RegisterHubScenes(engine().catalogue());
        RegisterShooterMenuScenes(engine().catalogue());
        for (int n = 1; n <= 3; ++n) {  // the levels themselves are another part of the game
            // Normal levels are loaded by address and viewer levels by build name, so both kinds
            // are registered. Empty scenes suffice, since tests look only at which names are
            // loaded.
            engine().catalogue().AddAddressedScene(TL_MainMenu::LevelAddress(n), [](vexa::Scene&) {});
            engine().catalogue().AddBuildScene("DoziVazi" + std::to_string(n) + "VR", [](vexa::Scene&) {});
        }
        // Off by default, so a level press starts at once; the mode tests turn it on before
        // opening the menu.
        engine().input().gyro().SetAvailable(false);
    }
    // Multisampling is shared by the whole process, so a value left by a graphics test would
    // otherwise reach the next one.
    ~ShooterMenuTest() override { vexa::Painter::SetMultisampling(0); }

    TL_MainMenu& Open() {
        // An EXPECT, because googletest's ASSERT macros return without a value and cannot be used
        // in a function that returns a reference.
        EXPECT_NE(engine().LoadSceneNow(kShooterMenuAddress), nullptr);
        Step();
        return Get<TL_MainMenu>("TL_MainMenu");
    }
    // Looks at the whole chain of parents, so an object that is active inside a hidden panel
    // counts as not shown. An empty reference counts as not shown too.
    static bool Shown(const vexa::Ref<vexa::GameObject>& go) { return go.get() && go->activeInHierarchy(); }
    template <class C>
    static bool ShownObject(const vexa::Ref<C>& c) { return c.get() && c->gameObject().activeInHierarchy(); }
    // Gathers the parameter keys of the "RezIziv" events in the order sent. The mode is carried by
    // the key, so values are ignored, and so are events with other names.
    std::vector<std::string> ModeEvents() {
        std::vector<std::string> out;
        for (const auto& e : analytics().sent())
            if (e.name == "RezIziv")
                for (const auto& [key, value] : e.params) out.push_back(key);
        return out;
    }
    // This steps the game as well as asking, so time passes with each call. The name may stand
    // anywhere in the list of loaded scenes.
    bool Loaded(const std::string& name) {
        StepSeconds(0.3);  // the switch waits a moment before it loads
        // Without the wait above, nothing would be pending yet and this would return before the
        // load had begun.
        StepUntil([&] { return !engine().HasPendingSceneOperations(); }, 300);
        const auto names = testing::SceneNames(engine());
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    vexa::nettest::ScratchDir scratch_;
    std::unique_ptr<vexa::SettingsStore> store_;
};

// ---- the story ----

TEST_F(ShooterMenuTest, TheFirstVisitTypesTheStoryAndTheFifthPressShowsTheMenu) {
    TL_MainMenu& main = Open();
    EXPECT_EQ(Prefs::GetInt(kFirstTimeKey), 1) << "stored as soon as the story opens";
    EXPECT_TRUE(Shown(main.history));
    EXPECT_TRUE(Shown(main.firstSlide));
    EXPECT_FALSE(Shown(main.menu));
    // Opening the story counts as its first page, so later presses continue from 1.
    EXPECT_EQ(main.historyIndex, 1);
    // A reference to the live text box, so its text can be read again after each step without
    // fetching the box anew.
    vexa::Text& box1 = *main.textoHistoria1Txt;
    const int shownEarly = TL_MainMenu::CharacterCount(box1.text);
    EXPECT_EQ(shownEarly, 0) << "typing starts from empty";
    StepSeconds(0.25);  // at 60 frames a second: the pace is the text's, not the frames'
    const int shownLater = TL_MainMenu::CharacterCount(box1.text);
    // 0.25 s at 0.025 s a character gives 10; the tolerance of one covers where the frames fall.
    EXPECT_NEAR(shownLater, 10, 1) << "one character every 0.025 s: \"" << box1.text << "\"";
    EXPECT_EQ(box1.text, TL_MainMenu::Typed(main.textoHistoria1, shownLater)) << "the text's own beginning";

    main.NextIndex();  // the second page overwrites the same box from empty
    // Steps as long as one character, so just a few are typed. Fewer than 8 in the box shows that
    // the page started over and did not add to the ten or so already there.
    StepSeconds(3 * kTypewriterStep, kTypewriterStep);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // box begins with the second page's first character.
    EXPECT_EQ(box1.text.rfind(TL_MainMenu::Typed(main.textoHistoria2, 1), 0), 0u);
    EXPECT_LT(TL_MainMenu::CharacterCount(box1.text), 8);
    StepSeconds(0.5);
    // Taken in the middle of typing; if the third page left the old typing running, the box would
    // have grown half a second later.
    const std::string stopped = box1.text;
    main.NextIndex();  // third page: the second typing stops where it got to
    EXPECT_FALSE(Shown(main.firstSlide));
    EXPECT_TRUE(Shown(main.secondSlide));
    StepSeconds(0.5);
    EXPECT_EQ(box1.text, stopped);
    main.NextIndex();
    // The fourth call here brings the index from 1 to 5, which is where the menu replaces the
    // story.
    main.NextIndex();
    EXPECT_TRUE(Shown(main.menu));
    EXPECT_FALSE(Shown(main.history));
    main.NextIndex();  // later presses do nothing
    EXPECT_TRUE(Shown(main.menu));
    // The extra press still moves the index on, 1 + 5 = 6, but no longer changes a panel.
    EXPECT_EQ(main.historyIndex, 6);
}

TEST_F(ShooterMenuTest, SkippingGoesStraightToTheMenuAndStopsTheTyping) {
    TL_MainMenu& main = Open();
    // At 0.025 s a character about four are typed by now, so the skip interrupts a typing in
    // progress.
    StepSeconds(0.1);
    TapObject(*this, "Skip");
    EXPECT_TRUE(Shown(main.menu));
    EXPECT_FALSE(Shown(main.history));
    const std::string left = main.textoHistoria2Txt->text;
    StepSeconds(2);
    EXPECT_EQ(main.textoHistoria2Txt->text, left) << "nothing keeps typing behind the menu";
}

TEST_F(ShooterMenuTest, ALaterVisitOpensOnTheMenu) {
    Prefs::SetInt(kFirstTimeKey, 1);
    TL_MainMenu& main = Open();
    EXPECT_TRUE(Shown(main.menu));
    EXPECT_FALSE(Shown(main.history));
    // The index stays at 0 because the story was never opened.
    EXPECT_EQ(main.historyIndex, 0);
}

struct TypedCase {
    const char* name;
    const char* text;
    // Counts characters, not bytes, and may go past the end of the text.
    int steps;
    const char* shown;
};
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }
class TypedTest : public ::testing::TestWithParam<TypedCase> {};
TEST_P(TypedTest, ShowsWholeCharacters) { EXPECT_EQ(TL_MainMenu::Typed(GetParam().text, GetParam().steps), GetParam().shown); }
// Accented letters take two bytes in UTF-8 and must not be cut in half. "está" has four characters
// in five bytes: three steps give "est", the fourth adds both bytes of the accented letter. Nine
// steps on "Hola" stop at its four letters.
INSTANTIATE_TEST_SUITE_P(Texts, TypedTest,
                         ::testing::Values(TypedCase{"None", "Hola", 0, ""}, TypedCase{"Some", "Hola", 2, "Ho"},
                                           TypedCase{"All", "Hola", 4, "Hola"}, TypedCase{"Past", "Hola", 9, "Hola"},
                                           TypedCase{"AccentKeptWhole", "¡Oh, no!", 1, "¡"},
                                           TypedCase{"AfterAccent", "está", 4, "está"}, TypedCase{"BeforeAccent", "está", 3, "est"}),
                         vexa::testing::ByName());

// ---- levels ----

struct LevelsCase {
    const char* name;
    int reached;  // kNever: never stored
    // Whether the buttons of levels 2 and 3 are offered, then whether each level wears its badge.
    // Level 1 has no flag since it is expected in every case.
    bool level2, level3, pass1, pass2, pass3;
};
void PrintTo(const LevelsCase& c, std::ostream* os) { *os << c.name; }
class ShooterLevelsTest : public ShooterMenuTest, public ::testing::WithParamInterface<LevelsCase> {};

TEST_P(ShooterLevelsTest, OffersTheLevelsReachedWithTheirBadges) {
    const LevelsCase& c = GetParam();
    Prefs::SetInt(kFirstTimeKey, 1);
    if (c.reached != kNever) Prefs::SetInt(kLevelReachedKey, c.reached);
    TL_MainMenu& main = Open();
    EXPECT_TRUE(ShownObject(main.level1Img));
    EXPECT_EQ(ShownObject(main.level2Img), c.level2);
    EXPECT_EQ(ShownObject(main.level3Img), c.level3);
    EXPECT_EQ(Shown(main.level1ImgPass), c.pass1);
    EXPECT_EQ(Shown(main.level2ImgPass), c.pass2);
    EXPECT_EQ(Shown(main.level3ImgPass), c.pass3);
    EXPECT_FLOAT_EQ(main.level1Img->alphaHitTestMinimumThreshold, 0.5f);
}

// Reaching level n gives badges to levels 1 to n and opens the next one: 1 opens level 2, and 2
// opens level 3. Values outside 0 to 3 are treated like a fresh start and not clamped, so 7 offers
// level 1 alone.
INSTANTIATE_TEST_SUITE_P(Reached, ShooterLevelsTest,
                         ::testing::Values(LevelsCase{"Fresh", kNever, false, false, false, false, false},
                                           LevelsCase{"None", 0, false, false, false, false, false},
                                           LevelsCase{"One", 1, true, false, true, false, false},
                                           LevelsCase{"Two", 2, true, true, true, true, false},
                                           LevelsCase{"Three", 3, true, true, true, true, true},
                                           LevelsCase{"OutOfRange", 7, false, false, false, false, false},
                                           LevelsCase{"Negative", -4, false, false, false, false, false}),
                         vexa::testing::ByName());

// ---- modes ----

TEST_F(ShooterMenuTest, WithoutAGyroscopeALevelStartsAtOnceByTouch) {
    Prefs::SetInt(kFirstTimeKey, 1);
    // The viewer's mode is stored on purpose: the 0 found below shows that the press replaced it
    // with touch.
    Prefs::SetInt(kGameModeKey, 2);
    TL_MainMenu& main = Open();
    TapObject(*this, "Level1");
    EXPECT_EQ(Prefs::GetInt(kGameModeKey), 0);
    EXPECT_EQ(ModeEvents(), std::vector<std::string>{"TL_TOUCH"});
    EXPECT_FALSE(Shown(main.gameModeUI));
    EXPECT_TRUE(Loaded("DoziVazi1"));
    // The level must take the menu's place and not be loaded on top of it.
    EXPECT_FALSE(Loaded("RezIzivMenu")) << "the menu went";
}

struct ModeCase {
    const char* name;
    // A pointer to the menu method behind one of the mode buttons, so one test body can run all
    // the choices.
    void (TL_MainMenu::*choose)();
    int stored;
    std::vector<std::string> events;
    const char* scene;  // where the level loads from
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }
class ShooterModeTest : public ShooterMenuTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ShooterModeTest, StoresTheModeSendsItsEventAndLoadsItsScene) {
    const ModeCase& c = GetParam();
    Prefs::SetInt(kFirstTimeKey, 1);
    Prefs::SetInt(kLevelReachedKey, 1);
    // Set before the menu opens; with a gyroscope, pressing a level asks for the mode first.
    engine().input().gyro().SetAvailable(true);
    TL_MainMenu& main = Open();
    // The press only remembers the level. The choice made below decides which of its two scenes is
    // loaded.
    main.PressLvl(TL_MainMenu::LevelAddress(2));
    EXPECT_TRUE(Shown(main.gameModeUI));
    EXPECT_TRUE(ModeEvents().empty()) << "nothing is sent before the mode is chosen";
    (main.*c.choose)();
    EXPECT_EQ(Prefs::GetInt(kGameModeKey), c.stored);
    EXPECT_EQ(ModeEvents(), c.events);
    // Taken after the choice but before any further step, so the delayed switch cannot have
    // changed the list yet.
    const auto before = testing::SceneNames(engine());
    StepUntil([&] { return !engine().HasPendingSceneOperations(); }, 300);
    // Outlasts the moment the switch waits before loading, which the loop above may not cover when
    // nothing is pending yet.
    StepSeconds(0.5);
    const auto after = testing::SceneNames(engine());
    // The first character tells whether the case names a scene at all; if it does not, the list
    // must be unchanged.
    if (c.scene[0]) EXPECT_NE(std::find(after.begin(), after.end(), c.scene), after.end()) << c.scene;
    else EXPECT_EQ(after, before) << "choosing the joystick alone loads nothing";
}

// The same level 2 address leads to "DoziVazi2" or to its viewer twin, depending on the mode. The
// joystick has two methods: one just stores the mode, the other also sends the event and starts
// the level. The viewer sends no mode event here.
INSTANTIATE_TEST_SUITE_P(
    Modes, ShooterModeTest,
    ::testing::Values(ModeCase{"Joystick", &TL_MainMenu::SetJoystick, 0, {}, ""},
                      ModeCase{"JoystickAndPlay", &TL_MainMenu::SetJoystickAndPlay, 0, {"TL_TOUCH"}, "DoziVazi2"},
                      ModeCase{"Gyroscope", &TL_MainMenu::Set360, 1, {"TL_360"}, "DoziVazi2"},
                      ModeCase{"Viewer", &TL_MainMenu::SetVR, 2, {}, "DoziVazi2VR"}),
    vexa::testing::ByName());

TEST_F(ShooterMenuTest, TheMenuIsAlsoTheBuildSceneTheViewerLevelsReturnTo) {
    Prefs::SetInt(kFirstTimeKey, 1);
    // The same menu under a second name, registered as a build scene, so it has to come up
    // complete this way too.
    ASSERT_NE(engine().LoadSceneNow(kShooterMenuVrScene), nullptr);
    Step();
    EXPECT_TRUE(Shown(Get<TL_MainMenu>("TL_MainMenu").menu));
}

TEST(ShooterMenuNames, TheViewerTwinOfALevelIsItsBuildScene) {
    // The twin's name is the scene's own name without folders and extension, plus "VR". The next
    // line gives a bare name, which must work as well.
    EXPECT_EQ(TL_MainMenu::VrSceneOf(TL_MainMenu::LevelAddress(3)), "DoziVazi3VR");
    EXPECT_EQ(TL_MainMenu::VrSceneOf("DoziVazi1"), "DoziVazi1VR");
}

// ---- the way back ----

TEST_F(ShooterMenuTest, TheHouseButtonGoesBackToTheHubUpright) {
    Prefs::SetInt(kFirstTimeKey, 1);
    Open();
    EXPECT_EQ(vexa::Screen::orientation(), vexa::ScreenOrientation::LandscapeLeft);
    TapObject(*this, "ReturnPombo");
    // Checked before waiting for the load: the screen turns with the tap and not once the hub has
    // arrived.
    EXPECT_EQ(vexa::Screen::orientation(), vexa::ScreenOrientation::Portrait);
    EXPECT_TRUE(Loaded(scenes::kMenu));
    // Comparing the whole list also shows that no scene of the shooter stays loaded beside the
    // hub.
    EXPECT_EQ(testing::SceneNames(engine()), std::vector<std::string>{scenes::kMenu});
}

TEST_F(ShooterMenuTest, ALevelThatIsNotThereLeavesTheLoadingPanelWithItsWayBack) {
    Prefs::SetInt(kFirstTimeKey, 1);
    TL_MainMenu& main = Open();
    // The fixture registers levels 1 to 3, so this address cannot be found.
    main.PressLvl("Assets/Scenes/DoziVazi/ToyScenes/DoziVazi9.vexa");
    StepSeconds(1);
    EXPECT_TRUE(vexa::Log::Contains("DoziVazi9", vexa::LogLevel::Warning));
    EXPECT_TRUE(Shown(main.loadGame->loadingUI));
    // The failed load must clear the loading state, or later choices would be ignored while the
    // panel stays up.
    EXPECT_FALSE(main.loadGame->loading()) << "a later choice is still taken";
    TapObject(*this, "LoadingBack");
    EXPECT_TRUE(Loaded(scenes::kMenu));
}

// ---- graphics ----

TEST_F(ShooterMenuTest, QualityButtonsShowTheStoredTierAndAnOutOfRangeOneChangesNothing) {
    Prefs::SetInt(kFirstTimeKey, 1);
    // The tiers run from 0 to 2, so 5 matches no button and all three keep the colour the scene
    // gave them.
    Prefs::SetInt(kQualityKey, 5);
    TL_MainMenu& main = Open();
    const vexa::Color untouched = main.lowImg->color;
    EXPECT_EQ(main.midImg->color, untouched);
    EXPECT_EQ(main.highImg->color, untouched);
    TapObject(*this, "QualityMedia");
    EXPECT_EQ(Prefs::GetInt(kQualityKey), 1);
    EXPECT_EQ(main.midImg->color, vexa::Color::White());
    // Choosing a tier recolours all three buttons: white for the chosen one, the disabled colour
    // for the others.
    EXPECT_EQ(main.lowImg->color, main.disableColor);
    EXPECT_EQ(main.highImg->color, main.disableColor);
}

TEST_F(ShooterMenuTest, TheSoundButtonSwitchesTheMusicAndGreysItsGlyph) {
    Prefs::SetInt(kFirstTimeKey, 1);
    Open();
    TL_SoundManager& sounds = Get<TL_SoundManager>("TL_SoundManager");
    // Both references are used through a pointer below, so the test stops here if the scene left
    // one unset.
    ASSERT_TRUE(sounds.soundTrack);
    ASSERT_TRUE(sounds.soundBtn);
    EXPECT_TRUE(sounds.soundTrack->activeSelf());
    TapObject(*this, "SoundBtn");
    EXPECT_EQ(Prefs::GetInt(kMuteKey), 1);
    // Muting switches the whole soundtrack object off, and unmuting switches it on again.
    EXPECT_FALSE(sounds.soundTrack->activeSelf());
    EXPECT_EQ(sounds.soundBtn->color, sounds.disableColor);
    TapObject(*this, "SoundBtn");
    EXPECT_EQ(Prefs::GetInt(kMuteKey), 0);
    EXPECT_TRUE(sounds.soundTrack->activeSelf());
    EXPECT_EQ(sounds.soundBtn->color, vexa::Color::White());
}

struct TierCase {
    const char* name;
    int stored;  // kNever: never stored
    // Whether the stored value is a known tier. If not, samples and light are not consulted and
    // the earlier state must remain; hdr is compared in every case.
    bool applies;
    int samples;
    bool light, hdr;
};
void PrintTo(const TierCase& c, std::ostream* os) { *os << c.name; }
class GraphicsTierTest : public ShooterMenuTest, public ::testing::WithParamInterface<TierCase> {};

TEST_P(GraphicsTierTest, AppliesTheStoredTierWhenTheLevelStarts) {
    const TierCase& c = GetParam();
    if (c.stored != kNever) Prefs::SetInt(kQualityKey, c.stored);
    // No tier uses 16, so finding it later proves that the value was left alone or put back.
    vexa::Painter::SetMultisampling(16);  // what was there before the level
    vexa::GameObject& light = vexa::GameObject::Create("lightokun");
    engine().CreateEmptyScene("Level");
    auto& graphics = vexa::GameObject::Create("TL_Graphics").AddComponent<TL_Graphics>();
    graphics.lightokun = vexa::Ref<vexa::GameObject>(light);
    Step();
    EXPECT_EQ(vexa::Painter::multisampling(), c.applies ? c.samples : 16);
    EXPECT_EQ(light.activeSelf(), c.applies ? c.light : true);
    EXPECT_EQ(graphics.hdr(), c.hdr);
    // Unloading restores the multisampling found at the start, here 16, whichever tier was
    // applied.
    graphics.UnloadPipeline();  // leaving the level
    EXPECT_EQ(vexa::Painter::multisampling(), 16);
}

// An unset preference means the low tier. Low turns the light off, mid keeps it, and high adds 4
// samples and HDR. 3 and -2 lie outside the range and change nothing, so the light stays on as
// created.
INSTANTIATE_TEST_SUITE_P(Tiers, GraphicsTierTest,
                         ::testing::Values(TierCase{"FreshInstallIsLow", kNever, true, 0, false, false},
                                           TierCase{"Low", 0, true, 0, false, false}, TierCase{"Mid", 1, true, 0, true, false},
                                           TierCase{"High", 2, true, 4, true, true}, TierCase{"Three", 3, false, 0, false, false},
                                           TierCase{"Negative", -2, false, 0, false, false}),
                         vexa::testing::ByName());

TEST_F(ShooterMenuTest, TheViewerLevelKeepsItsPipelineButTheLightFollowsTheTier) {
    Prefs::SetInt(kQualityKey, 2);
    // The high tier would set 4 samples, so a value still at 0 shows that the viewer level's
    // pipeline was not replaced.
    vexa::Painter::SetMultisampling(0);
    vexa::GameObject& light = vexa::GameObject::Create("lightokun");
    // Starts off, so the high tier has to switch it on for the check to hold.
    light.SetActive(false);
    auto& graphics = vexa::GameObject::Create("TL_Graphics").AddComponent<TL_Graphics>();
    graphics.itsVR = true;
    graphics.lightokun = vexa::Ref<vexa::GameObject>(light);
    Step();
    EXPECT_EQ(vexa::Painter::multisampling(), 0);
    EXPECT_TRUE(light.activeSelf());
    // Changing the tier takes effect inside the call: it is stored and the light follows without
    // another frame.
    graphics.ChangeGraphics(0);
    EXPECT_EQ(Prefs::GetInt(kQualityKey), 0);
    EXPECT_FALSE(light.activeSelf());
}

}  // namespace
}  // namespace pombo
