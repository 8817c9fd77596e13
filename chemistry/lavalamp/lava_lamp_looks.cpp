#include "chemistry/lavalamp/lava_lamp_looks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "chemistry/lavalamp/ll_main.h"
#include "chemistry/lavalamp/ll_pipeta_collider.h"
#include "chemistry/common/chemistry_art.h"
#include "engine/core/time.h"
#include "engine/math/math.h"
#include "engine/render/procedural.h"
#include "engine/render/shader_effect.h"

namespace pombo::lavalamp {

using vexa::Color;
using vexa::Rgba8;
using vexa::Vec2;

namespace {

constexpr int kLavaWidth = 96;
constexpr int kLavaHeight = 264;
constexpr Rgba8 kOil = Rgba8::FromHex(0xFFD36EC8);
constexpr int kPipetteSteps = 64;  // fill levels the pipette picture is drawn at
constexpr int kPipetteWidth = 64, kPipetteHeight = 256;
// The glass tube runs from the tip (y 8) to the bulb (y 176), y up.
constexpr float kTubeBottom = 8, kTubeTop = 176;

// The liquid's box (left, bottom, right, top in picture pixels) at a fill of 0..1.
vexa::Vec4 PipetteColumn(float fill) {
    const float level = kTubeBottom + (kTubeTop - kTubeBottom) * fill;
    return {24.f, kTubeBottom + 2.f, 40.f, std::max(level, kTubeBottom + 6.f)};
}

// Where each blob sits across the lamp, how big it is and where its bob starts; group = index % 4.
struct Blob {
    float x, radius, phase, travel;
};
constexpr Blob kBlobs[] = {
    {0.30f, 0.20f, 0.00f, 0.40f}, {0.68f, 0.16f, 0.35f, 0.42f}, {0.45f, 0.14f, 0.60f, 0.38f},
    {0.62f, 0.22f, 0.15f, 0.30f}, {0.36f, 0.12f, 0.80f, 0.44f}, {0.55f, 0.17f, 0.50f, 0.36f},
};

constexpr size_t kBlobCount = std::size(kBlobs);

// Each blob's centre (x, y from the bottom) and radius in pixels of a width x height lamp; y bobs
// between the bottom and the top of the lamp.
std::array<vexa::Vec3, kBlobCount> BlobCircles(const float speeds[4], float seconds, float w, float h) {
    std::array<vexa::Vec3, kBlobCount> circles;
    for (size_t i = 0; i < kBlobCount; ++i) {
        const Blob& b = kBlobs[i];
        const float phase = b.phase + speeds[i % 4] * seconds;
        const float bob = 0.5f + b.travel * std::sin(phase * 2.f * vexa::kPi);
        circles[i] = {b.x * w, bob * h, b.radius * w};
    }
    return circles;
}

// The lamp per pixel, for painters with shaders: the same pool and metaball field as DrawLava.
constexpr const char* kLavaGlsl = R"(
uniform vec4 uOil;
uniform vec4 uLavaColor;
uniform vec4 uSize;
uniform vec4 uBlob[6];
vec4 Effect(vec2 uv, vec4 tint) {
    vec2 p = vec2(uv.x, 1.0 - uv.y) * uSize.xy;
    float field = max(0.0, 1.0 - p.y / (0.12 * uSize.y)) * 1.2;
    for (int i = 0; i < 6; ++i) {
        vec2 d = p - uBlob[i].xy;
        field += uBlob[i].z * uBlob[i].z / max(dot(d, d), 1.0);
    }
    float k = clamp((field - 0.9) / 0.2, 0.0, 1.0);
    return mix(uOil, vec4(uLavaColor.rgb, 1.0), k) * tint;
}
)";

// The pipette's liquid per pixel over the empty pipette's picture: a rounded column from the tip up to
// the fill level, under the glass's frame and the bulb (the picture's opaque pixels).
constexpr const char* kPipetteGlsl = R"(
uniform vec4 uLiquid;
uniform vec4 uColumn;
uniform vec4 uPictureSize;
vec4 Effect(vec2 uv, vec4 tint) {
    vec4 glass = texture(uMainTex, uv);
    if (uColumn.w <= uColumn.y || glass.a > 0.99) return glass * tint;
    vec2 p = vec2(uv.x, 1.0 - uv.y) * uPictureSize.xy;
    vec2 centre = (uColumn.xy + uColumn.zw) * 0.5;
    vec2 halfSize = (uColumn.zw - uColumn.xy) * 0.5;
    float radius = min(8.0, min(halfSize.x, halfSize.y));
    vec2 q = abs(p - centre) - halfSize + vec2(radius);
    float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - radius;
    float cover = clamp(0.5 - d, 0.0, 1.0);
    return mix(glass, vec4(uLiquid.rgb, 1.0), cover) * tint;
}
)";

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

void BindLava(const vexa::Material& m, vexa::PaintEffect& effect) {
    float speeds[4];
    for (int i = 0; i < 4; ++i) speeds[i] = BlobSpeed(m, i);
    const auto circles = BlobCircles(speeds, vexa::Time::time(), kLavaWidth, kLavaHeight);
    effect.texture = nullptr;
    effect.tint = Color::White();
    effect.SetColor("uOil", Color::FromBytes(kOil.r, kOil.g, kOil.b, kOil.a));
    effect.SetColor("uLavaColor", m.GetColor(LL_Main::kMainColor, Color::White()));
    effect.SetVector("uSize", {kLavaWidth, kLavaHeight, 0, 0});
    for (size_t i = 0; i < circles.size(); ++i)
        effect.SetVector("uBlob[" + std::to_string(i) + "]", vexa::Vec4(circles[i], 0.f));
}

void BindPipette(const vexa::Material& m, vexa::PaintEffect& effect) {
    const Color liquid = m.GetColor(LL_PipetaCollider::kColorsh, Color::White());
    const float fill = vexa::Mathf::Clamp01(m.GetFloat(LL_PipetaCollider::kFillValue));
    effect.texture = DrawPipette(0.f, liquid);
    effect.tint = Color::White();
    effect.SetColor("uLiquid", liquid);
    // An empty pipette has no column at all (its top at its bottom).
    const vexa::Vec4 column = fill > 0.f ? PipetteColumn(fill) : vexa::Vec4(0.f);
    effect.SetVector("uColumn", column);
    effect.SetVector("uPictureSize", {kPipetteWidth, kPipetteHeight, 0, 0});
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
    const auto circles = BlobCircles(speeds, seconds, w, h);
    tex->Edit([&](std::span<Rgba8> px) {
        for (int y = 0; y < height; ++y) {
            float py = h - 1 - y + 0.5f;  // row 0 is the top
            for (int x = 0; x < width; ++x) {
                float px_ = x + 0.5f;
                // A pool of lava on the bottom plus the metaball field of the blobs.
                float field = std::max(0.f, 1.f - py / (0.12f * h)) * 1.2f;
                for (const vexa::Vec3& c : circles) {
                    Vec2 d = Vec2(px_, py) - Vec2(c);
                    field += c.z * c.z / std::max(glm::dot(d, d), 1.f);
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
        vexa::ShapePainter p(kPipetteWidth, kPipetteHeight);
        p.RoundedRect({22, kTubeBottom}, {42, kTubeTop}, 10, Rgba8::FromHex(0xFFFFFF70));
        if (step > 0) {
            const vexa::Vec4 column = PipetteColumn(step / static_cast<float>(kPipetteSteps));
            p.RoundedRect({column.x, column.y}, {column.z, column.w}, 8, c);
        }
        p.RoundedFrame({22, kTubeBottom}, {42, kTubeTop}, 10, 3, Rgba8::FromHex(0xFFFFFFFF));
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
    // Registered once: a new registration makes every painter build the program again.
    if (!vexa::ShaderEffects::Has(kLavaShader)) vexa::ShaderEffects::Register(kLavaShader, kLavaGlsl, BindLava);
    if (!vexa::ShaderEffects::Has(kPipetteShader)) vexa::ShaderEffects::Register(kPipetteShader, kPipetteGlsl, BindPipette);
}

}  // namespace pombo::lavalamp
