#pragma once
// A brush-settings button: sets the current drawing canvas's brush from the button's own look (its
// colour, its height as the brush size, its picture as the brush shape), or undoes its last stroke.
#include "engine/core/component.h"

namespace vexa {
class Image;
}

namespace pombo::nails {

class ChangeBrushSettings : public vexa::Component {
public:
    void Awake() override;
    void Start() override;

    void ChangeBrushColor();
    void ChangeBrushSize();
    void ChangeBrushShape();
    void Undo();

private:
    vexa::Image* Own();
    vexa::Ref<vexa::Image> myImage_;
};

}  // namespace pombo::nails
