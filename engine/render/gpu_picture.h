#pragma once
// A picture drawn on the GPU that a texture shows until a CPU reader asks for its pixels (a camera's
// frame kept where it was drawn, so painters of the same GL context sample it without a round trip).
#include <span>

#include "engine/math/rgba8.h"

namespace vexa {

class GpuPicture {
public:
    virtual ~GpuPicture() = default;
    // Copies the picture, top row first, into `pixels` (width x height); false when it cannot.
    virtual bool ReadInto(std::span<Rgba8> pixels) const = 0;
};

}  // namespace vexa
