#pragma once
// The frame time in the window's top-left corner (F3): the text is drawn again only when the figure
// it shows changes.
#include <string>

#include "engine/render/painter.h"

namespace pombo {

class FrameTimeOverlay {
public:
    void Draw(vexa::Painter& painter, double milliseconds);

private:
    std::string shown_;
    vexa::TexturePtr text_;
};

}  // namespace pombo
