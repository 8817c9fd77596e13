#pragma once
// An arrow on the HUD that points at a target object: where the target shows inside the central box
// the arrow sits over it; past the box's border (borderSize of the canvas from the centre, each way)
// it stays on the border in the target's direction. For a target behind the camera its place is
// mirrored back to the target's side while its angle is the unmirrored one, so it then points toward
// the screen's centre.
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace pombo {

class TL_Pointer : public vexa::Component {
public:
    static constexpr const char* kAspectLog = "aspect: ";
    static constexpr const char* kCanvasLog = "screen canvas ";

    vexa::Ref<vexa::Camera> cam;
    vexa::Ref<vexa::CanvasScaler> canvasScaler;
    vexa::SpritePtr arrowSprite;  // not read
    vexa::Ref<vexa::RectTransform> pointerRectTransform;
    vexa::Ref<vexa::Transform> obj;
    vexa::Vec3 targetPosition{0, 0, 0};
    vexa::Ref<vexa::Image> pointerImage;  // not read
    vexa::Vec2 canvasScreen{0, 0};  // canvas width and height in canvas units
    float borderSize = 0.45f;

    void Start() override;
    void Update() override;
};

}  // namespace pombo
