#pragma once
// The brush cursor of the varnish, decorating and glitter panels: follows the finger, mirrored on the
// left half of the screen, shows its brush and plays its panel's sound while pressed. The paint itself
// is laid by the drawing canvas under the finger. The object's name picks the sound.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"

namespace pombo::nails {

class Uni_Sounds;

class BrushController : public vexa::Component {
public:
    static constexpr const char* kVarnishName = "Brocha";
    static constexpr const char* kDecoratorName = "Herramienta";

    vexa::Ref<vexa::Camera> myCamera;  // for a cursor on a world canvas; a screen canvas is in pixels already
    vexa::Ref<vexa::Image> Brocha;
    vexa::Ref<vexa::GameObject> BrushButton;  // carries a scale element
    vexa::Ref<Uni_Sounds> mySounds;

    void Start() override;
    void Update() override;

    // Scale x of the cursor at that screen column: only right of the middle keeps the brush unmirrored.
    static float MirrorFor(float screenX);

private:
    void Press();
    void Release();
    vexa::Vec2 ScreenPosition() const;
};

}  // namespace pombo::nails
