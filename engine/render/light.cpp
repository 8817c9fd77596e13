/*
 * Tracks the enabled lights and freezes them into plain samples for one frame. OnEnable and
 * OnDisable keep the shared registry current; Gather walks it and copies out what shading needs.
 * ForPainter and PainterMaskFor read only that copy, so a light moved after Gather changes nothing
 * until the next Gather.
 */
#include "engine/render/light.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/transform.h"
#include "engine/render/render_system_registry.h"
#include "engine/render/texture.h"

namespace vexa {

void Light::OnEnable() { EnabledRegistry<Light>::instance().Add(this); }
void Light::OnDisable() { EnabledRegistry<Light>::instance().Remove(this); }
const std::vector<Light*>& Light::allLights() { return EnabledRegistry<Light>::instance().items(); }

void Light::DumpState(nlohmann::json& out) const {
    out["type"] = type == LightType::Directional ? "directional" : "point";
    out["enabled"] = enabled();
    out["color"] = ToHex({color.R8(), color.G8(), color.B8(), color.A8()});
    out["intensity"] = intensity;
}

Lighting Lighting::Gather(Color ambient) {
    Lighting lighting;
    lighting.ambient_ = ambient;
    for (const Light* light : Light::allLights()) {
        const Transform& t = light->transform();
        // The object shines along its forward axis, so the direction towards the light is the
        // negated forward. The floor on the range keeps it above zero.
        lighting.lights_.push_back({light->type, t.position(), -glm::normalize(t.forward()),
                                    light->color * light->intensity, std::max(1e-4f, light->range), light->cullingMask});
    }
    return lighting;
}

PaintLights Lighting::ForPainter(Vec3 eye) const {
    PaintLights out;
    out.ambient = ambient_;
    out.eye = eye;
    out.count = static_cast<int>(std::min(lights_.size(), out.lights.size()));
    for (int i = 0; i < out.count; ++i) {
        const Sample& s = lights_[static_cast<size_t>(i)];
        const bool point = s.type == LightType::Point;
        out.lights[static_cast<size_t>(i)] = {point, point ? s.position : s.towardLight, s.color, s.range};
    }
    return out;
}

uint32_t Lighting::PainterMaskFor(int layer) const {
    // A layer outside 0..31 gives no bit, so no light matches it; shifting by 32 or more would be
    // undefined.
    const uint32_t bit = layer >= 0 && layer < 32 ? (1u << layer) : 0u;
    uint32_t mask = 0;
    // Bit i stands for slot i of the array ForPainter fills, in the same order: if lights 0 and 2
    // shine on the layer, the mask is 5.
    for (size_t i = 0; i < lights_.size() && i < PaintLights::kMax; ++i)
        if (lights_[i].mask & bit) mask |= 1u << i;
    return mask;
}

}  // namespace vexa
