#pragma once
// A brush-settings button: sets the current drawing canvas's brush from the button's own look (its
// colour, its height as the brush size, its picture as the brush shape), or undoes its last stroke.
#include "engine/core/component.h"
#include "nails/draw/draw_script.h"

namespace vexa {
class Image;
}

namespace pombo::nails {

class ChangeBrushSettings : public vexa::Component {
public:
    // The canvas the button sets; empty: the current canvas (the one created last).
    vexa::Ref<DrawScript> canvas;

    void Awake() override;
    void Start() override;

    void ChangeBrushColor();
    void ChangeBrushSize();
    void ChangeBrushShape();
    void Undo();

private:
    vexa::Image* Own();
    DrawScript* Target() const;
    vexa::Ref<vexa::Image> myImage_;
};

}  // namespace pombo::nails
