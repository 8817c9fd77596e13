#pragma once
// A sprite on screen: whole, or partly filled (progress bars, radial timers), with an optional
// alpha-tested hit area so only the visible pixels take pointer hits.
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raycast_filter.h"

namespace vexa {

class Image : public Graphic, public ICanvasRaycastFilter {
public:
    // Sliced keeps the sprite's border at its own size and stretches the middle (like Simple when
    // the sprite has no border); Tiled draws like Simple.
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum Origin180 { Bottom180 = 0, Left180 = 1, Top180 = 2, Right180 = 3 };
    enum Origin360 { Bottom360 = 0, Right360 = 1, Top360 = 2, Left360 = 3 };

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Hits need at least this sprite alpha under the point; 0 takes hits anywhere in the rectangle.
    float alphaHitTestMinimumThreshold = 0.f;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

    // Sizes the rectangle to the sprite's pixels (scaled by its pixels per unit against the canvas's 100).
    void SetNativeSize();
    // The rectangle the sprite is drawn in: the element's, narrowed to the sprite's shape if asked.
    Rect drawingRect() const;

    TexturePtr PopulateMesh(UiMesh& mesh, const UiMeshContext& context) const override;
    bool IsRaycastLocationValid(Vec2 screenPoint) const override;
    void DumpState(nlohmann::json& out) const override;

private:
    Rect SpriteUv() const;
    void AddSlices(UiMesh& mesh, const Rect& r, const Rect& uv) const;
    // The filled part as a polygon in the unit square; empty when nothing shows.
    std::vector<Vec2> FilledUnitPolygon() const;
    float fillAmount_ = 1.f;
};

}  // namespace vexa
