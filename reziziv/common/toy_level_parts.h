#pragma once
// The three toy-room levels as tables: a room (floor, walls with their pictures, ceiling), furniture
// and toys placed by the table, the boxes the game collides with, the floor the monsters walk on, the
// spawn points in a ring around the player and the player's place.
#include <string>

#include "engine/render/model_file.h"

namespace pombo::reziziv {

inline constexpr int kToyLevelCount = 3;
inline constexpr float kRoomHalfSize = 16.f;  // the floor inside the walls runs from -16 to 16
inline constexpr float kRoomHeight = 7.f;
inline constexpr float kEyeHeight = 1.6f;

// Level 1..3 (others: level 1).
vexa::Model BuildLevelModel(int level);
// "DoziVazi1".."DoziVazi3": the file stem.
std::string LevelName(int level);
int ClampLevel(int level);

}  // namespace pombo::reziziv
