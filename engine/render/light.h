#pragma once
// Lights for meshes: directional lights shine along their object's +z, point lights from their
// position out to `range`. Meshes are shaded (Lambert) from the enabled lights plus the ambient
// colour, per pixel; with no enabled light at all they are drawn unlit, in their full colour.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/render/paint_lighting.h"

namespace vexa {

enum class LightType { Directional, Point };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.f;
    float range = 10.f;                  // point lights only
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: lights objects on layer n

    void OnEnable() override;
    void OnDisable() override;
    void DumpState(nlohmann::json& out) const override;
    // Active and enabled lights, in the order they were enabled.
    static const std::vector<Light*>& allLights();
};

// The lights of one frame, gathered once and handed to the painter.
class Lighting {
public:
    // `ambient` is added to every lit surface.
    static Lighting Gather(Color ambient);

    // False when there is no enabled light: surfaces keep their own colour.
    bool lit() const { return !lights_.empty(); }
    // The lights as the painter shades by them (the first PaintLights::kMax of them), and which of
    // those shine on a layer.
    PaintLights ForPainter(Vec3 eye) const;
    uint32_t PainterMaskFor(int layer) const;

private:
    struct Sample {
        LightType type;
        Vec3 position;
        Vec3 towardLight;  // directional: the unit direction the light comes from
        Color color;       // already scaled by intensity
        float range;
        uint32_t mask;
    };
    Color ambient_;
    std::vector<Sample> lights_;
};

}  // namespace vexa
