/*
 * Turns a target's world position into a place and an angle for the HUD arrow. Start must run
 * first, since it measures the canvas that Update scales by; Update then goes from world to
 * viewport, to an offset from the centre, to canvas units.
 */
#include "reziziv/hud/tl_pointer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/screen.h"

namespace pombo {

using namespace vexa;

namespace {

std::string Format(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

std::string Format(Vec2 v) { return "(" + Format(v.x) + ", " + Format(v.y) + ")"; }

}  // namespace

void TL_Pointer::Start() {
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
    Log::Message(kAspectLog + std::to_string(aspect));
    const float width = canvasScaler ? canvasScaler->referenceResolution.x : static_cast<float>(Screen::width());
    // The height follows the screen's aspect: a width of 1920 on a 2:1 screen gives 960.
    canvasScreen = Vec2(width, width / aspect);
    Log::Message(kCanvasLog + Format(canvasScreen));
}

void TL_Pointer::Update() {
    Transform* target = obj.get();
    Camera* camera = cam.get();
    RectTransform* arrow = pointerRectTransform.get();
    if (!target || !camera || !arrow) return;
    targetPosition = target->position();
    const Vec3 v = camera->WorldToViewportPoint(targetPosition);
    float a = v.x - 0.5f, b = v.y - 0.5f;
    // The picture points up, hence the 90 degrees: a target straight above (a = 0, b = 0.3) gives
    // 90 - 90 = 0, no turn.
    const float angle = std::atan2(b, a) * kRad2Deg - 90.f;
    if (std::fabs(a) >= borderSize || std::fabs(b) >= borderSize) {
        if (v.z < 0) {
            a = -a;
            b = -b;
        }
        // The axes are clamped separately: (0.9, 0.2) becomes (0.45, 0.2) with the default border.
        a = Mathf::Clamp(a, -borderSize, borderSize);
        b = Mathf::Clamp(b, -borderSize, borderSize);
    }
    arrow->SetLocalPosition({a * canvasScreen.x, b * canvasScreen.y, 0});
    arrow->SetLocalRotation(AngleAxis(angle, Vec3s::forward));
}

}  // namespace pombo
