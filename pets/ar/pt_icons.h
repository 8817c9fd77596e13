#pragma once
// One icon of the AR view's pet carousel: its picture, and a size that follows its place across the
// screen so the icons near the middle are drawn larger.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/animation_curve.h"
#include "engine/render/sprite.h"

namespace vexa {
class Image;
class RectTransform;
}  // namespace vexa

namespace pombo {

class PT_Icons : public vexa::Component {
public:
    vexa::Ref<vexa::RectTransform> rect;
    float screenX = 1080.f;
    vexa::SpritePtr OnSprite;
    vexa::AnimationCurve curve = vexa::AnimationCurve::Constant(0, 1, 1);

    void Start() override;
    void Update() override;
    void ShowOnSprite();
};

}  // namespace pombo
