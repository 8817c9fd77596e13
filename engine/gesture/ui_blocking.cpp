#include "engine/gesture/ui_blocking.h"

#include "engine/ui/event_system.h"

namespace vexa {

bool IsFingerOverScreenElement(int fingerId) {
    EventSystem* events = EventSystem::Find();
    if (!events) return false;
    // The topmost hit tells screen elements from world objects the event system also reports.
    if (const PointerEventData* pointer = events->GetPointerData(fingerId))
        return pointer->pointerCurrentRaycast.isValid() && pointer->pointerCurrentRaycast.screenElement;
    return events->IsPointerOverGameObject(fingerId);
}

}  // namespace vexa
