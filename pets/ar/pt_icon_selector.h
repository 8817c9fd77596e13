#pragma once
// The AR view's pet carousel: the twenty icons twice over, so the list never runs out; it glides to the
// chosen slot, and when it nears either end it jumps by twenty without a visible change.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/ui/event_interfaces.h"

namespace vexa {
class RectTransform;
class ScrollRect;
}  // namespace vexa

namespace pombo {

class PT_ShareAR;

class PT_IconSelector : public vexa::Component, public vexa::IBeginDragHandler, public vexa::IEndDragHandler {
public:
    static constexpr float kSettleSeconds = 0.3f;
    static constexpr int kLowWrap = 8;
    static constexpr int kHighWrapMargin = 10;

    vexa::Ref<PT_ShareAR> shareARScript;
    int numberOfPets = 20;
    float iconSpacing = -181.f;
    vexa::Ref<vexa::RectTransform> contentGrid;
    vexa::Ref<vexa::RectTransform> gridRectTrans;
    int actualPetIndex = 0;
    vexa::Ref<vexa::ScrollRect> scrollRect;
    int scrollIndex = 0;
    bool changeAnim = false;
    float actualTime = 1.f;
    float changeAnimTime = 0.5f;

    void Update() override;
    void OnBeginDrag(vexa::PointerEventData&) override { ManualScrollEnter(); }
    void OnEndDrag(vexa::PointerEventData&) override { ManualScrollExit(); }

    void StartScroller(int startIndex);
    void ManualScrollEnter();
    void ManualScrollExit();
    // Glides to a position of the doubled list (a tapped icon).
    void ScrollTo(int position);

    float gridX() const;
    // The position a normalised scroll position stands for, halves to even.
    static int PositionAt(float normalized, int numberOfPets);

private:
    void SetGridX(float x);
    void Wrap();
    vexa::Sequence SettleAfterDrag();
};

}  // namespace pombo
