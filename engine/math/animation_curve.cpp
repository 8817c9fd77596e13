/*
 * Builds keyframe curves and samples them. The constructor and the factories all insert through
 * AddKey, which keeps the keys in strictly increasing time; Evaluate relies on that order for its
 * binary search and for a segment length that is never zero.
 */
#include "engine/math/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace vexa {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero in the slope, so the result is a single flat key holding
    // v0.
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v0, 0, 0}});
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v0, 0, 0}});
    return AnimationCurve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v, 0, 0}});
    return AnimationCurve({Keyframe{t0, v, 0, 0}, Keyframe{t1, v, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe key) {
    // A NaN time compares false with everything and would break the sorted order both binary
    // searches need.
    if (std::isnan(key.time)) return -1;
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) return -1;
    at = keys_.insert(at, key);
    return static_cast<int>(at - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    // Past both end checks `time` lies strictly between the first and last key, so the search
    // below finds a key that also has one before it.
    if (time >= keys_.back().time) return keys_.back().value;

    // The first key after `time`; the one before it starts the segment.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float span = k1.time - k0.time;
    // An infinite tangent makes a step: the segment holds the earlier value.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    // For keys (0, 0) and (2, 10) with zero tangents, time 1 gives s = 0.5, h00 = h01 = 0.5 and a
    // value of 5.
    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

}  // namespace vexa
