#pragma once
// The marker box: the twelve slots' pictures and which slots are free, storing a new marker, erasing
// one, and the colour text form. The slots themselves live in the settings store (MarkerSlots).
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/texture.h"
#include "rezazavezaz/store/marker_slots.h"

namespace vexa {
class Image;
}

namespace pombo {

class MM_UI_Manager;

class MM_ColorManager : public vexa::Component {
public:
    static constexpr int kSlotCount = MarkerSlots::kCount;

    vexa::Ref<MM_UI_Manager> uiManagerScript;
    std::array<vexa::Ref<vexa::Image>, kSlotCount> colorMarkerImage;
    std::array<bool, kSlotCount> colorIsNew{};
    int actualMarker = 0;

    // Loading the box: free slots marked, filled slots' pictures tinted; then the box-full check.
    void Start() override;

    // Stores a marker in the pending replacement slot, else in the lowest free slot (none: nothing).
    void NewColor(vexa::Color newColor, const std::string& name);
    // Colour of a slot's stored text (an unreadable text shows as MarkerSlots::kUnreadableColor).
    vexa::Color GetMarkerColor(int index) const;
    std::string GetMarkerName(int index) const;
    // Empties both keys of the slot.
    void ErraseMarker(int index);
    // Text form to colour, alpha 1; an unreadable text gives MarkerSlots::kUnreadableColor and a warning.
    static vexa::Color HexToColor(const std::string& hex);
    // Byte form to six upper-case hex digits.
    static std::string ColorToHex(vexa::Rgba8 color);
    // If no slot is free, tells the screen controller (MarkersFull).
    void CheckIfAllMarkersAreFull();

private:
    // Free slots and picture tints from the store.
    void Load();
    void MarkFilled(int slot, vexa::Color color);
    bool loaded_ = false;
};

}  // namespace pombo
