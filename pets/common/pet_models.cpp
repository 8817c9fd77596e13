/*
 * Offers the games plain functions over the bundled PetContent and the art tables, building pets
 * and rooms as scene objects. Pictures and skins come from the shared cache, while each pet gets a
 * material of its own.
 */
#include "pets/common/pet_models.h"

#include <filesystem>

#include "engine/render/mesh_renderer.h"
#include "engine/render/model_file.h"
#include "pets/common/pet_content.h"
#include "services/app_links.h"
#include "tools/pet_models/pet_designs.h"
#include "tools/pet_models/pet_mesh_maker.h"
#include "tools/pet_models/room_art.h"
#include "tools/pet_models/tracked_picture_art.h"

namespace pombo::pets {

using namespace vexa;

// These counts size PetContent's arrays and bound its indices, so a mismatch with the art tables
// stops the build.
static_assert(kRoomSchemeCount == petart::kRoomSchemes);
static_assert(kTrackedPictureCount == petart::kTrackedPictures);
static_assert(kSkinSize == petart::kSkinPixels);

std::string PetObjectName(int index) { return petart::PetDesignAt(index).name; }

GameObject& CreatePetModel(int index, Transform* parent) {
    // PetModel corrects the index itself, but the object's name uses it too. Correcting it here
    // keeps name, model and skin on the same pet.
    if (index < 0 || index >= kPetCount) index = 0;
    PetContent& content = PetContent::Bundled();
    GameObject& pet = InstantiateModel(*content.PetModel(index), PetObjectName(index), parent);
    // Each pet its own material, so a game that re-skins one pet never re-skins the model's others.
    if (Transform* body = pet.transform().Find("Body"))
        if (auto* renderer = body->gameObject().GetComponent<MeshRenderer>()) renderer->material(0).SetMainTexture(content.Skin(index));
    return pet;
}

// This is the same texture CreatePetModel puts on the body, so painting should go to a separate
// one.
TexturePtr DefaultSkin(int index) { return PetContent::Bundled().Skin(index); }

GameObject& CreateRoom(Transform* parent) { return InstantiateModel(*PetContent::Bundled().RoomModel(), "Room", parent); }

TexturePtr WallPicture(int scheme) { return PetContent::Bundled().WallPicture(scheme); }

Color FloorColor(int scheme) { return petart::RoomFloorColour(scheme); }

TexturePtr TrackedPicture(int index) { return PetContent::Bundled().TrackedPicture(index); }

std::string TrackedPictureName(int index) { return petart::TrackedPictureTitle(index); }

std::string PetsContentDir() {
    // The same folder the app reads its bundled catalogue from.
    std::string url = BundledContentUrl();
    const std::string scheme = "file://";
    if (url.rfind(scheme, 0) == 0) url = url.substr(scheme.size());
    return (std::filesystem::path(url) / "RuvadAdas").string();
}

}  // namespace pombo::pets
