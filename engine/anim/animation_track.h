#pragma once
// One animated property of one object in a clip. The object is named by a path relative to the
// animator's object ("" is that object, "Child/Grandchild" goes down by names).
#include <functional>
#include <string>

#include "engine/anim/animation_keys.h"

namespace vexa {

class GameObject;

using FloatSetter = std::function<void(GameObject& target, float value)>;
using ColorSetter = std::function<void(GameObject& target, const Color& value)>;

class AnimationTrack {
public:
    explicit AnimationTrack(std::string path) : path_(std::move(path)) {}
    virtual ~AnimationTrack() = default;

    const std::string& path() const { return path_; }
    // Writes the property's value at `time` (clip seconds) to the target.
    virtual void Apply(GameObject& target, float time) const = 0;

private:
    std::string path_;
};

enum class TransformProperty { LocalPosition, LocalScale, LocalEulerAngles };

class TransformTrack : public AnimationTrack {
public:
    TransformTrack(std::string path, TransformProperty property, Vec3Value value)
        : AnimationTrack(std::move(path)), property_(property), value_(std::move(value)) {}
    TransformProperty property() const { return property_; }
    void Apply(GameObject& target, float time) const override;

private:
    TransformProperty property_;
    Vec3Value value_;
};

// Shows and hides the target (its own active flag).
class ActiveTrack : public AnimationTrack {
public:
    ActiveTrack(std::string path, TrackKeys<bool> keys) : AnimationTrack(std::move(path)), value_(std::move(keys)) {}
    void Apply(GameObject& target, float time) const override;

private:
    SteppedBool value_;
};

// Any float the caller can write: a colour's alpha, a fill amount, a material value.
class FloatTrack : public AnimationTrack {
public:
    FloatTrack(std::string path, FloatSetter setter, FloatValue value)
        : AnimationTrack(std::move(path)), setter_(std::move(setter)), value_(std::move(value)) {}
    void Apply(GameObject& target, float time) const override;

private:
    FloatSetter setter_;
    FloatValue value_;
};

class ColorTrack : public AnimationTrack {
public:
    ColorTrack(std::string path, ColorSetter setter, ColorValue value)
        : AnimationTrack(std::move(path)), setter_(std::move(setter)), value_(std::move(value)) {}
    void Apply(GameObject& target, float time) const override;

private:
    ColorSetter setter_;
    ColorValue value_;
};

}  // namespace vexa
