#pragma once
// Small stateless helpers on scene objects, screen rectangles, bodies, numbers, time spans and dates.
// Angles are Euler angles in degrees as transforms report them (each in [0, 360)).
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_rect.h"

namespace vexa {
class Camera;
}

namespace pombo {

// Time spans count 100-nanosecond ticks; dates are calendar date-times at that resolution.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
using DateTime = std::chrono::local_time<TimeSpan>;

class VexaExtensions {
public:
    VexaExtensions() = delete;

    // ---- transforms ----
    // Local position (0, 0, 0), no local rotation, local scale (1, 1, 1).
    static void Reset(vexa::Transform& transform);

    // ---- hierarchy ----
    static vexa::Transform& GetRootTransform(vexa::Transform& transform);
    static vexa::GameObject& GetRootTransform(vexa::GameObject& object);
    // The object first, then each child in child order, depth first.
    static void ForceActivateRecursively(vexa::GameObject& object, bool enable);
    static void ForceActivateRecursively(vexa::Transform& transform, bool enable);

    // ---- position: the named components are replaced, the others kept ----
    static void SetPositionX(vexa::Transform& t, float x);
    static void SetPositionY(vexa::Transform& t, float y);
    static void SetPositionZ(vexa::Transform& t, float z);
    static void SetPositionXY(vexa::Transform& t, float x, float y);
    static void SetPositionXZ(vexa::Transform& t, float x, float z);
    static void SetPositionYZ(vexa::Transform& t, float y, float z);
    static void SetPosition(vexa::Transform& t, float x, float y, float z);
    static void SetLocalPositionX(vexa::Transform& t, float x);
    static void SetLocalPositionY(vexa::Transform& t, float y);
    static void SetLocalPositionZ(vexa::Transform& t, float z);
    static void SetLocalPositionXY(vexa::Transform& t, float x, float y);
    static void SetLocalPositionXZ(vexa::Transform& t, float x, float z);
    static void SetLocalPositionYZ(vexa::Transform& t, float y, float z);
    static void SetLocalPosition(vexa::Transform& t, float x, float y, float z);

    // ---- rotation: read the Euler angles, replace the named ones, rebuild the rotation ----
    static void SetRotationX(vexa::Transform& t, float x);
    static void SetRotationY(vexa::Transform& t, float y);
    static void SetRotationZ(vexa::Transform& t, float z);
    static void SetRotationXY(vexa::Transform& t, float x, float y);
    static void SetRotationXZ(vexa::Transform& t, float x, float z);
    static void SetRotationYZ(vexa::Transform& t, float y, float z);
    static void SetRotation(vexa::Transform& t, float x, float y, float z);
    static void SetLocalRotationX(vexa::Transform& t, float x);
    static void SetLocalRotationY(vexa::Transform& t, float y);
    static void SetLocalRotationZ(vexa::Transform& t, float z);
    static void SetLocalRotationXY(vexa::Transform& t, float x, float y);
    static void SetLocalRotationXZ(vexa::Transform& t, float x, float z);
    static void SetLocalRotationYZ(vexa::Transform& t, float y, float z);
    static void SetLocalRotation(vexa::Transform& t, float x, float y, float z);

    // ---- screen rectangles ----
    // Both offset corners (from the anchors) to (0, 0).
    static void ResetOffsets(vexa::RectTransform& rTransform);
    static void SetOffsetsToZero(vexa::RectTransform& rTransform) { ResetOffsets(rTransform); }
    // Only with a parent: anchors (0, 0)-(1, 1), zero offsets, local scale (1, 1, 1).
    static void ResetToFillParent(vexa::RectTransform& rTransform);
    // Anchored position, upper anchor, lower anchor, size delta, upper offset, lower offset, local scale,
    // world Euler angles, in that order.
    static void CopyRectTransform(vexa::RectTransform& rTransform, const vexa::RectTransform& otherRT);
    // x = world x, y = screen height - world y, size = rectangle size times the lossy scale.
    static vexa::Rect RectTransformToScreenSpace(const vexa::RectTransform& transform);
    // The on-screen distance, through `cam`, from the first world corner to the third.
    static vexa::Vec2 RectTransformSizeInScreenSpace(const vexa::RectTransform& transform, const vexa::Camera& cam);
    // The own anchor, each axis multiplied by the rectangle parent's result unless that is 0.
    static vexa::Vec2 GetRootMinAnchor(const vexa::RectTransform& transform);
    static vexa::Vec2 GetRootMaxAnchor(const vexa::RectTransform& transform);
    // (root upper anchor - root lower anchor) x (screen width, screen height).
    static vexa::Vec2 RectTransformSizeInScreenSpaceFromAnchors(const vexa::RectTransform& transform);

    // ---- physics: any body with velocity and angular velocity, as fields or as setters ----
    template <class Body>
    static void ResetVelocity(Body& body);

    // ---- animation ----
    // Looks through the clips playing on the layer for one named `clipName`: true with its length, else
    // false with 0. Any animator whose GetCurrentAnimatorClipInfo(layer) lists entries with a `clip`
    // that has a `name` and a `length`.
    template <class Animator>
    static bool GetLengthIfIsPlayingClip(const Animator& animator, int layerIndex, const std::string& clipName,
                                         float& clipLength);

    // ---- numbers ----
    // Decimal digits of |n|: 1 for 0 to 9.
    static int GetNumberOfDigits(int32_t n);
    static int GetNumberOfDigits(uint32_t n);
    static int GetNumberOfDigits(int64_t n);
    static int GetNumberOfDigits(uint64_t n);
    // floor(log10(n) + 1): 0 for values in [0.1, 1), negative below. Zero, negatives and NaN give
    // the lowest int (log10 has no finite value there), infinity the highest.
    static int GetNumberOfDigitsBeforeFixedPoint(float n);

    // ---- text ----
    // Empties the builder and gives its memory back.
    static void Clear(std::string& builder);

    // ---- time spans ("00:00" for a span of zero or less) ----
    // d.h:m:s from a day up, "HH:mm:ss" from an hour up, else "mm:ss".
    static std::string GetTimeSpanToDHMSString(TimeSpan span);
    // d.h:m from a day up, "HH:mm" from an hour up, else "mm".
    static std::string GetTimeSpanToDHMString(TimeSpan span);
    // Total minutes ":" seconds, without leading zeros.
    static std::string GetTimeSpanToMinutesString(TimeSpan span);
    // Total hours ":" minutes, without leading zeros.
    static std::string GetTimeSpanToHoursString(TimeSpan span);

    // ---- dates ----
    // "MM/dd/yyyy HH:mm:ss".
    static std::string ToStringWithSeconds(DateTime dt);
    // "15 H" on the hour, else "15 H 30MIN".
    static std::string ToStringWithHoursAndMinutes(DateTime dt);
    static bool EqualsDateTimeWithoutMilliSeconds(DateTime dt, DateTime other);
};

template <class Body>
void VexaExtensions::ResetVelocity(Body& body) {
    if constexpr (requires { body.SetAngularVelocity({}); }) body.SetAngularVelocity({});
    else body.angularVelocity = {};
    if constexpr (requires { body.SetVelocity({}); }) body.SetVelocity({});
    else body.velocity = {};
}

template <class Animator>
bool VexaExtensions::GetLengthIfIsPlayingClip(const Animator& animator, int layerIndex, const std::string& clipName,
                                              float& clipLength) {
    for (const auto& info : animator.GetCurrentAnimatorClipInfo(layerIndex)) {
        if (info.clip && info.clip->name == clipName) {
            clipLength = info.clip->length;
            return true;
        }
    }
    clipLength = 0.f;
    return false;
}

}  // namespace pombo
