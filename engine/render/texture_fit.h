#pragma once
// Shrinks a picture to the size it is shown at, averaging the source pixels each new pixel covers.
#include "engine/render/texture.h"

namespace vexa {

// The largest size of the same shape that fits maxWidth x maxHeight; the picture's own size when it
// already fits (pictures are never enlarged).
struct FitSize {
    int width = 0;
    int height = 0;
};
FitSize SizeToFit(int width, int height, int maxWidth, int maxHeight);

// A new texture of SizeToFit's size (same name), or the same texture when it already fits.
TexturePtr ShrinkToFit(const TexturePtr& texture, int maxWidth, int maxHeight);

}  // namespace vexa
