/*
 * Rebuilds the list of colours a child can pick from. SetMarkerColors and SetAeroColors first
 * clear the container, then instantiate one template per entry, in display order, and hand the new
 * entries their colour, palette index and brush. The slot entries come from the copy that
 * ReadMarkers took, so call ReadMarkers again before a rebuild when the slots may have changed.
 */
#include "pets/paint/pt_paint_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "pets/paint/pt_color_pick.h"

namespace pombo {

vexa::Ref<PT_PaintUI> PT_PaintUI::instance;

void PT_PaintUI::Awake() { instance = vexa::Ref<PT_PaintUI>(this); }

void PT_PaintUI::OnDestroy() {
    if (instance.get() == this) instance = {};
}

void PT_PaintUI::Start() { ReadMarkers(); }

void PT_PaintUI::ReadMarkers() {
    for (int i = 0; i < kSlots; ++i) {
        const bool filled = !MarkerSlots::IsEmpty(i);
        markerColorAvailable[static_cast<size_t>(i)] = filled;
        if (filled) markerColor[static_cast<size_t>(i)] = MarkerSlots::ColorOf(i);
    }
}

void PT_PaintUI::Clear() {
    vexa::Transform* list = container.get();
    if (!list) return;
    // Work on a copy of the child list, so that destroying children cannot disturb the loop.
    const std::vector<vexa::Transform*> entries = list->children();
    for (vexa::Transform* child : entries) vexa::Destroy(&child->gameObject());
}

PT_ColorPick* PT_PaintUI::Add(const vexa::Template& entry) {
    if (!entry || !container) return nullptr;
    vexa::GameObject& made = vexa::Instantiate(entry, container.get());
    return made.GetComponent<PT_ColorPick>();
}

void PT_PaintUI::AddSlots(const vexa::Template& filled, const vexa::Template& empty, int brushIndex) {
    Add(separator);
    for (int i = 0; i < kSlots; ++i) {
        const size_t slot = static_cast<size_t>(i);
        if (markerColorAvailable[slot]) {
            // Slot indices start at kSlots, so slot 3 of twelve becomes palette index 15; that
            // stays clear of the fixed colours as long as there are no more than twelve of them.
            if (PT_ColorPick* pick = Add(filled)) pick->SetColor(markerColor[slot], kSlots + i, brushIndex, actualIndex == kSlots + i);
        } else if (PT_ColorPick* pick = Add(empty)) {
            pick->colorIndex = kSlots + i;
            pick->brushIndex = brushIndex;
            pick->NullColor();
        }
    }
}

void PT_PaintUI::SetMarkerColors() {
    Clear();
    Add(separatorSpecialMarkers);
    // The special markers share palette index 0 and differ by brush, 2 to 4; the first is passed
    // as the current one whatever actualIndex says.
    for (int k = 0; k < kSpecialMarkers; ++k)
        if (PT_ColorPick* pick = Add(specialEntry[static_cast<size_t>(k)]))
            pick->SetColor(Colors2021[static_cast<size_t>(k)], 0, 2 + k, k == 0);
    Add(separatorDefaultMarkers);
    for (size_t i = 0; i < defaultColors.size(); ++i)
        if (PT_ColorPick* pick = Add(markerEntry)) pick->SetColor(defaultColors[i], static_cast<int>(i), 1, false);
    AddSlots(markerEntry, nullMarkerEntry, 1);
}

void PT_PaintUI::SetAeroColors() {
    Clear();
    for (size_t i = 0; i < defaultColors.size(); ++i)
        if (PT_ColorPick* pick = Add(aeroEntry)) pick->SetColor(defaultColors[i], static_cast<int>(i), 0, actualIndex == static_cast<int>(i));
    AddSlots(aeroEntry, nullAeroEntry, 0);
}

void PT_PaintUI::SetlPainterIndex(int index) {
    if (index != -1) actualIndex = index;
}

// Entries destroyed by a rebuild can still hang under the container, so those queued for
// destruction are skipped.
std::vector<PT_ColorPick*> PT_PaintUI::Entries() const {
    std::vector<PT_ColorPick*> out;
    if (vexa::Transform* list = container.get())
        for (vexa::Transform* child : list->children())
            if (!child->gameObject().destroyQueued())
                if (auto* pick = child->gameObject().GetComponent<PT_ColorPick>()) out.push_back(pick);
    return out;
}

}  // namespace pombo
