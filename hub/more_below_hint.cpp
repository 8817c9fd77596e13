/*
 * Compares the scroll content with its view every frame, shows or hides the hint to match, and
 * moves it on a sine wave around the height recorded in Start.
 */
#include "hub/more_below_hint.h"

#include <cmath>

#include "engine/core/time.h"

namespace pombo {

bool MoreBelowHint::MoreBelow(float contentHeight, float viewHeight, float verticalNormalizedPosition) {
    // Position 1 is the top and 0 the end, so 0.02 or less counts as finished. The extra pixel
    // absorbs rounding: 1000.5 in a view of 1000 counts as fitting.
    return contentHeight > viewHeight + 1.f && verticalNormalizedPosition > kEndTolerance;
}

void MoreBelowHint::Start() {
    if (auto* go = hint.get()) baseY_ = static_cast<vexa::RectTransform&>(go->transform()).anchoredPosition().y;
}

void MoreBelowHint::Update() {
    vexa::ScrollRect* view = scroll.get();
    vexa::GameObject* go = hint.get();
    if (!view || !go) return;
    const vexa::RectTransform* content = view->content.get();
    const auto& viewRect = static_cast<const vexa::RectTransform&>(view->transform());
    const bool more = content && MoreBelow(content->rect().height, viewRect.rect().height, view->verticalNormalizedPosition());
    if (go->activeSelf() != more) go->SetActive(more);
    if (!more) return;
    auto& rt = static_cast<vexa::RectTransform&>(go->transform());
    const float bob = kBobPixels * std::sin(vexa::Time::unscaledTime() * kBobSpeed);
    // Offsets from the stored height, not the current one, so the bob cannot drift.
    rt.SetAnchoredPosition({rt.anchoredPosition().x, baseY_ + bob});
}

}  // namespace pombo
