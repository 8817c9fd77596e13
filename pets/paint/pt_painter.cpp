/*
 * Turns finger movement into paint on the canvas that a camera ray hits. Update passes the pointer
 * to Stroke, which paints the fill-in points from the last position and then the current one; each
 * goes through PaintAtScreenPoint to PaintOn, which picks the canvas call. lastMousePos and
 * actualMousePos carry the stroke from frame to frame, with a zero point meaning that no stroke is
 * under way. The brush setters change the same brush that the next painted point uses.
 */
#include "pets/paint/pt_painter.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/gesture/ui_blocking.h"
#include "engine/paint/paint_canvas.h"
#include "engine/paint/paint_stroke.h"
#include "engine/physics3d/mesh_collider.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "pets/paint/pt_color_pick.h"
#include "pets/tutorial/pt_sounds.h"

namespace pombo {

vexa::Ref<PT_Painter> PT_Painter::instance;

namespace {
bool IsZeroPoint(vexa::Vec2 p) { return glm::dot(p, p) < PT_Painter::kZeroSquared; }

// Alpha counts too, and the distance is squared: a red of 0.999 gives 0.000001, well over the
// 1e-10 limit, so it is not white.
bool IsWhite(vexa::Color c) {
    const float dr = c.r - 1, dg = c.g - 1, db = c.b - 1, da = c.a - 1;
    return dr * dr + dg * dg + db * db + da * da < PT_Painter::kWhiteSquared;
}
}  // namespace

void PT_Painter::Awake() { instance = vexa::Ref<PT_Painter>(this); }

void PT_Painter::OnDestroy() {
    if (instance.get() == this) instance = {};
}

std::vector<vexa::Vec2> PT_Painter::SubPaintPoints(vexa::Vec2 from, vexa::Vec2 to, float minDistance) {
    return vexa::PaintStroke::ScreenFillIn(from, to, minDistance, kMaxFilledStroke);
}

void PT_Painter::Update() {
    const vexa::Input& input = vexa::Engine::current().input();
    if (input.GetMouseButton(0) && !vexa::IsFingerOverScreenElement(0)) Stroke(input.mousePosition());
    if (input.GetMouseButtonUp(0)) {
        // Forget both points on release, or the next touch would be joined to the end of this
        // stroke.
        lastMousePos = actualMousePos = {0, 0};
        if (PT_Sounds* sounds = soundScript.get()) sounds->StopPainting();
    }
}

void PT_Painter::Stroke(vexa::Vec2 pointer) {
    lastMousePos = actualMousePos;
    actualMousePos = pointer;
    // A new stroke has no previous point, so it starts and ends at the same place and the measured
    // move is zero.
    if (IsZeroPoint(lastMousePos)) lastMousePos = actualMousePos;
    pointerDistance = glm::distance(lastMousePos, actualMousePos);
    const std::vector<vexa::Vec2> fill = SubPaintPoints(lastMousePos, actualMousePos, minDistanceToSubPaint);
    if (!fill.empty()) {
        // Three fill points give 5 divisions, so a move of 50 pixels has a step of 10. Painting
        // follows the points themselves, not this step.
        subDivitions = static_cast<int>(fill.size()) + 2;
        subDivisionValue = (actualMousePos - lastMousePos) / static_cast<float>(subDivitions);
    }
    for (vexa::Vec2 point : fill) {
        subDivisionPos = point;
        PaintAtScreenPoint(point);
    }
    // The current point goes last, and its success alone starts the sound; painted fill points do
    // not.
    if (PaintAtScreenPoint(actualMousePos) && useMethodType == kAtHit)
        if (PT_Sounds* sounds = soundScript.get()) sounds->Painting();
}

bool PT_Painter::PaintAtScreenPoint(vexa::Vec2 screenPoint) {
    vexa::Camera* camera = cam ? cam.get() : vexa::Camera::main();
    if (!camera) return false;
    vexa::RaycastHit hit;
    if (!vexa::Physics3D::Raycast(camera->ScreenPointToRay(screenPoint), hit) || !hit.gameObject) return false;
    vexa::PaintCanvas* canvas = hit.gameObject->GetComponent<vexa::PaintCanvas>();
    if (!canvas) return false;
    if (useMethodType == kAtTextureCoord && !dynamic_cast<vexa::MeshCollider*>(hit.collider))
        vexa::Log::Warning("Raycast may be unexpected if you do not use MeshCollider.");
    // A ray that misses, or hits something without a canvas, has already returned quietly; the
    // error is for a canvas that refused the paint.
    if (PaintOn(*canvas, hit)) return true;
    vexa::Log::Error("Failed to paint.");
    return false;
}

bool PT_Painter::PaintOn(vexa::PaintCanvas& canvas, const vexa::RaycastHit& hit) {
    ++paintCalls_;
    switch (useMethodType) {
        case kAtWorldPoint: return erase ? canvas.EraseAtWorldPoint(hit.point, brush) : canvas.PaintAtWorldPoint(hit.point, brush);
        case kNearestTriangle: return erase ? canvas.EraseNearestTriangle(hit.point, brush) : canvas.PaintNearestTriangle(hit.point, brush);
        case kAtTextureCoord: return erase ? canvas.EraseUV(hit.textureCoord, brush) : canvas.PaintUV(hit.textureCoord, brush);
        // An unknown method number is painted as kAtHit.
        case kAtHit:
        default: return erase ? canvas.Erase(hit, brush) : canvas.Paint(hit, brush);
    }
}

// Lowers the marker picked before, unless it is picked again. A brush index outside 0 to 4 keeps
// the current stamp while the colour still changes.
void PT_Painter::ChangeBrushColor(vexa::Color color, PT_ColorPick* marker, int textureBrushIndex) {
    if (PT_ColorPick* lifted = actualMarker.get(); lifted && lifted != marker) lifted->MoveBot();
    actualMarker = vexa::Ref<PT_ColorPick>(marker);
    if (textureBrushIndex >= 0 && textureBrushIndex < kBrushTextures) brush.stamp = textures[static_cast<size_t>(textureBrushIndex)];
    brush.color = color;
    ChangeStrokeColor();
}

void PT_Painter::ChangeStrokeColor() {
    // If all the icons were white, the chosen size would not stand out, so the others turn dark
    // while the brush is white.
    const vexa::Color others = IsWhite(brush.color) ? vexa::Color{0, 0, 0, 0.6f} : vexa::Color::White();
    for (const auto& icon : imageColorPick)
        if (vexa::Image* image = icon.get()) image->color = others;
    if (strokeIndex >= 0 && strokeIndex < static_cast<int>(imageColorPick.size()))
        if (vexa::Image* image = imageColorPick[static_cast<size_t>(strokeIndex)].get()) image->color = brush.color;
}

void PT_Painter::StrokeSize(int index) {
    if (index < 0 || index >= kStrokeSizes) return;
    strokeIndex = index;
    brush.scale = strokeVal[static_cast<size_t>(index)];
    ChangeStrokeColor();
}

}  // namespace pombo
