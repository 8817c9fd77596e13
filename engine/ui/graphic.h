#pragma once
// The base of every drawn screen element: a colour, whether it takes pointer hits, and a tint that
// transitions animate (button states, toggle marks) on top of the colour.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_mesh.h"

namespace vexa {

class Canvas;
class RectTransform;

// What an element needs to know about where it is drawn.
struct UiMeshContext {
    float pixelsPerUnit = 1.f;  // screen pixels per canvas unit (texts render at this resolution)
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Optional: its look (MaterialEffects) tints the element, and its texture, if any, is drawn
    // in place of the element's own.
    MaterialPtr material;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // ---- tint ----
    // Animates the tint towards `target` over `duration` seconds (real time if ignoreTimeScale).
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color tintColor() const;
    void SetTintColor(Color tint);

    // ---- drawing and hits ----
    // The triangles in local space and the texture they show (none: plain colour).
    virtual TexturePtr PopulateMesh(UiMesh& mesh, const UiMeshContext& context) const = 0;
    // Asks every hit filter on this object and above (stopping at a canvas that sorts on its own).
    bool Raycast(Vec2 screenPoint) const;

    void DumpState(nlohmann::json& out) const override;

private:
    struct TintFade {
        Color from = Color::White();
        Color to = Color::White();
        float start = 0;
        float duration = 0;
        bool realTime = true;
    };
    static float Now(bool realTime);
    TintFade tint_;
};

}  // namespace vexa
