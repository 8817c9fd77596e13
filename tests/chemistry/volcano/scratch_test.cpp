/*
 * Drives the volcano scene, or a tiny scene of its own, and leaves pictures and printed numbers
 * for a person to look at. Nothing is asserted: the results are PNG files under /tmp and lines on
 * standard output. The longer runs go through the stages by tapping or by calling the components
 * directly, then sample the picture, the animation state or the particle counts at fixed steps.
 */
#include "engine/render/procedural.h"
#include <fstream>
#include "engine/render/image_codec.h"
#include "tests/chemistry/volcano/volcan_test_fixture.h"
namespace pombo::testing {
namespace {
// Reads back the last rendered screen and writes it as PNG; binary mode keeps the bytes unaltered,
// and the temporary stream closes at the end of the statement.
void Save(const char* path) {
    auto tex = vexa::RenderSystem::Find()->ReadScreen();
    auto bytes = vexa::EncodePng(*tex);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
TEST_F(VolcanTest, ScratchLook) {
    OpenVolcan();
    StepSeconds(2);
    Save("/tmp/vol_a.png");
    for (int i = 1; i <= 5; ++i) { DropIntoVolcano(i); printf("after %d: %d\n", i, main().actualTablets); }
    Save("/tmp/vol_b.png");
    printf("tablets %d\n", main().actualTablets);
    Tap("GoToVolcanSelection");
    StepSeconds(1.0);
    Save("/tmp/vol_c.png");
    StepSeconds(4.0);
    Save("/tmp/vol_d.png");
    Tap("PaintVolcan(1)");
    // Paints with a stroke 400 units wide that passes over the middle of the volcano's left half
    // and ends 100 units off in y.
    Drag(ScreenOf("Volcan") + vexa::Vec2(-200, 0), ScreenOf("Volcan") + vexa::Vec2(200, 100), 0.1);
    Tap("NextTexture");
    StepSeconds(1);
    Save("/tmp/vol_e.png");
    auto& s = Get<vexa::Slider>("temperaturaSlider");
    s.SetValue(0.8f);
    Tap("FinishChangeTemp");
    // The last four pictures are taken about 4, 7, 13 and 19 s after the temperature is confirmed,
    // to follow the eruption from start to end.
    StepSeconds(4.0);
    Save("/tmp/vol_f.png");
    StepSeconds(3.0);
    Save("/tmp/vol_g.png");
    StepSeconds(6.0);
    Save("/tmp/vol_h.png");
    StepSeconds(6.0);
    Save("/tmp/vol_i.png");
}
}  // namespace
}  // namespace pombo::testing
namespace pombo::testing { namespace {
TEST_F(VolcanTest, ScratchDisc) {
    auto tex = vexa::ProceduralCache::Shared().Get(vexa::DiscShape{250, {255,255,255,255}, {}});
    // Row 125 crosses the middle, so the columns near 0 and 249 show how the edge fades. Row 3
    // cuts the disc less than 30 pixels either side of the centre, so of these columns only 120
    // falls inside it.
    for (int x : {0, 2, 5, 10, 120, 240, 245, 247, 249}) printf("x=%d a=%d a0=%d w=%d\n", x, tex->GetPixel(x, 125).a, tex->GetPixel(x, 3).a, tex->width());
}
}}
#include "ui/kit/scene_kit.h"
namespace pombo::testing { namespace {
TEST_F(VolcanTest, ScratchDiscDraw) {
    engine().catalogue().AddAddressedScene("Assets/x.vexa", [](vexa::Scene&) {
        auto& cam = vexa::GameObject::Create("Main Camera"); cam.SetTag("MainCamera"); cam.AddComponent<vexa::Camera>().orthographic = true;
        auto& c = kit::Canvas("C");
        auto& d = kit::Rect(c.transform(), "D", kit::Place::Centered({0,0},{250,250}));
        kit::AddImage(d, vexa::Color::White(), kit::DiscSprite(250));
    });
    engine().LoadSceneNow("Assets/x.vexa"); Step(2);
    auto tex = vexa::RenderSystem::Find()->ReadScreen();
    // The image is white, so the red channel alone is enough to see the edge.
    for (int x = 640; x <= 668; x += 2) printf("x=%d %d\n", x, tex->GetPixel(x, 900).r);
}
}}
namespace pombo::testing { namespace {
TEST_F(VolcanTest, ScratchAww) {
    OpenVolcan(); main().volcanoPart->SetActive(true); Step();
    auto& s = sounds();
    printf("aww %p laugh %p\n", (void*)s.volcanAwwExplotion.get(), (void*)s.finalLaugh.get());
    explode().StartExplotion(1, 0.f, vexa::Color::Red());
    // Prints every third pass from 252 to 399, 50 lines in all, which skips the early part of the
    // explosion.
    for (int i = 0; i < 400; ++i) { Step(1, 0.02); if (i > 250 && i % 3 == 0) printf("%d %s %d lava=%d\n", i, main().monito->GetCurrentAnimatorStateInfo().name.c_str(), (int)s.audioS->isPlaying(), explode().startLava); }
}
}}
namespace pombo::testing { namespace {
TEST_F(VolcanTest, ScratchParticles) {
    // The remainder spreads four tablets over the kinds 0, 1, 2 and 0 again.
    OpenVolcan(); for (int i=0;i<4;++i) main().AddTablet(i%3); main().volcanoPart->SetActive(true); Step();
    main().temperaturaSlider->SetValue(1.f); main().FinishChangeTemp();
    while (!explode().startLava) Step();
    // Counting starts once the lava flag is set, and every tenth frame is printed, 20 lines in
    // all.
    for (int i = 0; i < 200; ++i) { Step(); if (i % 10 == 0) printf("%d col %d rock %d boom %d\n", i, explode().columnParticle->particleCount(), explode().rockParticle->particleCount(), explode().boomParticle->particleCount()); }
}
}}
