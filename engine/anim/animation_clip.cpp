/*
 * Assembles an animation clip: a name, a length, a wrap mode, the tracks it owns and a list of
 * events sorted by time. The Animate methods wrap their keys or curves in a track and pass it on
 * to AddTrack, while AddEvent files events separately. Each of these methods returns the clip
 * itself, so calls can be chained. The length is settled in the constructor, and events are fitted
 * to it as they are added.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace vexa {

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrap)
    : name_(std::move(name)), length_(length), wrap_(wrap) {
    // Written as a negated comparison so that NaN is caught along with negative lengths; positive
    // infinity needs its own test. Afterwards the length is finite and not negative, which the
    // clamp in AddEvent relies on.
    if (!(length_ >= 0) || std::isinf(length_)) {
        // Uses name_, because the parameter has already been moved from.
        Log::Error("animation clip '" + name_ + "': length " + std::to_string(length) + " read as 0");
        length_ = 0;
    }
}

AnimationClip& AnimationClip::AddTrack(std::unique_ptr<AnimationTrack> track) {
    // A null track is skipped without a message, so the list holds no null pointers and the chain
    // goes on.
    if (track) tracks_.push_back(std::move(track));
    return *this;
}

// The shared end of the position, scale and angle methods, which differ only in the property they
// name and in whether the value is built from keys or curves.
AnimationClip& AnimationClip::AddTransformTrack(std::string path, TransformProperty property, Vec3Value value) {
    return AddTrack(std::make_unique<TransformTrack>(std::move(path), property, std::move(value)));
}

AnimationClip& AnimationClip::AnimatePosition(std::string path, TrackKeys<Vec3> keys) {
    return AddTransformTrack(std::move(path), TransformProperty::LocalPosition, Vec3Value(std::move(keys)));
}
AnimationClip& AnimationClip::AnimatePosition(std::string path, Vec3Curves curves) {
    return AddTransformTrack(std::move(path), TransformProperty::LocalPosition, Vec3Value(std::move(curves)));
}
AnimationClip& AnimationClip::AnimateScale(std::string path, TrackKeys<Vec3> keys) {
    return AddTransformTrack(std::move(path), TransformProperty::LocalScale, Vec3Value(std::move(keys)));
}
AnimationClip& AnimationClip::AnimateScale(std::string path, Vec3Curves curves) {
    return AddTransformTrack(std::move(path), TransformProperty::LocalScale, Vec3Value(std::move(curves)));
}
AnimationClip& AnimationClip::AnimateEulerAngles(std::string path, TrackKeys<Vec3> keys) {
    return AddTransformTrack(std::move(path), TransformProperty::LocalEulerAngles, Vec3Value(std::move(keys)));
}
AnimationClip& AnimationClip::AnimateEulerAngles(std::string path, Vec3Curves curves) {
    return AddTransformTrack(std::move(path), TransformProperty::LocalEulerAngles, Vec3Value(std::move(curves)));
}

AnimationClip& AnimationClip::AnimateActive(std::string path, TrackKeys<bool> keys) {
    return AddTrack(std::make_unique<ActiveTrack>(std::move(path), std::move(keys)));
}

// The track keeps the setter, so whatever it captures by reference must outlive the last time the
// clip is applied.
AnimationClip& AnimationClip::AnimateFloat(std::string path, FloatSetter setter, TrackKeys<float> keys) {
    return AddTrack(std::make_unique<FloatTrack>(std::move(path), std::move(setter), FloatValue(std::move(keys))));
}
AnimationClip& AnimationClip::AnimateFloat(std::string path, FloatSetter setter, AnimationCurve curve) {
    return AddTrack(std::make_unique<FloatTrack>(std::move(path), std::move(setter), FloatValue(std::move(curve))));
}

AnimationClip& AnimationClip::AnimateColor(std::string path, ColorSetter setter, TrackKeys<Color> keys) {
    return AddTrack(std::make_unique<ColorTrack>(std::move(path), std::move(setter), ColorValue(std::move(keys))));
}
AnimationClip& AnimationClip::AnimateColor(std::string path, ColorSetter setter, ColorCurves curves) {
    return AddTrack(std::make_unique<ColorTrack>(std::move(path), std::move(setter), ColorValue(std::move(curves))));
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, MessageArg arg) {
    // NaN fails every comparison, so it would slip through the range check below and spoil the
    // sorted order.
    if (std::isnan(time)) {
        Log::Error("animation clip '" + name_ + "': event '" + functionName + "' has no time; not added");
        return *this;
    }
    if (time < 0 || time > length_) {
        // In a 2 second clip an event at 2.5 moves to 2 and one at -1 moves to 0; in a clip of
        // length 0 every event lands on 0. The result goes into a separate variable so that the
        // warning can give both times.
        const float moved = std::clamp(time, 0.f, length_);
        Log::Warning("animation clip '" + name_ + "': event '" + functionName + "' at " + std::to_string(time) +
                     " s is outside the clip; moved to " + std::to_string(moved) + " s");
        time = moved;
    }
    // Finds the first event later than this one, so events with equal times stay in the order they
    // were added. With events at 0.5, 1 and 2, a new one at 1 goes in just before 2. The search
    // needs the list sorted already, so events must not be appended by another route.
    auto at = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, AnimationEvent{time, std::move(functionName), std::move(arg)});
    return *this;
}

}  // namespace vexa
