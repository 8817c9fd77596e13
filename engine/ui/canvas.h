#pragma once
// The root of a set of screen elements and how they reach the screen.
//
// A screen-space root canvas covers the logical screen: its transform sits at the screen's centre with
// a scale of scaleFactor(), so its local space is in canvas units (reference pixels) and world positions
// under it are screen pixels with the origin at the bottom-left. A world-space canvas is an ordinary
// object: its own RectTransform gives its size and world units its placement.
//
// A canvas on an element below another canvas draws as part of the outer one unless overrideSorting is
// on, in which case it is sorted on its own by sortingOrder.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/ui_rect.h"

namespace vexa {

class CanvasScaler;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The camera of a camera or world-space canvas (a camera component of the renderer); for a world
    // canvas it also turns screen points into rays for hit tests. Empty: the main camera.
    Ref<Component> worldCamera;
    float planeDistance = 100.f;  // camera canvases: how far in front of the camera the renderer puts them
    int sortingOrder = 0;
    bool overrideSorting = false;
    // Canvas units per screen pixel when no CanvasScaler is present.
    float baseScaleFactor = 1.f;
    float referencePixelsPerUnit = 100.f;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
    // Screen pixels per canvas unit (root screen canvases); 1 for world canvases.
    float scaleFactor() const;
    // The canvas's area in its local space (pivot in the centre), in canvas units.
    Rect localRect() const;
    // The nearest enabled canvas on this object or above it.
    static Canvas* Of(const GameObject& object);
    // The canvas whose drawing and sorting an element belongs to: the nearest override or root canvas.
    static Canvas* SortingCanvasOf(const GameObject& object);

    // Fits a root screen canvas to the screen. Done lazily, whenever a rectangle at or below it is
    // asked for and before every drawing or hit-testing pass, so a canvas made in code can still be
    // switched to world space first. Children keep their anchored positions when the size changes.
    void EnsureLayout();

    // While one is held, canvases are taken as fitted already: a drawing or hit-testing pass fits
    // every root canvas once up front instead of at each of its thousands of rectangle queries.
    class LayoutFreeze {
    public:
        LayoutFreeze() { ++frozen_; }
        ~LayoutFreeze() { --frozen_; }
        LayoutFreeze(const LayoutFreeze&) = delete;
        LayoutFreeze& operator=(const LayoutFreeze&) = delete;
    };
    static bool layoutFrozen() { return frozen_ > 0; }

    void DumpState(nlohmann::json& out) const override;

private:
    struct Layout {
        Vec2 size{0, 0};
        float scale = 1.f;
        Vec2 center{0, 0};
    };
    Layout DesiredLayout() const;
    bool Matches(const Layout& layout) const;

    Vec2 appliedSize_{0, 0};  // the area of a canvas without a RectTransform of its own
    bool laying_ = false;
    static inline int frozen_ = 0;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// How a screen canvas's units map to screen pixels.
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.f;  // ConstantPixelSize
    Vec2 referenceResolution{1080.f, 1920.f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.f;  // 0: width decides, 1: height decides, between: a log blend
    float referencePixelsPerUnit = 100.f;

    // Screen pixels per canvas unit for a screen of this size.
    float ScaleFactorFor(Vec2 screenSize) const;
    void DumpState(nlohmann::json& out) const override;
};

}  // namespace vexa
