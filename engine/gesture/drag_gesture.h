#pragma once
// Moves its object with the finger that holds it (through the object's TouchGesture, added when
// missing): the offset between the finger and the object at the press is kept, locked axes keep
// their value from the press, and the position stays inside `bounds` when `useBounds`.
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/render/mesh_bounds.h"

namespace vexa {

class TouchGesture;

class DragGesture : public Component {
public:
    bool lockX = false;
    bool lockY = false;
    bool lockZ = false;
    bool useBounds = false;
    Bounds bounds;  // world space

    bool isDragging() const;
    TouchGesture* gesture() const { return gesture_.get(); }
    Vec3 grabOffset() const { return offset_; }  // object position minus finger position at the press

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGesture(TouchGesture& gesture, int event);
    Vec3 Constrain(Vec3 position) const;

    Ref<TouchGesture> gesture_;
    int token_ = 0;
    Vec3 offset_{0, 0, 0};
    Vec3 pressPosition_{0, 0, 0};
};

}  // namespace vexa
