/*
 * Checks how marker colours become text and back, and how the marker box uses its twelve stored
 * slots. The text tests call the conversion directly, without a scene. The box tests write slots
 * straight into a settings store, load a scene holding an MM_ColorManager, call NewColor or
 * ErraseMarker, and then compare the store with the box's own flags and tints. The order matters:
 * slots that the box should find as it loads are put in the store before LoadBox, and a later Put
 * imitates a change made elsewhere. A replacement request travels through the same store as an
 * integer counted from one.
 */
#include "rezazavezaz/store/mm_color_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/settings_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "rezazavezaz/flow/mm_ui_manager.h"
#include "rezazavezaz/store/marker_color_text.h"
#include "rezazavezaz/store/marker_slots.h"
#include "tests/engine/net/net_test_support.h"
#include "tests/support/app_fixture.h"

namespace pombo {
namespace {

using vexa::Color;
using vexa::Rgba8;

// ---- the text form ----

TEST(MarkerColorTextTest, WritesSixUpperCaseDigitsOfTheClampedBytes) {
    struct Case {
        Color color;
        const char* text;
    };
    // Each channel is clamped to 0..1, multiplied by 255 and rounded: 0.952941 gives 242.99996, so
    // 243, which is F3, and 0.317647 gives 81, which is 51.
    const Case cases[] = {
        {{1.f, 0.952941f, 0.317647f}, "FFF351"},
        {{0.109804f, 0.560784f, 0.819608f}, "1C8FD1"},
        {{0.8117647f, 0.3058823f, 0.3019608f}, "CF4E4D"},
        {{0, 0, 0}, "000000"},
        {{1, 1, 1, 0.2f}, "FFFFFF"},          // alpha is not written
        {{-0.4f, 1.7f, 0.f}, "00FF00"},          // clamped
    };
    for (const Case& c : cases) EXPECT_EQ(MarkerColorText::FromColor(c.color), c.text);
    EXPECT_EQ(MM_ColorManager::ColorToHex(Rgba8{171, 205, 239, 0}), "ABCDEF");
}

// A tie goes to the even neighbour: 0.5 becomes 0, 1.5 becomes 2 and 2.5 becomes 2. Rounding
// halves upward would fail for even k.
TEST(MarkerColorTextTest, HalvesRoundToTheEvenByte) {
    int checked = 0;
    for (int k = 0; k < 255; ++k) {
        // A float whose product with 255 is exactly k + 0.5.
        const float half = static_cast<float>(k) + 0.5f;
        // The division may land a step or so beside the wanted float, so up to four moves to an
        // adjacent float try to make the product exact. A k for which no such float is found is
        // skipped, as it would not test a tie.
        float v = half / 255.f;
        for (int nudge = 0; nudge < 4 && v * 255.f != half; ++nudge)
            v = std::nextafter(v, v * 255.f < half ? 2.f : -1.f);
        if (v * 255.f != half) continue;
        ++checked;
        const int expected = k % 2 == 0 ? k : k + 1;
        EXPECT_EQ(MarkerColorText::ToByteForm({v, v, v}).r, expected) << "k = " << k;
    }
    // Guards against a loop that skipped nearly all its values and so passed without testing much.
    EXPECT_GT(checked, 100);
}

TEST(MarkerColorTextTest, ReadsBackEveryByteExactly) {
    for (int b = 0; b < 256; ++b) {
        // The three channels run through the 256 byte values in different orders (7 is odd, so b *
        // 7 % 256 repeats none). Swapped channels would show up: b = 1 gives 1, 254, 7, written
        // "01FE07".
        const Rgba8 bytes{static_cast<uint8_t>(b), static_cast<uint8_t>(255 - b), static_cast<uint8_t>(b * 7 % 256), 255};
        const std::string text = MarkerColorText::FromBytes(bytes);
        auto color = MarkerColorText::Parse(text);
        ASSERT_TRUE(color) << text;
        EXPECT_EQ(color->a, 1.f);
        EXPECT_EQ(MarkerColorText::FromColor(*color), text);
    }
    // Lower-case digits are accepted on reading, but writing gives upper case.
    auto lower = MarkerColorText::Parse("1c8fd1");
    ASSERT_TRUE(lower);
    EXPECT_EQ(MarkerColorText::FromColor(*lower), "1C8FD1");
}

TEST(MarkerColorTextTest, AnythingButSixHexDigitsIsUnreadableAndShowsGrey) {
    // Several of these are six bytes long and fail on their content alone: "GGGGGG", the two with
    // a space, "12-456", and the accented letters, which take two bytes each in UTF-8.
    const char* bad[] = {"", "FFF35", "FFF3511", "#FFF351", "GGGGGG", " FFF351", "FFF35 ", "12-456", "ÁÉÍ"};
    for (const char* text : bad) {
        EXPECT_FALSE(MarkerColorText::Parse(text)) << text;
        // Cleared for each text, so that the warning found below was logged for this one and not
        // for an earlier one.
        vexa::Log::Clear();
        EXPECT_EQ(MM_ColorManager::HexToColor(text), MarkerSlots::kUnreadableColor) << text;
        EXPECT_TRUE(vexa::Log::Contains("color ilegible", vexa::LogLevel::Warning)) << text;
    }
    const Color yellow = MM_ColorManager::HexToColor("FFF351");
    EXPECT_EQ(yellow, Color(1.f, 243 / 255.f, 81 / 255.f, 1.f));
}

TEST(MarkerSlotsTest, KeysAreThePrefixAndTheSlotInDecimal) {
    EXPECT_EQ(MarkerSlots::ColorKey(0), "MARKER_MAKER_COLOR0");
    EXPECT_EQ(MarkerSlots::ColorKey(11), "MARKER_MAKER_COLOR11");
    EXPECT_EQ(MarkerSlots::NameKey(7), "MARKER_MAKER_NAME7");
    EXPECT_STREQ(MarkerSlots::kReplaceKey, "MARKER_MAKER_REPLACE_MARKER");
}

// ---- the box in a scene ----

class MM_ColorManagerTest : public testing::AppTest {
protected:
    void SetUp() override { OpenStore(); }

    // The fixture owns the store and the engine is handed a plain pointer, so store_ has to stay
    // alive while the engine uses it.
    void OpenStore() {
        store_ = std::make_unique<vexa::SettingsStore>(scratch_.path().string());
        engine().SetSettings(store_.get());
    }
    // Builds the box scene; `withScreens` adds the screen controller with its box-full notice.
    void LoadBox(bool withScreens = false) {
        engine().catalogue().AddBuildScene("Box", [this, withScreens](vexa::Scene&) {
            auto& holder = vexa::GameObject::Create("colorManagerScript");
            box = &holder.AddComponent<MM_ColorManager>();
            for (int i = 0; i < MM_ColorManager::kSlotCount; ++i) {
                auto& slot = vexa::GameObject::CreateWith<vexa::RectTransform>("colorMarkerImage" + std::to_string(i));
                box->colorMarkerImage[i] = slot.AddComponent<vexa::Image>();
            }
            if (withScreens) {
                auto& ui = vexa::GameObject::Create("uiManagerScript").AddComponent<MM_UI_Manager>();
                auto& notice = vexa::GameObject::Create("markersFullGO");
                // Starts hidden, so a notice found active after loading was switched on by the box
                // reporting that it is full.
                notice.SetActive(false);
                ui.markersFullGO = notice;
                box->uiManagerScript = ui;
                fullNotice = &notice;
            }
        });
        engine().LoadSceneNow("Box");
        Step();
    }
    // Writes both halves of a marker past the box, which gets no call and keeps its flags as they
    // were.
    void Put(int slot, const std::string& text, const std::string& name) {
        store_->SetString(MarkerSlots::ColorKey(slot), text);
        store_->SetString(MarkerSlots::NameKey(slot), name);
    }
    // Reads the store rather than the box, so a test sees what was really saved.
    std::string ColorText(int slot) { return store_->GetString(MarkerSlots::ColorKey(slot)); }
    std::string Name(int slot) { return store_->GetString(MarkerSlots::NameKey(slot)); }
    Color Tint(int slot) { return box->colorMarkerImage[slot]->color; }

    vexa::nettest::ScratchDir scratch_;
    std::unique_ptr<vexa::SettingsStore> store_;
    // Null until LoadBox has built the scene; Tint and the tests may use it only after that. One
    // test also checks it for null to load the box just once.
    MM_ColorManager* box = nullptr;
    vexa::GameObject* fullNotice = nullptr;
};

TEST_F(MM_ColorManagerTest, LoadingMarksFreeSlotsAndTintsFilledOnes) {
    Put(0, "FFF351", "Sol");
    Put(3, "1C8FD1", "Mar");
    LoadBox();
    for (int i = 0; i < MM_ColorManager::kSlotCount; ++i) EXPECT_EQ(box->colorIsNew[i], i != 0 && i != 3) << i;
    EXPECT_EQ(Tint(0), MM_ColorManager::HexToColor("FFF351"));
    EXPECT_EQ(Tint(3), MM_ColorManager::HexToColor("1C8FD1"));
    // A free slot is shown in plain white.
    EXPECT_EQ(Tint(1), Color::White());
    EXPECT_EQ(box->GetMarkerName(3), "Mar");
    EXPECT_EQ(box->GetMarkerColor(0), Color(1.f, 243 / 255.f, 81 / 255.f, 1.f));
}

TEST_F(MM_ColorManagerTest, AnUnreadableStoredColourShowsGreyKeepsItsNameAndItsSlot) {
    Put(0, "FFF351", "Sol");
    Put(1, "not a colour", "Mi favorito");
    LoadBox();
    EXPECT_FALSE(box->colorIsNew[1]);  // still a marker: a new one does not silently replace it
    EXPECT_EQ(Tint(1), MarkerSlots::kUnreadableColor);
    EXPECT_EQ(box->GetMarkerName(1), "Mi favorito");
    EXPECT_EQ(box->GetMarkerColor(1), MarkerSlots::kUnreadableColor);
    EXPECT_TRUE(vexa::Log::Contains("color ilegible 'not a colour'", vexa::LogLevel::Warning));
    // Slot 0 is filled and slot 1, though unreadable, still counts as taken, so the new marker
    // goes to slot 2.
    box->NewColor(Color(0.5f, 0.25f, 0.f), "Nuevo");
    EXPECT_EQ(box->actualMarker, 2);
    EXPECT_EQ(ColorText(1), "not a colour");
}

TEST_F(MM_ColorManagerTest, ANewMarkerTakesTheLowestFreeSlotAndAnErasedSlotComesFirstAgain) {
    Put(0, "FFF351", "Sol");
    Put(1, "CF4E4D", "Fresa");
    LoadBox();
    // The channels are 163, 155 and 122 out of 255, hence the text "A39B7A" below.
    const Color mix(0.6392157f, 0.6078432f, 0.4784314f);
    box->NewColor(mix, "Arena");
    EXPECT_EQ(box->actualMarker, 2);
    EXPECT_EQ(ColorText(2), "A39B7A");
    EXPECT_EQ(Name(2), "Arena");
    EXPECT_FALSE(box->colorIsNew[2]);
    EXPECT_EQ(Tint(2), mix);

    // Erasing empties both stored texts and sets the free flag again, so slot 0 comes before slot
    // 3 for the next marker.
    box->ErraseMarker(0);
    EXPECT_EQ(ColorText(0), "");
    EXPECT_EQ(Name(0), "");
    EXPECT_TRUE(box->colorIsNew[0]);
    box->NewColor(Color(0.109804f, 0.560784f, 0.819608f), "Cielo");
    EXPECT_EQ(box->actualMarker, 0);
    EXPECT_EQ(ColorText(0), "1C8FD1");
    EXPECT_EQ(ColorText(3), "");
}

TEST_F(MM_ColorManagerTest, AMarkerStoredBehindTheBoxsBackIsNeverOverwritten) {
    LoadBox();
    // The flag was set at load time and goes stale with the Put below. NewColor has to look at the
    // store as well, or it would write over "Fresa".
    ASSERT_TRUE(box->colorIsNew[0]);
    Put(0, "CF4E4D", "Fresa");  // written by another scene while this box was open
    box->NewColor(Color(0, 0, 0), "Noche");
    EXPECT_EQ(box->actualMarker, 1);
    EXPECT_EQ(ColorText(0), "CF4E4D");
    EXPECT_EQ(Name(0), "Fresa");
    EXPECT_EQ(ColorText(1), "000000");
}

TEST_F(MM_ColorManagerTest, APendingReplacementOverwritesItsSlotOnceAndIsCleared) {
    for (int i = 0; i < 5; ++i) Put(i, "FFF351", "Sol" + std::to_string(i));
    // The request holds the slot plus one, leaving 0 to mean that none is pending: 3 stands for
    // slot 2.
    store_->SetInt(MarkerSlots::kReplaceKey, 3);
    LoadBox();
    box->NewColor(Color(0.8117647f, 0.3058823f, 0.3019608f), "Fresa");
    EXPECT_EQ(box->actualMarker, 2);
    EXPECT_EQ(ColorText(2), "CF4E4D");
    EXPECT_EQ(Name(2), "Fresa");
    EXPECT_EQ(store_->GetInt(MarkerSlots::kReplaceKey), 0);
    EXPECT_EQ(Name(1), "Sol1");
    // The next one goes to the first free slot again.
    box->NewColor(Color(0, 0, 0), "Noche");
    EXPECT_EQ(box->actualMarker, 5);
}

TEST_F(MM_ColorManagerTest, AReplacementOutsideTheBoxIsIgnoredAndCleared) {
    Put(0, "FFF351", "Sol");
    // Valid requests run from 1 to 12, so 13 is just past the end and -4 is below the start. Both
    // markers are still stored, in the free slots 1 and 2.
    for (int bad : {13, -4}) {
        store_->SetInt(MarkerSlots::kReplaceKey, bad);
        vexa::Log::Clear();
        // The second request is met by the box already loaded, so the value must be read when a
        // marker is stored and not just at load.
        if (!box) LoadBox();
        box->NewColor(Color(1, 1, 1), "Nube" + std::to_string(bad));
        EXPECT_TRUE(vexa::Log::Contains("no es una casilla", vexa::LogLevel::Warning)) << bad;
        EXPECT_EQ(store_->GetInt(MarkerSlots::kReplaceKey), 0) << bad;
        EXPECT_EQ(ColorText(0), "FFF351");
    }
    EXPECT_EQ(Name(1), "Nube13");
    EXPECT_EQ(Name(2), "Nube-4");
}

TEST_F(MM_ColorManagerTest, AFullBoxStoresNothingAndTellsTheScreensWhenItLoads) {
    for (int i = 0; i < 12; ++i) Put(i, "1C8FD1", "Azul" + std::to_string(i));
    LoadBox(true);
    EXPECT_TRUE(fullNotice->activeSelf());
    // A value of the test's own, so that a NewColor which changed the current marker in spite of
    // the full box would be noticed.
    box->actualMarker = 7;
    box->NewColor(Color(1, 0, 0), "Rojo");
    EXPECT_EQ(box->actualMarker, 7);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(ColorText(i), "1C8FD1");
        EXPECT_EQ(Name(i), "Azul" + std::to_string(i));
    }
}

TEST_F(MM_ColorManagerTest, ABoxWithOneFreeSlotIsNotFull) {
    // Fills slots 0 to 10 and leaves the last one free, the nearest case to a full box.
    for (int i = 0; i < 11; ++i) Put(i, "1C8FD1", "Azul");
    LoadBox(true);
    EXPECT_FALSE(fullNotice->activeSelf());
    EXPECT_TRUE(box->colorIsNew[11]);
}

TEST_F(MM_ColorManagerTest, AStoredMarkerIsInTheStoreAtOnce) {
    LoadBox();
    box->NewColor(Color(0.5f, 0.5f, 0.5f), "Gris");  // 127.5 rounds to the even 128
    // Another store on the same folder (a restart of the app) reads it without any save.
    vexa::SettingsStore reopened(scratch_.path().string());
    EXPECT_EQ(reopened.GetString("MARKER_MAKER_COLOR0"), "808080");
    EXPECT_EQ(reopened.GetString("MARKER_MAKER_NAME0"), "Gris");
}

}  // namespace
}  // namespace pombo
