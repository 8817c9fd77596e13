/*
 * Builds the part tables for the battery, the held weapons and the projectiles: named nodes, each
 * with a parent, a position and coloured shapes. One small builder makes each toy or family, and
 * Weapon and Projectile give them a common node layout. The public getters keep the finished
 * tables in function statics, so a table is built once and its reference stays valid while the
 * program runs. Sizes are full extents, and a tube, cone or pill stands along y until turned; {90,
 * 0, 0} lays it along z.
 */
#include "reziziv/common/toy_gear_parts.h"

#include <array>
#include <cmath>

#include "reziziv/common/toy_colors.h"

namespace pombo::reziziv {

using namespace vexa;
using enum ToyShape;

namespace {

using namespace toy_colors;

// A held weapon: its body, a trigger under it and the muzzle point.
std::vector<PartNode> Weapon(std::vector<ShapePart> body, Vec3 trigger, Rgba8 triggerColor, Vec3 muzzle) {
    // The trigger's box adds the trigger point to its own offset, because shape positions are
    // written in the weapon's space, not from their node. Muzzle has no shapes and only marks a
    // point.
    return {
        {"Body", "", {0, 0, 0}, std::move(body)},
        {"Trigger", "Body", trigger, {{Box, trigger + Vec3(0, -0.03f, 0), {15, 0, 0}, {0.03f, 0.08f, 0.04f}, triggerColor}}},
        {"Muzzle", "Body", muzzle, {}},
    };
}

// The barrel is centred at z 0.27 and 0.12 long, so it ends at 0.33; the ring round its end
// reaches 0.34 and the muzzle point sits just past it at 0.35. Change the barrel's length and the
// muzzle has to move with it.
std::vector<PartNode> Pistol() {
    return Weapon({
        {Box, {0, -0.08f, -0.02f}, {-12, 0, 0}, {0.07f, 0.18f, 0.09f}, kOrange},  // grip
        {Box, {0, 0.03f, 0.08f}, {}, {0.09f, 0.1f, 0.3f}, kBlue},
        {Tube, {0, 0.04f, 0.27f}, {90, 0, 0}, {0.06f, 0.12f, 0.06f}, kBlue},
        {Tube, {0, 0.04f, 0.33f}, {90, 0, 0}, {0.075f, 0.02f, 0.075f}, kYellow},
        {Ball, {0, 0.13f, 0.04f}, {}, {0.1f, 0.1f, 0.12f}, kPink},  // the paint tank
    }, {0, -0.03f, 0.05f}, kYellow, {0, 0.04f, 0.35f});
}

// The muzzle is the very tip of the nozzle: a cone centred at z 0.31 and 0.1 long ends at 0.36.
std::vector<PartNode> Aero() {
    return Weapon({
        {Box, {0, -0.08f, -0.02f}, {-12, 0, 0}, {0.06f, 0.16f, 0.08f}, kPurple},
        {Tube, {0, 0.03f, 0.1f}, {90, 0, 0}, {0.07f, 0.34f, 0.07f}, kPink},
        {Cone, {0, 0.03f, 0.31f}, {90, 0, 0}, {0.07f, 0.1f, 0.07f}, kGrey},
        {Tube, {0, 0.1f, 0.06f}, {}, {0.09f, 0.1f, 0.09f}, kCyan},  // the paint cup
        {Tube, {0, 0.155f, 0.06f}, {}, {0.1f, 0.012f, 0.1f}, kWhite},
    }, {0, -0.02f, 0.04f}, kCyan, {0, 0.03f, 0.36f});
}

std::vector<PartNode> ArmaSticker() {
    return Weapon({
        {Box, {0, -0.08f, -0.02f}, {-12, 0, 0}, {0.07f, 0.18f, 0.09f}, kGreen},
        {Box, {0, 0.04f, 0.1f}, {}, {0.16f, 0.12f, 0.32f}, kYellow},
        {Box, {0, 0.04f, 0.27f}, {}, {0.2f, 0.06f, 0.03f}, kOrange},  // the wide slot
        {Tube, {0, 0.14f, 0.06f}, {0, 0, 90}, {0.12f, 0.1f, 0.12f}, kPink},  // the sticker roll
        {Tube, {0, 0.14f, 0.06f}, {0, 0, 90}, {0.05f, 0.11f, 0.05f}, kWhite},
    }, {0, -0.02f, 0.05f}, kOrange, {0, 0.04f, 0.3f});
}

std::vector<PartNode> LanzaPuntas() {
    std::vector<ShapePart> body = {
        {Box, {0, -0.08f, -0.02f}, {-12, 0, 0}, {0.07f, 0.18f, 0.09f}, kInk},
        {Tube, {0, 0.04f, 0.12f}, {90, 0, 0}, {0.1f, 0.46f, 0.1f}, kGreen},  // a fat marker
        {Tube, {0, 0.04f, 0.36f}, {90, 0, 0}, {0.08f, 0.04f, 0.08f}, kWhite},
        {Cone, {0, 0.04f, 0.4f}, {90, 0, 0}, {0.07f, 0.07f, 0.07f}, kRed},
    };
    const std::array<Rgba8, 4> tips = {kRed, kBlue, kYellow, kPurple};
    // The cones are 0.06 long and 0.06 apart, so they lie nose to tail. Their centres are at y
    // 0.11 and their radius is 0.02, which rests them on the barrel's top at 0.09.
    for (int i = 0; i < 4; ++i)  // the magazine of tips along the top
        body.push_back({Cone, {0, 0.11f, 0.02f + i * 0.06f}, {90, 0, 0}, {0.04f, 0.06f, 0.04f}, tips[i]});
    return Weapon(body, {0, -0.02f, 0.04f}, kYellow, {0, 0.04f, 0.44f});
}

// A projectile flies along +z; its one part is "Body".
std::vector<PartNode> Projectile(std::vector<ShapePart> shapes) { return {{"Body", "", {0, 0, 0}, std::move(shapes)}}; }

// Everything scales with length, and tube and cone together span exactly that, centred on the
// origin. For 0.3 the white tube runs from z -0.15 to 0.03 and the coloured cone from 0.03 to
// 0.15.
std::vector<PartNode> Tip(float length, Rgba8 color, bool fins) {
    std::vector<ShapePart> s = {
        {Tube, {0, 0, -length * 0.2f}, {90, 0, 0}, {length * 0.35f, length * 0.6f, length * 0.35f}, kWhite},
        {Cone, {0, 0, length * 0.3f}, {90, 0, 0}, {length * 0.3f, length * 0.4f, length * 0.3f}, color},
    };
    // Two flat boxes crossed at right angles make four fins. They reach 0.05 of the length behind
    // the tail.
    if (fins)
        for (float a : {0.f, 90.f})
            s.push_back({Box, {0, 0, -length * 0.45f}, {0, 0, a}, {length * 0.6f, length * 0.05f, length * 0.2f}, color});
    return Projectile(s);
}

std::vector<PartNode> Sticker() {
    std::vector<ShapePart> s = {{Tube, {}, {90, 0, 0}, {0.26f, 0.02f, 0.26f}, kWhite}};
    // Each cone is 0.1 long and centred 0.05 out, so its base is at the middle. The offset (-sin,
    // cos) is where a turn about z takes +y, which keeps arm and offset in line: arm 1 sits at
    // (-0.048, 0.015).
    for (int i = 0; i < 5; ++i) {  // a star printed on the round sticker, its arms out from the middle
        const float a = 72.f * i * kDeg2Rad;
        s.push_back({Cone, {-std::sin(a) * 0.05f, std::cos(a) * 0.05f, 0.012f}, {0, 0, 72.f * i}, {0.06f, 0.1f, 0.01f}, kYellow});
    }
    return Projectile(s);
}

std::vector<PartNode> Bomb() {
    return {
        {"Body", "", {0, 0, 0}, {
            {Ball, {}, {}, {0.34f, 0.34f, 0.34f}, kInk},
            {Ball, {-0.07f, 0.08f, 0.12f}, {}, {0.07f, 0.07f, 0.05f}, kWhite},  // the shine
            {Tube, {0, 0.17f, 0}, {}, {0.12f, 0.06f, 0.12f}, kGrey},
        }},
        {"Fuse", "Body", {0, 0.2f, 0}, {
            {Pill, {0.02f, 0.26f, 0}, {0, 0, -20}, {0.03f, 0.12f, 0.03f}, kOrange},
            {Ball, {0.05f, 0.33f, 0}, {}, {0.07f, 0.07f, 0.07f}, kYellow},
        }},
    };
}

std::vector<PartNode> FreezeSpinner() {
    std::vector<ShapePart> s = {
        {Cone, {0, -0.08f, 0}, {180, 0, 0}, {0.34f, 0.16f, 0.34f}, kCyan},
        {Tube, {0, 0.02f, 0}, {}, {0.36f, 0.05f, 0.36f}, kWhite},
        {Tube, {0, 0.1f, 0}, {}, {0.04f, 0.14f, 0.04f}, kBlue},
    };
    // Each bar crosses the middle, so three bars 60 degrees apart give six arms.
    for (float a : {0.f, 60.f, 120.f})  // a snowflake on the top
        s.push_back({Box, {0, 0.05f, 0}, {0, a, 0}, {0.3f, 0.01f, 0.03f}, kBlue});
    return Projectile(s);
}

std::vector<PartNode> GumBall() {
    return Projectile({
        {Ball, {}, {}, {0.28f, 0.28f, 0.28f}, kPink},
        {Ball, {-0.06f, 0.07f, 0.1f}, {}, {0.07f, 0.07f, 0.05f}, kWhite},
    });
}

}  // namespace

// The battery stands on y = 0. The yellow band is slightly wider than the green tube so that it
// covers it, and the plus sign reaches z 0.067, just clear of the tube's surface at 0.06.
const std::vector<PartNode>& BatteryParts() {
    static const std::vector<PartNode> parts = {
        {"Battery", "", {0, 0, 0}, {
            {Tube, {0, 0.1f, 0}, {}, {0.12f, 0.2f, 0.12f}, kGreen},
            {Tube, {0, 0.16f, 0}, {}, {0.125f, 0.08f, 0.125f}, kYellow},
            {Tube, {0, 0.215f, 0}, {}, {0.05f, 0.03f, 0.05f}, kGrey},
            {Box, {0, 0.08f, 0.062f}, {}, {0.04f, 0.012f, 0.01f}, kWhite},  // the plus sign
            {Box, {0, 0.08f, 0.062f}, {}, {0.012f, 0.04f, 0.01f}, kWhite},
        }},
    };
    return parts;
}

// A kind without a case falls back to the pistol, and WeaponName does the same, so table and name
// still agree.
const std::vector<PartNode>& WeaponParts(ToyWeapon kind) {
    static const std::vector<PartNode> pistol = Pistol(), aero = Aero(), sticker = ArmaSticker(), lanza = LanzaPuntas();
    switch (kind) {
        case ToyWeapon::Aero: return aero;
        case ToyWeapon::ArmaSticker: return sticker;
        case ToyWeapon::LanzaPuntas: return lanza;
        default: return pistol;
    }
}

// The fallback here and in ProjectileName is PuntaLoca; keep the two switches in step.
const std::vector<PartNode>& ProjectileParts(ToyProjectile kind) {
    static const std::vector<PartNode> punta = Tip(0.3f, kRed, true), mini = Tip(0.14f, kBlue, false), sticker = Sticker(),
                                       marker = Tip(0.22f, kGreen, false), bomb = Bomb(), spinner = FreezeSpinner(),
                                       gum = GumBall();
    switch (kind) {
        case ToyProjectile::MiniPunta: return mini;
        case ToyProjectile::Sticker: return sticker;
        case ToyProjectile::MarkerTip: return marker;
        case ToyProjectile::Bomb: return bomb;
        case ToyProjectile::FreezeSpinner: return spinner;
        case ToyProjectile::GumBall: return gum;
        default: return punta;
    }
}

std::string WeaponName(ToyWeapon kind) {
    switch (kind) {
        case ToyWeapon::Aero: return "Aero";
        case ToyWeapon::ArmaSticker: return "ArmaSticker";
        case ToyWeapon::LanzaPuntas: return "LanzaPuntas";
        default: return "Pistol";
    }
}

std::string ProjectileName(ToyProjectile kind) {
    switch (kind) {
        case ToyProjectile::MiniPunta: return "MiniPunta";
        case ToyProjectile::Sticker: return "Sticker";
        case ToyProjectile::MarkerTip: return "MarkerTip";
        case ToyProjectile::Bomb: return "Bomb";
        case ToyProjectile::FreezeSpinner: return "FreezeSpinner";
        case ToyProjectile::GumBall: return "GumBall";
        default: return "PuntaLoca";
    }
}

}  // namespace pombo::reziziv
