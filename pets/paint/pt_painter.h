#pragma once
// Strokes on the pet with a finger: every frame the finger is down, the point under it is painted on the
// pet's body, and a fast stroke is filled in between last frame's point and this one so lines stay
// whole. Also the brush's colour, stamp and size, with the stroke-size icons tinted to match.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/paint/brush.h"
#include "engine/render/texture.h"

namespace vexa {
class Camera;
class Image;
class PaintCanvas;
struct RaycastHit;
}  // namespace vexa

namespace pombo {

class PT_ColorPick;
class PT_Sounds;

class PT_Painter : public vexa::Component {
public:
    enum MethodType { kAtHit = 0, kAtWorldPoint = 1, kNearestTriangle = 2, kAtTextureCoord = 3 };
    static constexpr int kStrokeSizes = 5;
    static constexpr int kBrushTextures = 5;  // 0 airbrush, 1 marker, 2..4 the special markers
    static constexpr float kMaxFilledStroke = 500.f;
    static constexpr float kZeroSquared = 1e-10f;
    static constexpr float kWhiteSquared = 1e-10f;
    static vexa::Ref<PT_Painter> instance;

    vexa::Ref<vexa::Camera> cam;
    vexa::Brush brush;
    int useMethodType = kAtHit;
    bool erase = false;
    vexa::Ref<PT_Sounds> soundScript;
    std::array<vexa::TexturePtr, kBrushTextures> textures{};
    std::vector<vexa::Ref<vexa::Image>> imageColorPick;
    float minDistanceToSubPaint = 12.f;
    float pointerDistance = 0;
    vexa::Vec2 lastMousePos{0, 0}, actualMousePos{0, 0};
    vexa::Vec2 subDivisionValue{0, 0}, subDivisionPos{0, 0};
    int subDivitions = 0;
    vexa::Ref<PT_ColorPick> actualMarker;
    std::array<float, kStrokeSizes> strokeVal = {0.04f, 0.03f, 0.02f, 0.01f, 0.005f};
    int strokeIndex = 2;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void ChangeBrushColor(vexa::Color color, PT_ColorPick* marker, int textureBrushIndex);
    void ChangeStrokeColor();
    void StrokeSize(int index);

    // The fill-in points between two pointer positions (none for a short or a very long move).
    static std::vector<vexa::Vec2> SubPaintPoints(vexa::Vec2 from, vexa::Vec2 to, float minDistance);
    // Casts through the screen point; true when it hit a canvas and painted.
    bool PaintAtScreenPoint(vexa::Vec2 screenPoint);
    int paintCalls() const { return paintCalls_; }

private:
    void Stroke(vexa::Vec2 pointer);
    bool PaintOn(vexa::PaintCanvas& canvas, const vexa::RaycastHit& hit);
    int paintCalls_ = 0;
};

}  // namespace pombo
