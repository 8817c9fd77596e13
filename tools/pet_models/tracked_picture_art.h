#pragma once
// The printed pictures the AR view tracks: busy, high-contrast scatterings of shapes (plenty of
// corners for the feature detector) round one big friendly badge, the same at any size, A4 upright.
#include <string>

#include "engine/render/texture.h"

namespace pombo::petart {

inline constexpr int kTrackedPictures = 3;
// A4 at 300 dpi, for printing; the bundled copy the tracker learns is half that.
inline constexpr int kPrintWidth = 2480, kPrintHeight = 3508;
inline constexpr int kTrackedWidth = kPrintWidth / 2, kTrackedHeight = kPrintHeight / 2;

// Index out of range: picture 0.
std::string TrackedPictureTitle(int index);
vexa::TexturePtr DrawTrackedPicture(int index, int width, int height);

}  // namespace pombo::petart
