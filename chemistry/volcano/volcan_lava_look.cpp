/*
 * Draws a volcano material in two ways that have to agree: a GLSL effect for painters with shaders
 * and a CPU composer for the others. Both lay the paint over the model by the paint's alpha, then
 * the lava over the result by how far the mask exceeds the dissolve amount. ResolveVolcanLava
 * reads the material, looks for its kept picture in a small static cache and calls
 * ComposeVolcanLava only when an input differs. The cache has no lock, so calls to
 * ResolveVolcanLava must not overlap on different threads.
 */
#include "chemistry/volcano/volcan_lava_look.h"

#include <algorithm>
#include <cstdint>
#include <deque>

#include "engine/render/shader_effect.h"

namespace pombo {

using vexa::Rgba8;
using vexa::Texture;
using vexa::TexturePtr;

namespace {

// Nearest pixel of `source` at the uv of pixel (x, y) of a picture `width` x `height`.
const Rgba8& SampleAt(const Texture& source, int x, int y, int width, int height) {
    // Integer scaling picks the pixel: for a source 128 wide under a picture 256 wide, x = 255
    // gives 127. The source must not be empty, or the clamp would yield index -1.
    const int sx = std::min(source.width() - 1, x * source.width() / width);
    const int sy = std::min(source.height() - 1, y * source.height() / height);
    return source.pixels()[static_cast<size_t>(sy) * static_cast<size_t>(source.width()) + static_cast<size_t>(sx)];
}

// Rounds to the nearest level, so 100 to 201 at t = 0.5 gives 151. t must lie in 0 to 1, because
// nothing here clamps the sum to a byte.
uint8_t Mix(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(std::lround(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t));
}

Rgba8 Over(Rgba8 below, Rgba8 above, float t) {
    return {Mix(below.r, above.r, t), Mix(below.g, above.g, t), Mix(below.b, above.b, t), 255};
}

// A null and an empty texture both count as absent, which keeps zero-sized pictures away from
// SampleAt.
bool Usable(const Texture* t) { return t && !t->empty(); }

// One material's composed picture with the inputs it was made from. The material pointer serves as
// an identity only and is not read through. Versions are kept beside the texture pointers because
// a canvas can be repainted in place, which leaves its pointer the same.
struct CacheEntry {
    const vexa::Material* material = nullptr;
    TexturePtr model, paint, mask;  // held so that a pointer in the key is never a reused address
    uint64_t modelVersion = 0, paintVersion = 0, maskVersion = 0;
    float dissolve = 0;
    vexa::Color lava;
    TexturePtr out;
    // The model must not be null here, while a missing paint or mask counts as version 0. Dissolve
    // is compared exactly, so even the smallest step of a lava animation leads to a new picture.
    bool Matches(const vexa::Material* m, const TexturePtr& mo, const TexturePtr& pa, const TexturePtr& ma, float dis,
                 const vexa::Color& lv) const {
        return material == m && model == mo && paint == pa && mask == ma && modelVersion == mo->version() &&
               paintVersion == (pa ? pa->version() : 0) && maskVersion == (ma ? ma->version() : 0) && dissolve == dis &&
               lava == lv;
    }
};

// A handful of volcano materials live at a time; the oldest entry goes first.
constexpr size_t kCacheEntries = 8;
std::deque<CacheEntry>& Cache() {
    static std::deque<CacheEntry> cache;
    return cache;
}

// The same picture per pixel, for painters with shaders: the model, the paint over it, the lava over both.
constexpr const char* kVolcanLavaGlsl = R"(
uniform sampler2D uPaint;
uniform sampler2D uMask;
uniform float uDissolve;
uniform float uFront;
uniform float uHasModel;
uniform vec4 uLava;
vec4 Effect(vec2 uv, vec4 tint) {
    vec4 model = texture(uMainTex, uv);
    if (uHasModel < 0.5) return model * tint;
    vec4 paint = texture(uPaint, uv);
    vec3 c = mix(model.rgb, paint.rgb, paint.a);
    float cover = clamp((texture(uMask, uv).r - uDissolve) / uFront, 0.0, 1.0);
    return vec4(mix(c, uLava.rgb, cover), 1.0) * tint;
}
)";

// Mirrors ResolveVolcanLava for the shader: the same texture names and the same defaults. Change
// both together, or the two kinds of painter will show different pictures.
void BindVolcanLava(const vexa::Material& material, vexa::PaintEffect& effect) {
    const TexturePtr model = material.GetTexture(VolcanLavaShader::kMain);
    const TexturePtr paint = material.GetTexture(VolcanLavaShader::kPaint);
    const bool withModel = model && !model->empty();
    // Without a model there is only the paint to show, as it is.
    effect.texture = withModel ? model : paint;
    effect.tint = vexa::Color::White();
    // At 0 the shader returns the main texture untouched, which matches the early return on the
    // CPU path.
    effect.SetFloat("uHasModel", withModel ? 1.f : 0.f);
    effect.SetTexture("uPaint", paint);
    effect.SetTexture("uMask", material.GetTexture(VolcanLavaShader::kDissolveTexture));
    // A material without a dissolve value falls back to 1. The mask cannot exceed 1, so no lava
    // shows.
    effect.SetFloat("uDissolve", material.GetFloat(VolcanLavaShader::kDissolve, VolcanLavaShader::kNoLava));
    effect.SetFloat("uFront", VolcanLavaShader::kFrontWidth);
    effect.SetColor("uLava", material.GetColor(VolcanLavaShader::kLava, vexa::Color::Red()));
}

}  // namespace

void ComposeVolcanLava(const Texture& model, const Texture* paint, const Texture* mask, float dissolve, vexa::Color lava,
                       Texture& out) {
    const int w = model.width(), h = model.height();
    // The texture is created anew only when the size differs; otherwise its pixels are overwritten
    // in place.
    if (out.width() != w || out.height() != h) out.Create(w, h);
    const bool withPaint = Usable(paint);
    const bool withMask = Usable(mask);
    const Rgba8 lavaPixel = lava.WithAlpha(1.f).ToRgba8();
    out.Edit([&](std::span<Rgba8> pixels) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Rgba8 c = model.pixels()[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
                // The result is opaque even where the model picture is transparent, as in the
                // shader.
                c.a = 255;
                if (withPaint) {
                    const Rgba8& p = SampleAt(*paint, x, y, w, h);
                    if (p.a > 0) c = Over(c, p, static_cast<float>(p.a) / 255.f);
                }
                if (withMask) {
                    const float m = static_cast<float>(SampleAt(*mask, x, y, w, h).r) / 255.f;
                    // With dissolve 0.5, a mask of 0.5 gives no lava, 0.515 gives half cover and
                    // 0.53 or more gives full cover. At dissolve 0 a black mask pixel still stays
                    // bare.
                    const float cover = vexa::Mathf::Clamp01((m - dissolve) / VolcanLavaShader::kFrontWidth);
                    if (cover > 0.f) c = Over(c, lavaPixel, cover);
                }
                pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = c;
            }
        }
    });
}

vexa::SurfaceLook ResolveVolcanLava(const vexa::Material& material) {
    const TexturePtr model = material.GetTexture(VolcanLavaShader::kMain);
    const TexturePtr paint = material.GetTexture(VolcanLavaShader::kPaint);
    // Without a model there is nothing to compose, so the paint texture itself is returned,
    // possibly null, and the cache is not touched.
    if (!model || model->empty()) return {vexa::Color::White(), paint};
    const TexturePtr mask = material.GetTexture(VolcanLavaShader::kDissolveTexture);
    const float dissolve = material.GetFloat(VolcanLavaShader::kDissolve, VolcanLavaShader::kNoLava);
    const vexa::Color lava = material.GetColor(VolcanLavaShader::kLava, vexa::Color::Red());

    auto& cache = Cache();
    // The search is by material alone, so each material has at most one entry. A changed input
    // redraws that entry's picture in place, and looks returned earlier for the material share the
    // same texture.
    auto it = std::find_if(cache.begin(), cache.end(), [&](const CacheEntry& e) { return e.material == &material; });
    if (it != cache.end() && it->Matches(&material, model, paint, mask, dissolve, lava)) return {vexa::Color::White(), it->out};
    if (it == cache.end()) {
        // Age counts from creation, and a hit does not renew it. Nine materials drawn in turn
        // would therefore push each other out and be composed on every call.
        if (cache.size() >= kCacheEntries) cache.pop_front();
        cache.push_back({});
        it = std::prev(cache.end());
        it->material = &material;
        it->out = Texture::Make(model->width(), model->height(), {}, "VolcanLava");
    }
    ComposeVolcanLava(*model, paint.get(), mask.get(), dissolve, lava, *it->out);
    // Records exactly the inputs just drawn, so that the next call with the same ones matches. An
    // input used in the composition but left out here and in Matches would leave a stale picture
    // on screen.
    it->model = model;
    it->paint = paint;
    it->mask = mask;
    it->modelVersion = model->version();
    it->paintVersion = paint ? paint->version() : 0;
    it->maskVersion = mask ? mask->version() : 0;
    it->dissolve = dissolve;
    it->lava = lava;
    return {vexa::Color::White(), it->out};
}

void RegisterVolcanLavaEffect() {
    // The two registries are checked separately, so a name already present in one does not keep
    // the other from being filled.
    if (!vexa::MaterialEffects::Has(VolcanLavaShader::kName))
        vexa::MaterialEffects::Register(VolcanLavaShader::kName, ResolveVolcanLava);
    if (!vexa::ShaderEffects::Has(VolcanLavaShader::kName))
        vexa::ShaderEffects::Register(VolcanLavaShader::kName, kVolcanLavaGlsl, BindVolcanLava);
}

}  // namespace pombo
