/*
 * Keeps a single table from shader name to effect and turns a material into a paint effect by
 * looking its shader up there. Bind shares the registered effect by pointer, so a paint effect
 * made earlier keeps its old snippet alive after a replacement or removal.
 */
#include "engine/render/shader_effect.h"

#include <map>

namespace vexa {
namespace {

std::map<std::string, std::shared_ptr<const ShaderEffect>>& registry() {
    static std::map<std::string, std::shared_ptr<const ShaderEffect>> effects;
    return effects;
}

}  // namespace

void ShaderEffects::Register(const std::string& shader, std::string glsl, ShaderEffect::Binding bind) {
    if (glsl.empty()) {
        Unregister(shader);
        return;
    }
    // A new object, so painters holding the old one build the new program instead of reusing theirs.
    registry()[shader] = std::make_shared<const ShaderEffect>(ShaderEffect{shader, std::move(glsl), std::move(bind)});
}

void ShaderEffects::Unregister(const std::string& shader) { registry().erase(shader); }

bool ShaderEffects::Has(const std::string& shader) { return registry().count(shader) > 0; }

PaintEffectPtr ShaderEffects::Bind(const Material& material) {
    auto it = registry().find(material.shader());
    if (it == registry().end()) return nullptr;
    auto effect = std::make_shared<PaintEffect>();
    effect->effect = it->second;
    effect->texture = material.mainTexture();
    effect->tint = material.color();
    // Runs last, so the binding sees the default texture and tint and may override them.
    if (it->second->bind) it->second->bind(material, *effect);
    return effect;
}

}  // namespace vexa
