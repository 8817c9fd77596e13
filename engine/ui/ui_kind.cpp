/*
 * Works out which UI roles a component plays as a set of bit flags, and remembers the answer per
 * class so that the dynamic_cast tests run once for each type.
 */
#include "engine/ui/ui_kind.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/raycast_filter.h"

namespace vexa {

uint8_t UiKindOf(const Component& c) {
    // Main thread only, like the rest of the scene.
    static std::unordered_map<const std::type_info*, uint8_t> kinds;
    // typeid on a reference gives the object's most derived type, so subclasses get entries of
    // their own.
    const std::type_info* type = &typeid(c);
    auto it = kinds.find(type);
    if (it != kinds.end()) return it->second;
    // The tests are independent, since one class may fill several roles.
    uint8_t kind = kUiNone;
    if (dynamic_cast<const Canvas*>(&c)) kind |= kUiCanvas;
    if (dynamic_cast<const CanvasGroup*>(&c)) kind |= kUiCanvasGroup;
    if (dynamic_cast<const UiClipper*>(&c)) kind |= kUiClipper;
    if (dynamic_cast<const Mask*>(&c)) kind |= kUiMask;
    if (dynamic_cast<const Graphic*>(&c)) kind |= kUiGraphic;
    if (dynamic_cast<const ICanvasRaycastFilter*>(&c)) kind |= kUiRaycastFilter;
    kinds.emplace(type, kind);
    return kind;
}

}  // namespace vexa
