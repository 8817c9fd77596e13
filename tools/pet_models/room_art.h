#pragma once
// The pets' room: a wall and a floor as a model, the five wall pictures and the five floor colours
// of the room schemes, drawn from tables of picture steps.
#include "engine/math/color.h"
#include "engine/render/model_file.h"
#include "engine/render/texture.h"

namespace pombo::petart {

inline constexpr int kRoomSchemes = 5;
inline constexpr int kWallPictureWidth = 1024, kWallPictureHeight = 640;

// Scheme out of range: scheme 0.
vexa::TexturePtr DrawWallPicture(int scheme);
vexa::Color RoomFloorColour(int scheme);
// Nodes "Wall" (8 x 5, behind the pet, facing it) and "Floor" (under it, reaching towards the
// camera), each with its own material: the wall shows picture 0, the floor is tinted colour 0.
vexa::Model BuildRoomModel();

}  // namespace pombo::petart
