#pragma once
// One material's shader effect as the painter draws it: which registered effect, the texture and
// tint a plain draw would use (also what is drawn when the effect's shader cannot be built), and the
// values of the effect's uniforms, taken from the material when it was submitted.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace vexa {

struct ShaderEffect;

struct PaintEffect {
    std::shared_ptr<const ShaderEffect> effect;
    TexturePtr texture;               // the shader's uMainTex; none: white
    Color tint = Color::White();      // multiplies the vertex colours
    struct Value {
        std::string uniform;
        Vec4 value{0.f};
        bool isFloat = false;  // a float uniform (the value's x), else a vec4
    };
    std::vector<Value> values;
    std::vector<std::pair<std::string, TexturePtr>> textures;  // one texture unit each; none reads clear

    void SetFloat(std::string uniform, float v) { values.push_back({std::move(uniform), Vec4(v, 0.f, 0.f, 0.f), true}); }
    void SetColor(std::string uniform, Color c) { values.push_back({std::move(uniform), Vec4(c.r, c.g, c.b, c.a), false}); }
    void SetVector(std::string uniform, Vec4 v) { values.push_back({std::move(uniform), v, false}); }
    void SetTexture(std::string uniform, TexturePtr t) { textures.emplace_back(std::move(uniform), std::move(t)); }
};

using PaintEffectPtr = std::shared_ptr<const PaintEffect>;

}  // namespace vexa
