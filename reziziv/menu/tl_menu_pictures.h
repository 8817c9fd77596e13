#pragma once
// The level menu's pictures, drawn in code: the story's two pages of toys coming to life and the
// three level tiles' little rooms, kept in the shared picture cache (so the warm-up can draw them).
#include "engine/render/texture.h"

namespace pombo::reziziv {

inline constexpr int kStoryPictureWidth = 1200, kStoryPictureHeight = 520;
inline constexpr int kLevelPictureSize = 300;

// Page 0: the four toys waking up; page 1: the paint weapons against them.
vexa::TexturePtr StoryPicture(int page);
// Level 1..3: its wall and floor colours with a piece of its furniture.
vexa::TexturePtr LevelTilePicture(int level);

}  // namespace pombo::reziziv
