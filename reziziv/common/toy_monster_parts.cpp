/*
 * Describes the four monsters as lists of parts made of simple tinted shapes. Pivots and shape
 * centres are both in model space, so moving a limb means changing its pivot and all its shapes
 * together. A part names the one it moves with as its parent, and that parent must stand earlier
 * in the list. Most right limbs are mirrored from the left one, so a change on the left shows on
 * both sides. MonsterParts builds all the lists on its first call and hands out references to
 * them.
 */
#include "reziziv/common/toy_monster_parts.h"

#include "reziziv/common/toy_colors.h"

namespace pombo::reziziv {

using namespace vexa;
using enum ToyShape;

namespace {

using namespace toy_colors;

constexpr Rgba8 kHoney = Rgba8::FromHex(0xC98A4BFF);
constexpr Rgba8 kCream = Rgba8::FromHex(0xFFE9C4FF);
constexpr Rgba8 kLeaf = Rgba8::FromHex(0x2E9E4AFF);
constexpr Rgba8 kPlum = Rgba8::FromHex(0x6A3BB0FF);
constexpr Rgba8 kSkin = Rgba8::FromHex(0xFFD9B3FF);

// Two eyes with a white shine, looking along +z from a face at `at`.
std::vector<ShapePart> Eyes(Vec3 at, float apart, float size, Rgba8 white = kWhite) {
    std::vector<ShapePart> eyes;
    // `apart` is half the distance between the eyes: 0.1 puts their centres 0.2 units from each
    // other.
    for (float side : {-1.f, 1.f}) {
        eyes.push_back({Ball, at + Vec3(side * apart, 0, 0), {}, Vec3(size), white});
        // The dark pupil is moved forward so that it breaks through the eyeball: its front lies at
        // 0.3 + 0.275 = 0.575 of the size, the eyeball's at 0.5. A smaller shift than 0.225 would
        // bury it.
        eyes.push_back({Ball, at + Vec3(side * apart, 0, size * 0.3f), {}, Vec3(size * 0.55f), kInk});
    }
    return eyes;
}

// The first list is taken by value, so the caller's own table is not changed.
std::vector<ShapePart> Join(std::vector<ShapePart> a, const std::vector<ShapePart>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The legs have no parent while head and arms hang on "Body", so a clip that leans the body
// carries the upper half along and leaves the feet where they are.
std::vector<PartNode> Bear() {
    const PartNode legL{"LegL", "", {-0.17f, 0.34f, 0}, {
        {Pill, {-0.17f, 0.2f, 0}, {}, {0.24f, 0.42f, 0.24f}, kHoney},
        {Ball, {-0.17f, 0.05f, 0.06f}, {}, {0.26f, 0.12f, 0.32f}, kCream},
    }};
    // The turn of -18 degrees about z tips the arm's upper end inward: from the centre (-0.35,
    // 0.6), half the length of 0.38 leads to about (-0.29, 0.78), beside the shoulder pivot. The
    // lower end comes out at the paw.
    const PartNode armL{"ArmL", "Body", {-0.28f, 0.76f, 0}, {
        {Pill, {-0.35f, 0.6f, 0.04f}, {0, 0, -18}, {0.19f, 0.38f, 0.19f}, kHoney},
        {Ball, {-0.39f, 0.45f, 0.06f}, {}, {0.15f, 0.12f, 0.15f}, kCream},
    }};
    return {
        legL,
        MirrorNode(legL, "LegR", ""),
        {"Body", "", {0, 0.34f, 0}, {
            {Ball, {0, 0.6f, 0}, {}, {0.62f, 0.62f, 0.52f}, kHoney},
            {Ball, {0, 0.56f, 0.14f}, {}, {0.42f, 0.44f, 0.3f}, kCream},
            {Ball, {-0.08f, 0.86f, 0.2f}, {0, 0, 30}, {0.16f, 0.1f, 0.08f}, kRed},  // the bow tie
            {Ball, {0.08f, 0.86f, 0.2f}, {0, 0, -30}, {0.16f, 0.1f, 0.08f}, kRed},
        }},
        {"Head", "Body", {0, 0.86f, 0}, Join({
            {Ball, {0, 1.02f, 0}, {}, {0.52f, 0.46f, 0.44f}, kHoney},
            {Ball, {-0.2f, 1.22f, -0.02f}, {}, {0.17f, 0.17f, 0.1f}, kHoney},
            {Ball, {0.2f, 1.22f, -0.02f}, {}, {0.17f, 0.17f, 0.1f}, kHoney},
            {Ball, {-0.2f, 1.22f, 0.02f}, {}, {0.09f, 0.09f, 0.06f}, kPink},
            {Ball, {0.2f, 1.22f, 0.02f}, {}, {0.09f, 0.09f, 0.06f}, kPink},
            {Ball, {0, 0.96f, 0.19f}, {}, {0.24f, 0.17f, 0.14f}, kCream},
            {Ball, {0, 1.0f, 0.26f}, {}, {0.09f, 0.06f, 0.06f}, kInk},
        }, Eyes({0, 1.08f, 0.19f}, 0.1f, 0.08f))},
        armL,
        MirrorNode(armL, "ArmR", "Body"),
    };
}

std::vector<PartNode> Raptor() {
    // Cones point along +y, so 90 degrees about x lays the claw forward. Its base at z 0.21 is
    // sunk into the foot box, which ends at 0.22, and its tip reaches 0.31.
    const PartNode legL{"LegL", "", {-0.15f, 0.6f, 0}, {
        {Ball, {-0.16f, 0.52f, -0.02f}, {}, {0.18f, 0.3f, 0.28f}, kGreen},
        {Pill, {-0.16f, 0.26f, 0.02f}, {}, {0.1f, 0.42f, 0.1f}, kGreen},
        {Box, {-0.16f, 0.03f, 0.09f}, {}, {0.14f, 0.06f, 0.26f}, kLeaf},
        {Cone, {-0.16f, 0.04f, 0.26f}, {90, 0, 0}, {0.06f, 0.1f, 0.06f}, kWhite},  // the claw
    }};
    const PartNode armL{"ArmL", "Body", {-0.14f, 0.74f, 0.3f}, {
        {Pill, {-0.16f, 0.66f, 0.38f}, {50, 0, 0}, {0.07f, 0.2f, 0.07f}, kGreen},
    }};
    // A positive turn about x leans a shape's top toward +z: the neck's 35 degrees bring its upper
    // end to about y 1.12, z 0.50, inside the skull, so no gap shows between them.
    std::vector<ShapePart> head = {
        {Pill, {0, 0.95f, 0.38f}, {35, 0, 0}, {0.18f, 0.42f, 0.18f}, kGreen},
        {Ball, {0, 1.14f, 0.55f}, {}, {0.26f, 0.24f, 0.44f}, kGreen},
        {Ball, {0, 1.05f, 0.58f}, {}, {0.22f, 0.1f, 0.38f}, kCream},
    };
    // Two rows of two teeth; the half turn about x makes the cones point down.
    for (float x : {-0.06f, 0.06f})
        for (float z : {0.66f, 0.72f}) head.push_back({Cone, {x, 1.08f, z}, {180, 0, 0}, {0.035f, 0.06f, 0.035f}, kWhite});
    // The tail cone, turned -95 degrees about x, runs backward and slightly down, from about z
    // -0.31 at its base to -1.25 at its tip. The pivot at -0.34 lies close to the base, so the
    // tail swings from its root. Yellow replaces the white of the eyeballs only; the pupils stay
    // dark.
    return {
        legL,
        MirrorNode(legL, "LegR", ""),
        {"Body", "", {0, 0.6f, 0}, {
            {Ball, {0, 0.72f, 0}, {-8, 0, 0}, {0.4f, 0.42f, 0.82f}, kGreen},
            {Ball, {0, 0.66f, 0.06f}, {}, {0.3f, 0.3f, 0.62f}, kCream},
            {Ball, {0, 0.9f, -0.1f}, {}, {0.18f, 0.08f, 0.18f}, kLeaf},  // stripes down the back
            {Ball, {0, 0.9f, 0.12f}, {}, {0.16f, 0.08f, 0.16f}, kLeaf},
            {Ball, {0, 0.86f, -0.3f}, {}, {0.16f, 0.08f, 0.16f}, kLeaf},
        }},
        {"Head", "Body", {0, 0.86f, 0.3f}, Join(head, Eyes({0, 1.2f, 0.66f}, 0.1f, 0.08f, kYellow))},
        {"Tail", "Body", {0, 0.74f, -0.34f}, {
            {Cone, {0, 0.78f, -0.78f}, {-95, 0, 0}, {0.28f, 0.95f, 0.24f}, kGreen},
            {Ball, {0, 0.84f, -0.62f}, {}, {0.12f, 0.06f, 0.14f}, kLeaf},
        }},
        armL,
        MirrorNode(armL, "ArmR", "Body"),
    };
}

std::vector<PartNode> Rex() {
    const PartNode legL{"LegL", "", {-0.3f, 0.8f, -0.05f}, {
        {Ball, {-0.32f, 0.66f, -0.05f}, {}, {0.44f, 0.64f, 0.52f}, kPurple},
        {Pill, {-0.32f, 0.3f, 0.02f}, {}, {0.28f, 0.52f, 0.28f}, kPurple},
        {Box, {-0.32f, 0.07f, 0.14f}, {}, {0.32f, 0.14f, 0.48f}, kPlum},
        {Cone, {-0.32f, 0.07f, 0.42f}, {90, 0, 0}, {0.1f, 0.14f, 0.1f}, kWhite},
    }};
    const PartNode armL{"ArmL", "Body", {-0.33f, 1.36f, 0.28f}, {
        {Pill, {-0.37f, 1.26f, 0.38f}, {45, 0, 0}, {0.12f, 0.28f, 0.12f}, kPurple},
    }};
    std::vector<ShapePart> body = {
        {Ball, {0, 1.16f, -0.05f}, {-10, 0, 0}, {0.86f, 1.02f, 0.82f}, kPurple},
        {Ball, {0, 1.1f, 0.2f}, {-10, 0, 0}, {0.6f, 0.82f, 0.44f}, kYellow},
    };
    // Each plate sits 0.22 lower and 0.1 further back than the one before: y 1.6, 1.38, 1.16 and z
    // -0.32, -0.42, -0.52. The turn of -30 degrees leans their tips backward.
    for (int i = 0; i < 3; ++i)  // the plates down its back
        body.push_back({Cone, {0, 1.6f - i * 0.22f, -0.32f - i * 0.1f}, {-30, 0, 0}, {0.16f, 0.22f, 0.08f}, kYellow});
    std::vector<ShapePart> head = {
        {Ball, {0, 1.88f, 0.34f}, {}, {0.62f, 0.52f, 0.86f}, kPurple},
        {Ball, {0, 1.7f, 0.4f}, {}, {0.52f, 0.24f, 0.76f}, kYellow},
        {Ball, {-0.14f, 1.98f, 0.74f}, {}, {0.06f, 0.05f, 0.05f}, kInk},  // nostrils
        {Ball, {0.14f, 1.98f, 0.74f}, {}, {0.06f, 0.05f, 0.05f}, kInk},
    };
    // One row of four teeth across the snout, pointing down from y 1.81 to 1.71.
    for (float x : {-0.2f, -0.07f, 0.07f, 0.2f}) head.push_back({Cone, {x, 1.76f, 0.66f}, {180, 0, 0}, {0.06f, 0.1f, 0.06f}, kWhite});
    // The big tail cone is centred so that its base falls on the pivot: 0.65 units back along its
    // axis from (0.84, -1.05) in y and z gives about (1.01, -0.42), against a pivot of (1.0,
    // -0.4). Changing its length or turn means moving its centre too.
    return {
        legL,
        MirrorNode(legL, "LegR", ""),
        {"Body", "", {0, 0.8f, 0}, body},
        {"Head", "Body", {0, 1.6f, 0.08f}, Join(head, Eyes({0, 2.04f, 0.56f}, 0.2f, 0.12f))},
        {"Tail", "Body", {0, 1.0f, -0.4f}, {
            {Cone, {0, 0.84f, -1.05f}, {-105, 0, 0}, {0.56f, 1.3f, 0.5f}, kPurple},
            {Cone, {0, 1.06f, -0.86f}, {-60, 0, 0}, {0.14f, 0.2f, 0.07f}, kYellow},
        }},
        armL,
        MirrorNode(armL, "ArmR", "Body"),
    };
}

std::vector<PartNode> Jijo() {
    const PartNode legL{"LegL", "", {-0.14f, 0.34f, 0}, {
        {Pill, {-0.15f, 0.2f, 0}, {}, {0.16f, 0.38f, 0.16f}, kBlue},
        {Ball, {-0.16f, 0.05f, 0.08f}, {}, {0.22f, 0.12f, 0.34f}, kRed},
    }};
    const PartNode armL{"ArmL", "Body", {-0.27f, 0.72f, 0}, {
        {Pill, {-0.35f, 0.58f, 0.02f}, {0, 0, -20}, {0.13f, 0.32f, 0.13f}, kYellow},
        {Ball, {-0.4f, 0.42f, 0.03f}, {}, {0.15f, 0.15f, 0.15f}, kWhite},
    }};
    // The right arm is written out because it is raised, not mirrored. With the same -20 degrees
    // but a centre above the shoulder, its lower end falls at about (0.28, 0.73), by the pivot,
    // and its upper end at (0.38, 1.03), in the hand. "Hand" is a part of its own, with its pivot
    // at the ball's centre, so its node marks the middle of the hand and moves with "ArmR".
    return {
        legL,
        MirrorNode(legL, "LegR", ""),
        {"Body", "", {0, 0.34f, 0}, {
            {Ball, {0, 0.56f, 0}, {}, {0.56f, 0.52f, 0.46f}, kRed},
            {Ball, {0, 0.66f, 0.22f}, {}, {0.09f, 0.09f, 0.06f}, kYellow},  // buttons
            {Ball, {0, 0.5f, 0.23f}, {}, {0.09f, 0.09f, 0.06f}, kYellow},
            {Tube, {0, 0.8f, 0}, {}, {0.5f, 0.08f, 0.46f}, kWhite},  // the ruff
        }},
        {"Head", "Body", {0, 0.82f, 0}, Join({
            {Ball, {0, 0.98f, 0}, {}, {0.36f, 0.36f, 0.34f}, kSkin},
            {Ball, {0, 0.96f, 0.18f}, {}, {0.11f, 0.11f, 0.1f}, kOrange},
            {Ball, {-0.17f, 1.0f, -0.03f}, {}, {0.14f, 0.16f, 0.16f}, kPink},  // the hair
            {Ball, {0.17f, 1.0f, -0.03f}, {}, {0.14f, 0.16f, 0.16f}, kPink},
            {Box, {0, 0.89f, 0.16f}, {}, {0.14f, 0.03f, 0.04f}, kRed},  // the grin
            {Cone, {0, 1.28f, -0.01f}, {-8, 0, 0}, {0.28f, 0.34f, 0.28f}, kPurple},
            {Ball, {0, 1.44f, -0.03f}, {}, {0.09f, 0.09f, 0.09f}, kYellow},
        }, Eyes({0, 1.04f, 0.15f}, 0.07f, 0.07f))},
        armL,
        {"ArmR", "Body", {0.27f, 0.72f, 0}, {
            {Pill, {0.33f, 0.88f, -0.02f}, {0, 0, -20}, {0.13f, 0.32f, 0.13f}, kYellow},
        }},
        {"Hand", "ArmR", {0.39f, 1.04f, -0.03f}, {
            {Ball, {0.39f, 1.04f, -0.03f}, {}, {0.16f, 0.16f, 0.16f}, kWhite},
        }},
    };
}

}  // namespace

const std::vector<PartNode>& MonsterParts(ToyMonster kind) {
    // Built together on the first call and kept until the program ends, so the returned references
    // stay valid and callers need no copy.
    static const std::vector<PartNode> bear = Bear(), raptor = Raptor(), rex = Rex(), jijo = Jijo();
    switch (kind) {
        case ToyMonster::Raptor: return raptor;
        case ToyMonster::Rex: return rex;
        case ToyMonster::Jijo: return jijo;
        default: return bear;
    }
}

std::string MonsterName(ToyMonster kind) {
    switch (kind) {
        case ToyMonster::Raptor: return "Raptor";
        case ToyMonster::Rex: return "Rex";
        case ToyMonster::Jijo: return "Jijo";
        // Falls back to the bear just as MonsterParts does, so name and shapes agree for a value
        // outside the enum.
        default: return "Bear";
    }
}

}  // namespace pombo::reziziv
