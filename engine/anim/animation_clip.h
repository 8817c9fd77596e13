#pragma once
// A clip built in code: a length, a wrap mode, tracks that animate properties of the animator's object
// and its descendants, and events that call named operations on the animator's object
// (GameObject::SendMessage) when playback passes their time.
//
//   auto clip = std::make_shared<AnimationClip>("Erupt", 2.f);
//   clip->AnimatePosition("Lava", {{0, {0, 0, 0}}, {1, {0, 3, 0}}, {2, {0, 0, 0}}})
//        .AnimateActive("Smoke", {{0, false}, {1, true}})
//        .AddEvent(1, "ChangeVolcanTexture");
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_track.h"
#include "engine/core/component.h"

namespace vexa {

enum class WrapMode {
    Once,          // plays to the end and holds the last pose; the play counts as finished there
    Loop,          // starts over at the end; events fire again every loop
    ClampForever,  // holds the last pose like Once, but never counts as finished
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    MessageArg arg;
};

class AnimationClip {
public:
    // A negative or NaN length is logged and read as 0.
    AnimationClip(std::string name, float length, WrapMode wrap = WrapMode::Once);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    WrapMode wrapMode() const { return wrap_; }
    void SetWrapMode(WrapMode wrap) { wrap_ = wrap; }
    // A clip of length 0 never loops.
    bool isLooping() const { return wrap_ == WrapMode::Loop && length_ > 0; }

    // ---- tracks (each returns the clip so calls chain) ----
    AnimationClip& AnimatePosition(std::string path, TrackKeys<Vec3> keys);
    AnimationClip& AnimatePosition(std::string path, Vec3Curves curves);
    AnimationClip& AnimateScale(std::string path, TrackKeys<Vec3> keys);
    AnimationClip& AnimateScale(std::string path, Vec3Curves curves);
    // Euler angles in degrees, blended per axis (so 0 → 360 turns a full circle).
    AnimationClip& AnimateEulerAngles(std::string path, TrackKeys<Vec3> keys);
    AnimationClip& AnimateEulerAngles(std::string path, Vec3Curves curves);
    AnimationClip& AnimateActive(std::string path, TrackKeys<bool> keys);
    AnimationClip& AnimateFloat(std::string path, FloatSetter setter, TrackKeys<float> keys);
    AnimationClip& AnimateFloat(std::string path, FloatSetter setter, AnimationCurve curve);
    AnimationClip& AnimateColor(std::string path, ColorSetter setter, TrackKeys<Color> keys);
    AnimationClip& AnimateColor(std::string path, ColorSetter setter, ColorCurves curves);
    AnimationClip& AddTrack(std::unique_ptr<AnimationTrack> track);
    const std::vector<std::unique_ptr<AnimationTrack>>& tracks() const { return tracks_; }

    // ---- events ----
    // Times outside [0, length] are moved to the nearest end with a warning; a NaN time is refused.
    AnimationClip& AddEvent(float time, std::string functionName, MessageArg arg = {});
    // In time order; events sharing a time keep the order they were added in.
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    AnimationClip& AddTransformTrack(std::string path, TransformProperty property, Vec3Value value);

    std::string name_;
    float length_ = 0;
    WrapMode wrap_ = WrapMode::Once;
    std::vector<std::unique_ptr<AnimationTrack>> tracks_;
    std::vector<AnimationEvent> events_;
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace vexa
