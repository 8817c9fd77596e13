#pragma once
// Where the pets' content files sit inside the pets content folder: the content tool writes them
// there and the game reads them from there, so an authored file of the same name replaces one.
#include <string>

#include "tools/pet_models/pet_designs.h"
#include "tools/pet_models/tracked_picture_art.h"

namespace pombo::petart {

inline std::string PetModelFile(int index) { return "Pets/" + std::string(PetDesignAt(index).name) + ".gltf"; }
inline std::string RoomModelFile() { return "Room/Room.gltf"; }
// The room model's own wall texture (named "Wall0") is scheme 0's picture.
inline std::string WallPictureFile(int scheme) { return "Room/Room_Wall" + std::to_string(scheme) + ".png"; }
inline std::string TrackedPictureFile(int index) { return "Tracking/" + TrackedPictureTitle(index) + ".png"; }
inline std::string PrintPictureFile(int index) { return "Print/" + TrackedPictureTitle(index) + ".png"; }

}  // namespace pombo::petart
