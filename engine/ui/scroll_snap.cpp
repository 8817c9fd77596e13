/*
 * Steers a ScrollRect's horizontal normalised position towards the page held in page_. Init has to
 * run first: it counts the pages, and while that count is zero paging does nothing. Swipes, pager
 * toggles and the timer just change page_, and LateUpdate then glides the view there. While a drag
 * lasts the ScrollRect has control, and the page is chosen on the first frame after release.
 */
#include "engine/ui/scroll_snap.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"

namespace vexa {

ScrollRect* ScrollSnap::rect() const { return scrollRect ? scrollRect.get() : GetComponent<ScrollRect>(); }

// Skips inactive and dying children just as LayOutPages does, so that a toggle's index can serve
// as a page index.
std::vector<Toggle*> ScrollSnap::PagerToggles() const {
    std::vector<Toggle*> out;
    if (!pagerContainer) return out;
    for (Transform* child : pagerContainer->children())
        if (child->gameObject().activeSelf() && !child->gameObject().destroyQueued())
            if (auto* t = child->gameObject().GetComponent<Toggle>()) out.push_back(t);
    return out;
}

void ScrollSnap::LayOutPages() {
    ScrollRect* sr = rect();
    if (!sr || !sr->content) return;
    RectTransform& content = *sr->content;
    auto* view = static_cast<RectTransform*>(sr->viewport ? sr->viewport.get() : &static_cast<RectTransform&>(transform()));
    Vec2 pageSize(view->rect().width, view->rect().height);
    std::vector<RectTransform*> pages;
    for (Transform* child : content.children())
        if (child->gameObject().activeSelf() && !child->gameObject().destroyQueued() && child->isRect())
            pages.push_back(static_cast<RectTransform*>(child));
    pages_ = static_cast<int>(pages.size());
    content.SetAnchors({0, 0}, {0, 1});
    content.SetPivot({0, 0.5f});
    // Three pages in a 300-wide view make the content 900 wide, with pages at 0, 300 and 600. The
    // zero height delta stretches everything to the parent's height.
    content.SetSizeDelta({pageSize.x * std::max(1, pages_), 0});
    for (int i = 0; i < pages_; ++i) {
        pages[static_cast<size_t>(i)]->SetAnchors({0, 0}, {0, 1});
        pages[static_cast<size_t>(i)]->SetPivot({0, 0.5f});
        pages[static_cast<size_t>(i)]->SetSizeDelta({pageSize.x, 0});
        pages[static_cast<size_t>(i)]->SetAnchoredPosition({pageSize.x * i, 0});
    }
}

void ScrollSnap::Init(int startPage) {
    LayOutPages();
    if (pages_ == 0) return;
    page_ = std::clamp(startPage, 0, pages_ - 1);
    sinceTurn_ = 0;
    if (ScrollRect* sr = rect()) {
        sr->StopMovement();
        // Jumps straight to the start page, with no glide from wherever the view was.
        sr->SetHorizontalNormalizedPosition(TargetPosition());
    }
    // Tapping a dot shows its page.
    auto toggles = PagerToggles();
    for (size_t i = 0; i < toggles.size(); ++i)
        toggles[i]->onValueChanged.AddListener([this, i, life = LifeToken()](bool on) {
            // The listener may outlive this carousel, so the life token is tested before any
            // member is touched.
            if (!life.expired() && on && !syncingPager_) GoToPage(static_cast<int>(i));
        });
    SyncPager();
}

void ScrollSnap::GoToPage(int page) {
    if (pages_ == 0) return;
    // Wraps both ways: with 3 pages, 3 becomes 0 and -1 becomes 2. The added pages_ is needed
    // because % keeps the sign of a negative number.
    page_ = ((page % pages_) + pages_) % pages_;
    sinceTurn_ = 0;
    SyncPager();
}

// Page 1 of 3 sits at 0.5. A single page has no range to divide by and stays at 0.
float ScrollSnap::TargetPosition() const { return pages_ > 1 ? static_cast<float>(page_) / (pages_ - 1) : 0.f; }

void ScrollSnap::SyncPager() {
    auto toggles = PagerToggles();
    // Setting toggles can call the listeners added in Init; the flag stops them from turning the
    // page again.
    syncingPager_ = true;
    for (size_t i = 0; i < toggles.size(); ++i) toggles[i]->SetIsOn(static_cast<int>(i) == page_);
    syncingPager_ = false;
}

void ScrollSnap::LateUpdate() {
    ScrollRect* sr = rect();
    if (pages_ == 0 || !sr) return;
    float position = sr->horizontalNormalizedPosition();
    if (sr->dragging()) {
        if (!wasDragging_) dragStartPosition_ = position;
        wasDragging_ = true;
        // Holding the view restarts the wait, so it does not page on by itself under the finger.
        sinceTurn_ = 0;
        return;
    }
    if (wasDragging_) {
        // After a swipe: the nearest page, or the next one in the swipe's direction if it was a flick.
        wasDragging_ = false;
        float pageSpan = pages_ > 1 ? 1.f / (pages_ - 1) : 1.f;
        // With 3 pages a page spans 0.5, so a release at 0.7 gives 1.4 and rounds to page 1.
        int nearest = static_cast<int>(std::lround(position / pageSpan));
        // Content moving left brings later pages in, hence the minus. The speed has to be read
        // before StopMovement clears it.
        float speed = -sr->velocity().x;
        if (nearest == page_ && std::fabs(speed) > swipeSpeedForNextPage) nearest += speed > 0 ? 1 : -1;
        sr->StopMovement();
        // A swipe stops at the first and last page, whereas the timer wraps round through
        // GoToPage.
        page_ = std::clamp(nearest, 0, pages_ - 1);
        SyncPager();
    }
    sinceTurn_ += Time::deltaTime();
    if (autoPageInterval > 0 && sinceTurn_ >= autoPageInterval && pages_ > 1) GoToPage(page_ + 1);
    float target = TargetPosition();
    // Covers a share of the remaining distance each frame, so the glide slows as it arrives: with
    // 0.25 s and a 0.02 s frame the share is 0.24. The 1e-4 test below ends the approach, which
    // would otherwise only creep closer.
    float step = snapSeconds > 0 ? std::min(1.f, Time::deltaTime() / snapSeconds * 3.f) : 1.f;
    float next = std::fabs(target - position) < 1e-4f ? target : position + (target - position) * step;
    if (next != position) sr->SetHorizontalNormalizedPosition(next);
}

void ScrollSnap::DumpState(nlohmann::json& out) const {
    out["page"] = page_;
    out["pages"] = pages_;
}

}  // namespace vexa
