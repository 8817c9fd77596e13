#pragma once
// The AR view's sizes: the camera, the printed pictures and the pets on them, the carousel and the photo.
#include "engine/math/math.h"

namespace pombo::pets_ar_layout {

inline constexpr float kFieldOfView = 60.f;
inline constexpr int kBackdropLayer = 8;
inline constexpr float kPrintWidth = 0.25f;      // scene units; the pet stands on the print
inline constexpr float kPrintPetScale = 0.15f;
inline constexpr vexa::Vec3 kFreePetPlace{0, -0.8f, 3.2f};
inline constexpr float kIconSpacing = -181.f;
inline constexpr float kIcon = 150.f;
inline constexpr float kCarouselHeight = 220.f;
inline constexpr float kCarouselBottom = 60.f;
inline constexpr int kPhotoWidth = 540, kPhotoHeight = 960;

}  // namespace pombo::pets_ar_layout
