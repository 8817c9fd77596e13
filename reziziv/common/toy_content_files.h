#pragma once
// Where each of the shooter's models and splat pictures lives in the bundled content folder, and how
// each is made from its tables: the content tool writes them all, and the game builds the same one in
// code when its file is missing.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/model_file.h"
#include "engine/render/texture.h"
#include "reziziv/common/toy_models.h"

namespace pombo::reziziv {

struct ToyModelFile {
    std::string path;  // below the shooter's content folder
    std::function<vexa::Model()> build;
};

// Every model: the levels, the monsters, the battery, the weapons, the projectiles and the scenery.
const std::vector<ToyModelFile>& ToyModelFiles();

std::string LevelFile(int level);
std::string MonsterFile(ToyMonster kind);
std::string BatteryFile();
std::string WeaponFile(ToyWeapon kind);
std::string ProjectileFile(ToyProjectile kind);
std::string PlaneFile();
std::string SpinningTopFile();

// Reads the content from another folder from now on (empty: the bundled one again); forgets the
// models and pictures built or read so far.
void SetShooterContentDir(std::string dir);

inline constexpr int kSplatCount = 4;
inline constexpr int kSplatSize = 128;
// Index 0..kSplatCount-1 (others wrap round).
std::string SplatFile(int index);
// A white paint splat on clear: a blob, its spikes and droplets, different for every index.
vexa::TexturePtr DrawSplat(int index);

}  // namespace pombo::reziziv
