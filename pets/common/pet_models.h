#pragma once
// The pets game's bundled 3D content: twenty pet models with their default skins, the room with its
// wall pictures and floor colours, and the printed pictures the AR view tracks.
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace pombo::pets {

inline constexpr int kPetCount = 20;
inline constexpr int kRoomSchemeCount = 5;
inline constexpr int kSkinSize = 1024;    // default skins and paint textures are kSkinSize x kSkinSize
inline constexpr int kTrackedPictureCount = 3;

// The fixed object name of pet `index` (0..19); it names the pet's skin folder, so it never changes.
std::string PetObjectName(int index);
// A new pet object named PetObjectName(index): about 1.6 units tall, standing on y = 0 at the origin,
// facing -z (towards a camera in front of it). Its painted body is the child "Body" with a MeshFilter
// and a MeshRenderer whose material 0 carries the skin as "_MainTex" (DefaultSkin at first); the uv
// layout fits painting. Loaded from the bundled glTF file of the pet. Index out of range: pet 0.
vexa::GameObject& CreatePetModel(int index, vexa::Transform* parent = nullptr);
// The unpainted skin of pet `index`: opaque, kSkinSize x kSkinSize (shared; copy before editing).
vexa::TexturePtr DefaultSkin(int index);
// The room around the pet: children "Wall" and "Floor", each with a MeshRenderer whose material 0
// is the one the game re-textures (wall) and re-tints (floor) per room scheme.
vexa::GameObject& CreateRoom(vexa::Transform* parent = nullptr);
vexa::TexturePtr WallPicture(int scheme);  // scheme 0..4
vexa::Color FloorColor(int scheme);
// The printed pictures of the AR view's image mode (also bundled as PNGs for printing).
vexa::TexturePtr TrackedPicture(int index);
std::string TrackedPictureName(int index);
// The bundled pets content folder (glTF files, skins, printable pictures).
std::string PetsContentDir();

}  // namespace pombo::pets
