#pragma once
// Keyed values for clip tracks: a value at each key time, straight lines between keys (steps for
// booleans), and the end values held outside the keys. A track may instead give one curve per channel.
#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>
#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/math.h"

namespace vexa {

template <class T>
struct TrackKey {
    float time = 0;
    T value{};
};

template <class T>
using TrackKeys = std::vector<TrackKey<T>>;

// One curve per axis of a local position, scale or Euler rotation.
struct Vec3Curves {
    AnimationCurve x, y, z;
    Vec3 Evaluate(float time) const { return {x.Evaluate(time), y.Evaluate(time), z.Evaluate(time)}; }
};

// One curve per channel of a colour.
struct ColorCurves {
    AnimationCurve r, g, b, a;
    Color Evaluate(float time) const { return {r.Evaluate(time), g.Evaluate(time), b.Evaluate(time), a.Evaluate(time)}; }
};

namespace anim_detail {

inline float Blend(float a, float b, float t) { return Mathf::LerpUnclamped(a, b, t); }
inline Vec3 Blend(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, t); }
inline Color Blend(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); }

// Sorted by time; keys sharing a time keep their order, so a pair of them makes a jump.
// Keys with a NaN time are dropped.
template <class T>
TrackKeys<T> SortKeys(TrackKeys<T> keys) {
    keys.erase(std::remove_if(keys.begin(), keys.end(), [](const TrackKey<T>& k) { return std::isnan(k.time); }), keys.end());
    std::stable_sort(keys.begin(), keys.end(), [](const TrackKey<T>& a, const TrackKey<T>& b) { return a.time < b.time; });
    return keys;
}

// The index of the last key at or before `time`, or -1 when `time` is before every key.
template <class T>
int LastKeyAtOrBefore(const TrackKeys<T>& keys, float time) {
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const TrackKey<T>& k) { return t < k.time; });
    return static_cast<int>(after - keys.begin()) - 1;
}

}  // namespace anim_detail

// A value over time from keys (linear) or from curves. An empty key list reads as T{}.
template <class T, class Curves>
class KeyedValue {
public:
    explicit KeyedValue(TrackKeys<T> keys) : source_(anim_detail::SortKeys(std::move(keys))) {}
    explicit KeyedValue(Curves curves) : source_(std::move(curves)) {}

    T Evaluate(float time) const {
        if (const Curves* curves = std::get_if<Curves>(&source_)) return curves->Evaluate(time);
        const TrackKeys<T>& keys = std::get<TrackKeys<T>>(source_);
        if (keys.empty()) return T{};
        const int before = anim_detail::LastKeyAtOrBefore(keys, time);
        if (before < 0) return keys.front().value;
        if (before + 1 >= static_cast<int>(keys.size())) return keys.back().value;
        const TrackKey<T>& k0 = keys[before];
        const TrackKey<T>& k1 = keys[before + 1];
        const float s = (time - k0.time) / (k1.time - k0.time);  // k1 is strictly later than time >= k0
        return anim_detail::Blend(k0.value, k1.value, s);
    }

private:
    std::variant<TrackKeys<T>, Curves> source_;
};

using FloatValue = KeyedValue<float, AnimationCurve>;
using Vec3Value = KeyedValue<Vec3, Vec3Curves>;
using ColorValue = KeyedValue<Color, ColorCurves>;

// On/off over time: each key holds until the next one; before the first key, the first key's value.
// A key switches kEarly seconds ahead of its time, so frame times that add up to just short of it
// (0.02 f fifteen times is below 0.3 f) still switch on that frame.
class SteppedBool {
public:
    static constexpr float kEarly = 1e-4f;

    explicit SteppedBool(TrackKeys<bool> keys) : keys_(anim_detail::SortKeys(std::move(keys))) {}
    bool Evaluate(float time) const {
        if (keys_.empty()) return false;
        const int at = anim_detail::LastKeyAtOrBefore(keys_, time + kEarly);
        return keys_[at < 0 ? 0 : at].value;
    }

private:
    TrackKeys<bool> keys_;
};

}  // namespace vexa
