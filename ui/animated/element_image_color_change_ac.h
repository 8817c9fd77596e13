#pragma once
// Blends the colour of the object's image (added when the object has none).
#include "ui/animated/color_change_ac.h"

namespace vexa {
class Image;
}

namespace pombo {

class ElementImageColorChangeAC : public ColorChangeAC {
public:
    // The object's image, added if it is missing.
    vexa::Image& Image();

protected:
    void ApplyValue(const vexa::Color& color) override;
};

}  // namespace pombo
