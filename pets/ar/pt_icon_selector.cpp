/*
 * Keeps a position in the doubled icon list and moves the grid to iconSpacing times that position.
 * Starting, settling after a drag and ScrollTo each set scrollIndex and raise changeAnim; Update
 * then glides the grid there and, once the time is up, wraps the position back towards the middle.
 * A drag stops the glide, and its end waits a little before choosing the nearest slot and telling
 * the AR view.
 */
#include "pets/ar/pt_icon_selector.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "pets/ar/pt_share_ar.h"

namespace pombo {

int PT_IconSelector::PositionAt(float normalized, int numberOfPets) {
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(normalized * static_cast<float>(2 * numberOfPets - 1)));
}

float PT_IconSelector::gridX() const { return gridRectTrans ? gridRectTrans->anchoredPosition().x : 0.f; }

void PT_IconSelector::SetGridX(float x) {
    if (vexa::RectTransform* grid = gridRectTrans.get()) grid->SetAnchoredPosition({x, grid->anchoredPosition().y});
}

void PT_IconSelector::StartScroller(int startIndex) {
    if (!gridRectTrans) gridRectTrans = contentGrid;
    actualPetIndex = startIndex;
    // Starts in the second copy: pet 3 is position 23, at x = -4163. As actualTime begins at 1,
    // past changeAnimTime, the first Update goes straight to Wrap.
    scrollIndex = startIndex + numberOfPets;
    SetGridX(iconSpacing * static_cast<float>(scrollIndex));
    changeAnim = true;
}

void PT_IconSelector::Update() {
    if (!changeAnim) return;
    if (actualTime < changeAnimTime) {
        actualTime += vexa::Time::deltaTime();
        const float f = vexa::Mathf::Clamp01(actualTime / changeAnimTime);
        const float target = iconSpacing * static_cast<float>(scrollIndex);
        // The fraction applies to the distance still left, not to the whole way, and reaches 1 on
        // the last step, so the grid ends on the target.
        SetGridX(gridX() + (target - gridX()) * f);
    } else {
        Wrap();
        changeAnim = false;
    }
}

// With twenty pets, 8 becomes 28 and 30 becomes 10, the same icons in the other copy. Positions 0
// to 39 all end between 9 and 29, so one wrap cannot set off the other.
void PT_IconSelector::Wrap() {
    if (scrollIndex <= kLowWrap) {
        scrollIndex += numberOfPets;
        SetGridX(iconSpacing * static_cast<float>(scrollIndex));
    }
    if (scrollIndex >= 2 * numberOfPets - kHighWrapMargin) {
        scrollIndex -= numberOfPets;
        SetGridX(iconSpacing * static_cast<float>(scrollIndex));
    }
}

void PT_IconSelector::ManualScrollEnter() {
    // A new drag cancels a settle still waiting from the last one, which would otherwise pull the
    // grid from under the finger.
    StopSequence("Settle");
    actualTime = 0;
    changeAnim = false;
    Wrap();
}

void PT_IconSelector::ManualScrollExit() { StartSequence(SettleAfterDrag(), "Settle"); }

vexa::Sequence PT_IconSelector::SettleAfterDrag() {
    co_await vexa::Wait(kSettleSeconds);
    const float normalized = scrollRect ? scrollRect->horizontalNormalizedPosition() : 0.f;
    scrollIndex = PositionAt(normalized, numberOfPets);
    // The double modulo keeps the index in range even for a position below zero: -1 gives 19, and
    // 20 gives 0.
    actualPetIndex = ((scrollIndex % numberOfPets) + numberOfPets) % numberOfPets;
    actualTime = 0;
    changeAnim = true;
    // Leftover scroll movement would work against the glide that starts now.
    if (vexa::ScrollRect* scroll = scrollRect.get()) scroll->StopMovement();
    if (PT_ShareAR* ar = shareARScript.get()) ar->ChangePet(actualPetIndex);
}

void PT_IconSelector::ScrollTo(int position) {
    scrollIndex = position;
    actualPetIndex = ((position % numberOfPets) + numberOfPets) % numberOfPets;
    actualTime = 0;
    changeAnim = true;
}

}  // namespace pombo
