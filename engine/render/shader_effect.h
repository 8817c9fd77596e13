#pragma once
// Material effects evaluated per pixel on the GL painter. A game registers, under a material's shader
// name, a GLSL ES 3.00 snippet that defines `vec4 Effect(vec2 uv, vec4 tint)` (uv: the texture
// coordinate as sampled, tint: the interpolated vertex colour) and a function that reads the
// material's properties into the snippet's uniforms. The snippet may read `uMainTex` (the effect's
// main texture) and declares its own uniforms; a sampler it declares and the binding never sets reads
// clear (0, 0, 0, 0).
//
// A snippet that does not compile falls back to its plain texture and tint.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/material.h"
#include "engine/render/paint_effect.h"

namespace vexa {

struct ShaderEffect {
    using Binding = std::function<void(const Material&, PaintEffect&)>;
    std::string name;  // the shader name, also the program's name in logs
    std::string glsl;
    Binding bind;
};

class ShaderEffects {
public:
    // Replaces an effect already registered under this shader name; an empty snippet removes it.
    static void Register(const std::string& shader, std::string glsl, ShaderEffect::Binding bind);
    static void Unregister(const std::string& shader);
    static bool Has(const std::string& shader);
    // The material's effect with its uniforms bound, or nullptr when its shader has none.
    static PaintEffectPtr Bind(const Material& material);
};

}  // namespace vexa
