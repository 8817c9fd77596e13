// A shooter level at its busiest, headless at 1920 x 1080 and drawn every frame: a monster at every
// spawn point of level 3, the pool's 100 splats, the airbrush spraying, a super power's burst alive,
// at each graphics tier as the level's TL_Graphics applies it from the store. The physics step and
// the crowd update are measured apart in the same state.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/settings_store.h"
#include "engine/navigation/navigation.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/painter.h"
#include "engine/render/render_system.h"
#include "engine/setup/standard_systems.h"
#include "reziziv/common/shooter_names.h"
#include "reziziv/enemies/tl_enemy.h"
#include "reziziv/graphics/tl_graphics.h"
#include "reziziv/hud/tlui_manager.h"
#include "reziziv/level/tl_enemy_spwnr.h"
#include "reziziv/paint/tl_particle_decal_pool.h"
#include "reziziv/player/tl_player.h"
#include "reziziv/scene/shooter_level_scenes.h"
#include "reziziv/scene/shooter_templates.h"

namespace {

using namespace pombo;
using namespace vexa;

constexpr double kFrame = 1.0 / 60.0;

class BusiestLevel {
public:
    explicit BusiestLevel(int tier) : clock_(std::make_shared<ManualTimeSource>()), engine_(std::make_unique<Engine>(clock_)) {
        Log::ToStderr(false);
        Application::SetHeadless(true);
        Random::Seed(11u);
        // The baked walkable surface is cached under the data folder's sibling.
        Application::SetDataPath((std::filesystem::temp_directory_path() / "pombo-shooter-bench" / "data").string());
        store_ = std::make_unique<SettingsStore>(Application::persistentDataPath());
        engine_->SetSettings(store_.get());
        Prefs::SetInt(kQualityKey, tier);
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
        Painter::SetMultisampling(0);
        loadPainter_ = Painter::CreateHeadless(1920, 1080);
        StandardSystemsOptions systems;
        systems.net = false;
        systems.screen = loadPainter_.get();
        InstallStandardSystems(*engine_, systems);
        RegisterShooterLevelScenes(engine_->catalogue());
        engine_->LoadSceneNow(reziziv::LevelAddress(3));
        Step();
        // The tier's multisampling applies to painters made after the level started, as in the app.
        painter_ = Painter::CreateHeadless(1920, 1080);
        RenderSystem::Find()->SetScreenPainter(painter_.get());
        Fill();
        Step(30);
    }
    ~BusiestLevel() {
        if (auto* render = RenderSystem::Find()) render->SetScreenPainter(nullptr);
        engine_.reset();
        store_.reset();
        Painter::SetMultisampling(0);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock_->Advance(kFrame);
            engine_->Step();
            // A burst lives 0.7 s: a new one every half second keeps one alive.
            if (++frame_ % 30 == 0) Instantiate(reziziv::BurstTemplate(Color(1, 0.5f, 0.8f, 1), 60), Vec3(0, 1, 6), QuatIdentity());
        }
    }

private:
    void Fill() {
        TLUI_Manager& hud = *TLUI_Manager::instance;
        hud.TutorialReady();
        // The meter never empties, so the level stays at its busiest.
        hud.creativity = 1e9f;
        TL_EnemySpwnr& spawner = *TL_EnemySpwnr::instance;
        spawner.start = false;
        const reziziv::ToyMonster kinds[] = {reziziv::ToyMonster::Bear, reziziv::ToyMonster::Raptor, reziziv::ToyMonster::Rex,
                                             reziziv::ToyMonster::Jijo};
        int k = 0;
        for (const auto& point : spawner.enemySpawnerLvl) {
            GameObject& monster = Instantiate(reziziv::MonsterTemplate(kinds[k++ % 4]), point->position(), QuatIdentity(),
                                              spawner.enemySpawnerParent.get());
            // The spray would defeat them one by one; the busiest frame keeps them all.
            monster.GetComponent<TL_Enemy>()->health = 1e9f;
        }
        TL_ParticleDecalPool& pool = *TL_ParticleDecalPool::instance;
        for (int i = 0; i < 100; ++i)
            pool.BulletHit(nullptr, Vec3(-8 + (i % 10) * 1.6f, 0.01f, 3 + (i / 10) * 1.2f), Vec3(0, 1, 0), Color(1, 0.3f, 0.5f, 1));
        TL_Player& player = *GameObject::Find("Player")->GetComponent<TL_Player>();
        player.ChangeWeapon(3);
        Step(40);
        player.ShootPress();
    }

    std::shared_ptr<ManualTimeSource> clock_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<Painter> loadPainter_, painter_;
    int frame_ = 0;
};

void BM_ShooterBusiestFrame(benchmark::State& state) {
    BusiestLevel level(static_cast<int>(state.range(0)));
    for (auto _ : state) level.Step();
    const RenderSystem& render = *RenderSystem::Find();
    state.counters["triangles"] = static_cast<double>(render.lastFrameStats().triangles);
    state.counters["drawCalls"] = render.screenPainter()->drawCalls();
}
BENCHMARK(BM_ShooterBusiestFrame)->Arg(0)->Arg(1)->Arg(2)->ArgName("tier")->Unit(benchmark::kMillisecond);

void BM_ShooterBusiestPhysicsStep(benchmark::State& state) {
    BusiestLevel level(0);
    Physics3D& physics = *Physics3D::Find();
    for (auto _ : state) physics.Simulate(0.02f);
}
BENCHMARK(BM_ShooterBusiestPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_ShooterBusiestCrowdUpdate(benchmark::State& state) {
    BusiestLevel level(0);
    Navigation& navigation = *Navigation::Find();
    for (auto _ : state) navigation.UpdateAgents(static_cast<float>(kFrame));
}
BENCHMARK(BM_ShooterBusiestCrowdUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
