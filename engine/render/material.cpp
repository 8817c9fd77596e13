/*
 * Stores a material's look as named, typed properties and turns it into the colour and texture to
 * draw. The getters share one typed lookup and fall back when it finds nothing. Resolve asks the
 * effect registered under the material's shader name first and reads the material's own colour and
 * main texture only when there is none.
 */
#include "engine/render/material.h"

namespace vexa {
namespace {

// Built on first use, so registering from another file's static initialiser works whatever the
// initialisation order.
std::map<std::string, MaterialEffects::Effect>& effects() {
    static std::map<std::string, MaterialEffects::Effect> registry;
    return registry;
}

}  // namespace

Material::Material(std::string shader, std::string name) : shader_(std::move(shader)), name_(std::move(name)) {
    SetColor(Color::White());
}

MaterialPtr Material::Make(std::string shader, std::string name) {
    return std::make_shared<Material>(std::move(shader), std::move(name));
}

const MaterialPtr& Material::Default() {
    static const MaterialPtr material = Make(kDefaultShader, "Default-Material");
    return material;
}

float Material::GetFloat(const std::string& name, float fallback) const {
    const float* v = Find<float>(name);
    return v ? *v : fallback;
}

int Material::GetInt(const std::string& name, int fallback) const {
    const float* v = Find<float>(name);
    // SetInt stores the number as a float, so it is rounded on the way back: 2.9999 gives 3, where
    // a plain cast would give 2.
    return v ? static_cast<int>(std::lround(*v)) : fallback;
}

Color Material::GetColor(const std::string& name, Color fallback) const {
    const Color* v = Find<Color>(name);
    return v ? *v : fallback;
}

Vec4 Material::GetVector(const std::string& name, Vec4 fallback) const {
    const Vec4* v = Find<Vec4>(name);
    return v ? *v : fallback;
}

TexturePtr Material::GetTexture(const std::string& name) const {
    const TexturePtr* v = Find<TexturePtr>(name);
    return v ? *v : nullptr;
}

std::vector<std::string> Material::floatPropertyNames() const {
    std::vector<std::string> names;
    for (const auto& [name, value] : properties_)
        if (std::holds_alternative<float>(value)) names.push_back(name);
    return names;
}

void MaterialEffects::Register(const std::string& shader, Effect effect) {
    // An empty function removes the entry instead of being stored, so Resolve can call whatever it
    // finds.
    if (effect) effects()[shader] = std::move(effect);
    else effects().erase(shader);
}

void MaterialEffects::Unregister(const std::string& shader) { effects().erase(shader); }

bool MaterialEffects::Has(const std::string& shader) { return effects().count(shader) > 0; }

SurfaceLook MaterialEffects::Resolve(const Material& material) {
    auto it = effects().find(material.shader());
    if (it != effects().end()) return it->second(material);
    return {material.color(), material.mainTexture()};
}

}  // namespace vexa
