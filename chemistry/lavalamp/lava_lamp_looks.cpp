#include "chemistry/lavalamp/lava_lamp_looks.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "chemistry/lavalamp/ll_main.h"
#include "chemistry/lavalamp/ll_pipeta_collider.h"
#include "chemistry/common/chemistry_art.h"
#include "engine/core/time.h"
#include "engine/math/math.h"
#include "engine/render/procedural.h"

namespace pombo::lavalamp {

using vexa::Color;
using vexa::Rgba8;
using vexa::Vec2;

namespace {

constexpr int kLavaWidth = 96;
constexpr int kLavaHeight = 264;
constexpr Rgba8 kOil = Rgba8::FromHex(0xFFD36EC8);
constexpr int kPipetteSteps = 64;  // fill levels the pipette picture is drawn at

// Where each blob sits across the lamp, how big it is and where its bob starts; group = index % 4.
struct Blob {
    float x, radius, phase, travel;
};
constexpr Blob kBlobs[] = {
    {0.30f, 0.20f, 0.00f, 0.40f}, {0.68f, 0.16f, 0.35f, 0.42f}, {0.45f, 0.14f, 0.60f, 0.38f},
    {0.62f, 0.22f, 0.15f, 0.30f}, {0.36f, 0.12f, 0.80f, 0.44f}, {0.55f, 0.17f, 0.50f, 0.36f},
};

Rgba8 ToRgba(Color c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The last picture made for each lamp material in this frame, so several cameras draw it once.
struct LavaFrame {
    int64_t frame = -1;
    vexa::TexturePtr texture;
};
std::map<const vexa::Material*, LavaFrame>& LavaFrames() {
    static std::map<const vexa::Material*, LavaFrame> frames;
    return frames;
}

vexa::SurfaceLook ResolveLava(const vexa::Material& m) {
    auto& frames = LavaFrames();
    if (frames.size() > 16) frames.clear();  // materials come and go with scenes
    LavaFrame& f = frames[&m];
    int64_t now = vexa::Time::frameCount();
    if (f.frame != now || !f.texture) {
        float speeds[4];
        for (int i = 0; i < 4; ++i) speeds[i] = BlobSpeed(m, i);
        f.texture = DrawLava(m.GetColor(LL_Main::kMainColor, Color::White()), speeds, vexa::Time::time(), kLavaWidth, kLavaHeight);
        f.frame = now;
    }
    return {Color::White(), f.texture};
}

vexa::SurfaceLook ResolvePipette(const vexa::Material& m) {
    return {Color::White(), DrawPipette(m.GetFloat(LL_PipetaCollider::kFillValue), m.GetColor(LL_PipetaCollider::kColorsh, Color::White()))};
}

}  // namespace

float BlobSpeed(const vexa::Material& m, int group) {
    group = std::clamp(group, 0, 3);
    const char* lava = LL_Main::kLavaSpeedNames[group];
    if (m.HasProperty(lava)) return m.GetFloat(lava);
    return m.GetFloat(LL_Main::kStartSpeedNames[group], LL_Main::kStartSpeed);
}

vexa::TexturePtr DrawLava(Color lavaColor, const float speeds[4], float seconds, int width, int height) {
    auto tex = vexa::Texture::Make(width, height, kOil, "LavaLamp");
    const Rgba8 lava = ToRgba(lavaColor.WithAlpha(1.f));
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Blob centres in pixels; y bobs between the bottom and the top of the lamp.
    Vec2 centres[std::size(kBlobs)];
    float radii[std::size(kBlobs)];
    for (size_t i = 0; i < std::size(kBlobs); ++i) {
        const Blob& b = kBlobs[i];
        float phase = b.phase + speeds[i % 4] * seconds;
        float bob = 0.5f + b.travel * std::sin(phase * 2.f * vexa::kPi);
        radii[i] = b.radius * w;
        centres[i] = {b.x * w, bob * h};
    }
    tex->Edit([&](std::span<Rgba8> px) {
        for (int y = 0; y < height; ++y) {
            float py = h - 1 - y + 0.5f;  // row 0 is the top
            for (int x = 0; x < width; ++x) {
                float px_ = x + 0.5f;
                // A pool of lava on the bottom plus the metaball field of the blobs.
                float field = std::max(0.f, 1.f - py / (0.12f * h)) * 1.2f;
                for (size_t i = 0; i < std::size(kBlobs); ++i) {
                    Vec2 d = Vec2(px_, py) - centres[i];
                    field += radii[i] * radii[i] / std::max(glm::dot(d, d), 1.f);
                }
                float k = std::clamp((field - 0.9f) / 0.2f, 0.f, 1.f);
                if (k <= 0.f) continue;
                Rgba8& p = px[static_cast<size_t>(y) * width + x];
                auto mix = [k](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * k); };
                p = {mix(p.r, lava.r), mix(p.g, lava.g), mix(p.b, lava.b), mix(p.a, 255)};
            }
        }
    });
    return tex;
}

vexa::TexturePtr DrawPipette(float fill, Color liquid) {
    int step = static_cast<int>(std::round(vexa::Mathf::Clamp01(fill) * kPipetteSteps));
    Rgba8 c = ToRgba(liquid.WithAlpha(1.f));
    std::string key = "pipette/" + std::to_string(step) + "/" + vexa::ToHex(c);
    return chemistry::CachedPicture(key, [step, c] {
        constexpr int W = 64, H = 256;
        vexa::ShapePainter p(W, H);
        // Glass tube from the tip (y 8) to the bulb (y 176).
        const float tubeBottom = 8, tubeTop = 176;
        p.RoundedRect({22, tubeBottom}, {42, tubeTop}, 10, Rgba8::FromHex(0xFFFFFF70));
        float level = tubeBottom + (tubeTop - tubeBottom) * step / static_cast<float>(kPipetteSteps);
        if (step > 0) p.RoundedRect({24, tubeBottom + 2}, {40, std::max(level, tubeBottom + 6)}, 8, c);
        p.RoundedFrame({22, tubeBottom}, {42, tubeTop}, 10, 3, Rgba8::FromHex(0xFFFFFFFF));
        // The rubber bulb.
        p.RoundedRect({18, 170}, {46, 186}, 4, Rgba8::FromHex(0x9B5DE5FF));
        p.Ellipse({32, 216}, {24, 36}, Rgba8::FromHex(0xFF6F91FF));
        p.Ellipse({24, 226}, {6, 10}, Rgba8::FromHex(0xFFFFFF80));
        return p.Finish("Pipette");
    });
}

void RegisterLavaLampLooks() {
    vexa::MaterialEffects::Register(kLavaShader, ResolveLava);
    vexa::MaterialEffects::Register(kPipetteShader, ResolvePipette);
}

}  // namespace pombo::lavalamp
