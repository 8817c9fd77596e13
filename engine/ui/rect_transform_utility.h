#pragma once
// Screen points against screen-element rectangles. Elements under a screen-space canvas are in screen
// pixels already; for world-space canvases a screen point becomes a ray of the canvas's camera (its
// worldCamera, else the main camera), or of a provider set in its place (tests, special views).
#include <functional>
#include <optional>

#include "engine/math/math.h"

namespace vexa {

class Canvas;
class Component;
class RectTransform;

struct UiRay {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};
};

namespace RectTransformUtility {

// `camera` is the world canvas's camera component, or null for the main camera. An empty provider
// goes back to the cameras.
using CameraRayProvider = std::function<std::optional<UiRay>(const Component* camera, Vec2 screenPoint)>;
void SetCameraRayProvider(CameraRayProvider provider);

// The ray a screen point casts onto this element: straight into the screen for screen canvases,
// through the canvas's camera (or `camera` if given) for world canvases.
std::optional<UiRay> ScreenPointToRay(const RectTransform& rect, Vec2 screenPoint, const Component* camera = nullptr);
// The same for anything under `canvas` (null: not under a canvas, treated as on screen).
std::optional<UiRay> ScreenPointToRay(const Canvas* canvas, Vec2 screenPoint, const Component* camera = nullptr);
// Where that ray meets the element's plane.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Component* camera,
                                        Vec3& worldPoint);
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Component* camera,
                                        Vec2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint, const Component* camera = nullptr);
// The centre of the element's rectangle on screen (bottom-left origin): under a screen canvas, or
// under a world canvas in front of its camera.
std::optional<Vec2> ScreenCenterOf(const RectTransform& rect);

}  // namespace RectTransformUtility
}  // namespace vexa
