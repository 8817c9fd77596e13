/*
 * Keeps the box's pictures and free-slot flags in step with the markers held in the settings
 * store. Start reads every slot and then reports a full box; after that NewColor and ErraseMarker
 * change the store first, then the flag and the picture. A marker's colour or name is read back
 * from the store, not from the flags or pictures.
 */
#include "rezazavezaz/store/mm_color_manager.h"

#include "engine/core/prefs.h"
#include "engine/ui/image.h"
#include "rezazavezaz/flow/mm_ui_manager.h"
#include "rezazavezaz/store/marker_color_text.h"

namespace pombo {

void MM_ColorManager::Start() {
    Load();
    CheckIfAllMarkersAreFull();
}

void MM_ColorManager::Load() {
    loaded_ = true;
    for (int i = 0; i < kSlotCount; ++i) {
        const std::string text = MarkerSlots::ColorText(i);
        if (text.empty()) {
            colorIsNew[i] = true;
        } else {
            MarkFilled(i, MarkerSlots::ColorOfText(text));
        }
    }
}

void MM_ColorManager::NewColor(vexa::Color newColor, const std::string& name) {
    if (!loaded_) Load();  // asked before the scene started: the free slots come from the store
    const std::string text = MarkerColorText::FromColor(newColor);
    int slot = -1;
    // A nonzero key is used up here even when its value is out of range: a stored 5 gives slot 4,
    // while a stored 20 gives -1 and falls through to the search for a free slot. Without the
    // clear, the next marker would overwrite the same slot.
    if (vexa::Prefs::GetInt(MarkerSlots::kReplaceKey) != 0) {
        slot = MarkerSlots::PendingReplacement();
        MarkerSlots::ClearReplacement();
    }
    if (slot < 0) {
        // A slot the store holds a marker in is never taken without a replacement being asked for.
        for (int i = 0; i < kSlotCount && slot < 0; ++i)
            if (colorIsNew[i] && MarkerSlots::IsEmpty(i)) slot = i;
    }
    if (slot < 0) return;  // the box is full; the notice was given when the scene started
    actualMarker = slot;
    MarkerSlots::Write(slot, text, name);
    MarkFilled(slot, newColor);
}

vexa::Color MM_ColorManager::GetMarkerColor(int index) const { return MarkerSlots::ColorOf(index); }

std::string MM_ColorManager::GetMarkerName(int index) const { return MarkerSlots::NameOf(index); }

void MM_ColorManager::ErraseMarker(int index) {
    if (!MarkerSlots::IsSlot(index)) return;
    MarkerSlots::Erase(index);
    colorIsNew[index] = true;
    // White takes the erased marker's tint off the picture.
    if (vexa::Image* picture = colorMarkerImage[index].get()) picture->color = vexa::Color::White();
}

vexa::Color MM_ColorManager::HexToColor(const std::string& hex) { return MarkerSlots::ColorOfText(hex); }

std::string MM_ColorManager::ColorToHex(vexa::Rgba8 color) { return MarkerColorText::FromBytes(color); }

void MM_ColorManager::CheckIfAllMarkersAreFull() {
    for (bool isNew : colorIsNew)
        if (isNew) return;
    if (MM_UI_Manager* ui = uiManagerScript.get()) ui->MarkersFull();
}

void MM_ColorManager::MarkFilled(int slot, vexa::Color color) {
    colorIsNew[slot] = false;
    if (vexa::Image* picture = colorMarkerImage[slot].get()) picture->color = color;
}

}  // namespace pombo
