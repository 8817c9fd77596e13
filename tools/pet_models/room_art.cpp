/*
 * Turns a scheme number into a wall picture and a floor colour, and builds the room model from
 * scheme 0. A row of kSchemes feeds WallSteps, which lists the paint steps from back to front for
 * DrawWallPicture to paint. The floor has one pale texture for all schemes and gets its colour
 * from the material.
 */
#include "tools/pet_models/room_art.h"

#include <cmath>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/palette.h"
#include "engine/render/primitives.h"
#include "engine/render/shape_painter.h"
#include "tools/model_kit.h"

namespace pombo::petart {

using namespace vexa;

namespace {

// Moves 0xRRGGBB up a byte and adds full alpha: 0xBFE6FF becomes 0xBFE6FFFF.
constexpr Rgba8 Hex(uint32_t rgb) { return Rgba8::FromHex((rgb << 8) | 0xFF); }

enum class Motif { Clouds, Dots, Stripes, Stars, Hearts };

struct WallScheme {
    Rgba8 background;
    Rgba8 skirting;  // the band along the floor
    Motif motif;
    Rgba8 ink, ink2;
    Rgba8 floor;
};

const WallScheme kSchemes[kRoomSchemes] = {
    {Hex(0xBFE6FF), Hex(0x3FA9F5), Motif::Clouds, Hex(0xFFFFFF), Hex(0xFFE03A), Hex(0x5CD65C)},
    {Hex(0xFFDCEB), Hex(0xFF70C9), Motif::Dots, Hex(0xFF9ED8), Hex(0xFFFFFF), Hex(0x9B5DE5)},
    {Hex(0xFFF2B8), Hex(0xFF9F1C), Motif::Stripes, Hex(0xFFE07A), Hex(0xFFFFFF), Hex(0xFF9F1C)},
    {Hex(0xD2F5DC), Hex(0x4CC764), Motif::Stars, Hex(0xFFC93C), Hex(0xFFFFFF), Hex(0x3FA9F5)},
    {Hex(0xE8DCFF), Hex(0x9B5DE5), Motif::Hearts, Hex(0xFF6F91), Hex(0xFFFFFF), Hex(0xFF70C9)},
};

// Ten corners, 36 degrees apart, alternate between radius r and 0.45r. The first is at 90 degrees,
// so with y up one tip points straight up.
std::vector<Vec2> StarCorners(Vec2 c, float r) {
    std::vector<Vec2> pts;
    for (int k = 0; k < 10; ++k) {
        const float a = kPi * 0.5f + kPi * k / 5.f;
        const float rr = k % 2 == 0 ? r : r * 0.45f;
        pts.push_back(c + rr * Vec2(std::cos(a), std::sin(a)));
    }
    return pts;
}

// One motif at `c` of size `r` (pixels, y up).
void AddMotif(std::vector<PaintStep>& steps, const WallScheme& s, Vec2 c, float r, int k) {
    // k is the motif's running number and only picks the colour: every third dot and every odd
    // star or heart takes ink2.
    switch (s.motif) {
        case Motif::Clouds:
            steps.push_back(PaintStep::Disc(c.x - r * 0.6f, c.y, r * 0.55f, s.ink));
            steps.push_back(PaintStep::Disc(c.x, c.y + r * 0.3f, r * 0.75f, s.ink));
            steps.push_back(PaintStep::Disc(c.x + r * 0.7f, c.y, r * 0.5f, s.ink));
            steps.push_back(PaintStep::Rect(c.x - r * 0.6f, c.y - r * 0.55f, c.x + r * 0.7f, c.y, r * 0.2f, s.ink));
            break;
        case Motif::Dots:
            steps.push_back(PaintStep::Disc(c.x, c.y, r * 0.55f, k % 3 == 0 ? s.ink2 : s.ink));
            break;
        case Motif::Stripes: break;  // drawn whole, below
        case Motif::Stars: steps.push_back(PaintStep::Polygon(StarCorners(c, r * 0.7f), k % 2 ? s.ink2 : s.ink)); break;
        case Motif::Hearts: {
            const Rgba8 ink = k % 2 ? s.ink2 : s.ink;
            // The lobes' centres are 0.6r apart and their radius is 0.36r, so they overlap, and
            // the triangle's top edge runs just below the centres, which leaves no hole between
            // the three shapes.
            steps.push_back(PaintStep::Disc(c.x - r * 0.3f, c.y + r * 0.15f, r * 0.36f, ink));
            steps.push_back(PaintStep::Disc(c.x + r * 0.3f, c.y + r * 0.15f, r * 0.36f, ink));
            steps.push_back(PaintStep::Polygon({{c.x - r * 0.64f, c.y + r * 0.05f}, {c.x + r * 0.64f, c.y + r * 0.05f}, {c.x, c.y - r * 0.62f}}, ink));
            break;
        }
    }
}

std::vector<PaintStep> WallSteps(const WallScheme& s) {
    const float w = kWallPictureWidth, h = kWallPictureHeight, band = h * 0.16f;
    std::vector<PaintStep> steps{PaintStep::Rect(0, 0, w, h, 0, s.background)};
    // Eight stripes, each 1024 / 16 = 64 pixels wide with equal gaps, from the top of the skirting
    // upwards.
    if (s.motif == Motif::Stripes)
        for (int i = 0; i < 16; i += 2) steps.push_back(PaintStep::Rect(i * w / 16, band, (i + 1) * w / 16, h, 0, s.ink));
    // Rows offset by half a step, like wallpaper.
    const float step = w / 6.f;
    // Not reset for each row: seven motifs a row is an odd number, so stars and hearts change
    // colour down a column as well as along a row.
    int k = 0;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 7; ++col, ++k) {
            // Even rows start half a step in, at about x = 85. Odd rows start at 0 and end at
            // 1024, so the picture's edges cut their outer motifs, as on a continuing pattern.
            const Vec2 c((col + (row % 2 ? 0.f : 0.5f)) * step, band + (row + 0.6f) * (h - band) / 4.f);
            AddMotif(steps, s, c, step * 0.26f, k);
        }
    // Painted after the motifs, so the band covers whatever reaches into it. The 10-pixel strip
    // along its top has to follow, or the band would hide it.
    steps.push_back(PaintStep::Rect(0, 0, w, band, 0, s.skirting));
    steps.push_back(PaintStep::Rect(0, band - 10, w, band, 0, Shade(s.skirting, 1.25f)));
    return steps;
}

// Boards in a faint grey on white, so the floor tint shows with a little grain.
TexturePtr FloorBoards() {
    ShapePainter p(256, 256);
    p.RoundedRect({0, 0}, {256, 256}, 0, palette::kWhite);
    for (int i = 0; i < 4; ++i) p.RoundedRect({0, i * 64.f}, {256, i * 64.f + 3}, 0, Hex(0xE4E4E4));
    for (int i = 0; i < 4; ++i) p.RoundedRect({(i % 2 ? 96.f : 200.f), i * 64.f}, {(i % 2 ? 99.f : 203.f), i * 64.f + 64}, 0, Hex(0xE4E4E4));
    return p.Finish("Boards");
}

}  // namespace

TexturePtr DrawWallPicture(int scheme) {
    const WallScheme& s = kSchemes[scheme >= 0 && scheme < kRoomSchemes ? scheme : 0];
    ShapePainter painter(kWallPictureWidth, kWallPictureHeight);
    const auto steps = WallSteps(s);
    painter.Paint(steps);
    // The same fallback as for the row, so the name tells which picture was really drawn: scheme 9
    // gives "Wall0".
    return painter.Finish("Wall" + std::to_string(scheme >= 0 && scheme < kRoomSchemes ? scheme : 0));
}

Color RoomFloorColour(int scheme) {
    const Rgba8 c = kSchemes[scheme >= 0 && scheme < kRoomSchemes ? scheme : 0].floor;
    return Color::FromBytes(c.r, c.g, c.b, c.a);
}

Model BuildRoomModel() {
    Model model;
    ModelNode wall;
    wall.name = "Wall";
    // Half the height of 5, which puts the wall's foot at y = 0. The 8 by 5 scale has the
    // proportions of the 1024 by 640 picture, so changing one alone would stretch it.
    wall.position = Vec3(0, 2.5f, 2.5f);
    wall.scale = Vec3(8, 5, 1);
    wall.mesh = Primitives::Quad();
    auto wallMaterial = Material::Make(Material::kDefaultShader, "WallPaper");
    wallMaterial->SetMainTexture(DrawWallPicture(0));
    wall.materials = {wallMaterial};
    ModelNode floor;
    floor.name = "Floor";
    floor.position = Vec3(0, 0, -0.5f);
    floor.scale = Vec3(0.8f, 1, 0.6f);
    floor.mesh = Primitives::Plane(10);
    auto floorMaterial = Material::Make(Material::kDefaultShader, "FloorPaint");
    floorMaterial->SetColor(RoomFloorColour(0));
    floorMaterial->SetMainTexture(FloorBoards());
    floor.materials = {floorMaterial};
    model.nodes.push_back(std::move(wall));
    model.nodes.push_back(std::move(floor));
    return model;
}

}  // namespace pombo::petart
