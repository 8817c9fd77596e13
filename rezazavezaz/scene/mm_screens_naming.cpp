// The naming screen: the finished marker, the name field with its keyboard and the confirm button;
// once named, the name on the marker and the store and share buttons.
#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "rezazavezaz/assembly/mm_transition.h"
#include "rezazavezaz/flow/mm_screen_animations.h"
#include "rezazavezaz/scene/mm_screen_layout.h"
#include "rezazavezaz/scene/mm_screen_parts.h"
#include "rezazavezaz/flow/mm_ui_manager.h"
#include "rezazavezaz/share/screenshot_share.h"

namespace pombo::mm_screens {

using namespace vexa;
using kit::Place;
using L = MarkerScreenLayout;

namespace {

// The marker lying across the screen: cap, casing with a window onto the ink, and the felt tip.
void MarkerPicture(const ScreenHooks& h, Transform& screen, MarkerScreens& out) {
    // The parts overlap by build order: the cap comes before the casing, which covers its inner
    // end, while the window and the tip come after and lie on top. The cap hangs on the left edge
    // and the tip on the right one, so both follow if the body's width changes. Each sprite is
    // made at its rectangle's own size, so corners and outlines are not stretched.
    const Vec2 body = L::kMarkerBodySize;
    GameObject& marker = kit::Rect(screen, "MarkerPicture", Place::Centered({0, L::kMarkerY}, body));
    GameObject& cap = kit::Rect(marker.transform(), "Cap", Place::At({0, 0.5f}, {-40, 0}, {150, body.y * 0.8f}));
    kit::AddImage(cap, P(palette::kTextDark), kit::RoundedSprite(150, static_cast<int>(body.y * 0.8f), 50)).raycastTarget = false;
    GameObject& casing = kit::Rect(marker.transform(), "Casing", Place::Fill());
    kit::AddImage(casing, Color::White(),
                  kit::RoundedSprite(static_cast<int>(body.x), static_cast<int>(body.y), 80, palette::kWhite, {8, palette::kTextDark}))
        .raycastTarget = false;
    GameObject& window = kit::Rect(marker.transform(), "markerAlgodon2", Place::Centered({-40, -60}, {460, 50}));
    // White under a white tint, like the tip below, so that an ink colour set later shows
    // unchanged. Both images leave through out because the fill tube is linked to them in the
    // scene builder.
    out.markerAlgodon2 = &kit::AddImage(window, Color::White(), kit::RoundedSprite(460, 50, 25, palette::kWhite, {4, palette::kTextDark}));
    out.markerAlgodon2->raycastTarget = false;
    GameObject& tip = kit::Rect(marker.transform(), "markerAlgodon", Place::At({1, 0.5f}, {60, 0}, {170, body.y * 0.62f}));
    out.markerAlgodon = &kit::AddImage(tip, Color::White(),
                                       kit::RoundedSprite(170, static_cast<int>(body.y * 0.62f), 60, palette::kWhite, {6, palette::kTextDark}));
    out.markerAlgodon->raycastTarget = false;

    // The name the child gives, written on the casing.
    GameObject& nameText = kit::Rect(marker.transform(), "markerNameText", Place{{0, 0}, {1, 1}, {-20, 30}, {-160, -100}});
    GameObject& finalName = kit::Label(nameText.transform(), "markerFinalName", Place::Fill(), "", 64, P(palette::kTextDark));
    h.ui.markerFinalName = finalName.GetComponent<Text>();
    // The holder is switched off rather than the text in it, so the text can be set while hidden
    // and appears when the holder is switched on.
    nameText.SetActive(false);
    h.ui.markerNameText = nameText;
}

// Builds the field and returns it so that the screen can put it in the group it hands to the UI
// manager. The same text objects go to the InputField and to the UI manager, so both work on one
// set.
GameObject& NameField(const ScreenHooks& h, Transform& screen) {
    GameObject& field = kit::Panel(screen, "markerNameInput", Place::Centered({0, L::kNameFieldY}, L::kNameFieldSize), Color::White(), 50);
    // Replaces the sprite the panel came with by an outlined one of the same size and radius. This
    // relies on kit::Panel having added an Image.
    field.GetComponent<Image>()->sprite = kit::RoundedSprite(static_cast<int>(L::kNameFieldSize.x), static_cast<int>(L::kNameFieldSize.y), 50,
                                                             palette::kWhite, {6, palette::kPrimary});
    GameObject& typed = kit::Label(field.transform(), "textToWrap", Place{{0, 0}, {1, 1}, {0, 0}, {-60, -20}}, "", 64, P(palette::kTextDark));
    // Uses the same rectangle as the typed text, so the prompt stands exactly where the name will
    // appear.
    GameObject& holder = kit::Label(field.transform(), "holderText", Place{{0, 0}, {1, 1}, {0, 0}, {-60, -20}}, "Escribe su nombre", 56,
                                    P(palette::kTextDark).WithAlpha(0.45f));
    holder.GetComponent<Text>()->fontStyle = FontStyle::Normal;
    auto& input = field.AddComponent<InputField>();
    input.textComponent = typed.GetComponent<Text>();
    input.placeholder = holder.GetComponent<Text>();
    input.characterLimit = L::kNameLimit;
    // The listeners keep a Ref and test it, so an event that comes after the UI manager is gone
    // does nothing. They must not capture h, which the scene builder passes as a temporary that
    // ends with the build.
    input.onSelect.AddListener([ui = Ref<MM_UI_Manager>(h.ui)](const std::string&) {
        if (ui) ui->OpenKeyboard();
    });
    input.onEndEdit.AddListener([ui = Ref<MM_UI_Manager>(h.ui)](const std::string&) {
        if (ui) ui->CloseNewMarkerKeyboard();
    });
    h.ui.markerNameInput = input;
    h.ui.textToWrap = typed.GetComponent<Text>();
    h.ui.holderText = holder.GetComponent<Text>();
    return field;
}

}  // namespace

// Builds the whole screen active and switches it off at the end. Both states of the screen live
// here together: the title, field and confirm button for typing, and the two buttons for
// afterwards.
void BuildNamingScreen(const ScreenHooks& h, Transform& canvas, MarkerScreens& out) {
    GameObject& screen = kit::Panel(canvas, "giveNameGO", Place::Fill(), P(palette::kBackground));
    out.giveNameGO = &screen;

    GameObject& title = kit::Label(screen.transform(), "Title", Place::At({0.5f, 1}, {0, -300}, {960, 220}), "¡Ponle nombre a tu plumón!",
                                   68, P(palette::kTextDark));
    MarkerPicture(h, screen.transform(), out);
    GameObject& field = NameField(h, screen.transform());
    GameObject& confirm = kit::TextButton(screen.transform(), "GiveNameToMarkerButton", Place::Centered({0, L::kNameFieldY - 230}, {460, 170}),
                                          "¡Listo!", P(palette::kSuccess), Op(h.ui, &MM_UI_Manager::GiveNameToMarkerButton), 64);
    h.ui.buttonGivenName = confirm;
    // These three go to the UI manager as one group. The marker picture and the two buttons below
    // are left out because they belong to the named state too; a new part that serves only the
    // typing should be added here.
    h.ui.cosasParaQuitarDelPlumon = {Ref<GameObject>(title), Ref<GameObject>(field), Ref<GameObject>(confirm)};

    // After the name: store it in the box, or share its picture.
    kit::TextButton(screen.transform(), "StoreNewColorAndShowMarkers", Place::Centered({0, L::kAfterNameY + 230}, {720, 180}),
                    "Guardar en mi caja", P(palette::kSuccess),
                    WithSound(h.sounds, &MM_Sounds::MenuButton, [ui = Ref<MM_UI_Manager>(h.ui), t = Ref<MM_Transition>(h.transition)] {
                        // One press makes two calls, the UI manager first and the transition
                        // second. Each Ref is tested by itself, so a missing one does not stop the
                        // other call.
                        if (ui) ui->StoreNewColorAndShowMarkers();
                        if (t) t->StoreNewColor();
                    }),
                    56);
    // The store button's centre is 230 higher. Half of its 180 and half of this button's 160 make
    // 170, which leaves a gap of 60.
    kit::TextButton(screen.transform(), "InstantCaptureAndShare", Place::Centered({0, L::kAfterNameY}, {560, 160}), "Compartir",
                    P(palette::kPrimary), WithSound(h.sounds, &MM_Sounds::MenuButton, Op(h.share, &ScreenshotShare::InstantCaptureAndShare)),
                    56);
    // The list must repeat the names of the two buttons above letter for letter, since the
    // animation finds them by name.
    h.ui.giveNameToMarkerAnim = screen.AddComponent<Animator>(mm_anim::NameReady({"StoreNewColorAndShowMarkers", "InstantCaptureAndShare"}));
    screen.SetActive(false);
}

}  // namespace pombo::mm_screens
