/*
 * Turns the touches of a frame into pointer state and sends the resulting events to handler
 * components. OnFrameStart first releases fingers that are gone, then takes each touch through a
 * raycast, a press if it began, and either a release or a hover and drag update. A finger's state
 * lives in pointers_ from its first touch to its release, while lastReleases_ and lastPresses_
 * outlive it to answer queries and count repeated taps. Handlers run in the middle of these steps
 * and may destroy objects, so targets are kept as Ref and read again after a delivery.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/touch_screen_keyboard.h"

namespace vexa {

using ExecuteEvents::Execute;
using ExecuteEvents::ExecuteHierarchy;
using ExecuteEvents::GetEventHandler;

EventSystem& EventSystem::Install(Engine& engine) {
    // A second call returns the system already installed, so the locator and the keyboard are not
    // set up twice.
    if (EventSystem* existing = engine.FindService<EventSystem>()) return *existing;
    EventSystem& system = engine.SetService(std::make_unique<EventSystem>(engine));
    engine.AddSystem(&system);
    TouchScreenKeyboard::Install(engine);
    return system;
}

EventSystem* EventSystem::Find() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->FindService<EventSystem>() : nullptr;
}

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    // The locator captures nothing from this object. Objects without a RectTransform get nullopt,
    // which leaves them without an answer from here.
    locatorToken_ = Screen::AddLocator([](const GameObject& object) -> std::optional<Vec2> {
        auto* rt = dynamic_cast<const RectTransform*>(&object.transform());
        if (!rt) return std::nullopt;
        return RectTransformUtility::ScreenCenterOf(*rt);
    });
}

EventSystem::~EventSystem() {
    Screen::RemoveLocator(locatorToken_);
    // Undoes the AddSystem from Install, since the engine was handed a raw pointer to this object.
    engine_.RemoveSystem(this);
}

// ---------------------------------------------------------------------------------------------
// Queries

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // While the finger is down the answer is the hover target from its last processing, not a new
    // raycast. After that, the release record counts during the frame in which it was written.
    if (const PointerEventData* p = GetPointerData(pointerId)) return static_cast<bool>(p->pointerEnter);
    auto it = lastReleases_.find(pointerId);
    return it != lastReleases_.end() && it->second.frame == engine_.time().frameCount && it->second.overObject;
}

bool EventSystem::IsPointerOverGameObject() const {
    // Finger 0 is tried in three steps: its live pointer, its release in this frame, then a full
    // raycast at the mouse position.
    if (GetPointerData(0)) return IsPointerOverGameObject(0);
    auto it = lastReleases_.find(0);
    if (it != lastReleases_.end() && it->second.frame == engine_.time().frameCount) return it->second.overObject;
    // No finger down: where the mouse rests.
    return OverAnything(engine_.input().mousePosition());
}

bool EventSystem::OverAnything(Vec2 position) const {
    PointerEventData probe;
    probe.position = position;
    std::vector<RaycastResult> hits;
    RaycastAll(probe, hits);
    return !hits.empty();
}

// Fills `out` with screen hits in the order RaycastGraphics gives them, then world hits by rising
// distance. One screen hit plus world hits at distances 5 and 2 come out as screen, 2, 5.
void EventSystem::RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& out) const {
    out.clear();
    std::vector<RaycastResult> world;
    RaycastGraphics(pointer.position, out, world);
    for (const auto& [token, raycaster] : raycasters_) {
        size_t before = world.size();
        raycaster(pointer, world);
        // Hits from registered raycasters are marked as world hits whatever the callback set.
        for (size_t i = before; i < world.size(); ++i) world[i].screenElement = false;
    }
    // The sort must be stable: elements of one world canvas share a distance, and their
    // topmost-first order has to survive.
    std::stable_sort(world.begin(), world.end(), [](const RaycastResult& a, const RaycastResult& b) { return a.distance < b.distance; });
    for (auto& hit : world)
        if (hit.gameObject) out.push_back(std::move(hit));
}

int EventSystem::AddRaycaster(Raycaster raycaster) {
    // Tokens start at 1 and count up, so removing one raycaster does not change the token of
    // another.
    int token = nextRaycaster_++;
    raycasters_.emplace_back(token, std::move(raycaster));
    return token;
}

void EventSystem::RemoveRaycaster(int token) {
    raycasters_.erase(std::remove_if(raycasters_.begin(), raycasters_.end(), [&](auto& r) { return r.first == token; }),
                      raycasters_.end());
}

// ---------------------------------------------------------------------------------------------
// Selection

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selecting_) return;  // a select handler changing the selection again is ignored
    if (object == selected_.get()) return;
    // The flag covers both deliveries, so a handler that calls back in here returns at the first
    // line.
    selecting_ = true;
    BaseEventData data;
    Execute<IDeselectHandler>(selected_.get(), data, &IDeselectHandler::OnDeselect);
    // Changed between the two deliveries: a deselect handler still sees the old object as current,
    // a select handler sees the new one.
    selected_ = Ref<GameObject>(object);
    Execute<ISelectHandler>(selected_.get(), data, &ISelectHandler::OnSelect);
    selecting_ = false;
}

void EventSystem::DeselectIfSelectionChanged(GameObject* currentOver, BaseEventData&) {
    // The search climbs from the pressed object, so pressing a label inside the selected button
    // keeps the selection. Pressing empty space gives null and clears it.
    GameObject* selectable = GetEventHandler<ISelectHandler>(currentOver);
    if (selectable != selected_.get()) SetSelectedGameObject(nullptr);
}

// ---------------------------------------------------------------------------------------------
// The frame

void EventSystem::OnFrameStart() {
    if (!enabled) return;
    const std::vector<Touch> touches = engine_.input().touches();  // a copy: handlers may feed input
    // Lost fingers are released first, so their up and exit events come before any press of this
    // frame.
    ReleaseVanished(touches);
    for (const Touch& touch : touches) ProcessTouch(touch);
}

void EventSystem::ReleaseVanished(const std::vector<Touch>& touches) {
    // The ids are collected first because erasing an entry inside the loop over pointers_ would
    // invalidate its iterator.
    std::vector<int> gone;
    for (auto& [id, p] : pointers_)
        if (std::none_of(touches.begin(), touches.end(), [id = id](const Touch& t) { return t.fingerId == id; })) gone.push_back(id);
    for (int id : gone) {
        auto it = pointers_.find(id);
        if (it == pointers_.end()) continue;
        // The release works on a copy with the last known raycast, as there is no touch left to
        // cast from. The map entry stays visible to handlers until the erase below.
        PointerEventData p = it->second;
        ProcessRelease(p);
        pointers_.erase(id);
    }
}

void EventSystem::ProcessTouch(const Touch& touch) {
    const bool pressed = touch.phase == TouchPhase::Began;
    const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    // A finger may first show up in a phase other than Began. It then gets an entry with no press,
    // and can hover but not click or drag.
    auto [it, created] = pointers_.try_emplace(touch.fingerId);
    if (!created && pressed) it->second = PointerEventData{};  // a new press of a finger we thought down
    PointerEventData& p = it->second;
    p.pointerId = touch.fingerId;
    p.button = InputButton::Left;
    // A new entry has no earlier position, so its delta is zero instead of a jump from the default
    // position.
    p.delta = (created || pressed) ? Vec2(0.f) : touch.position - p.position;
    p.position = touch.position;
    p.Reset();

    std::vector<RaycastResult> hits;
    RaycastAll(p, hits);
    p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();

    if (pressed) ProcessPress(p);
    if (released) {
        // Recorded before the state is moved out and erased, so that a handler asking
        // IsPointerOverGameObject during the release finds this record in place of the pointer.
        lastReleases_[p.pointerId] = LastRelease{engine_.time().frameCount, static_cast<bool>(p.pointerCurrentRaycast.gameObject)};
        PointerEventData finished = std::move(p);
        pointers_.erase(touch.fingerId);
        ProcessRelease(finished);
        return;
    }
    HandleEnterExit(p, p.pointerCurrentRaycast.gameObject.get());
    ProcessDrag(p);
}

void EventSystem::ProcessPress(PointerEventData& p) {
    GameObject* over = p.pointerCurrentRaycast.gameObject.get();
    p.eligibleForClick = true;
    p.delta = Vec2(0.f);
    p.dragging = false;
    // Set before OnInitializePotentialDrag is sent, which lets that handler switch the threshold
    // off for this press.
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;

    DeselectIfSelectionChanged(over, p);
    over = p.pointerCurrentRaycast.gameObject.get();  // a deselect handler may have destroyed it
    // Hover is brought up to date before the down event, so an object gets its enter before its
    // down.
    if (p.pointerEnter.get() != over) HandleEnterExit(p, over);
    over = p.pointerCurrentRaycast.gameObject.get();

    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(over, p, &IPointerDownHandler::OnPointerDown);
    over = p.pointerCurrentRaycast.gameObject.get();
    // An object that handles clicks but not presses still has to be remembered as pressed, or the
    // release could not match it.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);

    const float now = engine_.time().unscaledTime;
    PressMemory& memory = lastPresses_[p.pointerId];
    // Each press is compared with the one before it, not with the first. With the window at 0.3,
    // presses of one object at 1.0, 1.2 and 1.4 seconds count 1, 2, 3; a different object or a
    // longer pause starts again at 1.
    const bool again = pressed && memory.object.get() == pressed && now - memory.time < doubleClickTime;
    p.clickCount = again ? memory.count + 1 : 1;
    memory = PressMemory{Ref<GameObject>(pressed), now, p.clickCount};
    p.clickTime = now;
    p.lastPress = p.pointerPress;
    p.pointerPress = Ref<GameObject>(pressed);
    p.rawPointerPress = Ref<GameObject>(over);

    // The drag target is chosen at press time and stays the same wherever the pointer moves
    // afterwards.
    p.pointerDrag = Ref<GameObject>(GetEventHandler<IDragHandler>(over));
    if (p.pointerDrag)
        Execute<IInitializePotentialDragHandler>(p.pointerDrag.get(), p, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::ProcessRelease(PointerEventData& p) {
    GameObject* over = p.pointerCurrentRaycast.gameObject.get();
    // After a drag that took the press away, pointerPress is null and this sends nothing, so the
    // up event is not repeated.
    Execute<IPointerUpHandler>(p.pointerPress.get(), p, &IPointerUpHandler::OnPointerUp);
    over = p.pointerCurrentRaycast.gameObject.get();
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
    // A click needs the nearest click handler under the pointer now to be the pressed object
    // itself. Sliding off a button before lifting gives none.
    if (p.pointerPress && p.pointerPress.get() == clickHandler && p.eligibleForClick)
        Execute<IPointerClickHandler>(clickHandler, p, &IPointerClickHandler::OnPointerClick);
    else if (p.pointerDrag && p.dragging)
        ExecuteHierarchy<IDropHandler>(over, p, &IDropHandler::OnDrop);
    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    // Sent after the drop, so the drop target acts while the drag is still marked as running.
    if (p.pointerDrag && p.dragging) Execute<IEndDragHandler>(p.pointerDrag.get(), p, &IEndDragHandler::OnEndDrag);
    p.dragging = false;
    p.pointerDrag = nullptr;
    // A lifted finger hovers nothing.
    HandleEnterExit(p, nullptr);
}

void EventSystem::ProcessDrag(PointerEventData& p) {
    if (!p.IsPointerMoving() || !p.pointerDrag) return;
    if (!p.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // A press at (100, 100) moved to (106, 108) has gone exactly 10 pixels, which starts a
        // drag at the default threshold.
        const bool farEnough = !p.useDragThreshold || glm::length(p.position - p.pressPosition) >= threshold;
        if (!farEnough) return;
        Execute<IBeginDragHandler>(p.pointerDrag.get(), p, &IBeginDragHandler::OnBeginDrag);
        p.dragging = true;
        // Once a drag starts the press is no longer a click, whoever takes the drag.
        p.eligibleForClick = false;
        // When another object takes the drag, the pressed one gets its up event now and is
        // forgotten. An object that is both keeps its press until the release.
        if (p.pointerPress && p.pointerPress != p.pointerDrag) {
            Execute<IPointerUpHandler>(p.pointerPress.get(), p, &IPointerUpHandler::OnPointerUp);
            p.pointerPress = nullptr;
            p.rawPointerPress = nullptr;
        }
    }
    // Reached in the same call as the begin event, so the first drag follows at once. The target
    // is checked again because the begin handler may have destroyed it.
    if (p.dragging && p.pointerDrag) Execute<IDragHandler>(p.pointerDrag.get(), p, &IDragHandler::OnDrag);
}

void EventSystem::HandleEnterExit(PointerEventData& p, GameObject* newEnter) {
    if (!newEnter || !p.pointerEnter) {
        // With no new target, or with the old one gone, there is no shared parent to look for, so
        // the whole hover list gets exit events. The list is moved out first so the loop does not
        // walk p.hovered while handlers run.
        auto hovered = std::move(p.hovered);
        p.hovered.clear();
        for (auto& h : hovered) Execute<IPointerExitHandler>(h.get(), p, &IPointerExitHandler::OnPointerExit);
        if (!newEnter) {
            p.pointerEnter = nullptr;
            return;
        }
    }
    if (p.pointerEnter.get() == newEnter) return;

    Ref<GameObject> target(newEnter);
    // The branches below the deepest object the old and new targets share change hover.
    std::vector<Ref<GameObject>> newChain;
    for (Transform* t = &newEnter->transform(); t; t = t->parent()) newChain.emplace_back(t->gameObject());
    auto inNewChain = [&](const GameObject* g) {
        return std::any_of(newChain.begin(), newChain.end(), [&](const Ref<GameObject>& r) { return r.get() == g; });
    };
    // Climbs from the old target until it meets the new chain. Going from a label in a button to
    // an icon in the same panel, label and button leave and the panel stays hovered.
    std::vector<Ref<GameObject>> leaving;
    if (GameObject* old = p.pointerEnter.get())
        for (Transform* t = &old->transform(); t && !inNewChain(&t->gameObject()); t = t->parent()) leaving.emplace_back(t->gameObject());
    for (auto& g : leaving) {
        Execute<IPointerExitHandler>(g.get(), p, &IPointerExitHandler::OnPointerExit);
        p.hovered.erase(std::remove_if(p.hovered.begin(), p.hovered.end(), [&](const Ref<GameObject>& h) { return !h || h == g; }),
                        p.hovered.end());
    }
    // Set between exits and enters, so exit handlers still see the old target and enter handlers
    // see the new one.
    p.pointerEnter = target;
    for (auto& g : newChain) {
        GameObject* obj = g.get();
        if (!obj) continue;
        // The first object already hovered ends the walk, because its parents are hovered too. In
        // the panel example the icon is entered and the loop stops at the panel.
        if (std::any_of(p.hovered.begin(), p.hovered.end(), [&](const Ref<GameObject>& h) { return h.get() == obj; })) break;
        p.hovered.push_back(g);
        Execute<IPointerEnterHandler>(obj, p, &IPointerEnterHandler::OnPointerEnter);
    }
}

}  // namespace vexa
