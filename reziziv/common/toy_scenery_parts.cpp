/*
 * Describes the toy plane and the spinning top as lists of parts in model space. Both lists are
 * built on first use and kept for the program's life, so callers share them by reference. The
 * plane's moving piece has its own pivot, while the top is a single part that turns about its
 * point.
 */
#include "reziziv/common/toy_scenery_parts.h"

#include <cmath>

#include "reziziv/common/toy_colors.h"

namespace pombo::reziziv {

using namespace vexa;
using enum ToyShape;

namespace {

using namespace toy_colors;

// Also the front end of the fuselage, a pill 1.6 long centred on the origin. The collar, the pivot
// and the blades are all placed from it, so they move together.
constexpr float kNose = 0.8f;  // where the propeller turns

std::vector<PartNode> Plane() {
    // The stripes are slightly thicker and deeper than the wing (0.075 against 0.07, 0.49 against
    // 0.48), because faces lying in the same plane would flicker. The propeller's shapes are
    // centred on its pivot in x and y, so it turns about z without wobbling.
    return {
        {"Body", "", {0, 0, 0}, {
            {Pill, {0, 0, 0}, {90, 0, 0}, {0.38f, 1.6f, 0.38f}, kRed},
            {Ball, {0, 0.17f, 0.18f}, {}, {0.26f, 0.22f, 0.36f}, kCyan},  // the cockpit window
            {Tube, {0, 0, kNose - 0.1f}, {90, 0, 0}, {0.3f, 0.08f, 0.3f}, kWhite},
            {Tube, {0, 0, -0.1f}, {90, 0, 0}, {0.4f, 0.06f, 0.4f}, kWhite},  // a band round the middle
            {Box, {-0.16f, -0.24f, 0.3f}, {}, {0.04f, 0.16f, 0.04f}, kInk},  // the wheels on their legs
            {Box, {0.16f, -0.24f, 0.3f}, {}, {0.04f, 0.16f, 0.04f}, kInk},
            {Tube, {-0.19f, -0.33f, 0.3f}, {0, 0, 90}, {0.16f, 0.05f, 0.16f}, kInk},
            {Tube, {0.19f, -0.33f, 0.3f}, {0, 0, 90}, {0.16f, 0.05f, 0.16f}, kInk},
        }},
        {"Wings", "Body", {0, -0.04f, 0.15f}, {
            {Box, {0, -0.04f, 0.15f}, {}, {2.f, 0.07f, 0.48f}, kYellow},
            {Ball, {-1.f, -0.04f, 0.15f}, {}, {0.24f, 0.07f, 0.48f}, kYellow},  // round wing tips
            {Ball, {1.f, -0.04f, 0.15f}, {}, {0.24f, 0.07f, 0.48f}, kYellow},
            {Box, {-0.62f, -0.04f, 0.15f}, {}, {0.14f, 0.075f, 0.49f}, kBlue},  // stripes
            {Box, {0.62f, -0.04f, 0.15f}, {}, {0.14f, 0.075f, 0.49f}, kBlue},
        }},
        {"Tail", "Body", {0, 0.05f, -0.7f}, {
            {Box, {0, 0.05f, -0.72f}, {}, {0.8f, 0.05f, 0.26f}, kBlue},
            {Box, {0, 0.26f, -0.74f}, {-15, 0, 0}, {0.06f, 0.4f, 0.28f}, kBlue},
            {Ball, {0, 0.45f, -0.8f}, {}, Vec3(0.1f), kYellow},
        }},
        {kPropellerPart, "Body", {0, 0, kNose}, {
            {Cone, {0, 0, kNose + 0.06f}, {90, 0, 0}, {0.18f, 0.14f, 0.18f}, kWhite},
            {Box, {0, 0, kNose}, {}, {0.1f, 0.9f, 0.03f}, kOrange},
            {Ball, {0, 0.45f, kNose}, {}, {0.12f, 0.1f, 0.035f}, kOrange},
            {Ball, {0, -0.45f, kNose}, {}, {0.12f, 0.1f, 0.035f}, kOrange},
        }},
    };
}

std::vector<PartNode> SpinningTop() {
    // The pieces are stacked to overlap: the point runs from y 0 to 0.08, the wooden cone from
    // 0.07 to 0.47, the ball from 0.3 to 0.7 and the knob from 0.62 to 0.82, with the red ball
    // ending at 0.9.
    std::vector<ShapePart> s = {
        {Cone, {0, 0.04f, 0}, {180, 0, 0}, {0.06f, 0.08f, 0.06f}, kInk},  // the iron point
        {Cone, {0, 0.27f, 0}, {180, 0, 0}, {0.56f, 0.4f, 0.56f}, kWood},
        {Ball, {0, 0.5f, 0}, {}, {0.62f, 0.4f, 0.62f}, kWood},
        {Tube, {0, 0.72f, 0}, {}, {0.1f, 0.2f, 0.1f}, kWood},  // the knob the string winds on
        {Ball, {0, 0.84f, 0}, {}, Vec3(0.12f), kRed},
        {Tube, {0, 0.46f, 0}, {}, {0.635f, 0.05f, 0.635f}, kRed},  // painted rings
        {Tube, {0, 0.56f, 0}, {}, {0.6f, 0.04f, 0.6f}, kGreen},
    };
    // Coloured spots round the widest ring: a plain wooden top would not be seen to turn.
    const Rgba8 spots[] = {kPink, kBlue, kYellow, kGreen, kOrange, kCyan};
    // Six spots, 60 degrees apart, one for each colour. Spot 1 lands at x 0.26, z 0.15, and the
    // same 60 degrees about y turn its thin side outward. It reaches 0.325 from the axis, just
    // past the ball's 0.31, so it shows as a flat dot.
    for (int i = 0; i < 6; ++i) {
        const float a = i * 60.f * kDeg2Rad;
        s.push_back({Ball, {std::sin(a) * 0.3f, 0.5f, std::cos(a) * 0.3f}, {0, i * 60.f, 0}, {0.12f, 0.12f, 0.05f}, spots[i]});
    }
    // The pivot is the point on the floor, so a tilted top leans about its tip.
    return {{kSpinningTopName, "", {0, 0, 0}, std::move(s)}};
}

}  // namespace

const std::vector<PartNode>& PlaneParts() {
    static const std::vector<PartNode> parts = Plane();
    return parts;
}

const std::vector<PartNode>& SpinningTopParts() {
    static const std::vector<PartNode> parts = SpinningTop();
    return parts;
}

}  // namespace pombo::reziziv
