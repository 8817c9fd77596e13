// The marker maker's screen flow in its scene: tutorial, mute, the chart, naming and its easter eggs,
// the box and its slots, and the ways out.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "rezazavezaz/flow/mm_bio.h"
#include "rezazavezaz/flow/mm_pictures.h"
#include "rezazavezaz/flow/mm_screen_animations.h"
#include "rezazavezaz/scene/mm_screen_layout.h"
#include "tests/rezazavezaz/common/mm_scene_fixture.h"

namespace pombo {
namespace {

using vexa::Color;
using vexa::Prefs;

// Adds nothing of its own and only gives these tests a suite name. OpenGame closes the tutorial
// card by default, so tests about that card pass true to keep it.
class MarkerFlowTest : public testing::MarkerSceneTest {};

// A sample mix for tests that never compare the stored colour text. Its 0.5 would be 127.5 of 255,
// between two byte values, so tests that do compare the text use colours that land on whole bytes.
const Color kGreenish{0.5f, 0.8f, 0.3f, 1};

// ---------------------------------------------------------------------------------------------
// Tutorial

TEST_F(MarkerFlowTest, TheTutorialShowsOnAFreshInstallOnly) {
    struct Case {
        int stored;  // "MM_TUTORIAL" before the scene starts; -1 = never written
        bool shown;
    } cases[] = {{-1, true}, {0, true}, {1, false}, {7, false}};
    // Every pass loads the scene again, so the value written here is in place before the
    // components start.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // A missing key and 0 both show the card, while 1 and 7 both hide it, so the rule is not
        // tied to the value 1 alone.
        if (c.stored >= 0) Prefs::SetInt("MM_TUTORIAL", c.stored);
        else Prefs::DeleteKey("MM_TUTORIAL");
        auto& ui = OpenGame(true);
        EXPECT_EQ(ui.canShowTutorial, c.shown);
        EXPECT_EQ(Active("tutorial"), c.shown);
        // The filling stage asks for pictures 0 and 1; a later play does not show them.
        ui.CloseTutorial();
        // The card is closed before each request, so an active card can only come from
        // ShowTutorial itself.
        for (int picture : {0, 1}) {
            ui.ShowTutorial(picture);
            EXPECT_EQ(Active("tutorial"), c.shown) << picture;
            if (c.shown) EXPECT_EQ(ui.tutorialImage->sprite, ui.tutorialImagesArray[picture]);
            ui.CloseTutorial();
        }
    }
}

TEST_F(MarkerFlowTest, TheFirstStoredMarkerEndsTheTutorial) {
    auto& ui = OpenGame(true);
    ASSERT_TRUE(Active("tutorial"));
    EXPECT_EQ(ui.tutorialImage->sprite, mm_pictures::Tutorial(mm_pictures::TutorialStep::Mixing));
    Tap("CloseTutorial");
    EXPECT_FALSE(Active("tutorial"));
    // Storing the marker is what sets "MM_TUTORIAL" to 1; closing the card above does not end the
    // tutorial for later plays.
    FinishMarker(ui, kGreenish, "Pasto");
    EXPECT_EQ(Prefs::GetInt("MM_TUTORIAL"), 1);
    ui.Restart();
    // Passing true keeps the helper from closing the card, so the check below sees what the new
    // scene did by itself. After this call `ui` refers to a destroyed object, which is why the
    // test goes on with Ui().
    WaitForReload(ui, true);
    EXPECT_FALSE(Active("tutorial"));
    Ui().ShowTutorial(1);
    EXPECT_FALSE(Active("tutorial"));
}

// ---------------------------------------------------------------------------------------------
// Sound

TEST_F(MarkerFlowTest, MuteHidesTheMusicAndIsRememberedAcrossLoads) {
    auto& ui = OpenGame();
    EXPECT_TRUE(Active("audioMusic"));
    EXPECT_TRUE(Active("Mute"));
    Tap("Mute");
    // "MM_VOLUME" holds 1 for muted and 0 for sounding, the reverse of what its name suggests.
    EXPECT_EQ(Prefs::GetInt("MM_VOLUME"), 1);
    EXPECT_FALSE(Active("audioMusic"));
    EXPECT_FALSE(Active("audioOnGO"));
    EXPECT_TRUE(Active("UnMute"));  // the off icon was under it all along

    ui.Restart();
    WaitForReload(ui);
    // The new scene has to read the setting at its start, since no button has been tapped in it
    // yet.
    EXPECT_FALSE(Active("audioMusic"));
    EXPECT_FALSE(Active("audioOnGO"));
    EXPECT_TRUE(Active("audioOffGO"));
    Tap("UnMute");
    EXPECT_EQ(Prefs::GetInt("MM_VOLUME"), 0);
    EXPECT_TRUE(Active("audioMusic"));
    EXPECT_TRUE(Active("Mute"));
}

// ---------------------------------------------------------------------------------------------
// The chart

TEST_F(MarkerFlowTest, TheChartAlternatesAndItsSoundPlaysForwardsThenBackwards) {
    auto& ui = OpenGame();
    auto& panel = static_cast<vexa::RectTransform&>(vexa::GameObject::Find("combinationsPanel")->transform());
    auto& sound = *ui.combinationsAnimSound;
    // Four taps make two full rounds, so opening is also tried after a close. Taps 0 and 2 open
    // the chart, taps 1 and 3 close it.
    for (int tap = 0; tap < 4; ++tap) {
        SCOPED_TRACE(tap);
        const bool opening = tap % 2 == 0;
        Tap("CombinationsEnterAnim");
        EXPECT_EQ(ui.combinationsAnimToggle, opening);
        EXPECT_EQ(ui.combinationsAnim->GetBool("CombinationsEnter"), opening);
        EXPECT_TRUE(sound.isPlaying());
        // A pitch of -1 plays the clip backwards, so after a frame the time has moved above the
        // start point when opening and below it when closing.
        EXPECT_FLOAT_EQ(sound.pitch(), opening ? 1.f : -1.f);
        // Started at 0.1 s forwards or 0.5 s backwards, a frame ago.
        if (opening) EXPECT_GT(sound.time(), MM_UI_Manager::kChartOpenSoundAt);
        else EXPECT_LT(sound.time(), MM_UI_Manager::kChartCloseSoundAt);
        EXPECT_NEAR(sound.time(), opening ? 0.1f : 0.5f, 0.05f);
        // The slide must end before the next tap, or the panel would not yet be at its resting
        // position.
        StepSeconds(mm_anim::kSlideSeconds + 0.1);
        EXPECT_FLOAT_EQ(panel.anchoredPosition().x, opening ? MarkerScreenLayout::kChartOpenX : MarkerScreenLayout::kChartClosedX);
    }
}

TEST_F(MarkerFlowTest, ColourReadyPutsTheChartAwayAndAnotherColourBringsItBack) {
    auto& ui = OpenGame();
    ui.ColorReady();
    StepSeconds(0.6);
    EXPECT_EQ(ui.combinationsAnim->GetCurrentAnimatorStateInfo().name, "Finished");
    EXPECT_EQ(ui.colorReadyAnim->GetCurrentAnimatorStateInfo().name, "Enter");
    EXPECT_FLOAT_EQ(vexa::GameObject::Find("colorReadyAnim")->transform().localScale().x, 1.f);

    // Set by hand in place of real drops, so that the reset to 0 below has something to clear.
    ui.gameStartScript->dropCount = 15;
    Tap("AnotherColor");
    StepSeconds(0.6);
    EXPECT_EQ(ui.combinationsAnim->GetCurrentAnimatorStateInfo().name, "Idle");
    EXPECT_EQ(ui.colorReadyAnim->GetCurrentAnimatorStateInfo().name, "Exit");
    EXPECT_EQ(ui.gameStartScript->dropCount, 0);  // the mix starts over
    EXPECT_EQ(CountEvents("REZAZAVEZAZ_COMBINAR_DE_NUEVO"), 1);
}

TEST_F(MarkerFlowTest, TimeToFillStartsTheFillingStage) {
    auto& ui = OpenGame();
    ui.ColorReady();
    StepSeconds(0.6);
    // The filling component waits in the scene disabled, and the button starts the stage by
    // enabling it.
    EXPECT_FALSE(ui.timeToFillScript->enabled());
    Tap("TimeToFill");
    EXPECT_TRUE(ui.timeToFillScript->enabled());
    StepSeconds(0.5);
    EXPECT_EQ(ui.colorReadyAnim->GetCurrentAnimatorStateInfo().name, "Exit");
}

// ---------------------------------------------------------------------------------------------
// Naming

TEST_F(MarkerFlowTest, TheKeyboardTintsTheNameAndItsCloseConfirmsATypedName) {
    auto& ui = OpenGame();
    // The mix has to be set before the naming screen is used, because the texts checked below take
    // their tint from it.
    ui.gameStartScript->mixedColor = kGreenish;
    Transition().ShowMarkerName();
    StepSeconds(1.1);
    ASSERT_TRUE(Active("giveNameGO"));
    Tap("markerNameInput");
    EXPECT_TRUE(ui.markerNameInput->isFocused());
    EXPECT_TRUE(vexa::TouchScreenKeyboard::visible());
    // The hint, the typed text, the final name and the share text must all carry the mixed colour.
    for (vexa::Text* t : {ui.holderText.get(), ui.textToWrap.get(), ui.markerFinalName.get(), ui.shareText.get()})
        EXPECT_EQ(t->color, kGreenish);

    Type("Lima");
    EXPECT_EQ(ui.markerFinalName->text, "Lima");
    EXPECT_EQ(ui.shareText->text, "Lima");
    EXPECT_TRUE(Active("markerNameText"));
    // The size is asserted first, since the loop below would pass on an empty list without
    // checking anything.
    ASSERT_EQ(ui.cosasParaQuitarDelPlumon.size(), 3u);
    for (const auto& gone : ui.cosasParaQuitarDelPlumon) EXPECT_FALSE(gone->activeSelf()) << gone->name();
    StepSeconds(0.5);
    EXPECT_EQ(ui.giveNameToMarkerAnim->GetCurrentAnimatorStateInfo().name, "NameReady");
    // By now the store button has grown to nearly full size, so it is there to be tapped.
    EXPECT_GT(vexa::GameObject::Find("StoreNewColorAndShowMarkers")->transform().localScale().x, 0.9f);
}

TEST_F(MarkerFlowTest, AnEmptyNameIsNeverConfirmed) {
    auto& ui = OpenGame();
    Transition().ShowMarkerName();
    StepSeconds(1.1);
    // Both ways of confirming are tried, first the button and then closing the keyboard. Each must
    // leave the naming screen in place.
    Tap("GiveNameToMarkerButton");
    EXPECT_TRUE(Active("markerNameInput"));
    EXPECT_FALSE(Active("markerNameText"));
    Tap("markerNameInput");
    Type("");
    EXPECT_TRUE(vexa::Log::Contains("no tiene nombre"));
    EXPECT_TRUE(Active("GiveNameToMarkerButton"));
    EXPECT_EQ(ui.markerFinalName->text, "");
    EXPECT_EQ(ui.giveNameToMarkerAnim->GetCurrentAnimatorStateInfo().name, "Naming");
}

TEST_F(MarkerFlowTest, TheEasterEggsStillNameTheMarker) {
    struct Case {
        std::string name;
        int adsBefore, adsAfter;
        bool credits;
    } cases[] = {
        {"SinAnuncios", 0, 1, false},
        {"ConAnuncios", 1, 0, false},
        {"K7RW2Q", 0, 0, true},
        {"sinanuncios", 0, 0, false},  // exact and case-sensitive
        {"SinAnuncios ", 1, 1, false},
    };
    // Each pass stores one more marker and nothing is erased between passes, so the expected slot
    // goes up by one with each case.
    int slot = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::SetInt("EASTER_EGG_ADS", c.adsBefore);
        auto& ui = OpenGame();
        NameMarker(ui, kGreenish, c.name);
        EXPECT_EQ(Prefs::GetInt("EASTER_EGG_ADS"), c.adsAfter);
        EXPECT_EQ(Active("madebyme"), c.credits);
        if (c.credits) Tap("CloseCredits");
        StoreMarker();
        // The special names are also kept as ordinary marker names, exactly as typed.
        EXPECT_EQ(MarkerSlots::NameOf(slot), c.name);
        ++slot;
    }
}

TEST_F(MarkerFlowTest, StoringWritesTheMixOnceAndHighlightsItsSlot) {
    // Slot 0 is taken, so the new marker must go to slot 1, the first free one.
    StoreSlot(0, "FFF351", "Sol");
    auto& ui = OpenGame();
    // Each channel is a byte over 255: 0.345098 is 88 (58), 0.47451 is 121 (79) and 0.647059 is
    // 165 (A5).
    FinishMarker(ui, vexa::Color(0.345098f, 0.47451f, 0.647059f, 1), "Mar");  // 5879A5
    EXPECT_EQ(MarkerSlots::ColorText(1), "5879A5");
    EXPECT_EQ(MarkerSlots::NameOf(1), "Mar");
    EXPECT_EQ(Colors().actualMarker, 1);
    EXPECT_EQ(CountEvents("REZAZAVEZAZ_TERMINO_EL_PLUMON"), 1);
    EXPECT_TRUE(Active("markers"));
    EXPECT_FALSE(Active("giveNameGO"));
    EXPECT_FALSE(Active("markerButton"));
    // One second after the store the new slot is picked out for a second.
    EXPECT_TRUE(ui.markerAnim[1]->GetBool("Selected"));
    // StoreMarker has already waited 1.1 s, so this reaches 2.1 s after the tap, just past the end
    // of the highlight at 2 s.
    StepSeconds(1.0);
    EXPECT_FALSE(ui.markerAnim[1]->GetBool("Selected"));

    ui.StoreNewColorAndShowMarkers();  // a second tap keeps the box as it is
    // Slot 2 is the next free one, where a second store would have landed.
    EXPECT_TRUE(MarkerSlots::IsEmpty(2));
    EXPECT_EQ(CountEvents("REZAZAVEZAZ_TERMINO_EL_PLUMON"), 1);
}

// ---------------------------------------------------------------------------------------------
// The box

TEST_F(MarkerFlowTest, PickingASlotShowsItsPanelAfterAMoment) {
    StoreSlot(2, "CF4E4D", "Fresa");
    // A colour text that cannot be read still counts as a filled slot, and its name is shown in
    // the fallback colour.
    StoreSlot(5, "nonsense", "Raro");
    auto& ui = OpenGame();
    Transition().ShowMarkers();
    StepSeconds(1.1);
    struct Case {
        int slot;
        bool filled;
        std::string name;
        Color color;
    } cases[] = {{2, true, "Fresa", Color::FromBytes(207, 78, 77)}, {0, false, "", {}}, {5, true, "Raro", MarkerSlots::kUnreadableColor}};
    // Starting from 0 makes the first pass check that slot 0 is not selected. Later passes check
    // that the pick before has lost its highlight.
    int previous = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        Tap("SelectMarker(" + std::to_string(c.slot) + ")");
        EXPECT_EQ(ui.selectedMarker, c.slot);
        EXPECT_TRUE(ui.markerAnim[c.slot]->GetBool("Selected"));
        if (previous != c.slot) EXPECT_FALSE(ui.markerAnim[previous]->GetBool("Selected"));
        // Neither panel may be open right after the tap; the right one appears only once
        // kSlotPanelDelay has passed.
        EXPECT_FALSE(Active("newMarkerGO"));
        EXPECT_FALSE(Active("usedMarkerGO"));
        StepSeconds(kPanelWait);
        EXPECT_EQ(Active("usedMarkerGO"), c.filled);
        EXPECT_EQ(Active("newMarkerGO"), !c.filled);
        if (c.filled) {
            EXPECT_EQ(ui.markerSelectedName->text, c.name);
            EXPECT_EQ(ui.markerSelectedName->color, c.color);
        }
        Tap("CloseSlotPanel");
        EXPECT_FALSE(Active("newMarkerGO"));
        EXPECT_FALSE(Active("usedMarkerGO"));
        previous = c.slot;
    }
    // The stored texts are left as they were, the unreadable one included.
    EXPECT_EQ(MarkerSlots::ColorText(5), "nonsense");
}

TEST_F(MarkerFlowTest, ANewMarkerForSlotThreeReplacesItAfterTheReload) {
    for (int i = 0; i < 5; ++i) StoreSlot(i, "FFF351", "Sol" + std::to_string(i));
    auto& ui = OpenGame();
    Transition().ShowMarkers();
    StepSeconds(1.1);
    Tap("SelectMarker(3)");
    StepSeconds(kPanelWait);
    Tap("NewMarker");
    // The setting holds the slot number plus one, so slot 3 is written as 4 and 0 is left to mean
    // that no slot is reserved.
    EXPECT_EQ(Prefs::GetInt("MARKER_MAKER_REPLACE_MARKER"), 4);
    WaitForReload(ui);
    // The reload must not use up the reservation; only storing a marker clears it.
    EXPECT_EQ(Prefs::GetInt("MARKER_MAKER_REPLACE_MARKER"), 4);

    // The channels are bytes 28, 143 and 209, which give the text 1C8FD1.
    FinishMarker(Ui(), vexa::Color(0.109804f, 0.560784f, 0.819608f, 1), "Cielo");
    EXPECT_EQ(MarkerSlots::ColorText(3), "1C8FD1");
    EXPECT_EQ(MarkerSlots::NameOf(3), "Cielo");
    EXPECT_EQ(Prefs::GetInt("MARKER_MAKER_REPLACE_MARKER"), 0);
    // Slot 5 is the first free one, so it would have been filled if the reservation had been
    // ignored.
    EXPECT_TRUE(MarkerSlots::IsEmpty(5));
    for (int i : {0, 1, 2, 4}) EXPECT_EQ(MarkerSlots::NameOf(i), "Sol" + std::to_string(i));
    EXPECT_TRUE(Ui().markerAnim[3]->GetBool("Selected"));
}

TEST_F(MarkerFlowTest, RestartAndEraseClearAReservedSlotWhileLeavingKeepsIt) {
    enum class Way { Restart, Erase, Hub, Pets };
    struct Case {
        Way way;
        const char* name;
        bool kept;
        std::string sceneAfter;
    } cases[] = {{Way::Restart, "restart", false, "RezazaVezaz"},
                 {Way::Erase, "erase", false, "RezazaVezaz"},
                 {Way::Hub, "hub", true, "MenuScene"},
                 {Way::Pets, "pets", true, "RuvadAdaIntro"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives each scene, so the reservation and all twelve slots are cleared
        // before the next case.
        vexa::Prefs::SetInt("MARKER_MAKER_REPLACE_MARKER", 0);
        for (int i = 0; i < 12; ++i) MarkerSlots::Erase(i);
        StoreSlot(0, "FFF351", "Sol");
        StoreSlot(1, "CF4E4D", "Fresa");
        auto& first = OpenGame();
        // Choosing the slot directly skips the box and its panel. Slot 1 is reserved, which the
        // setting holds as 2.
        first.selectedMarker = 1;
        first.NewMarker();
        WaitForReload(first);
        ASSERT_EQ(Prefs::GetInt("MARKER_MAKER_REPLACE_MARKER"), 2);

        auto& ui = Ui();
        // Events pile up across the cases, so only the difference from this count belongs to the
        // way out being tested.
        const int restartsBefore = CountEvents("REZAZAVEZAZ_REINICIO_DE_ESCENA");
        switch (c.way) {
            case Way::Restart: Tap("Restart"); break;
            case Way::Erase:
                Transition().ShowMarkers();
                StepSeconds(1.1);
                Tap("SelectMarker(0)");
                StepSeconds(kPanelWait);
                Tap("ErraseMarker");
                break;
            case Way::Hub: Tap("ReturnToMainMenu"); break;
            case Way::Pets:
                Transition().ShowMarkers();
                StepSeconds(1.1);
                Tap("OpenPets");
                break;
        }
        const vexa::Ref<MM_UI_Manager> left(ui);
        // Restart and erase load the same scene again, so its name alone cannot show the change.
        // The Ref turning null proves that the old scene has gone.
        ASSERT_TRUE(StepUntil([&] { return !left && SceneNames() == std::vector<std::string>{c.sceneAfter}; }, 120));
        EXPECT_EQ(Prefs::GetInt("MARKER_MAKER_REPLACE_MARKER"), c.kept ? 2 : 0);
        // Restart and erase each send exactly one restart event, while leaving for another game
        // sends none.
        EXPECT_EQ(CountEvents("REZAZAVEZAZ_REINICIO_DE_ESCENA") - restartsBefore, c.kept ? 0 : 1);
        if (c.way == Way::Hub) EXPECT_TRUE(vexa::Log::Contains("Regresando normal sin mandar metrica boton cerrar Rezaza Vezaz"));
        if (!c.kept) continue;

        // A later visit's marker goes into the reserved slot.
        auto& later = OpenGame();
        // The channels are bytes 255, 243 and 81, which give FFF351.
        FinishMarker(later, vexa::Color(1, 0.952941f, 0.317647f, 1), "Limón");
        EXPECT_EQ(MarkerSlots::NameOf(1), "Limón");
        EXPECT_EQ(MarkerSlots::ColorText(1), "FFF351");
        // Slot 2 is the first free one and must stay empty, because the reserved slot 1 takes the
        // marker.
        EXPECT_TRUE(MarkerSlots::IsEmpty(2));
        EXPECT_EQ(Prefs::GetInt("MARKER_MAKER_REPLACE_MARKER"), 0);
    }
}

TEST_F(MarkerFlowTest, ErasingSendsTheEraseThenTheRestartEventAFifthOfASecondApartAndReloads) {
    StoreSlot(4, "CF4E4D", "Fresa");
    auto& ui = OpenGame();
    Transition().ShowMarkers();
    StepSeconds(1.1);
    Tap("SelectMarker(4)");
    StepSeconds(kPanelWait);
    Tap("ErraseMarker");
    EXPECT_TRUE(MarkerSlots::IsEmpty(4));
    EXPECT_EQ(MarkerSlots::NameOf(4), "");
    EXPECT_EQ(GameEvents(), (std::vector<std::string>{"REZAZAVEZAZ_BORRO_PLUMON"}));
    StepSeconds(0.15);
    // The restart event is due 0.2 s after the erase. At about 0.15 s it must still be missing,
    // and the next 0.1 s takes the clock past it.
    EXPECT_EQ(GameEvents().size(), 1u);
    StepSeconds(0.1);
    EXPECT_EQ(GameEvents(), (std::vector<std::string>{"REZAZAVEZAZ_BORRO_PLUMON", "REZAZAVEZAZ_REINICIO_DE_ESCENA"}));
    Tap("ErraseMarker");  // a second tap while leaving does nothing more
    WaitForReload(ui);
    EXPECT_EQ(GameEvents().size(), 2u);
    EXPECT_FALSE(Active("markers"));
}

TEST_F(MarkerFlowTest, AFullBoxSaysSoAndKeepsNothingNew) {
    FillBox();
    auto& ui = OpenGame();
    EXPECT_TRUE(Active("markersFullGO"));
    EXPECT_EQ(CountEvents("REZAZAVEZAZ_PLUMONES_LLENOS"), 1);
    Tap("CloseMarkersFull");
    EXPECT_FALSE(Active("markersFullGO"));

    FinishMarker(ui, kGreenish, "Pasto");
    // With no slot reserved, a full box drops the new marker and leaves all twelve names alone,
    // though the event for a finished marker is still sent.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(MarkerSlots::NameOf(i), "Azul" + std::to_string(i));
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(ui.markerAnim[i]->GetBool("Selected")) << i;
    EXPECT_EQ(CountEvents("REZAZAVEZAZ_TERMINO_EL_PLUMON"), 1);

    // Replacing a slot is still possible.
    Tap("SelectMarker(7)");
    StepSeconds(kPanelWait);
    Tap("NewMarker");
    WaitForReload(ui);
    // The box is still full after the reload, so the notice returns even though slot 7 is now
    // reserved.
    EXPECT_TRUE(Active("markersFullGO"));
    Tap("CloseMarkersFull");
    FinishMarker(Ui(), kGreenish, "Pasto");
    EXPECT_EQ(MarkerSlots::NameOf(7), "Pasto");
}

TEST_F(MarkerFlowTest, TheBoxNameIsStoredAndShownNextTime) {
    auto& ui = OpenGame();
    Transition().ShowMarkers();
    StepSeconds(1.1);
    Tap("markerBoxName");
    Type("Caja de Ana");
    // Finishing the typing saves the name at once, with no separate button.
    EXPECT_EQ(Prefs::GetString("MARKER_MAKER_BOX_NAME"), "Caja de Ana");
    ui.Restart();
    WaitForReload(ui);
    // The reloaded scene must fill both the input field and the separate text with the saved name.
    EXPECT_EQ(Ui().markerBoxName->text(), "Caja de Ana");
    EXPECT_EQ(Ui().markerBoxNewName->text, "Caja de Ana");
}

TEST_F(MarkerFlowTest, ClosingTheBoxGoesBackToThePlayUntilAMarkerIsStored) {
    auto& ui = OpenGame(true);
    Tap("CloseTutorial");
    Tap("markerButton");
    StepSeconds(1.1);
    EXPECT_TRUE(Active("markers"));
    EXPECT_FALSE(Active("markerButton"));
    Tap("CloseMarkers");
    EXPECT_FALSE(Active("markers"));
    EXPECT_TRUE(Active("markerButton"));
    EXPECT_TRUE(vexa::Ref<MM_UI_Manager>(ui));

    FinishMarker(ui, kGreenish, "Pasto");
    // Once a marker has been stored, the same button reloads the scene instead of returning to the
    // play, and sends one restart event.
    Tap("CloseMarkers");
    WaitForReload(ui);
    EXPECT_EQ(CountEvents("REZAZAVEZAZ_REINICIO_DE_ESCENA"), 1);
}

TEST_F(MarkerFlowTest, OpenPetsSwitchesToTheEntrySceneOfThePetsGame) {
    auto& ui = OpenGame();
    Transition().ShowMarkers();
    StepSeconds(1.1);
    const vexa::Ref<MM_UI_Manager> game(ui);
    Tap("OpenPets");
    // Called directly, so the second request arrives whether or not the button can still be
    // tapped.
    ui.OpenPets();  // a second tap while the switch runs starts nothing more
    ASSERT_TRUE(StepUntil([&] { return SceneNames() == std::vector<std::string>{"RuvadAdaIntro"}; }, 60));
    EXPECT_FALSE(game);
    // Half a second more gives a second switch, had one been started, time to show.
    StepSeconds(0.5);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"RuvadAdaIntro"});
}

}  // namespace
}  // namespace pombo
