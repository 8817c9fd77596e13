/*
 * Builds a whole level as one model: the visible room, the collision boxes, a walkable surface,
 * the spawn points and the player's start. Plan holds a table per level with its colours, wall
 * pictures and prop placements, and PropShapes turns a placement's kind and two colours into
 * shapes and a collider size. AddRoom draws from that plan, while Boxes reads the same plan for
 * the boxes, so what is seen and what is solid come from one set of placements. BuildLevelModel
 * runs these steps and adds the nodes by name. The ground is y = 0 throughout, and angles in the
 * tables are in degrees.
 */
#include "reziziv/common/toy_level_parts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/material.h"
#include "reziziv/common/toy_colors.h"
#include "reziziv/common/toy_shapes.h"

namespace pombo::reziziv {

using namespace vexa;
using enum ToyShape;

namespace {

using namespace toy_colors;

// The order matters: PropName uses the value as an index into its list of names, so a new prop
// goes in the same place in both.
enum class Prop { Bed, Shelf, BlockTower, ToyBox, Table, BigBall, Rocket, Train, Rug };

// A prop in its own space: standing on y = 0 around the origin, its front toward +z. The collider is
// the box around it (none for a rug, which is walked over).
struct PropLook {
    Vec3 collider{0.f};
    std::vector<ShapePart> shapes;
};

PropLook PropShapes(Prop prop, Rgba8 a, Rgba8 b) {
    switch (prop) {
        // The blanket is 0.05 wider than the mattress, so it shows down the sides, and it stops at
        // z -1.2 to leave the pillow end bare.
        case Prop::Bed:
            return {{3.2f, 1.9f, 5.2f}, {
                {Box, {0, 0.35f, 0}, {}, {3.2f, 0.5f, 5.2f}, kWood},
                {Box, {0, 0.8f, 0.1f}, {}, {3.0f, 0.4f, 4.9f}, kWhite},
                {Box, {0, 0.95f, 0.6f}, {}, {3.05f, 0.2f, 3.6f}, a},  // the blanket
                {Ball, {0, 1.1f, -1.9f}, {}, {1.9f, 0.4f, 0.8f}, b},  // the pillow
                {Box, {0, 0.95f, -2.5f}, {}, {3.2f, 1.9f, 0.25f}, kWood},
                {Ball, {-1.6f, 1.9f, -2.5f}, {}, Vec3(0.35f), b},
                {Ball, {1.6f, 1.9f, -2.5f}, {}, Vec3(0.35f), b},
                {Box, {-1.45f, 0.1f, 2.45f}, {}, {0.3f, 0.2f, 0.3f}, kWood},
                {Box, {1.45f, 0.1f, 2.45f}, {}, {0.3f, 0.2f, 0.3f}, kWood},
            }};
        case Prop::Shelf: {
            PropLook look{{5.f, 4.2f, 1.2f}, {
                {Box, {0, 2.1f, -0.5f}, {}, {5.f, 4.2f, 0.2f}, a},
                {Box, {-2.4f, 2.1f, 0}, {}, {0.2f, 4.2f, 1.2f}, a},
                {Box, {2.4f, 2.1f, 0}, {}, {0.2f, 4.2f, 1.2f}, a},
            }};
            const Rgba8 toys[] = {kRed, kBlue, kYellow, kGreen, kPink, kOrange};
            // Boards are 1.35 apart, at heights 0.1, 1.45, 2.8 and 4.15; the last one is the top
            // of the shelf and gets no toys.
            for (int row = 0; row < 4; ++row) {
                look.shapes.push_back({Box, {0, 0.1f + row * 1.35f, 0}, {}, {4.8f, 0.15f, 1.2f}, b});
                if (row == 3) break;
                for (int i = 0; i < 4; ++i) {  // books and balls on each shelf
                    // Colours run on from row to row: row 1 starts at index 4, pink. Every third
                    // place by row + i holds a ball, so row 0 has balls at both ends and row 1 has
                    // one at its third place.
                    const Rgba8 c = toys[(row * 4 + i) % 6];
                    const float x = -1.7f + i * 1.1f;
                    if ((row + i) % 3 == 0) look.shapes.push_back({Ball, {x, 0.55f + row * 1.35f, 0.05f}, {}, Vec3(0.8f), c});
                    else look.shapes.push_back({Box, {x, 0.65f + row * 1.35f, 0}, {0, 0, (i % 2) * 8.f}, {0.35f, 1.0f, 0.8f}, c});
                }
            }
            return look;
        }
        case Prop::BlockTower: {
            PropLook look{{1.6f, 4.4f, 1.6f}, {}};
            const Rgba8 colours[] = {a, b, kYellow, kGreen};
            float base = 0;
            // Sizes are 1.4, 1.2, 1.0 and 0.8, and base carries the top of the last block, so the
            // centres come to 0.7, 2.0, 3.1 and 4.0. The total of 4.4 is the collider's height;
            // change both together. The white box is 0.02 deeper than its block, so it shows on
            // the front and the back.
            for (int i = 0; i < 4; ++i) {  // four blocks, each smaller and a little turned, with a white face
                const float size = 1.4f - i * 0.2f;
                const float y = base + size / 2;
                base += size;
                look.shapes.push_back({Box, {0, y, 0}, {0, i * 17.f, 0}, Vec3(size), colours[i]});
                look.shapes.push_back({Box, {0, y, 0}, {0, i * 17.f, 0}, {size * 0.5f, size * 0.5f, size + 0.02f}, kWhite});
            }
            return look;
        }
        // The lid is tilted up at the front, so that the toys behind the front edge can be seen.
        case Prop::ToyBox:
            return {{3.2f, 1.9f, 2.f}, {
                {Box, {0, 0.75f, 0}, {}, {3.2f, 1.5f, 2.f}, a},
                {Box, {0, 1.6f, -0.2f}, {-12, 0, 0}, {3.3f, 0.2f, 2.1f}, b},
                {Box, {0, 0.8f, 1.01f}, {}, {1.2f, 0.5f, 0.04f}, kYellow},
                {Ball, {-0.9f, 1.6f, 0.5f}, {}, Vec3(0.6f), kRed},  // toys peeking out
                {Pill, {0.8f, 1.7f, 0.4f}, {0, 0, 60}, {0.3f, 0.9f, 0.3f}, kGreen},
            }};
        case Prop::Table: {
            PropLook look{{3.f, 1.6f, 2.f}, {
                {Box, {0, 1.45f, 0}, {}, {3.f, 0.2f, 2.f}, a},
                {Tube, {0, 1.62f, 0}, {}, {0.4f, 0.14f, 0.4f}, kWhite},  // a cup of crayons
            }};
            for (float x : {-1.3f, 1.3f})
                for (float z : {-0.8f, 0.8f}) look.shapes.push_back({Tube, {x, 0.68f, z}, {}, {0.25f, 1.36f, 0.25f}, b});
            const Rgba8 crayons[] = {kRed, kBlue, kYellow};
            for (int i = 0; i < 3; ++i)
                look.shapes.push_back({Tube, {-0.08f + i * 0.08f, 1.8f, 0}, {0, 0, -10.f + i * 10.f}, {0.06f, 0.4f, 0.06f}, crayons[i]});
            return look;
        }
        // The flattened balls are 0.02 wider than the big one, so just their rims break its
        // surface and read as stripes.
        case Prop::BigBall:
            return {{2.2f, 2.2f, 2.2f}, {
                {Ball, {0, 1.1f, 0}, {}, Vec3(2.2f), a},
                {Ball, {0, 1.1f, 0}, {0, 0, 0}, {2.22f, 0.5f, 2.22f}, b},
                {Ball, {0, 1.1f, 0}, {0, 0, 90}, {2.22f, 0.5f, 2.22f}, kWhite},
            }};
        case Prop::Rocket:
            return {{2.4f, 5.f, 2.4f}, {
                {Tube, {0, 2.f, 0}, {}, {1.4f, 3.f, 1.4f}, kWhite},
                {Cone, {0, 4.2f, 0}, {}, {1.4f, 1.5f, 1.4f}, a},
                {Ball, {0, 2.6f, 0.65f}, {}, {0.6f, 0.6f, 0.2f}, kCyan},  // the window
                {Box, {-0.9f, 0.8f, 0}, {0, 0, 20}, {0.6f, 1.4f, 0.15f}, b},
                {Box, {0.9f, 0.8f, 0}, {0, 0, -20}, {0.6f, 1.4f, 0.15f}, b},
                {Box, {0, 0.8f, 0.9f}, {0, 90, 20}, {0.6f, 1.4f, 0.15f}, b},
                {Cone, {0, 0.35f, 0}, {180, 0, 0}, {0.9f, 0.7f, 0.9f}, kOrange},
            }};
        case Prop::Train: {
            PropLook look{{5.2f, 2.f, 1.4f}, {
                {Box, {-1.2f, 0.8f, 0}, {}, {2.f, 1.f, 1.2f}, a},
                {Box, {-1.7f, 1.6f, 0}, {}, {1.f, 0.8f, 1.2f}, a},
                {Tube, {-0.6f, 1.55f, 0}, {}, {0.35f, 0.7f, 0.35f}, kInk},
                {Box, {1.4f, 0.75f, 0}, {}, {2.2f, 0.9f, 1.2f}, b},
                {Ball, {1.0f, 1.4f, 0}, {}, Vec3(0.5f), kYellow},  // cargo
                {Box, {1.8f, 1.4f, 0}, {0, 30, 0}, Vec3(0.5f), kGreen},
            }};
            // Four wheels go under the engine and four under the wagon. A radius of 0.3 at height
            // 0.3 puts them on the floor.
            for (float x : {-1.8f, -0.6f, 0.8f, 2.0f})
                for (float z : {-0.62f, 0.62f}) look.shapes.push_back({Tube, {x, 0.3f, z}, {90, 0, 0}, {0.6f, 0.1f, 0.6f}, kInk});
            return look;
        }
        // The zero collider makes Boxes skip the rug. Each oval lies 0.01 higher than the one
        // under it, so their top faces do not coincide and flicker.
        case Prop::Rug:
            return {{0.f, 0.f, 0.f}, {
                {Tube, {0, 0.02f, 0}, {}, {9.f, 0.04f, 7.f}, a},
                {Tube, {0, 0.03f, 0}, {}, {7.f, 0.04f, 5.f}, b},
                {Tube, {0, 0.04f, 0}, {}, {4.f, 0.04f, 2.6f}, a},
            }};
    }
    return {};
}

const char* PropName(Prop prop) {
    static const char* names[] = {"Bed", "Shelf", "BlockTower", "ToyBox", "Table", "BigBall", "Rocket", "Train", "Rug"};
    return names[static_cast<int>(prop)];
}

// One prop in a level. The two colours go to PropShapes, where each prop decides which of its
// parts take them.
struct Placement {
    Prop prop;
    Vec2 at;  // x, z on the floor
    float yaw = 0;
    Rgba8 a, b;
};

struct LevelPlan {
    Rgba8 floor, floorStripe, walls, trim, ceiling;
    std::vector<ShapePart> wallPictures;  // windows, stars, frames: drawn on the walls' inner faces
    std::vector<Placement> props;
    float spawnTurn;  // where the ring of spawn points starts, degrees
};

// A window on the wall whose inner face is at `at`, looking in along `inward`.
std::vector<ShapePart> Window(Vec3 at, float yaw, Rgba8 frame, Rgba8 sky) {
    // Turns an offset on the window by yaw, as the boxes themselves are turned, with depth
    // pointing into the room. At yaw 90 the cloud's (0.8, 0.6, 0.1) becomes (0.1, 0.6, -0.8). The
    // growing depths put the sky in front of the frame's back board and the bars in front of the
    // sky.
    const float c = std::cos(yaw * kDeg2Rad), s = std::sin(yaw * kDeg2Rad);
    auto along = [&](float x, float y, float depth) { return at + Vec3(c * x + s * depth, y, -s * x + c * depth); };
    return {
        {Box, along(0, 0, 0.02f), {0, yaw, 0}, {3.6f, 2.8f, 0.1f}, frame},
        {Box, along(0, 0, 0.06f), {0, yaw, 0}, {3.1f, 2.3f, 0.1f}, sky},
        {Box, along(0, 0, 0.1f), {0, yaw, 0}, {0.15f, 2.3f, 0.1f}, frame},
        {Box, along(0, 0, 0.1f), {0, yaw, 0}, {3.1f, 0.15f, 0.1f}, frame},
        {Ball, along(0.8f, 0.6f, 0.1f), {0, yaw, 0}, {0.7f, 0.4f, 0.05f}, kWhite},  // a cloud
    };
}

std::vector<ShapePart> Stars(Rgba8 colour) {
    std::vector<ShapePart> stars;
    // The stars start on a circle of radius 30, and the clamp pulls them in to the walls. A point
    // on that circle has one coordinate of at least 21.2, so while the room's half size is below
    // that, every star ends up on a wall. Star 0 goes from z 28.7 to just inside the north wall,
    // at x 8.9.
    for (int i = 0; i < 16; ++i) {
        const float a = i * 22.5f * kDeg2Rad + 0.3f;
        const float y = 3.5f + 2.5f * std::fabs(std::sin(i * 1.7f));
        Vec3 at(std::sin(a) * 30.f, y, std::cos(a) * 30.f);
        at.x = std::clamp(at.x, -kRoomHalfSize + 0.05f, kRoomHalfSize - 0.05f);
        at.z = std::clamp(at.z, -kRoomHalfSize + 0.05f, kRoomHalfSize - 0.05f);
        stars.push_back({Ball, at, {}, Vec3(0.45f + 0.2f * (i % 3)), colour});
    }
    stars.push_back({Ball, {-8.f, 5.2f, kRoomHalfSize - 0.1f}, {}, {2.2f, 2.2f, 0.3f}, kYellow});  // the moon
    return stars;
}

std::vector<ShapePart> Join(std::vector<ShapePart> a, const std::vector<ShapePart>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const LevelPlan& Plan(int level) {
    constexpr float W = kRoomHalfSize;
    // The plans are built on the first call and kept. Raising kToyLevelCount without adding a plan
    // would leave an empty one at the end: no props and no wall pictures.
    static const LevelPlan plans[kToyLevelCount] = {
        // 1: a bedroom, sky-blue walls and a wooden floor, in daylight.
        {kWood, Rgba8::FromHex(0xB57638FF), Rgba8::FromHex(0x9ED8FFFF), kWhite, Rgba8::FromHex(0xFFF6E5FF),
         Join(Window({0, 3.6f, W}, 180, kWhite, Rgba8::FromHex(0x6EC6FFFF)), Window({-W, 3.6f, -4}, 90, kWhite, Rgba8::FromHex(0x6EC6FFFF))),
         {
             {Prop::Bed, {-12.f, 11.f}, 0, kRed, kYellow},
             {Prop::Shelf, {6.f, 15.2f}, 180, kWood, kWhite},
             {Prop::Rug, {0, 0}, 0, kPink, kPurple},
             {Prop::ToyBox, {13.f, -12.f}, -45, kBlue, kYellow},
             {Prop::BlockTower, {3.6f, 3.f}, 0, kRed, kBlue},
             {Prop::BigBall, {-12.5f, -12.5f}, 0, kRed, kYellow},
             {Prop::Shelf, {15.2f, 4.f}, -90, kGreen, kWhite},
         },
         0},
        // 2: a playroom, sunny walls and a mint floor, blocks everywhere.
        {Rgba8::FromHex(0x9BE39BFF), Rgba8::FromHex(0x7FD07FFF), Rgba8::FromHex(0xFFE27AFF), kOrange, kWhite,
         Window({W, 3.6f, 0}, -90, kOrange, Rgba8::FromHex(0x6EC6FFFF)),
         {
             {Prop::Table, {0, -13.f}, 0, kRed, kBlue},
             {Prop::BlockTower, {-13.f, 13.f}, 10, kPurple, kCyan},
             {Prop::BlockTower, {13.f, 13.f}, 40, kRed, kOrange},
             {Prop::BlockTower, {-3.f, -4.f}, 25, kBlue, kPink},
             {Prop::ToyBox, {-14.f, 0.f}, 90, kPurple, kGreen},
             {Prop::BigBall, {12.5f, -12.f}, 0, kBlue, kYellow},
             {Prop::Train, {4.f, 14.2f}, 0, kRed, kBlue},
             {Prop::Rug, {0, 0}, 0, kCyan, kWhite},
         },
         18},
        // 3: the attic at night, purple walls with stars, a rocket and a train.
        {Rgba8::FromHex(0x3D5A99FF), Rgba8::FromHex(0x34508CFF), Rgba8::FromHex(0x5B4B9AFF), kYellow, Rgba8::FromHex(0x3A2F6BFF),
         Stars(kYellow),
         {
             {Prop::Rocket, {12.5f, 12.5f}, 30, kRed, kBlue},
             {Prop::Train, {-10.f, -14.2f}, 0, kGreen, kOrange},
             {Prop::Bed, {-12.f, 11.f}, 90, kPurple, kCyan},
             {Prop::Shelf, {15.2f, -6.f}, -90, kPink, kWhite},
             {Prop::BlockTower, {-4.f, 2.5f}, 30, kYellow, kGreen},
             {Prop::BigBall, {10.f, -12.5f}, 0, kPink, kCyan},
             {Prop::Rug, {0, 0}, 0, kBlue, kPurple},
             {Prop::ToyBox, {1.f, 14.6f}, 180, kOrange, kRed},
         },
         9},
    };
    return plans[ClampLevel(level) - 1];
}

// One solid box: its centre, full size and turn about y in degrees. The name becomes the name of
// its collider node.
struct Box3 {
    std::string name;
    Vec3 centre, size;
    float yaw = 0;
    bool walkedOn = false;  // the floor, and what the monsters walk round
};

// The room's shell and the props' boxes.
std::vector<Box3> Boxes(const LevelPlan& plan) {
    // T is the thickness of the shell. The boxes are set half of it outwards, which puts the
    // floor's top at y = 0 and the walls' inner faces exactly at W. The north and south walls are
    // longer by T at each end to close the corners.
    constexpr float W = kRoomHalfSize, H = kRoomHeight, T = 1.f;
    std::vector<Box3> boxes = {
        {"Floor", {0, -T / 2, 0}, {2 * W + 2 * T, T, 2 * W + 2 * T}, 0, true},
        {"WallNorth", {0, H / 2, W + T / 2}, {2 * W + 2 * T, H, T}},
        {"WallSouth", {0, H / 2, -W - T / 2}, {2 * W + 2 * T, H, T}},
        {"WallEast", {W + T / 2, H / 2, 0}, {T, H, 2 * W}},
        {"WallWest", {-W - T / 2, H / 2, 0}, {T, H, 2 * W}},
        {"Ceiling", {0, H + T / 2, 0}, {2 * W + 2 * T, T, 2 * W + 2 * T}},
    };
    int n = 0;
    for (const Placement& p : plan.props) {
        const PropLook look = PropShapes(p.prop, p.a, p.b);
        // Counted before the rug is skipped, so that numbers match the ones AddRoom gives. In
        // level 1 the rug is third, and the toy box is ToyBox4 in both.
        ++n;
        if (look.collider.y <= 0) continue;
        boxes.push_back({std::string(PropName(p.prop)) + std::to_string(n), {p.at.x, look.collider.y / 2, p.at.y}, look.collider, p.yaw, true});
    }
    return boxes;
}

// Returns the node's index, to be used as a parent or to reach the node later. Hold on to the
// index, not a reference, since adding another node may move the list. A parent of -1 makes a root
// node.
int AddNode(Model& model, std::string name, int parent, Vec3 position, Quat rotation = QuatIdentity()) {
    ModelNode node;
    node.name = std::move(name);
    node.parent = parent;
    node.position = position;
    node.rotation = rotation;
    model.nodes.push_back(std::move(node));
    return static_cast<int>(model.nodes.size()) - 1;
}

void AddRoom(Model& model, const LevelPlan& plan, const MaterialPtr& look) {
    constexpr float W = kRoomHalfSize, H = kRoomHeight;
    const int room = AddNode(model, "Room", -1, Vec3(0.f));
    // Adds one visible piece under Room. All pieces share a single material, as their colours come
    // with the shapes. The shell's shapes are placed in room space on a node at the origin; a
    // prop's shapes stay in its own space and the node places and turns them.
    auto withMesh = [&](std::string name, Vec3 at, float yaw, const std::vector<ShapePart>& shapes) {
        const int i = AddNode(model, name, room, at, QuatFromEuler(0, yaw, 0));
        model.nodes[i].mesh = BuildShapesMesh(shapes, "Room_" + name);
        model.nodes[i].materials = {look};
    };
    std::vector<ShapePart> floor = {{Box, {0, -0.5f, 0}, {}, {2 * W, 1.f, 2 * W}, plan.floor}};
    // Eight stripes, 2 wide and 4 apart, cover a span of 32 from the west wall; these are fixed
    // numbers and do not follow kRoomHalfSize. Their tops are 0.01 above the floor so that they
    // show.
    for (int i = 0; i < 8; ++i)  // planks or tiles, two tones
        floor.push_back({Box, {-W + 2.f + i * 4.f, 0.005f, 0}, {}, {2.f, 0.01f, 2 * W}, plan.floorStripe});
    withMesh("Floor", Vec3(0.f), 0, floor);
    std::vector<ShapePart> walls = {
        {Box, {0, H / 2, W + 0.5f}, {}, {2 * W + 2, H, 1.f}, plan.walls},
        {Box, {0, H / 2, -W - 0.5f}, {}, {2 * W + 2, H, 1.f}, plan.walls},
        {Box, {W + 0.5f, H / 2, 0}, {}, {1.f, H, 2 * W}, plan.walls},
        {Box, {-W - 0.5f, H / 2, 0}, {}, {1.f, H, 2 * W}, plan.walls},
    };
    // Centred 0.05 inside the wall and 0.1 thick, so their backs touch it.
    for (float side : {-1.f, 1.f}) {  // the skirting boards
        walls.push_back({Box, {0, 0.25f, side * (W - 0.05f)}, {}, {2 * W, 0.5f, 0.1f}, plan.trim});
        walls.push_back({Box, {side * (W - 0.05f), 0.25f, 0}, {}, {0.1f, 0.5f, 2 * W}, plan.trim});
    }
    walls.insert(walls.end(), plan.wallPictures.begin(), plan.wallPictures.end());
    withMesh("Walls", Vec3(0.f), 0, walls);
    withMesh("Ceiling", Vec3(0.f), 0, {{Box, {0, H + 0.5f, 0}, {}, {2 * W + 2, 1.f, 2 * W + 2}, plan.ceiling}});
    int n = 0;
    for (const Placement& p : plan.props) {
        ++n;
        withMesh(std::string(PropName(p.prop)) + std::to_string(n), {p.at.x, 0, p.at.y}, p.yaw, PropShapes(p.prop, p.a, p.b).shapes);
    }
}

}  // namespace

// Any level out of range becomes 1, not the nearest one: both 0 and kToyLevelCount + 1 give 1.
// Plan relies on this for its index.
int ClampLevel(int level) { return level >= 1 && level <= kToyLevelCount ? level : 1; }

std::string LevelName(int level) { return "DoziVazi" + std::to_string(ClampLevel(level)); }

Model BuildLevelModel(int level) {
    const LevelPlan& plan = Plan(level);
    Model model;
    auto look = Material::Make(Material::kDefaultShader, LevelName(level));
    AddRoom(model, plan, look);

    const std::vector<Box3> boxes = Boxes(plan);
    const int colliders = AddNode(model, "Colliders", -1, Vec3(0.f));
    auto hidden = Material::Make(Material::kDefaultShader, "Collider");
    std::vector<ShapePart> walkable;
    // Each box is used in two ways. As a collider it is centred on its own node, which carries the
    // position and turn; in the walkable mesh it is placed directly, as that node stays at the
    // origin. The bed of level 1 has its centre at (-12, 0.95, 11) in both. Walls and ceiling are
    // colliders only.
    for (const Box3& b : boxes) {
        const int i = AddNode(model, b.name, colliders, b.centre, QuatFromEuler(0, b.yaw, 0));
        model.nodes[i].mesh = BuildShapesMesh({{Box, Vec3(0.f), {}, b.size, kWhite}}, "Collider_" + b.name);
        model.nodes[i].materials = {hidden};
        if (b.walkedOn) walkable.push_back({Box, b.centre, {0, b.yaw, 0}, b.size, kWhite});
    }
    const int nav = AddNode(model, "NavSurface", -1, Vec3(0.f));
    model.nodes[nav].mesh = BuildShapesMesh(walkable, "NavSurface");
    model.nodes[nav].materials = {hidden};

    // Ten spawn points in a ring, near and far by turns, each where no furniture stands.
    const int spawns = AddNode(model, "SpawnPoints", -1, Vec3(0.f));
    // The angle counts from +z towards +x, 36 degrees a step. With level 2's turn of 18, Spawn1 is
    // 7.5 out at (2.3, 7.1) and Spawn2 is 10.5 out at 54 degrees. The added 180 turns each point
    // to face the middle. Positions depend on spawnTurn alone, so when a prop moves, check it
    // against the ring.
    for (int i = 0; i < 10; ++i) {
        const float a = (plan.spawnTurn + i * 36.f) * kDeg2Rad;
        const float r = i % 2 ? 10.5f : 7.5f;
        AddNode(model, "Spawn" + std::to_string(i + 1), spawns, {std::sin(a) * r, 0, std::cos(a) * r},
                QuatFromEuler(0, plan.spawnTurn + i * 36.f + 180.f, 0));
    }
    // The player starts at the middle of the room, so a plan must keep solid props away from
    // there.
    const int start = AddNode(model, "PlayerStart", -1, Vec3(0.f));
    AddNode(model, "Eye", start, {0, kEyeHeight, 0});
    return model;
}

}  // namespace pombo::reziziv
