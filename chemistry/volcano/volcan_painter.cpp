/*
 * Turns a held finger into paint on the canvas under it. Update passes the pointer to Stroke each
 * frame, or ends the stroke when the finger lifts or lies over a screen element. Stroke fills the
 * gap since the last frame and then paints the current point; both go through PaintAtScreenPoint,
 * which casts the ray, and PaintOn, which picks the canvas call. The last two positions carry the
 * stroke between frames, with (0, 0) meaning that none is under way.
 */
#include "chemistry/volcano/volcan_painter.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gesture/ui_blocking.h"
#include "engine/paint/paint_stroke.h"
#include "engine/physics3d/physics3d.h"

namespace pombo {

namespace {
bool IsZeroPoint(vexa::Vec2 p) { return glm::dot(p, p) < VolcanPainter::kZeroPointSquared; }
}  // namespace

void VolcanPainter::Awake() {
    // A source assigned beforehand is kept; the lookup only fills an empty reference.
    if (!audioS) audioS = vexa::Ref<vexa::AudioSource>(GetComponent<vexa::AudioSource>());
}

vexa::Camera* VolcanPainter::Camera() const {
    if (vexa::Camera* c = cam.get()) return c;
    return vexa::Camera::main();
}

std::vector<vexa::Vec2> VolcanPainter::SubPaintPoints(vexa::Vec2 from, vexa::Vec2 to, float minDistance) {
    return vexa::PaintStroke::ScreenFillIn(from, to, minDistance, kMaxFilledStroke);
}

void VolcanPainter::Update() {
    const vexa::Input& input = vexa::Engine::current().input();
    // A finger on a screen (the menu, a popup) is not painting what lies under it.
    const bool overScreen = input.GetMouseButton(0) && vexa::IsFingerOverScreenElement(0);
    if (input.GetMouseButton(0) && !overScreen) {
        Stroke(input.mousePosition());
    } else if (vexa::AudioSource* sound = audioS.get(); sound && sound->isPlaying()) {
        sound->Stop();
    }
    // Forgetting both positions keeps the next touch from being joined by a line to where this
    // stroke ended.
    if (input.GetMouseButtonUp(0) || overScreen) {
        lastMousePos = {0, 0};
        actualMousePos = {0, 0};
    }
}

void VolcanPainter::Stroke(vexa::Vec2 touch) {
    lastMousePos = actualMousePos;
    actualMousePos = touch;
    // On a stroke's first frame the previous point becomes the current one, so the distance is 0
    // and a single dab is painted.
    if (IsZeroPoint(lastMousePos)) lastMousePos = actualMousePos;

    pointerDistance = glm::distance(lastMousePos, actualMousePos);
    if (pointerDistance <= kMaxFilledStroke && pointerDistance > minDistanceToSubPaint) {
        // minDistanceToSubPaint must be above zero, as it is the divisor. A 100 pixel move at 20
        // gives ceil(5) + 1 = 6 parts. The points painted come from SubPaintPoints, not from these
        // two fields.
        subDivitions = static_cast<int>(std::ceil(pointerDistance / minDistanceToSubPaint)) + 1;
        subDivisionValue = (actualMousePos - lastMousePos) / static_cast<float>(subDivitions);
        for (vexa::Vec2 point : SubPaintPoints(lastMousePos, actualMousePos, minDistanceToSubPaint)) {
            subDivisionPos = point;
            PaintAtScreenPoint(point);
        }
    }

    // Only this last point decides the sound and the error message; results of the fill-in points
    // are dropped, so a frame logs at most one failure.
    const PaintResult result = PaintAtScreenPoint(actualMousePos);
    if (result == PaintResult::NothingHit) return;
    // Started only when silent, or the clip would restart on every frame of the stroke.
    if (vexa::AudioSource* sound = audioS.get(); sound && !sound->isPlaying()) sound->Play();
    if (result == PaintResult::Failed) vexa::Log::Error("Failed to paint.");
}

// A missing camera, a ray that meets nothing and an object without a canvas all give NothingHit.
// In those cases volqui keeps the canvas from the last success.
VolcanPainter::PaintResult VolcanPainter::PaintAtScreenPoint(vexa::Vec2 screenPoint) {
    vexa::Camera* camera = Camera();
    if (!camera) return PaintResult::NothingHit;
    ray = camera->ScreenPointToRay(screenPoint);
    if (!vexa::Physics3D::Raycast(ray, hitInfo) || !hitInfo.gameObject) return PaintResult::NothingHit;
    vexa::PaintCanvas* canvas = hitInfo.gameObject->GetComponent<vexa::PaintCanvas>();
    if (!canvas) return PaintResult::NothingHit;
    volqui = vexa::Ref<vexa::PaintCanvas>(canvas);
    return PaintOn(*canvas, hitInfo) ? PaintResult::Painted : PaintResult::Failed;
}

bool VolcanPainter::PaintOn(vexa::PaintCanvas& canvas, const vexa::RaycastHit& hit) {
    // Counted before the call, so failed operations are included.
    ++paintCalls_;
    switch (useMethodType) {
        case kAtWorldPoint:
            return erase ? canvas.EraseAtWorldPoint(hit.point, brush) : canvas.PaintAtWorldPoint(hit.point, brush);
        case kNearestTriangle:
            return erase ? canvas.EraseNearestTriangle(hit.point, brush) : canvas.PaintNearestTriangle(hit.point, brush);
        case kAtTextureCoord:
            return erase ? canvas.EraseUV(hit.textureCoord, brush) : canvas.PaintUV(hit.textureCoord, brush);
        // useMethodType is a plain int, so a value outside the enum is treated as kAtHit.
        case kAtHit:
        default:
            return erase ? canvas.Erase(hit, brush) : canvas.Paint(hit, brush);
    }
}

}  // namespace pombo
