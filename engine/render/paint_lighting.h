#pragma once
// What a GL painter needs to shade per pixel: the lights of a camera's frame (PaintLights, set once
// per camera) and how one batch of triangles meets them (PaintSurface, part of each draw).
#include <array>
#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/math.h"

namespace vexa {

struct PaintLight {
    bool point = false;
    Vec3 vector{0, 0, 1};  // directional: the unit direction the light comes from; point: its position
    Color color = Color::White();  // already scaled by intensity
    float range = 10.f;            // point lights only
};

struct PaintLights {
    static constexpr int kMax = 8;  // lights past these are left out
    Color ambient = Color::Black();
    std::array<PaintLight, kMax> lights{};
    int count = 0;
    Vec3 eye{0, 0, 0};  // the camera's position, for highlights
};

struct PaintSurface {
    // Shaded per pixel from the painter's lights: the vertices carry world positions and normals.
    bool lit = false;
    uint32_t lightMask = 0xFFFFFFFFu;  // bit i: light i shines on it
    float specular = 0.f;              // strength of the highlight; 0: none
    float shininess = 32.f;            // the highlight's exponent
    float alphaCutoff = 0.f;           // texels less opaque than this are dropped; 0: none
    bool additive = false;             // adds its colour to what lies below
    bool operator==(const PaintSurface&) const = default;
};

}  // namespace vexa
