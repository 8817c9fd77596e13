// Video decoding into textures and image-target tracking, at the sizes the games use.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tracking/target_matcher.h"
#include "engine/video/media_file.h"
#include "engine/video/video_player.h"
#include "tests/engine/tracking/tracking_test_scene.h"
#include "tests/support/test_video.h"

namespace {

using namespace vexa;

// A 1080p clip with a picture that changes everywhere every frame, written once per run.
const std::string& Clip1080p() {
    static const std::string path = [] {
        std::string dir = testing::MakeTestDir("pombo-bench-video");
        std::string file = dir + "/1080p.mp4";
        testing::TestVideoSettings settings{.width = 1920, .height = 1080, .frames = 30, .fps = 30, .gop = 12, .busy = true};
        if (!testing::WriteTestVideo(file, settings)) return std::string();
        return file;
    }();
    return path;
}

// Decoding one frame and copying it into a texture, on one thread.
void BM_DecodeVideoFrame1080pIntoTexture(benchmark::State& state) {
    Log::ToStderr(false);
    std::string error;
    std::unique_ptr<MediaFile> file = MediaFile::Open(Clip1080p(), &error);
    if (!file) {
        state.SkipWithError(("no clip: " + error).c_str());
        return;
    }
    Texture texture(1920, 1080);
    VideoFrame frame;
    for (auto _ : state) {
        if (!file->ReadFrame(frame)) {
            file->Rewind();
            file->ReadFrame(frame);
        }
        texture.Edit([&](std::span<Rgba8> px) { std::copy(frame.pixels.begin(), frame.pixels.end(), px.begin()); });
        benchmark::DoNotOptimize(texture.version());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeVideoFrame1080pIntoTexture)->Unit(benchmark::kMillisecond);

// A playing player, one game frame per video frame: what the main thread pays once the decoder keeps up.
void BM_VideoPlayerFrame1080p(benchmark::State& state) {
    Log::ToStderr(false);
    auto clock = std::make_shared<ManualTimeSource>();
    Engine engine(clock);
    engine.CreateEmptyScene("Bench");
    auto& player = GameObject::Create("screen").AddComponent<VideoPlayer>();
    player.SetPlayOnAwake(false);
    player.SetLooping(true);
    player.SetUrl(Clip1080p());
    player.Play();
    for (int i = 0; i < 3 && !player.isPlaying(); ++i) {
        player.WaitForDecoder();
        clock->Advance(1.0 / 30);
        engine.Step();
    }
    if (!player.isPlaying()) {
        state.SkipWithError("the player did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        player.WaitForDecoder();
        state.ResumeTiming();
        clock->Advance(1.0 / 30);
        engine.Step();
    }
}
BENCHMARK(BM_VideoPlayerFrame1080p)->Unit(benchmark::kMillisecond);

// One registered print found in a cluttered 1280 x 720 camera picture, gray conversion included.
void BM_TrackOneTarget720p(benchmark::State& state) {
    Log::ToStderr(false);
    TexturePtr print = testing::ShapesPicture(320, 240, 7);
    const CameraIntrinsics camera = CameraIntrinsics::FromFieldOfView(1280, 720, 60.f);
    TexturePtr frame = testing::ShapesPicture(1280, 720, 99, 120);
    testing::Paste(*frame, *print, testing::PasteHomography(*print, 0.2f, {-20, 15, {0.03f, 0.02f, 0.55f}}, camera));
    TargetMatcher matcher;
    matcher.AddTarget("pack", *print, 0.2f);
    int found = 0;
    for (auto _ : state) {
        GrayFrame gray = GrayFrame::FromPixels(frame->width(), frame->height(), frame->pixels().data());
        found += matcher.Match(gray, camera)[0].found;
    }
    if (found != static_cast<int>(state.iterations())) state.SkipWithError("the target was not found every time");
}
BENCHMARK(BM_TrackOneTarget720p)->Unit(benchmark::kMillisecond);

}  // namespace
