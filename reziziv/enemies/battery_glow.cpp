#include "reziziv/enemies/battery_glow.h"

#include "engine/math/math.h"
#include "engine/render/shader_effect.h"
#include "reziziv/enemies/tl_battery.h"

namespace pombo {

using namespace vexa;

namespace {

// The vertex colours carry the battery's own colours; the glow mixes them toward a hot colour
// brighter than white, so the lights' shading still leaves it shining on its dark side.
constexpr const char* kBatteryGlowGlsl = R"(
uniform float uGlow;
vec4 Effect(vec2 uv, vec4 tint) {
    vec4 c = texture(uMainTex, uv) * tint;
    return vec4(mix(c.rgb, vec3(3.0, 2.9, 1.8), uGlow), c.a);
}
)";

}  // namespace

void BindBatteryGlow(const Material& material, PaintEffect& effect) {
    effect.SetFloat(BatteryGlowShader::kGlowUniform,
                    Mathf::Clamp01(material.GetFloat(TL_Battery::kGlowProperty, 0.f) / BatteryGlowShader::kFullIntensity));
}

void RegisterBatteryGlowEffect() {
    if (!ShaderEffects::Has(BatteryGlowShader::kName)) ShaderEffects::Register(BatteryGlowShader::kName, kBatteryGlowGlsl, BindBatteryGlow);
}

}  // namespace pombo
