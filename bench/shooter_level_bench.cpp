// One frame of a shooter level at 1920x1080 headless at each graphics tier (the multisampling the
// tier asks for, and the extra light from mid up): the room with its furniture, ten toy monsters
// walking by their pose clips, drawn and read back. The level's play (physics, crowd, splats) is
// measured with the game.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/painter.h"
#include "engine/render/render_system.h"
#include "engine/setup/standard_systems.h"
#include "reziziv/common/toy_models.h"
#include "reziziv/graphics/tl_graphics.h"

namespace pombo::reziziv {
namespace {

using namespace vexa;

class LevelWorld {
public:
    explicit LevelWorld(int tier) : clock_(std::make_shared<ManualTimeSource>()), engine_(std::make_unique<Engine>(clock_)) {
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
        Painter::SetMultisampling(TL_Graphics::TierMultisampling(tier));
        painter_ = Painter::CreateHeadless(1920, 1080);
        StandardSystemsOptions systems = StandardSystemsOptions::None();
        systems.render = true;
        systems.screen = painter_.get();
        render_ = InstallStandardSystems(*engine_, systems).render;
        AnimatorSystem::Install(*engine_);
        engine_->CreateEmptyScene("Bench");

        GameObject& level = CreateLevel(1);
        GameObject& eye = GameObject::Create("Main Camera");
        eye.SetTag(Camera::kMainCameraTag);
        eye.transform().SetPosition(level.transform().Find("PlayerStart/Eye")->position());
        eye.transform().SetEulerAngles(Vec3(8, 0, 0));
        eye.AddComponent<Camera>().fieldOfView = 60.f;
        GameObject::Create("Sun").AddComponent<Light>().transform().SetEulerAngles(Vec3(40, 30, 0));
        if (tier >= 1) {  // the extra light
            GameObject& extra = GameObject::Create("lightokun");
            extra.transform().SetPosition(Vec3(0, 5, 4));
            Light& light = extra.AddComponent<Light>();
            light.type = LightType::Point;
            light.range = 20.f;
        }
        const ToyMonster kinds[] = {ToyMonster::Bear, ToyMonster::Raptor, ToyMonster::Rex, ToyMonster::Jijo};
        const Transform* spawns = level.transform().Find("SpawnPoints");
        for (int i = 0; i < spawns->childCount(); ++i) {
            GameObject& monster = CreateMonsterModel(kinds[i % 4]);
            monster.transform().SetPosition(spawns->GetChild(i)->position());
            monster.transform().SetRotation(spawns->GetChild(i)->rotation());
            monster.AddComponent<Animator>().PlayClip(MonsterClip(kinds[i % 4], "Walk"));
        }
        Step();
    }
    ~LevelWorld() {
        render_->SetScreenPainter(nullptr);
        engine_.reset();
        Painter::SetMultisampling(0);
        Screen::SetOrientation(ScreenOrientation::Portrait);
    }
    void Step() {
        clock_->Advance(1.0 / 60.0);
        engine_->Step();
    }
    RenderSystem& render() { return *render_; }

private:
    std::shared_ptr<ManualTimeSource> clock_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Painter> painter_;
    RenderSystem* render_ = nullptr;
};

void BM_ShooterLevelFrame(benchmark::State& state) {
    const int tier = static_cast<int>(state.range(0));
    LevelWorld world(tier);
    for (auto _ : state) {
        world.Step();
        benchmark::DoNotOptimize(world.render().ReadScreen());
    }
    state.SetLabel(tier == 0 ? "low" : tier == 1 ? "mid" : "high");
}
BENCHMARK(BM_ShooterLevelFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pombo::reziziv
