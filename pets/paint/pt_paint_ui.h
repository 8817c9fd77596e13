#pragma once
// The painter's palette: the fixed colours, the marker maker's twelve slots (an empty slot shows an
// empty entry) and, for markers, the three special markers. Rebuilt each time a painter opens.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "rezazavezaz/store/marker_slots.h"

namespace vexa {
class Transform;
}

namespace pombo {

class PT_ColorPick;

class PT_PaintUI : public vexa::Component {
public:
    static constexpr int kSlots = MarkerSlots::kCount;
    static constexpr int kSpecialMarkers = 3;
    static vexa::Ref<PT_PaintUI> instance;

    // The entries' templates, each made under `container`.
    vexa::Template aeroEntry, nullAeroEntry, markerEntry, nullMarkerEntry;
    std::array<vexa::Template, kSpecialMarkers> specialEntry;
    vexa::Template separator, separatorDefaultMarkers, separatorSpecialMarkers;

    vexa::Ref<vexa::Transform> container;
    std::vector<vexa::Color> defaultColors;
    std::array<vexa::Color, kSlots> markerColor{};
    std::array<bool, kSlots> markerColorAvailable{};
    int actualIndex = 0;
    std::array<vexa::Color, kSpecialMarkers> Colors2021{};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Reads the marker box's slots.
    void ReadMarkers();
    void SetMarkerColors();
    void SetAeroColors();
    void SetlPainterIndex(int index);

    // The palette's entries in order, separators left out (tests, the look).
    std::vector<PT_ColorPick*> Entries() const;

private:
    void Clear();
    PT_ColorPick* Add(const vexa::Template& entry);
    void AddSlots(const vexa::Template& filled, const vexa::Template& empty, int brushIndex);
};

}  // namespace pombo
