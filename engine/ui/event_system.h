#pragma once
// The pointer event system: every finger is a pointer (finger 0 is also the mouse). At the start of
// each frame it finds what each pointer is over — screen elements first, topmost first, then world
// objects from the registered raycasters by distance — and sends enter/exit, down/up/click, and the
// drag events to the handlers (see event_interfaces.h). It also keeps the selected object.
//
// Installed once by the app: EventSystem::Install(engine). The engine owns it; it also installs the
// on-screen keyboard and a screen locator for elements under screen canvases.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/pointer_event_data.h"

namespace vexa {

class EventSystem : public FrameSystem {
public:
    // Adds world hits for a pointer to `out` (any order; they are sorted by distance).
    using Raycaster = std::function<void(const PointerEventData& pointer, std::vector<RaycastResult>& out)>;

    // Returns the engine's event system, making it on the first call.
    static EventSystem& Install(Engine& engine);
    // The running engine's event system, or null before Install.
    static EventSystem* Find();

    explicit EventSystem(Engine& engine);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    int pixelDragThreshold = 10;  // screen pixels a press moves before it becomes a drag
    float doubleClickTime = 0.3f;
    bool enabled = true;

    // ---- pointers ----
    // Over an object (screen element or world hit) — finger 0 (the mouse) for the first; a finger
    // lifted this frame still answers for where it was.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;
    const PointerEventData* GetPointerData(int pointerId) const;
    // Everything under the pointer's position, topmost first.
    void RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& out) const;

    // World objects taking pointer hits (2D and 3D physics); screen elements stay above them.
    int AddRaycaster(Raycaster raycaster);
    void RemoveRaycaster(int token);

    // ---- selection ----
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object);
    bool alreadySelecting() const { return selecting_; }

    // ---- frame ----
    void OnFrameStart() override;
    int order() const override { return -100; }

private:
    struct LastRelease {
        int64_t frame = -1;
        bool overObject = false;
    };
    struct PressMemory {  // for counting double taps
        Ref<GameObject> object;
        float time = -1000.f;
        int count = 0;
    };

    void ProcessTouch(const Touch& touch);
    void ProcessPress(PointerEventData& p);
    void ProcessRelease(PointerEventData& p);
    void ProcessDrag(PointerEventData& p);
    void HandleEnterExit(PointerEventData& p, GameObject* newEnter);
    void ReleaseVanished(const std::vector<Touch>& touches);
    void DeselectIfSelectionChanged(GameObject* currentOver, BaseEventData& data);
    bool OverAnything(Vec2 position) const;

    Engine& engine_;
    int locatorToken_ = 0;
    std::map<int, PointerEventData> pointers_;
    std::map<int, LastRelease> lastReleases_;
    std::map<int, PressMemory> lastPresses_;
    std::vector<std::pair<int, Raycaster>> raycasters_;
    int nextRaycaster_ = 1;
    Ref<GameObject> selected_;
    bool selecting_ = false;
};

}  // namespace vexa
