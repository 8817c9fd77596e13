/*
 * Checks the VexaExtensions helpers, first those that turn plain values into numbers or text and
 * then those that act on scene objects. The value helpers share one table of callables and
 * expected strings, which a single test runs through. The scene tests begin with an empty scene,
 * build small hierarchies in it and read the result back through the objects' own getters. Helpers
 * that accept bodies or animators are given small local types with matching member names, and the
 * rectangle tests extend the scene fixture with a maker of RectTransforms.
 */
#include "ui/vexa_extensions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace pombo {
namespace {

using namespace std::chrono;
using vexa::GameObject;
using vexa::RectTransform;
using vexa::Transform;
using vexa::Vec2;
using vexa::Vec3;
using X = VexaExtensions;

// Builds a wall-clock time: the calendar date becomes days since the epoch, and the time of day is
// added as durations. Using local_days means that no time zone is applied.
DateTime At(int y, unsigned mo, unsigned d, int h, int mi, int s, int ms = 0) {
    return DateTime(local_days(year(y) / month(mo) / day(d)).time_since_epoch() + hours(h) + minutes(mi) + seconds(s) +
                    milliseconds(ms));
}

// Together with the bool overload this brings each result to text, so that numbers, truth values
// and strings fit in one table.
std::string Str(int n) { return std::to_string(n); }
std::string Str(bool b) { return b ? "true" : "false"; }

// Every value-in, text-out operation, checked as one table.
struct UtilityCase {
    const char* name;
    // Held as a callable so that the operation runs inside the test loop and not while the table
    // is being built.
    std::function<std::string()> run;
    std::string expected;
};

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. In the time rows, totals carry over into the largest unit without padding: 2 days and 3
// hours are 51 hours, and 1 day is 1440 minutes. The day forms are unpadded from a day upwards
// ("2.3:4:5") and padded below it ("01:02:03"), and leave out leading units that are zero. Zero
// and negative spans give "00:00".
const std::vector<UtilityCase>& UtilityCases() {
    // Digit counts ignore the sign, and the minimum of each signed type is included because its
    // magnitude does not fit in that type. Before the decimal point the result follows
    // floor(log10(x)) + 1: 123.4 gives 2 + 1 = 3, 0.5 gives -1 + 1 = 0 and 0.05 gives -2 + 1 = -1.
    // Zero and NaN have no such value and give the smallest int.
    static const std::vector<UtilityCase> cases = {
        {"digits of -1234", [] { return Str(X::GetNumberOfDigits(int32_t{-1234})); }, "4"},
        {"digits of 0", [] { return Str(X::GetNumberOfDigits(int32_t{0})); }, "1"},
        {"digits of 9", [] { return Str(X::GetNumberOfDigits(int32_t{9})); }, "1"},
        {"digits of 10", [] { return Str(X::GetNumberOfDigits(int32_t{10})); }, "2"},
        {"digits of int32 min", [] { return Str(X::GetNumberOfDigits(std::numeric_limits<int32_t>::min())); }, "10"},
        {"digits of uint32 max", [] { return Str(X::GetNumberOfDigits(std::numeric_limits<uint32_t>::max())); }, "10"},
        {"digits of int64 min", [] { return Str(X::GetNumberOfDigits(std::numeric_limits<int64_t>::min())); }, "19"},
        {"digits of int64 max", [] { return Str(X::GetNumberOfDigits(std::numeric_limits<int64_t>::max())); }, "19"},
        {"digits of uint64 max", [] { return Str(X::GetNumberOfDigits(std::numeric_limits<uint64_t>::max())); }, "20"},
        {"digits before the point of 123.4", [] { return Str(X::GetNumberOfDigitsBeforeFixedPoint(123.4f)); }, "3"},
        {"digits before the point of 1", [] { return Str(X::GetNumberOfDigitsBeforeFixedPoint(1.f)); }, "1"},
        {"digits before the point of 0.5", [] { return Str(X::GetNumberOfDigitsBeforeFixedPoint(0.5f)); }, "0"},
        {"digits before the point of 0.05", [] { return Str(X::GetNumberOfDigitsBeforeFixedPoint(0.05f)); }, "-1"},
        {"digits before the point of 0", [] { return Str(X::GetNumberOfDigitsBeforeFixedPoint(0.f)); },
         Str(std::numeric_limits<int>::min())},
        {"digits before the point of NaN", [] { return Str(X::GetNumberOfDigitsBeforeFixedPoint(std::nanf(""))); },
         Str(std::numeric_limits<int>::min())},

        {"minutes of 1 h 2 min 5 s", [] { return X::GetTimeSpanToMinutesString(hours(1) + minutes(2) + seconds(5)); }, "62:5"},
        {"minutes of 1 day 3 s", [] { return X::GetTimeSpanToMinutesString(days(1) + seconds(3)); }, "1440:3"},
        {"minutes of zero", [] { return X::GetTimeSpanToMinutesString(TimeSpan::zero()); }, "00:00"},
        {"hours of 2 days 3 h 4 min", [] { return X::GetTimeSpanToHoursString(days(2) + hours(3) + minutes(4)); }, "51:4"},
        {"hours of a negative span", [] { return X::GetTimeSpanToHoursString(-seconds(5)); }, "00:00"},
        {"DHMS of 2 d 3 h 4 min 5 s", [] { return X::GetTimeSpanToDHMSString(days(2) + hours(3) + minutes(4) + seconds(5)); }, "2.3:4:5"},
        {"DHMS of 59 s", [] { return X::GetTimeSpanToDHMSString(seconds(59)); }, "00:59"},
        {"DHMS of 1 h 2 min 3 s", [] { return X::GetTimeSpanToDHMSString(hours(1) + minutes(2) + seconds(3)); }, "01:02:03"},
        {"DHMS of 0", [] { return X::GetTimeSpanToDHMSString(TimeSpan::zero()); }, "00:00"},
        {"DHMS of one tick", [] { return X::GetTimeSpanToDHMSString(TimeSpan(1)); }, "00:00"},
        {"DHM of 1 d 0 h 7 min", [] { return X::GetTimeSpanToDHMString(days(1) + minutes(7)); }, "1.0:7"},
        {"DHM of 5 h 6 min", [] { return X::GetTimeSpanToDHMString(hours(5) + minutes(6)); }, "05:06"},
        {"DHM of 7 min 30 s", [] { return X::GetTimeSpanToDHMString(minutes(7) + seconds(30)); }, "07"},
        {"DHM of a negative span", [] { return X::GetTimeSpanToDHMString(-days(1)); }, "00:00"},

        {"date with seconds", [] { return X::ToStringWithSeconds(At(2021, 3, 7, 9, 5, 2, 750)); }, "03/07/2021 09:05:02"},
        {"hours on the hour", [] { return X::ToStringWithHoursAndMinutes(At(2021, 3, 7, 15, 0, 40)); }, "15 H"},
        {"hours and minutes", [] { return X::ToStringWithHoursAndMinutes(At(2021, 3, 7, 15, 30, 0)); }, "15 H 30MIN"},
        {"midnight and a minute", [] { return X::ToStringWithHoursAndMinutes(At(2021, 3, 7, 0, 1, 0)); }, "0 H 1MIN"},
        {"equal but for milliseconds",
         [] { return Str(X::EqualsDateTimeWithoutMilliSeconds(At(2020, 1, 2, 3, 4, 5, 100), At(2020, 1, 2, 3, 4, 5, 900))); },
         "true"},
        {"a second apart",
         [] { return Str(X::EqualsDateTimeWithoutMilliSeconds(At(2020, 1, 2, 3, 4, 5, 999), At(2020, 1, 2, 3, 4, 6))); },
         "false"},
        {"a day apart",
         [] { return Str(X::EqualsDateTimeWithoutMilliSeconds(At(2020, 1, 2, 3, 4, 5), At(2020, 1, 3, 3, 4, 5))); },
         "false"},
    };
    // In the date rows, the hour text drops the minutes when they are zero and ignores seconds, so
    // 15:00:40 is "15 H". The comparison without milliseconds cuts them off and does not measure a
    // distance: 5.999 s and 6.000 s are 1 ms apart and still differ, while 5.100 s and 5.900 s are
    // equal.
    return cases;
}

TEST(VexaExtensionsTest, ValueOperations) {
    // EXPECT lets the loop go on after a mismatch, so one run reports every failing row by its
    // name.
    for (const UtilityCase& c : UtilityCases()) EXPECT_EQ(c.run(), c.expected) << c.name;
}

TEST(VexaExtensionsTest, ClearEmptiesTheBuilder) {
    // 500 characters are too many for a string's built-in buffer, so memory is allocated. The
    // capacity check then asks for that memory to be given up, which std::string::clear alone
    // would not normally do.
    std::string builder(500, 'x');
    X::Clear(builder);
    EXPECT_TRUE(builder.empty());
    EXPECT_LE(builder.capacity(), std::string().capacity());
}

// ---- on scene objects ----

class VexaExtensionsSceneTest : public vexa::testing::EngineTest {
protected:
    // The tests create game objects straight away, so a scene must exist for them first.
    void SetUp() override { engine().CreateEmptyScene("Test"); }
    // Compares component by component and names the case on failure. Angle checks pass a wider
    // tolerance, because converting between Euler angles and a rotation loses some precision.
    static void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what, float tolerance = 1e-3f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
        EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
        EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
    }
};

// The three calls build on one another, so each check also shows that the angles set earlier
// survived. The 300 must be read back as 300 and not as the equivalent -60.
TEST_F(VexaExtensionsSceneTest, SettingOneLocalAngleKeepsTheOtherTwo) {
    Transform& t = GameObject::Create("t").transform();
    t.SetLocalEulerAngles(Vec3(10, 20, 0));
    X::SetLocalRotationZ(t, 45);
    ExpectNear(t.localEulerAngles(), Vec3(10, 20, 45), "z", 1e-2f);
    X::SetLocalRotationX(t, 30);
    ExpectNear(t.localEulerAngles(), Vec3(30, 20, 45), "x", 1e-2f);
    X::SetLocalRotationY(t, 300);
    ExpectNear(t.localEulerAngles(), Vec3(30, 300, 45), "y", 1e-2f);
}

TEST_F(VexaExtensionsSceneTest, PositionAndRotationSettersReplaceOnlyTheNamedParts) {
    // Pairs a setter with the getter for the space it works in, so that world and local setters
    // can share one loop.
    struct Case {
        const char* name;
        std::function<void(Transform&)> apply;
        std::function<Vec3(const Transform&)> read;
        Vec3 expected;
    };
    auto world = [](const Transform& t) { return t.position(); };
    auto local = [](const Transform& t) { return t.localPosition(); };
    auto worldEuler = [](const Transform& t) { return t.eulerAngles(); };
    auto localEuler = [](const Transform& t) { return t.localEulerAngles(); };
    // Under a parent moved by (10, 0, 0) and turned by 90 degrees about y, starting at local (1, 2, 3)
    // and local Euler (10, 20, 30).
    const std::vector<Case> cases = {
        {"SetPositionX", [](Transform& t) { X::SetPositionX(t, 5); }, world, Vec3(5, 2, -1)},
        {"SetPositionY", [](Transform& t) { X::SetPositionY(t, 5); }, world, Vec3(13, 5, -1)},
        {"SetPositionZ", [](Transform& t) { X::SetPositionZ(t, 5); }, world, Vec3(13, 2, 5)},
        {"SetPositionXY", [](Transform& t) { X::SetPositionXY(t, 5, 6); }, world, Vec3(5, 6, -1)},
        {"SetPositionXZ", [](Transform& t) { X::SetPositionXZ(t, 5, 6); }, world, Vec3(5, 2, 6)},
        {"SetPositionYZ", [](Transform& t) { X::SetPositionYZ(t, 5, 6); }, world, Vec3(13, 5, 6)},
        {"SetPosition", [](Transform& t) { X::SetPosition(t, 4, 5, 6); }, world, Vec3(4, 5, 6)},
        {"SetLocalPositionX", [](Transform& t) { X::SetLocalPositionX(t, 5); }, local, Vec3(5, 2, 3)},
        {"SetLocalPositionY", [](Transform& t) { X::SetLocalPositionY(t, 5); }, local, Vec3(1, 5, 3)},
        {"SetLocalPositionZ", [](Transform& t) { X::SetLocalPositionZ(t, 5); }, local, Vec3(1, 2, 5)},
        {"SetLocalPositionXY", [](Transform& t) { X::SetLocalPositionXY(t, 5, 6); }, local, Vec3(5, 6, 3)},
        {"SetLocalPositionXZ", [](Transform& t) { X::SetLocalPositionXZ(t, 5, 6); }, local, Vec3(5, 2, 6)},
        {"SetLocalPositionYZ", [](Transform& t) { X::SetLocalPositionYZ(t, 5, 6); }, local, Vec3(1, 5, 6)},
        {"SetLocalPosition", [](Transform& t) { X::SetLocalPosition(t, 4, 5, 6); }, local, Vec3(4, 5, 6)},
        {"SetLocalRotationXY", [](Transform& t) { X::SetLocalRotationXY(t, 5, 6); }, localEuler, Vec3(5, 6, 30)},
        {"SetLocalRotationXZ", [](Transform& t) { X::SetLocalRotationXZ(t, 5, 6); }, localEuler, Vec3(5, 20, 6)},
        {"SetLocalRotationYZ", [](Transform& t) { X::SetLocalRotationYZ(t, 5, 6); }, localEuler, Vec3(10, 5, 6)},
        {"SetLocalRotation", [](Transform& t) { X::SetLocalRotation(t, 4, 5, 6); }, localEuler, Vec3(4, 5, 6)},
        // The world angles are the local ones turned by the parent's 90 about y: (10, 110, 30).
        {"SetRotationX", [](Transform& t) { X::SetRotationX(t, 5); }, worldEuler, Vec3(5, 110, 30)},
        {"SetRotationY", [](Transform& t) { X::SetRotationY(t, 5); }, worldEuler, Vec3(10, 5, 30)},
        {"SetRotationZ", [](Transform& t) { X::SetRotationZ(t, 5); }, worldEuler, Vec3(10, 110, 5)},
        {"SetRotationXY", [](Transform& t) { X::SetRotationXY(t, 5, 6); }, worldEuler, Vec3(5, 6, 30)},
        {"SetRotationXZ", [](Transform& t) { X::SetRotationXZ(t, 5, 6); }, worldEuler, Vec3(5, 110, 6)},
        {"SetRotationYZ", [](Transform& t) { X::SetRotationYZ(t, 5, 6); }, worldEuler, Vec3(10, 5, 6)},
        {"SetRotation", [](Transform& t) { X::SetRotation(t, 4, 5, 6); }, worldEuler, Vec3(4, 5, 6)},
    };
    Transform& parent = GameObject::Create("parent").transform();
    // With the quarter turn on the next line, local (1, 2, 3) becomes (3, 2, -1), and adding (10,
    // 0, 0) gives the world position (13, 2, -1). Those are the values the world setters must
    // leave in the components they do not name.
    parent.SetPosition(Vec3(10, 0, 0));
    parent.SetLocalEulerAngles(Vec3(0, 90, 0));
    for (const Case& c : cases) {
        Transform& t = GameObject::Create("t", &parent).transform();
        // Each case gets a new child with the same starting pose, so no setter sees the effect of
        // the one before.
        t.SetLocalPosition(Vec3(1, 2, 3));
        t.SetLocalEulerAngles(Vec3(10, 20, 30));
        c.apply(t);
        ExpectNear(c.read(t), c.expected, c.name, 1e-2f);
        vexa::DestroyImmediate(&t.gameObject());
    }
}

TEST_F(VexaExtensionsSceneTest, ResetPutsTheTransformAtRest) {
    Transform& t = GameObject::Create("t").transform();
    t.SetLocalPosition(Vec3(1, 2, 3));
    t.SetLocalEulerAngles(Vec3(10, 20, 30));
    t.SetLocalScale(Vec3(4, 5, 6));
    X::Reset(t);
    // Exact comparison is fine here, because Reset has to put in fixed values and not computed
    // ones.
    EXPECT_EQ(t.localPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(t.localRotation(), vexa::QuatIdentity());
    EXPECT_EQ(t.localScale(), Vec3(1, 1, 1));
}

TEST_F(VexaExtensionsSceneTest, RootIsTheTopmostParentOrTheObjectItself) {
    GameObject& top = GameObject::Create("top");
    GameObject& middle = GameObject::Create("middle", &top.transform());
    GameObject& leaf = GameObject::Create("leaf", &middle.transform());
    // Climbs past the middle object to the one without a parent. The overload for game objects
    // returns the object and not its transform, and for the top object it returns that object
    // itself.
    EXPECT_EQ(&X::GetRootTransform(leaf.transform()), &top.transform());
    EXPECT_EQ(&X::GetRootTransform(leaf), &top);
    EXPECT_EQ(&X::GetRootTransform(top), &top);
}

TEST_F(VexaExtensionsSceneTest, ForceActivateRecursivelyGoesDepthFirstInChildOrder) {
    // Static because a member function of a local class cannot use the enclosing function's
    // automatic variables.
    static std::vector<std::string> order;
    struct Recorder : vexa::Component {
        void OnEnable() override { order.push_back(name()); }
    };
    GameObject& root = GameObject::Create("root");
    GameObject& a = GameObject::Create("a", &root.transform());
    GameObject& a1 = GameObject::Create("a1", &a.transform());
    GameObject& b = GameObject::Create("b", &root.transform());
    for (GameObject* g : {&root, &a, &a1, &b}) {
        g->AddComponent<Recorder>();
        // Turns off each object's own flag, so that activating the root alone would not bring the
        // children back.
        g->SetActive(false);
    }
    // Drops whatever was recorded while the components were being added, leaving only the order of
    // the activation below.
    order.clear();
    X::ForceActivateRecursively(root, true);
    // Here a1 comes before b, so a child's whole subtree is finished before its next sibling;
    // going level by level would give root, a, b, a1. A parent is also activated before its
    // children, since OnEnable runs only once an object's parents are active too.
    EXPECT_EQ(order, (std::vector<std::string>{"root", "a", "a1", "b"}));
    for (GameObject* g : {&root, &a, &a1, &b}) EXPECT_TRUE(g->activeSelf()) << g->name();
    X::ForceActivateRecursively(root.transform(), false);
    // Reads each object's own flag. Checking the root alone would not show that the children were
    // switched off themselves and not merely hidden by their parent.
    for (GameObject* g : {&root, &a, &a1, &b}) EXPECT_FALSE(g->activeSelf()) << g->name();
}

TEST_F(VexaExtensionsSceneTest, ResetVelocityOnBodiesWithFieldsOrSetters) {
    // The two local types share no base class with each other or with the engine, so ResetVelocity
    // can go only by member names: plain fields here, setter functions in the other type.
    struct FieldBody {
        Vec3 velocity{1, 2, 3};
        Vec3 angularVelocity{4, 5, 6};
    };
    class SetterBody {
    public:
        void SetVelocity(Vec3 v) { velocity = v; }
        void SetAngularVelocity(Vec3 v) { angularVelocity = v; }
        Vec3 velocity{1, 2, 3}, angularVelocity{4, 5, 6};
    };
    FieldBody f;
    X::ResetVelocity(f);
    EXPECT_EQ(f.velocity, Vec3(0, 0, 0));
    EXPECT_EQ(f.angularVelocity, Vec3(0, 0, 0));
    SetterBody s;
    X::ResetVelocity(s);
    EXPECT_EQ(s.velocity, Vec3(0, 0, 0));
    EXPECT_EQ(s.angularVelocity, Vec3(0, 0, 0));
}

TEST_F(VexaExtensionsSceneTest, ClipLengthOnlyForAClipPlayingOnTheLayer) {
    struct Clip {
        std::string name;
        float length;
    };
    struct ClipInfo {
        const Clip* clip;
    };
    // Offers just the one call the helper needs. A layer out of range yields an empty list, which
    // makes a lookup there simply find nothing.
    struct FakeAnimator {
        std::vector<std::vector<ClipInfo>> layers;
        std::vector<ClipInfo> GetCurrentAnimatorClipInfo(int layer) const {
            return layer >= 0 && layer < static_cast<int>(layers.size()) ? layers[layer] : std::vector<ClipInfo>{};
        }
    };
    const Clip idle{"Idle", 1.5f}, wave{"Wave", 0.75f};
    // Layer 0 holds Idle and an entry without a clip, layer 1 holds Wave. Searching layer 0 for
    // Wave goes past the null entry, so the pointer has to be tested before its name is read.
    FakeAnimator animator{{{{&idle}, {nullptr}}, {{&wave}}}};
    // Starts at a value no clip has, so the first check cannot pass unless the length is written.
    float length = -1;
    EXPECT_TRUE(X::GetLengthIfIsPlayingClip(animator, 1, "Wave", length));
    EXPECT_FLOAT_EQ(length, 0.75f);
    EXPECT_FALSE(X::GetLengthIfIsPlayingClip(animator, 0, "Wave", length));
    // A failed search also writes the output: the 0.75 left from the earlier call is replaced by
    // 0, so callers cannot keep an old length by passing it in.
    EXPECT_FLOAT_EQ(length, 0.f);
    EXPECT_FALSE(X::GetLengthIfIsPlayingClip(animator, 5, "Idle", length));
}

// ---- screen rectangles ----

class VexaExtensionsRectTest : public VexaExtensionsSceneTest {
protected:
    RectTransform& MakeRect(const std::string& name, Transform* parent = nullptr) {
        // The cast holds because CreateWith gives the new object a RectTransform as its transform.
        return static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, parent).transform());
    }
};

TEST_F(VexaExtensionsRectTest, OffsetsAndFillingTheParent) {
    RectTransform& parent = MakeRect("parent");
    parent.SetSizeDelta(Vec2(200, 100));
    RectTransform& r = MakeRect("r", &parent);
    r.SetOffsetMin(Vec2(3, 4));
    r.SetOffsetMax(Vec2(5, 6));
    X::ResetOffsets(r);
    EXPECT_EQ(r.offsetMin(), Vec2(0, 0));
    EXPECT_EQ(r.offsetMax(), Vec2(0, 0));

    // Makes the offset and the scale wrong again, so that ResetToFillParent has something to undo.
    // With anchors from 0 to 1 and no offsets the width must equal the parent's 200.
    r.SetOffsetMax(Vec2(5, 6));
    r.SetLocalScale(Vec3(2, 2, 2));
    X::ResetToFillParent(r);
    EXPECT_EQ(r.anchorMin(), Vec2(0, 0));
    EXPECT_EQ(r.anchorMax(), Vec2(1, 1));
    EXPECT_EQ(r.offsetMax(), Vec2(0, 0));
    EXPECT_EQ(r.localScale(), Vec3(1, 1, 1));
    EXPECT_FLOAT_EQ(r.rect().width, 200.f);

    // Without a parent nothing changes.
    RectTransform& lone = MakeRect("lone");
    // Every value differs from what filling would set, so any write to a rectangle without a
    // parent would show.
    lone.SetAnchors(Vec2(0.2f, 0.2f), Vec2(0.3f, 0.3f));
    lone.SetOffsetMin(Vec2(1, 1));
    lone.SetLocalScale(Vec3(3, 3, 3));
    X::ResetToFillParent(lone);
    EXPECT_EQ(lone.anchorMin(), Vec2(0.2f, 0.2f));
    EXPECT_EQ(lone.anchorMax(), Vec2(0.3f, 0.3f));
    EXPECT_EQ(lone.offsetMin(), Vec2(1, 1));
    EXPECT_EQ(lone.localScale(), Vec3(3, 3, 3));
}

TEST_F(VexaExtensionsRectTest, CopyRectTransformTakesPlacementScaleAndAngles) {
    RectTransform& parent = MakeRect("parent");
    parent.SetSizeDelta(Vec2(400, 400));
    RectTransform& source = MakeRect("source", &parent);
    source.SetAnchors(Vec2(0.1f, 0.2f), Vec2(0.6f, 0.7f));
    source.SetSizeDelta(Vec2(10, 20));
    source.SetAnchoredPosition(Vec2(30, 40));
    source.SetLocalScale(Vec3(2, 3, 1));
    source.SetLocalEulerAngles(Vec3(0, 0, 30));
    // Placed under the same parent as the source, because anchors and offsets are relative to the
    // parent and give the same rectangle only when the parent's size is the same.
    RectTransform& copy = MakeRect("copy", &parent);
    // The destination comes first and the source second.
    X::CopyRectTransform(copy, source);
    // Anchors are copied values and are compared exactly. Offsets, anchored position and size
    // depend on one another, so those get a small tolerance for rounding.
    EXPECT_EQ(copy.anchorMin(), source.anchorMin());
    EXPECT_EQ(copy.anchorMax(), source.anchorMax());
    EXPECT_NEAR(copy.offsetMin().x, source.offsetMin().x, 1e-3f);
    EXPECT_NEAR(copy.offsetMax().y, source.offsetMax().y, 1e-3f);
    EXPECT_NEAR(copy.anchoredPosition().x, 30.f, 1e-3f);
    EXPECT_NEAR(copy.sizeDelta().y, 20.f, 1e-3f);
    EXPECT_EQ(copy.localScale(), Vec3(2, 3, 1));
    ExpectNear(copy.eulerAngles(), Vec3(0, 0, 30), "angles", 1e-2f);
}

TEST_F(VexaExtensionsRectTest, ScreenSpaceRectangleAndRootAnchors) {
    RectTransform& r = MakeRect("r");
    r.SetSizeDelta(Vec2(100, 50));
    r.SetPosition(Vec3(300, 500, 0));
    r.SetLocalScale(Vec3(2, 3, 1));
    const vexa::Rect screen = X::RectTransformToScreenSpace(r);
    EXPECT_FLOAT_EQ(screen.x, 300.f);
    // Screen y is counted down from the top edge, so a world height of 500 becomes the screen
    // height minus 500, while x is taken over as it is.
    EXPECT_FLOAT_EQ(screen.y, static_cast<float>(vexa::Screen::height()) - 500.f);
    // Size is multiplied by the scale on each axis: 100 * 2 = 200 and, below, 50 * 3 = 150.
    EXPECT_FLOAT_EQ(screen.width, 200.f);
    EXPECT_FLOAT_EQ(screen.height, 150.f);

    RectTransform& outer = MakeRect("outer");
    // Both x anchors are 0.5, while the y anchors are 0 and 1, so one hierarchy covers an ordinary
    // factor, a zero and a one. For x, 0.2 * 0.5 = 0.1 and 0.8 * 0.5 = 0.4.
    outer.SetAnchors(Vec2(0.5f, 0.f), Vec2(0.5f, 1.f));
    RectTransform& inner = MakeRect("inner", &outer);
    inner.SetAnchors(Vec2(0.2f, 0.4f), Vec2(0.8f, 0.6f));
    // x: both times 0.5; y: the parent's 0 is skipped, its 1 keeps the value.
    EXPECT_NEAR(X::GetRootMinAnchor(inner).x, 0.1f, 1e-6f);
    EXPECT_NEAR(X::GetRootMinAnchor(inner).y, 0.4f, 1e-6f);
    EXPECT_NEAR(X::GetRootMaxAnchor(inner).x, 0.4f, 1e-6f);
    EXPECT_NEAR(X::GetRootMaxAnchor(inner).y, 0.6f, 1e-6f);
    // The size is the span between the root anchors times the screen: 0.4 - 0.1 = 0.3 of the width
    // and 0.6 - 0.4 = 0.2 of the height.
    const Vec2 size = X::RectTransformSizeInScreenSpaceFromAnchors(inner);
    EXPECT_NEAR(size.x, 0.3f * vexa::Screen::width(), 1e-2f);
    EXPECT_NEAR(size.y, 0.2f * vexa::Screen::height(), 1e-2f);
}

TEST_F(VexaExtensionsRectTest, OnScreenSizeBetweenOppositeCorners) {
    GameObject& cameraObject = GameObject::Create("camera");
    auto& camera = cameraObject.AddComponent<vexa::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = vexa::Screen::height() / 2.f;  // one world unit per screen pixel
    // Moves the camera off the plane of the rectangle. With an orthographic view the distance does
    // not change the measured size.
    cameraObject.transform().SetPosition(Vec3(0, 0, -10));
    RectTransform& r = MakeRect("r");
    r.SetSizeDelta(Vec2(120, 80));
    r.SetLocalScale(Vec3(2, 1, 1));
    // The corners include the scale, so the width is 120 * 2 = 240 pixels while the height stays
    // at 80.
    const Vec2 size = X::RectTransformSizeInScreenSpace(r, camera);
    EXPECT_NEAR(size.x, 240.f, 1e-2f);
    EXPECT_NEAR(size.y, 80.f, 1e-2f);
}

}  // namespace
}  // namespace pombo
