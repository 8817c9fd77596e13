/*
 * Pairs each model's path with a function that builds it, and draws the paint splats. The path
 * helpers are also what the list itself uses, so a path asked for by kind and the one in the list
 * cannot drift apart. Splat names and pictures wrap their index in the same way.
 */
#include "reziziv/common/toy_content_files.h"

#include <cmath>
#include <random>

#include "engine/render/shape_painter.h"
#include "reziziv/common/toy_gear_parts.h"
#include "reziziv/common/toy_level_parts.h"
#include "reziziv/common/toy_monster_parts.h"
#include "reziziv/common/toy_scenery_parts.h"

namespace pombo::reziziv {

using namespace vexa;

namespace {

// The list of files is made from these arrays, so a new monster, weapon or projectile has to be
// added here as well as to its enum.
constexpr ToyMonster kMonsters[] = {ToyMonster::Bear, ToyMonster::Raptor, ToyMonster::Rex, ToyMonster::Jijo};
constexpr ToyWeapon kWeapons[] = {ToyWeapon::Pistol, ToyWeapon::Aero, ToyWeapon::ArmaSticker, ToyWeapon::LanzaPuntas};
constexpr ToyProjectile kProjectiles[] = {ToyProjectile::PuntaLoca, ToyProjectile::MiniPunta, ToyProjectile::Sticker,
                                          ToyProjectile::MarkerTip, ToyProjectile::Bomb,      ToyProjectile::FreezeSpinner,
                                          ToyProjectile::GumBall};

constexpr float kHeldSeenScale = 4.f;

// Nothing is modelled here: each entry holds a lambda that builds its model when called. The
// lambdas capture the level or kind by value because they outlive the loop variable.
std::vector<ToyModelFile> AllFiles() {
    std::vector<ToyModelFile> files;
    for (int level = 1; level <= kToyLevelCount; ++level) files.push_back({LevelFile(level), [level] { return BuildLevelModel(level); }});
    for (ToyMonster m : kMonsters) files.push_back({MonsterFile(m), [m] { return BuildPartsModel(MonsterParts(m), MonsterName(m)); }});
    files.push_back({BatteryFile(), [] { return BuildPartsModel(BatteryParts(), "Battery"); }});
    // A held weapon is seen from a hand's length, much closer than anything else.
    for (ToyWeapon w : kWeapons)
        files.push_back({WeaponFile(w), [w] { return BuildPartsModel(WeaponParts(w), WeaponName(w), kHeldSeenScale); }});
    for (ToyProjectile p : kProjectiles)
        files.push_back({ProjectileFile(p), [p] { return BuildPartsModel(ProjectileParts(p), ProjectileName(p)); }});
    files.push_back({PlaneFile(), [] { return BuildPartsModel(PlaneParts(), kPlaneName); }});
    files.push_back({SpinningTopFile(), [] { return BuildPartsModel(SpinningTopParts(), kSpinningTopName); }});
    return files;
}

}  // namespace

const std::vector<ToyModelFile>& ToyModelFiles() {
    static const std::vector<ToyModelFile> files = AllFiles();
    return files;
}

// LevelName turns an out-of-range level into 1, so level 0 gives Levels/DoziVazi1.gltf.
std::string LevelFile(int level) { return "Levels/" + LevelName(level) + ".gltf"; }
std::string MonsterFile(ToyMonster kind) { return "Monsters/" + MonsterName(kind) + ".gltf"; }
std::string BatteryFile() { return "Props/Battery.gltf"; }
std::string WeaponFile(ToyWeapon kind) { return "Weapons/" + WeaponName(kind) + ".gltf"; }
std::string ProjectileFile(ToyProjectile kind) { return "Projectiles/" + ProjectileName(kind) + ".gltf"; }
std::string PlaneFile() { return std::string("Props/") + kPlaneName + ".gltf"; }
std::string SpinningTopFile() { return std::string("Props/") + kSpinningTopName + ".gltf"; }

std::string SplatFile(int index) {
    // The second step is for negative indices, whose remainder is negative in C++: -1 gives -1,
    // then 3, then 3, so the file is Splat4.png.
    const int i = ((index % kSplatCount) + kSplatCount) % kSplatCount;
    return "Splats/Splat" + std::to_string(i + 1) + ".png";
}

TexturePtr DrawSplat(int index) {
    const int i = ((index % kSplatCount) + kSplatCount) % kSplatCount;
    // The shapes depend on the order of the draws from rng, so an extra draw anywhere changes
    // everything drawn after it.
    std::mt19937 rng(1234u + 77u * static_cast<unsigned>(i));  // the same splat every time
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    const Rgba8 white{255, 255, 255, 255};
    const float c = kSplatSize / 2.f;
    ShapePainter painter(kSplatSize, kSplatSize);
    const int spikes = 7 + 2 * i;
    std::vector<Vec2> outline;
    for (int k = 0; k < spikes * 2; ++k) {  // a star-ish blob: long and short points by turns
        // The jitter stays under 0.3 of a step, so the angles keep rising and the outline does not
        // cross itself. Splat 0 has 7 spikes, so 14 points. Even points lie 38 to 56 pixels from
        // the centre, odd ones 26 to 33.
        const float a = (k + 0.3f * unit(rng)) * kPi / spikes;
        const float r = (k % 2 ? 0.2f + 0.06f * unit(rng) : 0.3f + 0.14f * unit(rng)) * kSplatSize;
        outline.push_back({c + std::cos(a) * r, c + std::sin(a) * r});
    }
    painter.Polygon(outline, white);
    painter.Disc({c, c}, kSplatSize * (0.24f + 0.03f * i), white);
    for (int k = 0; k < 5 + i; ++k) {  // droplets thrown round it
        const float a = unit(rng) * 2 * kPi, r = (0.34f + 0.08f * unit(rng)) * kSplatSize;
        painter.Disc({c + std::cos(a) * r, c + std::sin(a) * r}, (0.025f + 0.03f * unit(rng)) * kSplatSize, white);
    }
    return painter.Finish("Splat" + std::to_string(i + 1));
}

}  // namespace pombo::reziziv
