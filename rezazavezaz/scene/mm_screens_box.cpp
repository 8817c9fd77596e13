// The marker box: its name, the twelve slots, the way to the pets game and back; the panels of an
// empty and of a filled slot, and the box-full notice.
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
#include "rezazavezaz/store/mm_color_manager.h"

namespace pombo::mm_screens {

using namespace vexa;
using kit::Place;
using L = MarkerScreenLayout;

namespace {

// Builds the editable name of the box: a rounded outlined field, two text labels in it and the
// InputField that ties them together. The controller receives both the input and its text.
void BoxNameField(const ScreenHooks& h, Transform& box) {
    GameObject& field = kit::Rect(box, "markerBoxName", Place::At({0.5f, 1}, {0, L::kBoxNameY}, L::kBoxNameSize));
    kit::AddImage(field, Color::White(),
                  kit::RoundedSprite(static_cast<int>(L::kBoxNameSize.x), static_cast<int>(L::kBoxNameSize.y), 50, palette::kWhite,
                                     {6, palette::kSecondary}));
    GameObject& typed = kit::Label(field.transform(), "markerBoxNewName", Place{{0, 0}, {1, 1}, {0, 0}, {-60, -20}}, "", 64,
                                   P(palette::kTextDark));
    // Uses the same place as the typed text, so the faded hint stands exactly where the name will
    // appear.
    GameObject& holder = kit::Label(field.transform(), "Placeholder", Place{{0, 0}, {1, 1}, {0, 0}, {-60, -20}}, "Mi caja de plumones", 60,
                                    P(palette::kTextDark).WithAlpha(0.45f));
    auto& input = field.AddComponent<InputField>();
    // Both labels must exist before this point, since the input takes its Text components from
    // them.
    input.textComponent = typed.GetComponent<Text>();
    input.placeholder = holder.GetComponent<Text>();
    input.characterLimit = L::kBoxNameLimit;
    // The handler holds a Ref, so an edit that ends after the controller is gone does nothing. The
    // typed string is not passed on, as MarkerBoxName() takes no argument.
    input.onEndEdit.AddListener([ui = Ref<MM_UI_Manager>(h.ui)](const std::string&) {
        if (ui) ui->MarkerBoxName();
    });
    h.ui.markerBoxName = input;
    h.ui.markerBoxNewName = typed.GetComponent<Text>();
}

// Lays out the grid and registers each slot under the same index in two places: its picture with
// the colour manager and its Animator with the screen controller. The two arrays must stay in step
// and have room for kSlotCount entries.
void Slots(const ScreenHooks& h, Transform& box) {
    // Made once and given to the Animator of every slot.
    const auto controller = mm_anim::BoxSlot();
    // Four slots of 200 and three gaps of 40 make 920, which is used to centre the grid.
    const float width = L::kBoxColumns * L::kSlotSize.x + (L::kBoxColumns - 1) * L::kSlotSpacing.x;
    for (int i = 0; i < MM_UI_Manager::kSlotCount; ++i) {
        // Slots run left to right, then down: slot 5 is column 1, row 1.
        const int column = i % L::kBoxColumns, row = i / L::kBoxColumns;
        // Positions are slot centres measured from the top middle of the box. Column 0 is at -460
        // + 100 = -360 and each further column adds 240; rows step down by 360. Slot 5 therefore
        // lands at (-120, -960).
        const Vec2 at{-width / 2 + L::kSlotSize.x / 2 + column * (L::kSlotSize.x + L::kSlotSpacing.x),
                      L::kSlotsTop - row * (L::kSlotSize.y + L::kSlotSpacing.y)};
        // The outer object carries the Animator, while the button and the picture sit on objects
        // beneath it.
        GameObject& holder = kit::Rect(box, "markerAnim" + std::to_string(i), Place::At({0.5f, 1}, at, L::kSlotSize));
        GameObject& slot = kit::Panel(holder.transform(), "SelectMarker(" + std::to_string(i) + ")", Place::Fill(),
                                      P(palette::kPrimary).WithAlpha(0.18f), 40);
        // The panel is placed with Fill, so its rounded shape is built here from the slot size.
        slot.GetComponent<Image>()->sprite = kit::RoundedSprite(static_cast<int>(L::kSlotSize.x), static_cast<int>(L::kSlotSize.y), 40);
        // The index is captured by value, so each button keeps its own slot number after the loop
        // ends.
        kit::AddButton(slot, Op(h.ui, &MM_UI_Manager::SelectMarker, i));
        GameObject& picture = kit::Rect(slot.transform(), "colorMarkerImage" + std::to_string(i), Place::Centered({0, 0}, {110, 270}));
        auto& image = kit::AddImage(picture, Color::White(), kit::RoundedSprite(110, 270, 40, palette::kWhite, {6, palette::kTextDark}));
        // The picture lies over the button, so it is left out of hit testing and taps reach the
        // slot.
        image.raycastTarget = false;
        h.colors.colorMarkerImage[static_cast<size_t>(i)] = image;
        h.ui.markerAnim[static_cast<size_t>(i)] = holder.AddComponent<Animator>(controller);
    }
}

// Places a button 150 above the card's bottom edge, with x measured from the middle. At 360 wide,
// the pair at -200 and 200 spans -380 to -20 and 20 to 380, leaving a gap of 40.
GameObject& PanelButton(Transform& card, const std::string& name, float x, const std::string& label, Color color, Action onClick) {
    return kit::TextButton(card, name, Place::At({0.5f, 0}, {x, 150}, L::kPopupButton), label, color, std::move(onClick), 52);
}

// Builds three hidden popups, for an empty slot, a used slot and a full box, and stores each root
// in the controller so it can be shown later.
void SlotPanels(const ScreenHooks& h, Transform& popups) {
    // The close and new-marker actions are built once and copied into the empty and used panels,
    // so both behave alike.
    const Action close = WithSound(h.sounds, &MM_Sounds::CloseClick, Op(h.ui, &MM_UI_Manager::CloseSlotPanel));
    const Action newMarker = WithSound(h.sounds, &MM_Sounds::MenuButton, Op(h.ui, &MM_UI_Manager::NewMarker));

    GameObject* emptyRoot = nullptr;
    GameObject& empty = HiddenPopup(popups, "newMarkerGO", L::kSmallPopupCard, "Casilla vacía", emptyRoot);
    kit::Label(empty.transform(), "Message", Place::Centered({0, 60}, {780, 240}), "¿Hacemos un plumón nuevo para esta casilla?", 54,
               P(palette::kTextDark));
    PanelButton(empty.transform(), "CloseSlotPanel", -200, "Ahora no", P(palette::kTextDark).WithAlpha(0.55f), close);
    PanelButton(empty.transform(), "NewMarker", 200, "¡Sí!", P(palette::kSuccess), newMarker);
    h.ui.newMarkerGO = *emptyRoot;

    GameObject* usedRoot = nullptr;
    GameObject& used = HiddenPopup(popups, "usedMarkerGO", L::kSmallPopupCard, "", usedRoot);
    GameObject& name = kit::Label(used.transform(), "markerSelectedName", Place::At({0.5f, 1}, {0, -170}, {800, 180}), "", 96,
                                  P(palette::kTextDark));
    // Handing over the Text lets the controller write the chosen marker's name on the panel.
    h.ui.markerSelectedName = name.GetComponent<Text>();
    kit::Label(used.transform(), "Message", Place::Centered({0, 20}, {780, 160}), "¿Qué hacemos con este plumón?", 52, P(palette::kTextDark));
    kit::TextButton(used.transform(), "ErraseMarker", Place::At({0.5f, 0}, {-200, 150}, L::kPopupButton), "Borrar", P(palette::kDanger),
                    WithSound(h.sounds, &MM_Sounds::MenuButton, Op(h.ui, &MM_UI_Manager::ErraseMarker)), 52);
    kit::TextButton(used.transform(), "NewMarker", Place::At({0.5f, 0}, {200, 150}, L::kPopupButton), "Reemplazar", P(palette::kSuccess),
                    newMarker, 52);
    // Erase and replace take both places along the bottom, so closing goes to an icon in the top
    // right corner.
    kit::IconButton(used.transform(), "CloseSlotPanel", Place::At({1, 1}, {-80, -80}, {120, 120}), Icon::Close,
                    P(palette::kTextDark).WithAlpha(0.55f), close);
    h.ui.usedMarkerGO = *usedRoot;

    GameObject* fullRoot = nullptr;
    GameObject& full = HiddenPopup(popups, "markersFullGO", L::kSmallPopupCard, "¡Tu caja está llena!", fullRoot);
    kit::Label(full.transform(), "Message", Place::Centered({0, 60}, {780, 240}), "Borra o reemplaza un plumón para guardar uno nuevo.", 52,
               P(palette::kTextDark));
    PanelButton(full.transform(), "CloseMarkersFull", -200, "Entendido", P(palette::kPrimary),
                WithSound(h.sounds, &MM_Sounds::CloseClick, Op(h.ui, &MM_UI_Manager::CloseMarkersFull)));
    PanelButton(full.transform(), "ShowMarkers", 200, "Ver mi caja", P(palette::kSecondary),
                WithSound(h.sounds, &MM_Sounds::MenuButton, [ui = Ref<MM_UI_Manager>(h.ui), t = Ref<MM_Transition>(h.transition)] {
                    // The notice closes before the transition to the box starts. Each handle is
                    // checked on its own, so losing one component does not stop the other call.
                    if (ui) ui->CloseMarkersFull();
                    if (t) t->ShowMarkers();
                }));
    h.ui.markersFullGO = *fullRoot;
}

}  // namespace

// Builds the full-screen box with its name field, slots and two bottom buttons. The panels that
// open over it are made separately on the popup canvas, by BuildSlotPanels().
void BuildMarkerBox(const ScreenHooks& h, Transform& canvas, MarkerScreens& out) {
    GameObject& box = kit::Panel(canvas, "markers", Place::Fill(), P(palette::kBackground));
    out.markers = &box;
    BoxNameField(h, box.transform());
    Slots(h, box.transform());
    kit::TextButton(box.transform(), "CloseMarkers", Place::At({0.5f, 0}, {-250, 170}, {420, 170}), "Volver", P(palette::kPrimary),
                    WithSound(h.sounds, &MM_Sounds::CloseClick, Op(h.ui, &MM_UI_Manager::CloseMarkers)), 56);
    kit::TextButton(box.transform(), "OpenPets", Place::At({0.5f, 0}, {250, 170}, {420, 170}), "¡A pintar!", P(palette::kAccent),
                    WithSound(h.sounds, &MM_Sounds::MenuButton, Op(h.ui, &MM_UI_Manager::OpenPets)), 56);
    // Hidden last, once everything inside has been created and wired, so the box starts closed.
    box.SetActive(false);
}

// SlotPanels() is local to this file through the unnamed namespace; this wrapper is the entry
// point that BuildMarkerScreens() can link to.
void BuildSlotPanels(const ScreenHooks& h, Transform& popups) { SlotPanels(h, popups); }

}  // namespace pombo::mm_screens
