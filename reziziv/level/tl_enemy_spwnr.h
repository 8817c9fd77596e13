#pragma once
// A level's spawner: creates the level's enemies one by one at spawn points, at an interval that
// shortens after each spawn down to a floor, and reports the win once the last enemy was created and
// every enemy object is gone.
#include <vector>

#include "engine/core/game_object.h"

namespace pombo {

class TL_EnemySpwnr : public vexa::Component {
public:
    static constexpr float kEndCheckInterval = 0.1f;
    static inline vexa::Ref<TL_EnemySpwnr> instance;

    int actualLvl = 1;
    int enemiesInLvl = 1;
    float enemySpawnRate = 10.f;
    float enemySpawnIncremental = 1.f;
    float minimalSpawnRate = 5.f;
    std::vector<vexa::Ref<vexa::Transform>> enemySpawnerLvl;
    std::vector<vexa::Ref<vexa::Transform>> enemySpawnerLvlNoRepeat;
    vexa::Ref<vexa::Transform> enemySpawnerParent;
    std::vector<vexa::Template> enemies;
    float actualTime = 0;
    bool start = false;
    int enemiesLeft = 0;
    std::vector<int> spawnInt;
    bool roundRobinSpawn = false;
    int spawnIndex = 0;

    void StartLvl() { start = true; }
    void Lost() { start = false; }
    int SetSpawnOrder(int posIndex);
    static int GetRandomInt(int length);
    void NormalSpawn();
    void RoundRobinSpawn();

    void Awake() override;
    void Start() override;
    void Update() override;
    void DumpState(nlohmann::json& out) const override;

    int spawned() const { return spawned_; }

private:
    void Spawn(vexa::Transform* point);
    vexa::Sequence CheckEnemiesLeft();
    int spawned_ = 0;
};

}  // namespace pombo
