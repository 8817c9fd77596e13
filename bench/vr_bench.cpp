// One frame of the stereo view at 1920x1080 headless: 20 lit meshes seen by both eyes (each eye
// drawn into its own 960x1080 picture, kept on the GPU), the two pictures laid through the lens grid,
// the gaze rings, and the frame read back. Against it, the same world under the single camera.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/setup/standard_systems.h"
#include "engine/vr/vr_device.h"

namespace vexa {
namespace {

class ViewerWorld {
public:
    explicit ViewerWorld(bool stereo) : clock_(std::make_shared<ManualTimeSource>()), engine_(std::make_unique<Engine>(clock_)) {
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
        painter_ = Painter::CreateHeadless(1920, 1080);
        StandardSystemsOptions systems = StandardSystemsOptions::None();
        systems.render = true;
        systems.screen = painter_.get();
        render_ = InstallStandardSystems(*engine_, systems).render;
        VrDevice& device = VrDevice::Install(*engine_);
        engine_->CreateEmptyScene("Bench");

        GameObject& head = GameObject::Create("Main Camera");
        head.SetTag(Camera::kMainCameraTag);
        head.AddComponent<Camera>().fieldOfView = 70.f;
        GameObject::Create("Sun").AddComponent<Light>().transform().SetEulerAngles(Vec3(40, 30, 0));
        for (int i = 0; i < 20; ++i) {
            GameObject& go = CreatePrimitive(i % 2 ? PrimitiveType::Sphere : PrimitiveType::Cube, "thing");
            go.transform().SetPosition(Vec3(static_cast<float>(i % 5) * 1.5f - 3.f, static_cast<float>(i / 5) - 1.5f, 6.f + (i % 3)));
            go.GetComponent<MeshRenderer>()->material().SetColor(Color(0.2f + 0.04f * i, 0.5f, 0.8f - 0.03f * i, 1));
        }
        if (stereo) device.LoadDeviceByName(VrDevice::kCardboard);
        Step();
    }
    ~ViewerWorld() {
        render_->SetScreenPainter(nullptr);
        engine_.reset();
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

void BM_ViewerFrame(benchmark::State& state) {
    ViewerWorld world(state.range(0) != 0);
    for (auto _ : state) {
        world.Step();
        benchmark::DoNotOptimize(world.render().ReadScreen());
    }
    state.SetLabel(state.range(0) ? "stereo" : "single camera");
}
BENCHMARK(BM_ViewerFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexa
