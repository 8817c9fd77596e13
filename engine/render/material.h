#pragma once
// How a surface looks: a shader name, a colour, a main texture and named properties. A material is
// shared by every renderer that holds it; copying one makes an independent instance.
//
// The renderer does not interpret shaders. MaterialEffects maps a shader name to a function that turns
// the material's properties into the colour and texture actually drawn, so a game can add a look
// (a dissolve, a fill level) without touching the renderer. Unknown shaders draw `color` and
// `mainTexture` as they are.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace vexa {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
public:
    static constexpr const char* kDefaultShader = "Standard";
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kMainTex = "_MainTex";
    // Texels less opaque than "_Cutoff" are dropped (alpha test); a lit
    // surface gets a highlight of strength "_Specular" (0: none) and exponent "_Shininess".
    static constexpr const char* kCutoff = "_Cutoff";
    static constexpr const char* kSpecular = "_Specular";
    static constexpr const char* kShininess = "_Shininess";
    // Render queues: at the same sorting order and depth, lower queues draw first.
    static constexpr int kQueueGeometry = 2000;
    static constexpr int kQueueTransparent = 3000;

    explicit Material(std::string shader = kDefaultShader, std::string name = {});
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    static MaterialPtr Make(std::string shader = kDefaultShader, std::string name = {});
    // An independent copy (textures are shared, properties are not).
    MaterialPtr Clone() const { return std::make_shared<Material>(*this); }
    // The white material that new primitives get; shared, so edit an instance instead.
    static const MaterialPtr& Default();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    // Faces turned away from the camera are skipped unless the material is double-sided.
    bool doubleSided() const { return doubleSided_; }
    void SetDoubleSided(bool on) { doubleSided_ = on; }

    // The "_Color" and "_MainTex" properties.
    Color color() const { return GetColor(kColor); }
    void SetColor(Color c) { SetColor(kColor, c); }
    TexturePtr mainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(TexturePtr texture) { SetTexture(kMainTex, std::move(texture)); }

    // A property holds one kind of value; setting another kind replaces it. Reading a missing
    // property (or one of another kind) gives the fallback.
    bool HasProperty(const std::string& name) const { return properties_.count(name) > 0; }
    void SetFloat(const std::string& name, float value) { properties_[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0.f) const;
    void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(const std::string& name, int fallback = 0) const;
    void SetColor(const std::string& name, Color value) { properties_[name] = value; }
    Color GetColor(const std::string& name, Color fallback = Color::Clear()) const;
    void SetVector(const std::string& name, Vec4 value) { properties_[name] = value; }
    Vec4 GetVector(const std::string& name, Vec4 fallback = Vec4(0.f)) const;
    void SetTexture(const std::string& name, TexturePtr value) { properties_[name] = std::move(value); }
    TexturePtr GetTexture(const std::string& name) const;

    // Names of the float properties, in name order (scene dumps).
    std::vector<std::string> floatPropertyNames() const;

private:
    using Property = std::variant<float, Color, Vec4, TexturePtr>;
    template <class T>
    const T* Find(const std::string& name) const {
        auto it = properties_.find(name);
        return it == properties_.end() ? nullptr : std::get_if<T>(&it->second);
    }

    std::string shader_;
    std::string name_;
    int renderQueue_ = kQueueGeometry;
    bool doubleSided_ = false;
    std::map<std::string, Property> properties_;
};

// What a renderer draws for a material.
struct SurfaceLook {
    Color color = Color::White();
    TexturePtr texture;
};

class MaterialEffects {
public:
    using Effect = std::function<SurfaceLook(const Material&)>;
    // Replaces an effect already registered under this shader name.
    static void Register(const std::string& shader, Effect effect);
    static void Unregister(const std::string& shader);
    static bool Has(const std::string& shader);
    // The registered effect's look, else the material's colour and main texture.
    static SurfaceLook Resolve(const Material& material);
};

}  // namespace vexa
