/*
 * Carries a track's value at a given clip time to its target: the transform tracks switch on the
 * property, the others hand the value to SetActive or to the caller's setter.
 */
#include "engine/anim/animation_track.h"

#include "engine/core/game_object.h"

namespace vexa {

void TransformTrack::Apply(GameObject& target, float time) const {
    const Vec3 v = value_.Evaluate(time);
    Transform& t = target.transform();
    switch (property_) {
        case TransformProperty::LocalPosition: t.SetLocalPosition(v); break;
        case TransformProperty::LocalScale: t.SetLocalScale(v); break;
        case TransformProperty::LocalEulerAngles: t.SetLocalEulerAngles(v); break;
    }
}

void ActiveTrack::Apply(GameObject& target, float time) const { target.SetActive(value_.Evaluate(time)); }

void FloatTrack::Apply(GameObject& target, float time) const {
    // Calling an empty std::function throws, so a track made without a setter does nothing.
    if (setter_) setter_(target, value_.Evaluate(time));
}

void ColorTrack::Apply(GameObject& target, float time) const {
    if (setter_) setter_(target, value_.Evaluate(time));
}

}  // namespace vexa
