/*
 * Paces a level's enemies and hands its end to the HUD. Update gathers time until the interval is
 * reached, then NormalSpawn takes a random point or RoundRobinSpawn the next one in an order
 * shuffled once in Start. Both end in Spawn, which resets the timer, shortens the interval and
 * counts down; after the last count CheckEnemiesLeft watches the container and calls Win.
 */
#include "reziziv/level/tl_enemy_spwnr.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "reziziv/hud/tlui_manager.h"

namespace pombo {

using namespace vexa;

void TL_EnemySpwnr::Awake() { instance = Ref<TL_EnemySpwnr>(this); }

void TL_EnemySpwnr::Start() {
    start = true;
    enemiesLeft = enemiesInLvl;
    // The first enemy comes in the very first frame.
    actualTime = enemySpawnRate;
    if (!roundRobinSpawn) return;
    // -1 marks a slot not dealt yet; it matches no real index, so SetSpawnOrder can draw any of
    // them.
    spawnInt.assign(enemySpawnerLvlNoRepeat.size(), -1);
    for (size_t i = 0; i < spawnInt.size(); ++i) spawnInt[i] = SetSpawnOrder(static_cast<int>(i));
}

// Draws until an index not yet in spawnInt turns up, so at least one must still be free or the
// loop would not end. Start keeps to this by filling one slot per call: after {2, -1, -1}, 0 and 1
// remain.
int TL_EnemySpwnr::SetSpawnOrder(int) {
    const int n = static_cast<int>(enemySpawnerLvlNoRepeat.size());
    for (;;) {
        const int candidate = GetRandomInt(n);
        if (std::find(spawnInt.begin(), spawnInt.end(), candidate) == spawnInt.end()) return candidate;
    }
}

int TL_EnemySpwnr::GetRandomInt(int length) { return Random::Range(0, length); }

void TL_EnemySpwnr::Update() {
    if (!start) return;
    actualTime += Time::deltaTime();
    if (actualTime < enemySpawnRate) return;
    if (roundRobinSpawn)
        RoundRobinSpawn();
    else
        NormalSpawn();
}

void TL_EnemySpwnr::NormalSpawn() {
    if (enemySpawnerLvl.empty()) return;
    Spawn(enemySpawnerLvl[static_cast<size_t>(GetRandomInt(static_cast<int>(enemySpawnerLvl.size())))].get());
}

void TL_EnemySpwnr::RoundRobinSpawn() {
    if (spawnInt.empty()) return;
    Transform* point = enemySpawnerLvlNoRepeat[static_cast<size_t>(spawnInt[static_cast<size_t>(spawnIndex)])].get();
    spawnIndex = (spawnIndex + 1) % static_cast<int>(spawnInt.size());
    Spawn(point);
}

void TL_EnemySpwnr::Spawn(Transform* point) {
    actualTime = 0;
    enemySpawnRate -= enemySpawnIncremental;
    // With the defaults the interval goes from 10 to 9, 8, 7, 6 and 5, then stays at 5.
    if (minimalSpawnRate >= enemySpawnRate) enemySpawnRate = minimalSpawnRate;
    if (!enemies.empty() && point) {
        const Template& kind = enemies[static_cast<size_t>(GetRandomInt(static_cast<int>(enemies.size())))];
        Instantiate(kind, point->position(), QuatIdentity(), enemySpawnerParent.get());
        ++spawned_;
    }
    // Counts down even when there was no kind or no point to spawn from, so the level can still
    // end.
    if (--enemiesLeft <= 0) {
        start = false;
        StartSequence(CheckEnemiesLeft(), "CheckEnemiesLeft");
    }
}

Sequence TL_EnemySpwnr::CheckEnemiesLeft() {
    // Defeated enemies stay children until their removal, so the win waits for the last to vanish.
    while (enemySpawnerParent && enemySpawnerParent->childCount() > 0) co_await Wait(kEndCheckInterval);
    TLUI_Manager* hud = TLUI_Manager::instance.get();
    // The player may have lost during the wait, so the flag is read only now.
    if (hud && !hud->playerLost) hud->Win();
}

void TL_EnemySpwnr::DumpState(nlohmann::json& out) const {
    out["start"] = start;
    out["enemiesLeft"] = enemiesLeft;
    out["enemySpawnRate"] = enemySpawnRate;
    out["spawned"] = spawned_;
}

}  // namespace pombo
