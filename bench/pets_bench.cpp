// The pets game's heavy moments, headless at phone-screen size (1080x1920), drawn every frame:
//  - a painting frame on the pet: a marker stroke jumping 160 px a frame across the pet's body,
//    filled in every minDistanceToSubPaint pixels (each point a ray cast and a stamp on the 1024 x
//    1024 skin), then the frame drawn and read back;
//  - saving a painted skin (8-bit RGB PNG written to a temporary file and renamed over the old one);
//  - one AR frame with the tracker running on a 640 x 480 camera picture holding a printed card.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/camera/camera_system.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/settings_store.h"
#include "engine/render/camera.h"
#include "engine/render/image_codec.h"
#include "engine/render/painter.h"
#include "engine/render/render_system.h"
#include "engine/setup/standard_systems.h"
#include "engine/tracking/image_tracking_system.h"
#include "pets/ar/pt_camera_renderer.h"
#include "pets/ar/pt_share_ar.h"
#include "pets/catalogue/pt_paint_canvas.h"
#include "pets/catalogue/pt_pet_texture.h"
#include "pets/catalogue/pt_pets_manager.h"
#include "pets/common/pt_save_system.h"
#include "pets/home/pt_ui_manager.h"
#include "pets/paint/pt_painter.h"
#include "pets/scene/pets_scenes.h"
#include "tests/pets/pets_camera_picture.h"

namespace {

using namespace pombo;

constexpr double kFrame = 1.0 / 60.0;

class PetsBench {
public:
    PetsBench() : clock_(std::make_shared<vexa::ManualTimeSource>()), engine_(std::make_unique<vexa::Engine>(clock_)) {
        vexa::Log::ToStderr(false);
        vexa::Application::SetHeadless(true);
        vexa::Random::Seed(7u);
        dir_ = std::filesystem::temp_directory_path() / ("pombo-pets-bench-" + std::to_string(::getpid()));
        vexa::Application::SetDataPath((dir_ / "data").string());
        store_ = std::make_unique<vexa::SettingsStore>(vexa::Application::persistentDataPath());
        engine_->SetSettings(store_.get());
        painter_ = vexa::Painter::CreateHeadless(vexa::Screen::width(), vexa::Screen::height());
        vexa::StandardSystemsOptions systems;
        systems.net = false;
        systems.screen = painter_.get();
        vexa::InstallStandardSystems(*engine_, systems);
        RegisterPetsScenes(engine_->catalogue());
        vexa::Prefs::SetInt("WasActiveInPets", 1);
        vexa::Prefs::SetInt("PetsTutorialActive", 1);
    }
    ~PetsBench() {
        if (auto* render = vexa::RenderSystem::Find()) render->SetScreenPainter(nullptr);
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock_->Advance(kFrame);
            engine_->Step();
        }
    }
    void Open(const char* address) {
        engine_->LoadSceneNow(address);
        Step(static_cast<int>(1.3 / kFrame));
    }
    vexa::Engine& engine() { return *engine_; }
    std::string dir() const { return dir_.string(); }

private:
    std::shared_ptr<vexa::ManualTimeSource> clock_;
    std::unique_ptr<vexa::Engine> engine_;
    std::unique_ptr<vexa::Painter> painter_;
    std::unique_ptr<vexa::SettingsStore> store_;
    std::filesystem::path dir_;
};

void BM_PetsPaintingFrame(benchmark::State& state) {
    PetsBench bench;
    bench.Open(scenes::kPetsGame);
    PT_UIManager::instance->MarkerPaint();
    bench.Step(30);
    PT_Painter& painter = *PT_Painter::instance;
    const vexa::Vec2 centre(vexa::Camera::main()->WorldToScreenPoint({0, 0.5f, 0}));
    auto& input = bench.engine().input();
    input.FeedTouchDown(0, centre);
    bench.Step();
    int frame = 0;
    const int calls = painter.paintCalls();
    for (auto _ : state) {
        // Back and forth across the body, 160 px a frame.
        const float x = (frame % 4 < 2 ? -1.f : 1.f) * 160.f * static_cast<float>(frame % 2);
        input.FeedTouchMove(0, centre + vexa::Vec2(x, 0));
        bench.Step();
        benchmark::DoNotOptimize(vexa::RenderSystem::Find()->ReadScreen());
        ++frame;
    }
    input.FeedTouchUp(0);
    state.counters["paints/frame"] = static_cast<double>(painter.paintCalls() - calls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PetsPaintingFrame)->Unit(benchmark::kMillisecond);

void BM_PetsSaveSkin(benchmark::State& state) {
    PetsBench bench;
    bench.Open(scenes::kPetsGame);
    PT_PetTexture& pet = *PT_PetsManager::instance->petTexture;
    const vexa::Brush brush(vexa::Color::Red(), 0.05f, 0.8f);
    for (float u = 0.05f; u < 0.95f; u += 0.01f) pet.paintCanvas->PaintUV({u, 0.3f + 0.4f * u}, brush);
    for (auto _ : state) benchmark::DoNotOptimize(pet.StoreImg());
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(PT_SaveSystem::PathOf(pet.petName)));
}
BENCHMARK(BM_PetsSaveSkin)->Unit(benchmark::kMillisecond);

void BM_PetsArFrameWithTracker(benchmark::State& state) {
    PetsBench bench;
    const std::string camera = bench.dir() + "/camera.png";
    vexa::SavePng(*testing::CameraPicture(true), camera);
    vexa::CameraSystem::Install(bench.engine()).SetCameraOption(camera);
    bench.Open(scenes::kPetsAR);
    PT_ShareAR& ar = *PT_ShareAR::instance;
    // The picture is changed in place every frame (as a live camera's would be), so each frame hands
    // a new picture to the tracker and waits for its answer.
    const vexa::TexturePtr seen = testing::CameraPicture(true);
    PT_CameraRenderer* backdrop = nullptr;
    for (auto* scene : bench.engine().loadedScenes())
        for (auto* root : scene->GetRootGameObjects())
            if (!backdrop) backdrop = root->GetComponentInChildren<PT_CameraRenderer>(true);
    vexa::Texture& live = *backdrop->livePicture();
    int tracked = 0;
    for (auto _ : state) {
        live.Edit([&](std::span<vexa::Rgba8> px) { std::copy(seen->pixels().begin(), seen->pixels().end(), px.begin()); });
        bench.Step();
        vexa::ImageTrackingSystem::Find()->WaitForTracking();
        benchmark::DoNotOptimize(vexa::RenderSystem::Find()->ReadScreen());
        tracked += ar.trackerInCamera;
    }
    state.counters["tracked share"] = static_cast<double>(tracked) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PetsArFrameWithTracker)->Unit(benchmark::kMillisecond);

}  // namespace
