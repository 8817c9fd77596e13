#pragma once
// A carousel over the pages (the children of a horizontal scroll view's content): it lays the pages
// out one viewport wide, snaps to the nearest page after a swipe, pages on by itself at an interval,
// and keeps one pager toggle per page on for the page in view.
#include "engine/core/component.h"
#include "engine/ui/scroll_rect.h"

namespace vexa {

class Toggle;

class ScrollSnap : public Component {
public:
    Ref<ScrollRect> scrollRect;   // empty: the one on this object
    Ref<Transform> pagerContainer;  // its Toggle children are the pager dots, in page order
    float autoPageInterval = 4.f;   // seconds on one page before moving on; 0 turns it off
    float snapSeconds = 0.25f;      // time to glide to a page
    float swipeSpeedForNextPage = 400.f;  // a flick this fast (canvas units/s) turns the page

    // Takes the current pages and shows `startPage`; from then on the carousel runs by itself.
    void Init(int startPage);
    void GoToPage(int page);
    int currentPage() const { return page_; }
    int pageCount() const { return pages_; }
    bool initialised() const { return pages_ > 0; }

    void LateUpdate() override;
    void DumpState(nlohmann::json& out) const override;

private:
    ScrollRect* rect() const;
    void LayOutPages();
    float TargetPosition() const;
    void SyncPager();
    std::vector<Toggle*> PagerToggles() const;

    int pages_ = 0;
    int page_ = 0;
    float sinceTurn_ = 0;
    bool wasDragging_ = false;
    float dragStartPosition_ = 0;
    bool syncingPager_ = false;
};

}  // namespace vexa
