#pragma once
// A drawing canvas on a screen image: the finger lays strokes of the brush on it while enabled.
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"

namespace vexa {
class GameObject;
}

namespace pombo::nails {

class DrawScript : public vexa::Component {
public:
    void SetBrushColor(vexa::Color c);
    void SetBrushSize(int pixels);
    void SetBrushShape(vexa::SpritePtr s);
    void Undo();
    static DrawScript& AddTo(vexa::GameObject& imageObject);
};

}  // namespace pombo::nails
