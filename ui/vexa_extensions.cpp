/*
 * Helpers for transforms, UI rectangles, digit counts and the text forms of times and dates. The
 * single-axis and two-axis setters go through four Replace functions, which read the current
 * vector, overwrite the axes given and write it back. The span formatters first turn away zero and
 * negative spans, then share Split and Format; the date formatters share Calendar and Format. No
 * state is kept between calls.
 */
#include "ui/vexa_extensions.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"

namespace pombo {

using vexa::GameObject;
using vexa::RectTransform;
using vexa::Transform;
using vexa::Vec2;
using vexa::Vec3;

namespace {

// The components to replace; the others are kept.
struct Axes {
    // Optionals rather than a marker value, so 0 can be set like any other number: {.y = 0} zeroes
    // y and keeps x and z.
    std::optional<float> x{}, y{}, z{};
};

Vec3 Replaced(Vec3 v, const Axes& a) {
    if (a.x) v.x = *a.x;
    if (a.y) v.y = *a.y;
    if (a.z) v.z = *a.z;
    return v;
}

// The vector is written back whole, so a two-axis setter moves the transform once, not twice.
void ReplaceWorldPosition(Transform& t, const Axes& a) { t.SetPosition(Replaced(t.position(), a)); }
void ReplaceLocalPosition(Transform& t, const Axes& a) { t.SetLocalPosition(Replaced(t.localPosition(), a)); }
// The angles kept are those the transform reports now, which may differ from the ones last set,
// since one rotation can be written as several angle triples.
void ReplaceWorldEuler(Transform& t, const Axes& a) { t.SetEulerAngles(Replaced(t.eulerAngles(), a)); }
void ReplaceLocalEuler(Transform& t, const Axes& a) { t.SetLocalEulerAngles(Replaced(t.localEulerAngles(), a)); }

// An anchor scaled by its rectangle parents' anchors, axis by axis, skipping a parent's 0.
Vec2 RootAnchor(const RectTransform& transform, Vec2 (RectTransform::*anchor)() const) {
    // The member pointer chooses the min or max anchor, and the same one is used at each level.
    Vec2 own = (transform.*anchor)();
    // The climb ends at the first parent that is not a RectTransform, or at none, as dynamic_cast
    // of null gives null.
    if (const auto* parent = dynamic_cast<const RectTransform*>(transform.parent())) {
        const Vec2 above = RootAnchor(*parent, anchor);
        // An anchor of 0.5 under a parent's 0.8 becomes 0.4; under a parent's 0 it stays 0.5.
        if (above.x != 0.f) own.x *= above.x;
        if (above.y != 0.f) own.y *= above.y;
    }
    return own;
}

// Counting starts at 1, so 0 has one digit; 1000 is divided three times and gives 4.
int CountDigits(uint64_t magnitude) {
    int digits = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits;
}

// Negates in unsigned arithmetic, because the lowest int64_t has no positive counterpart and -n
// would overflow.
uint64_t Magnitude(int64_t n) { return n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n); }

// A span taken apart the way a clock reads it.
struct SpanParts {
    int64_t days;
    int64_t hours;    // 0-23
    int64_t minutes;  // 0-59
    int64_t seconds;  // 0-59
};

// Expects a positive span, which the callers check first; fractions of a second are dropped. 93784
// seconds become 1 day, 2 hours, 3 minutes and 4 seconds.
SpanParts Split(TimeSpan span) {
    using namespace std::chrono;
    const int64_t totalSeconds = duration_cast<seconds>(span).count();
    return {totalSeconds / 86400, totalSeconds / 3600 % 24, totalSeconds / 60 % 60, totalSeconds % 60};
}

// Returned for zero and negative spans by all four span formatters, whatever their usual pattern.
constexpr const char* kNoTime = "00:00";

// The argument types must match the pattern exactly, as printf cannot convert them. Output beyond
// 95 characters is cut, and the buffer is still terminated.
template <class... Args>
std::string Format(const char* pattern, Args... args) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// int64_t is long on some platforms and long long on others, while %lld needs long long.
long long LL(int64_t v) { return static_cast<long long>(v); }

// The field types are the ones the date patterns print: %d for the year, %u for month and day,
// %lld for the clock.
struct CalendarParts {
    int year;
    unsigned month, day;
    long long hour, minute, second;
};

// Reads the value as local time, with no zone conversion. floor, unlike a truncating cast, also
// suits times before the epoch: one hour before it falls on the previous day at 23:00, not on a
// negative clock.
CalendarParts Calendar(DateTime dt) {
    using namespace std::chrono;
    const local_days day = floor<days>(dt);
    const year_month_day ymd{day};
    const hh_mm_ss<TimeSpan> clock{dt - day};
    return {static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
            clock.hours().count(), clock.minutes().count(), static_cast<long long>(clock.seconds().count())};
}

}  // namespace

// ---- transforms ----

void VexaExtensions::Reset(Transform& transform) {
    // All three values are local, so the object ends up at its parent's origin with the parent's
    // rotation and scale.
    transform.SetLocalPosition(vexa::Vec3s::zero);
    transform.SetLocalRotation(vexa::QuatIdentity());
    transform.SetLocalScale(vexa::Vec3s::one);
}

// ---- hierarchy ----

Transform& VexaExtensions::GetRootTransform(Transform& transform) {
    // A transform without a parent is its own root.
    Transform* top = &transform;
    while (top->parent()) top = top->parent();
    return *top;
}

GameObject& VexaExtensions::GetRootTransform(GameObject& object) {
    return GetRootTransform(object.transform()).gameObject();
}

void VexaExtensions::ForceActivateRecursively(GameObject& object, bool enable) {
    // The object itself is switched before its descendants, and each descendant gets its own
    // active flag set, not just the state inherited from above.
    object.SetActive(enable);
    // Activation callbacks may change the children; walk the ones there were, while they live.
    std::vector<vexa::Ref<GameObject>> children;
    // A Ref reads as null once its object is destroyed, so the loop below skips children lost to a
    // callback. Children added meanwhile are not visited.
    for (Transform* child : object.transform().children()) children.emplace_back(child->gameObject());
    for (auto& child : children)
        if (GameObject* g = child.get()) ForceActivateRecursively(*g, enable);
}

void VexaExtensions::ForceActivateRecursively(Transform& transform, bool enable) {
    ForceActivateRecursively(transform.gameObject(), enable);
}

// ---- position ----

void VexaExtensions::SetPositionX(Transform& t, float x) { ReplaceWorldPosition(t, {.x = x}); }
void VexaExtensions::SetPositionY(Transform& t, float y) { ReplaceWorldPosition(t, {.y = y}); }
void VexaExtensions::SetPositionZ(Transform& t, float z) { ReplaceWorldPosition(t, {.z = z}); }
void VexaExtensions::SetPositionXY(Transform& t, float x, float y) { ReplaceWorldPosition(t, {.x = x, .y = y}); }
void VexaExtensions::SetPositionXZ(Transform& t, float x, float z) { ReplaceWorldPosition(t, {.x = x, .z = z}); }
void VexaExtensions::SetPositionYZ(Transform& t, float y, float z) { ReplaceWorldPosition(t, {.y = y, .z = z}); }
void VexaExtensions::SetPosition(Transform& t, float x, float y, float z) { t.SetPosition(Vec3(x, y, z)); }
void VexaExtensions::SetLocalPositionX(Transform& t, float x) { ReplaceLocalPosition(t, {.x = x}); }
void VexaExtensions::SetLocalPositionY(Transform& t, float y) { ReplaceLocalPosition(t, {.y = y}); }
void VexaExtensions::SetLocalPositionZ(Transform& t, float z) { ReplaceLocalPosition(t, {.z = z}); }
void VexaExtensions::SetLocalPositionXY(Transform& t, float x, float y) { ReplaceLocalPosition(t, {.x = x, .y = y}); }
void VexaExtensions::SetLocalPositionXZ(Transform& t, float x, float z) { ReplaceLocalPosition(t, {.x = x, .z = z}); }
void VexaExtensions::SetLocalPositionYZ(Transform& t, float y, float z) { ReplaceLocalPosition(t, {.y = y, .z = z}); }
void VexaExtensions::SetLocalPosition(Transform& t, float x, float y, float z) { t.SetLocalPosition(Vec3(x, y, z)); }

// ---- rotation ----

void VexaExtensions::SetRotationX(Transform& t, float x) { ReplaceWorldEuler(t, {.x = x}); }
void VexaExtensions::SetRotationY(Transform& t, float y) { ReplaceWorldEuler(t, {.y = y}); }
void VexaExtensions::SetRotationZ(Transform& t, float z) { ReplaceWorldEuler(t, {.z = z}); }
void VexaExtensions::SetRotationXY(Transform& t, float x, float y) { ReplaceWorldEuler(t, {.x = x, .y = y}); }
void VexaExtensions::SetRotationXZ(Transform& t, float x, float z) { ReplaceWorldEuler(t, {.x = x, .z = z}); }
void VexaExtensions::SetRotationYZ(Transform& t, float y, float z) { ReplaceWorldEuler(t, {.y = y, .z = z}); }
void VexaExtensions::SetRotation(Transform& t, float x, float y, float z) { t.SetEulerAngles(Vec3(x, y, z)); }
void VexaExtensions::SetLocalRotationX(Transform& t, float x) { ReplaceLocalEuler(t, {.x = x}); }
void VexaExtensions::SetLocalRotationY(Transform& t, float y) { ReplaceLocalEuler(t, {.y = y}); }
void VexaExtensions::SetLocalRotationZ(Transform& t, float z) { ReplaceLocalEuler(t, {.z = z}); }
void VexaExtensions::SetLocalRotationXY(Transform& t, float x, float y) { ReplaceLocalEuler(t, {.x = x, .y = y}); }
void VexaExtensions::SetLocalRotationXZ(Transform& t, float x, float z) { ReplaceLocalEuler(t, {.x = x, .z = z}); }
void VexaExtensions::SetLocalRotationYZ(Transform& t, float y, float z) { ReplaceLocalEuler(t, {.y = y, .z = z}); }
void VexaExtensions::SetLocalRotation(Transform& t, float x, float y, float z) { t.SetLocalEulerAngles(Vec3(x, y, z)); }

// ---- screen rectangles ----

void VexaExtensions::ResetOffsets(RectTransform& rTransform) {
    // With both offsets at zero the rectangle's corners lie exactly on its anchors, wherever those
    // are.
    rTransform.SetOffsetMin(Vec2(0, 0));
    rTransform.SetOffsetMax(Vec2(0, 0));
}

void VexaExtensions::ResetToFillParent(RectTransform& rTransform) {
    // A root rectangle has no parent to fill and is left unchanged.
    if (!rTransform.parent()) return;
    rTransform.SetAnchorMin(Vec2(0, 0));
    rTransform.SetAnchorMax(Vec2(1, 1));
    // Offsets are measured from the anchors, so they are cleared after the anchors are in place.
    ResetOffsets(rTransform);
    rTransform.SetLocalScale(vexa::Vec3s::one);
}

void VexaExtensions::CopyRectTransform(RectTransform& rTransform, const RectTransform& otherRT) {
    rTransform.SetAnchoredPosition(otherRT.anchoredPosition());
    rTransform.SetAnchorMax(otherRT.anchorMax());
    rTransform.SetAnchorMin(otherRT.anchorMin());
    rTransform.SetSizeDelta(otherRT.sizeDelta());
    // The offsets follow the anchors they are measured from.
    rTransform.SetOffsetMax(otherRT.offsetMax());
    rTransform.SetOffsetMin(otherRT.offsetMin());
    rTransform.SetLocalScale(otherRT.localScale());
    // Rotation is copied in world space, while scale is copied as the local value. Under
    // differently scaled parents the two therefore face the same way but can differ in size.
    rTransform.SetEulerAngles(otherRT.eulerAngles());
}

// Takes world units as screen pixels. The y axis is flipped to count from the top: 500 on a screen
// 1920 high becomes 1420.
vexa::Rect VexaExtensions::RectTransformToScreenSpace(const RectTransform& transform) {
    const Vec3 position = transform.position();
    const Vec2 size = transform.rect().size() * Vec2(transform.lossyScale());
    return {position.x, static_cast<float>(vexa::Screen::height()) - position.y, size.x, size.y};
}

Vec2 VexaExtensions::RectTransformSizeInScreenSpace(const RectTransform& transform, const vexa::Camera& cam) {
    // Corners 0 and 2 are diagonally opposite, so their projected difference holds width and
    // height. For a rotated rectangle it is the diagonal's x and y parts, which can be negative.
    const auto corners = transform.GetWorldCorners();
    return Vec2(cam.WorldToScreenPoint(corners[2])) - Vec2(cam.WorldToScreenPoint(corners[0]));
}

Vec2 VexaExtensions::GetRootMinAnchor(const RectTransform& transform) {
    return RootAnchor(transform, &RectTransform::anchorMin);
}

Vec2 VexaExtensions::GetRootMaxAnchor(const RectTransform& transform) {
    return RootAnchor(transform, &RectTransform::anchorMax);
}

// Uses anchors alone and ignores offsets and size delta, so a box whose anchors coincide gives 0.
// Root anchors of 0.25 and 0.75 on a screen 1080 wide give 540.
Vec2 VexaExtensions::RectTransformSizeInScreenSpaceFromAnchors(const RectTransform& transform) {
    const Vec2 screen(static_cast<float>(vexa::Screen::width()), static_cast<float>(vexa::Screen::height()));
    return (GetRootMaxAnchor(transform) - GetRootMinAnchor(transform)) * screen;
}

// ---- numbers ----

int VexaExtensions::GetNumberOfDigits(int32_t n) { return CountDigits(Magnitude(n)); }
int VexaExtensions::GetNumberOfDigits(uint32_t n) { return CountDigits(n); }
// The sign is not counted: -120 has 3 digits.
int VexaExtensions::GetNumberOfDigits(int64_t n) { return CountDigits(Magnitude(n)); }
int VexaExtensions::GetNumberOfDigits(uint64_t n) { return CountDigits(n); }

// Gives 3 for 250 and 1 for 1, but can fall below 1 for fractions: 0.05 gives -1.
int VexaExtensions::GetNumberOfDigitsBeforeFixedPoint(float n) {
    const double digits = std::floor(std::log10(static_cast<double>(n)) + 1.0);
    // Zero has a logarithm of minus infinity and a negative number has none; both end here. The
    // limits are tested before the cast because converting an out-of-range double to int is
    // undefined.
    if (std::isnan(digits) || digits <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (digits >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(digits);
}

// ---- text ----

void VexaExtensions::Clear(std::string& builder) {
    // clear() alone normally keeps the capacity; shrink_to_fit then asks for the memory back, a
    // request the library may decline.
    builder.clear();
    builder.shrink_to_fit();
}

// ---- time spans ----

std::string VexaExtensions::GetTimeSpanToDHMSString(TimeSpan span) {
    if (span <= TimeSpan::zero()) return kNoTime;
    const SpanParts p = Split(span);
    // Only this form is unpadded: 1 day, 2 hours, 3 minutes and 4 seconds give "1.2:3:4", while 1
    // hour, 2 minutes and 3 seconds give "01:02:03".
    if (p.days >= 1) return Format("%lld.%lld:%lld:%lld", LL(p.days), LL(p.hours), LL(p.minutes), LL(p.seconds));
    if (p.hours >= 1) return Format("%02lld:%02lld:%02lld", LL(p.hours), LL(p.minutes), LL(p.seconds));
    return Format("%02lld:%02lld", LL(p.minutes), LL(p.seconds));
}

std::string VexaExtensions::GetTimeSpanToDHMString(TimeSpan span) {
    if (span <= TimeSpan::zero()) return kNoTime;
    const SpanParts p = Split(span);
    if (p.days >= 1) return Format("%lld.%lld:%lld", LL(p.days), LL(p.hours), LL(p.minutes));
    if (p.hours >= 1) return Format("%02lld:%02lld", LL(p.hours), LL(p.minutes));
    // Below an hour only the minutes are left: 5 minutes 40 seconds give "05", and 40 seconds give
    // "00".
    return Format("%02lld", LL(p.minutes));
}

std::string VexaExtensions::GetTimeSpanToMinutesString(TimeSpan span) {
    if (span <= TimeSpan::zero()) return kNoTime;
    const SpanParts p = Split(span);
    // Days and hours are folded into the minutes, so these can pass 59: 1 hour, 5 minutes and 7
    // seconds give "65:7".
    return Format("%lld:%lld", LL(p.days * 1440 + p.hours * 60 + p.minutes), LL(p.seconds));
}

std::string VexaExtensions::GetTimeSpanToHoursString(TimeSpan span) {
    if (span <= TimeSpan::zero()) return kNoTime;
    const SpanParts p = Split(span);
    // Days are folded into the hours and the seconds dropped: 1 day, 2 hours and 3 minutes give
    // "26:3".
    return Format("%lld:%lld", LL(p.days * 24 + p.hours), LL(p.minutes));
}

// ---- dates ----

std::string VexaExtensions::ToStringWithSeconds(DateTime dt) {
    const CalendarParts c = Calendar(dt);
    // Month comes before day, on a 24-hour clock; fractions of a second are dropped.
    return Format("%02u/%02u/%04d %02lld:%02lld:%02lld", c.month, c.day, c.year, c.hour, c.minute, c.second);
}

std::string VexaExtensions::ToStringWithHoursAndMinutes(DateTime dt) {
    const CalendarParts c = Calendar(dt);
    // On the full hour the minutes are left out: 9:00 gives "9 H" and 9:05 gives "9 H 5MIN".
    // Seconds do not count, so 9:00:40 is also "9 H".
    if (c.minute == 0) return Format("%lld H", c.hour);
    return Format("%lld H %lldMIN", c.hour, c.minute);
}

bool VexaExtensions::EqualsDateTimeWithoutMilliSeconds(DateTime dt, DateTime other) {
    using namespace std::chrono;
    // Compares whole seconds, not distance: 10.1 and 10.9 seconds are equal, but 10.9 and 11.0 are
    // not.
    return floor<seconds>(dt) == floor<seconds>(other);
}

}  // namespace pombo
