// A stand-in for the shooter's bundled 3D content: primitives with the named parts and simple pose
// clips, so the levels run until the real content takes its place.
#include <array>
#include <map>

#include "engine/anim/animation_clip.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "reziziv/common/toy_models.h"

namespace pombo::reziziv {

using namespace vexa;

namespace {

// Position and scale are local, so a part placed under another part is also stretched by that
// parent's scale. The renderer is used unchecked, which relies on CreatePrimitive having added
// one.
GameObject& Part(PrimitiveType type, const std::string& name, Transform* parent, Vec3 position, Vec3 scale, Color color) {
    GameObject& go = CreatePrimitive(type, name, parent);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalScale(scale);
    go.GetComponent<MeshRenderer>()->material().SetColor(color);
    return go;
}

// An empty object with its scale left alone, used as a container or as a named marker point.
GameObject& Group(const std::string& name, Transform* parent, Vec3 position = {0, 0, 0}) {
    GameObject& go = GameObject::Create(name, parent);
    go.transform().SetLocalPosition(position);
    return go;
}

struct RoomLook {
    Color floor, walls, furniture;
};

// Level counts from 1 and is not checked here; CreateLevel brings it into 1 to 3 first, since 0
// would wrap to a huge index.
RoomLook LookOf(int level) {
    static const std::array<RoomLook, 3> looks = {{
        {{0.95f, 0.85f, 0.6f, 1}, {0.55f, 0.8f, 1.f, 1}, {1.f, 0.45f, 0.55f, 1}},
        {{0.7f, 0.9f, 0.6f, 1}, {1.f, 0.85f, 0.45f, 1}, {0.5f, 0.45f, 0.95f, 1}},
        {{0.85f, 0.75f, 0.95f, 1}, {0.5f, 0.95f, 0.8f, 1}, {1.f, 0.6f, 0.3f, 1}},
    }};
    return looks[static_cast<size_t>(level - 1)];
}

// Makes two cubes of the same place and size, one drawn and one with its renderer off. They
// coincide because both parent groups sit unmoved under the same root.
void Box(Transform& room, Transform& colliders, const std::string& name, Vec3 at, Vec3 size, Color color) {
    Part(PrimitiveType::Cube, name, &room, at, size, color);
    Part(PrimitiveType::Cube, name, &colliders, at, size, color).GetComponent<MeshRenderer>()->SetEnabled(false);
}

}  // namespace

GameObject& CreateLevel(int level, Transform* parent) {
    // An unknown level becomes 1 before anything uses it, so level 7 gets the first look, the name
    // Level1 and seven spawn points.
    if (level < 1 || level > 3) level = 1;
    const RoomLook look = LookOf(level);
    GameObject& root = Group("Level" + std::to_string(level), parent);
    Transform& room = Group("Room", &root.transform()).transform();
    Transform& colliders = Group("Colliders", &root.transform()).transform();
    const float half = 16.f;
    // The centre lies half a unit down so that the one-unit-thick floor has its top at height 0,
    // the level that furniture and spawn points are measured from.
    Box(room, colliders, "Floor", {0, -0.5f, 0}, {2 * half, 1, 2 * half}, look.floor);
    Box(room, colliders, "WallN", {0, 4, half}, {2 * half, 9, 1}, look.walls);
    Box(room, colliders, "WallS", {0, 4, -half}, {2 * half, 9, 1}, look.walls);
    Box(room, colliders, "WallE", {half, 4, 0}, {1, 9, 2 * half}, look.walls);
    Box(room, colliders, "WallW", {-half, 4, 0}, {1, 9, 2 * half}, look.walls);
    // Furniture differs per level, kept clear of the walk from the spawn points to the middle.
    const std::array<Vec3, 3> spots = {Vec3(13, 0, 13), Vec3(-13, 0, 12), Vec3(12, 0, -13)};
    for (int i = 0; i < 3; ++i) {
        // One index picks both height and spot. At level 1, i = 0 gives index 1: a box 2 high at
        // (-13, 12), raised by 1 so that its base rests on the floor.
        const float h = 1.f + static_cast<float>((i + level) % 3);
        Box(room, colliders, "Furniture" + std::to_string(i), spots[static_cast<size_t>((i + level) % 3)] + Vec3(0, h / 2, 0),
            {2.5f, h, 2.5f}, look.furniture);
    }
    GameObject& nav = Group("NavSurface", &root.transform());
    nav.AddComponent<MeshFilter>().SetMesh(Primitives::Plane(4));
    nav.transform().SetLocalScale({2.8f, 1, 2.8f});
    Transform& spawns = Group("SpawnPoints", &root.transform()).transform();
    // Levels 1 to 3 get 7, 8 and 9 points, spread evenly round the middle; at level 2 they stand
    // 45 degrees apart.
    const int count = 6 + level;
    for (int i = 0; i < count; ++i) {
        const float angle = 360.f * static_cast<float>(i) / static_cast<float>(count);
        // Stepping by 2 modulo 5 staggers neighbours and uses five distances before repeating.
        // Level 1 gives 8, 10, 7, 9, 11, then 8 again. The largest is 11, well inside walls
        // centred 16 from the middle.
        const float distance = 7.f + static_cast<float>((i * 2 + level) % 5);
        const Vec3 at = AngleAxis(angle, Vec3s::up) * Vec3(0, 0, distance);
        Group("Spawn" + std::to_string(i), &spawns, at);
    }
    Group("PlayerStart", &root.transform(), {0, 1.6f, 0});
    return root;
}

// Limbs, head and body are direct children of the root, and MonsterClip addresses them by these
// exact names, so renaming or nesting one means changing the clips too.
GameObject& CreateMonsterModel(ToyMonster kind, Transform* parent) {
    static const std::map<ToyMonster, Color> colors = {{ToyMonster::Bear, {0.75f, 0.5f, 0.3f, 1}},
                                                       {ToyMonster::Raptor, {0.35f, 0.8f, 0.35f, 1}},
                                                       {ToyMonster::Rex, {0.6f, 0.35f, 0.85f, 1}},
                                                       {ToyMonster::Jijo, {1.f, 0.55f, 0.2f, 1}}};
    // A kind missing from the map makes at() throw, so a new monster needs a colour here.
    const Color color = colors.at(kind);
    // Offsets and sizes below are multiples of this, so the proportions hold at both sizes: the
    // head's centre is at 1.804 for Rex and 0.984 for the others.
    const float tall = kind == ToyMonster::Rex ? 2.2f : 1.2f;
    GameObject& root = Group("MonsterModel", parent);
    Transform& r = root.transform();
    Part(PrimitiveType::Sphere, "Body", &r, {0, tall * 0.45f, 0}, Vec3(tall * 0.5f), color);
    Part(PrimitiveType::Sphere, "Head", &r, {0, tall * 0.82f, tall * 0.1f}, Vec3(tall * 0.33f), color);
    Part(PrimitiveType::Capsule, "ArmL", &r, {-tall * 0.3f, tall * 0.5f, 0}, Vec3(tall * 0.1f, tall * 0.15f, tall * 0.1f), color);
    GameObject& armR = Part(PrimitiveType::Capsule, "ArmR", &r, {tall * 0.3f, tall * 0.5f, 0}, Vec3(tall * 0.1f, tall * 0.15f, tall * 0.1f), color);
    Part(PrimitiveType::Capsule, "LegL", &r, {-tall * 0.13f, tall * 0.12f, 0}, Vec3(tall * 0.12f, tall * 0.12f, tall * 0.12f), color);
    Part(PrimitiveType::Capsule, "LegR", &r, {tall * 0.13f, tall * 0.12f, 0}, Vec3(tall * 0.12f, tall * 0.12f, tall * 0.12f), color);
    if (kind != ToyMonster::Bear)
        Part(PrimitiveType::Capsule, "Tail", &r, {0, tall * 0.3f, -tall * 0.3f}, Vec3(tall * 0.08f, tall * 0.2f, tall * 0.08f), color);
    // As a child of the right arm, the hand follows the Attack swing. Its offset is scaled by the
    // arm, so -1 ends up 0.18 below the arm's centre (1.2 * 0.15).
    if (kind == ToyMonster::Jijo) Group("Hand", &armR.transform(), {0, -1, 0});
    return root;
}

// Kind is ignored because the monsters share the part names that the clips turn. A known name
// builds a fresh clip on each call; names must match exactly, case included.
AnimationClipPtr MonsterClip(ToyMonster kind, const std::string& clipName) {
    (void)kind;
    if (clipName == "Walk") {
        // The legs swing in opposite phase, and the last key equals the first so the loop restarts
        // without a jump.
        auto c = std::make_shared<AnimationClip>("Walk", 0.6f, WrapMode::Loop);
        c->AnimateEulerAngles("LegL", {{0, {25, 0, 0}}, {0.3f, {-25, 0, 0}}, {0.6f, {25, 0, 0}}});
        c->AnimateEulerAngles("LegR", {{0, {-25, 0, 0}}, {0.3f, {25, 0, 0}}, {0.6f, {-25, 0, 0}}});
        return c;
    }
    if (clipName == "Attack") {
        auto c = std::make_shared<AnimationClip>("Attack", 0.5f);
        c->AnimateEulerAngles("ArmL", {{0, {0, 0, 0}}, {0.25f, {-90, 0, 0}}, {0.5f, {0, 0, 0}}});
        c->AnimateEulerAngles("ArmR", {{0, {0, 0, 0}}, {0.25f, {-90, 0, 0}}, {0.5f, {0, 0, 0}}});
        return c;
    }
    if (clipName == "Hit") {
        auto c = std::make_shared<AnimationClip>("Hit", 0.3f);
        c->AnimateEulerAngles("Body", {{0, {0, 0, 0}}, {0.15f, {-15, 0, 0}}, {0.3f, {0, 0, 0}}});
        return c;
    }
    if (clipName == "Fly") {
        // Unlike Attack and Hit, this ends away from the rest pose, with the head rolled 40
        // degrees.
        auto c = std::make_shared<AnimationClip>("Fly", 0.5f);
        c->AnimateEulerAngles("Head", {{0, {0, 0, 0}}, {0.5f, {0, 0, 40}}});
        return c;
    }
    if (clipName == "Frozen") {
        // Two equal keys hold the body at zero rotation for the whole loop; the limbs have no keys
        // here.
        auto c = std::make_shared<AnimationClip>("Frozen", 1.f, WrapMode::Loop);
        c->AnimateEulerAngles("Body", {{0, {0, 0, 0}}, {1.f, {0, 0, 0}}});
        return c;
    }
    // Callers have to be ready for null when the name is none of the above.
    return nullptr;
}

GameObject& CreateBatteryModel(Transform* parent) {
    GameObject& root = Group("BatteryModel", parent);
    Part(PrimitiveType::Cylinder, "Cell", &root.transform(), {0, 0, 0}, {0.15f, 0.2f, 0.15f}, {0.3f, 0.9f, 0.4f, 1});
    return root;
}

// The grip and barrel share the kind's colour, and a kind absent from the map throws at the first
// lookup.
GameObject& CreateWeaponModel(ToyWeapon kind, Transform* parent) {
    static const std::map<ToyWeapon, Color> colors = {{ToyWeapon::Pistol, {1.f, 0.4f, 0.5f, 1}},
                                                      {ToyWeapon::Aero, {0.3f, 0.7f, 1.f, 1}},
                                                      {ToyWeapon::ArmaSticker, {1.f, 0.8f, 0.2f, 1}},
                                                      {ToyWeapon::LanzaPuntas, {0.5f, 0.9f, 0.4f, 1}}};
    GameObject& root = Group("WeaponModel", parent);
    Part(PrimitiveType::Cube, "Barrel", &root.transform(), {0, 0, 0.25f}, {0.14f, 0.14f, 0.6f}, colors.at(kind));
    Part(PrimitiveType::Cube, "Grip", &root.transform(), {0, -0.15f, 0}, {0.1f, 0.3f, 0.12f}, colors.at(kind));
    Part(PrimitiveType::Cube, "Trigger", &root.transform(), {0, -0.08f, 0.08f}, {0.03f, 0.08f, 0.03f}, {0.2f, 0.2f, 0.2f, 1});
    // Placed 0.35 ahead of the barrel's centre, just past its front end at 0.55 for a unit cube.
    Group("Muzzle", &root.transform(), {0, 0, 0.6f});
    return root;
}

// The shape is always one child called Look, and its scale stays off the root, so things attached
// to the root are not stretched.
GameObject& CreateProjectileModel(ToyProjectile kind, Transform* parent) {
    GameObject& root = Group("ProjectileModel", parent);
    switch (kind) {
    case ToyProjectile::Sticker: Part(PrimitiveType::Quad, "Look", &root.transform(), {0, 0, 0}, {0.3f, 0.3f, 1}, Color::White()); break;
    case ToyProjectile::MarkerTip: Part(PrimitiveType::Capsule, "Look", &root.transform(), {0, 0, 0}, {0.08f, 0.12f, 0.08f}, Color::White()); break;
    case ToyProjectile::Bomb: Part(PrimitiveType::Sphere, "Look", &root.transform(), {0, 0, 0}, Vec3(0.4f), {0.25f, 0.25f, 0.3f, 1}); break;
    case ToyProjectile::FreezeSpinner: Part(PrimitiveType::Cylinder, "Look", &root.transform(), {0, 0, 0}, {0.6f, 0.05f, 0.6f}, {0.4f, 0.9f, 1.f, 1}); break;
    case ToyProjectile::GumBall: Part(PrimitiveType::Sphere, "Look", &root.transform(), {0, 0, 0}, Vec3(0.5f), {1.f, 0.5f, 0.8f, 1}); break;
    // Kinds without a case of their own get a small white ball, so the root never comes back
    // empty.
    default: Part(PrimitiveType::Sphere, "Look", &root.transform(), {0, 0, 0}, Vec3(0.12f), Color::White()); break;
    }
    return root;
}

// Has to agree with the array size and the modulus in SplatPicture; a larger number would just
// repeat pictures.
int SplatPictureCount() { return 4; }

TexturePtr SplatPicture(int index) {
    static std::array<TexturePtr, 4> pictures;
    // Wraps any index into 0 to 3, negatives included: -1 % 4 is -1, adding 4 gives 3. Without the
    // addition it would index outside the array.
    index = ((index % 4) + 4) % 4;
    // A reference into the static array, so assigning to it below fills the cache and later calls
    // return the same texture.
    TexturePtr& t = pictures[static_cast<size_t>(index)];
    if (t) return t;
    const int n = 32;
    t = Texture::Make(n, n, {0, 0, 0, 0}, "StandInSplat" + std::to_string(index));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Maps pixel centres to the range -1 to 1: x = 0 gives -0.96875 and x = 31 gives
            // 0.96875.
            const float dx = (x - n / 2 + 0.5f) / (n / 2), dy = (y - n / 2 + 0.5f) / (n / 2);
            // The outline's radius waves between 0.5 and 0.9, with 3 bumps for index 0 up to 6 for
            // index 3. A whole number of waves lets the outline close where atan2 jumps from pi to
            // -pi, and staying below 1 keeps it off the texture's edge.
            const float r = 0.7f + 0.2f * std::sin(std::atan2(dy, dx) * static_cast<float>(3 + index));
            // Pixels outside the outline keep the transparent fill from Make.
            if (dx * dx + dy * dy <= r * r) t->SetPixel(x, y, {255, 255, 255, 255});
        }
    return t;
}

std::string ShooterContentDir() { return {}; }

}  // namespace pombo::reziziv
