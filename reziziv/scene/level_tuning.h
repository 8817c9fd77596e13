#pragma once
// Each level's play: how many monsters, which kinds, how fast they come, and how the powers charge.
#include <vector>

#include "reziziv/common/toy_models.h"

namespace pombo::reziziv {

struct LevelTuning {
    int enemiesInLvl;
    float enemySpawnRate;
    float enemySpawnIncremental;
    float minimalSpawnRate;
    bool roundRobinSpawn;
    std::vector<ToyMonster> kinds;
    float powerCharge;  // seconds of play for one charge
};

inline LevelTuning TuningFor(int level) {
    switch (level) {
    case 2: return {8, 7.f, 0.5f, 4.f, true, {ToyMonster::Bear, ToyMonster::Raptor, ToyMonster::Jijo}, 25.f};
    case 3: return {10, 7.f, 0.5f, 3.5f, true, {ToyMonster::Bear, ToyMonster::Raptor, ToyMonster::Rex, ToyMonster::Jijo}, 25.f};
    default: return {6, 8.f, 0.5f, 5.f, false, {ToyMonster::Bear, ToyMonster::Raptor}, 30.f};
    }
}

}  // namespace pombo::reziziv
