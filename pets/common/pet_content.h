#pragma once
// The pets' content read from one folder (the bundled one, or any other for tests): each model and
// picture is read once; one that is missing or unusable is logged and made in code from the same
// tables the content tool uses, so the game always has all twenty pets, its room and its pictures.
#include <array>
#include <memory>
#include <string>

#include "engine/render/model_file.h"
#include "engine/render/texture.h"
#include "pets/common/pet_models.h"

namespace pombo::pets {

class PetContent {
public:
    explicit PetContent(std::string dir);
    // The bundled content folder's instance.
    static PetContent& Bundled();

    const std::string& dir() const { return dir_; }

    // Index or scheme out of range: the first.
    std::shared_ptr<const vexa::Model> PetModel(int index);
    vexa::TexturePtr Skin(int index);
    std::shared_ptr<const vexa::Model> RoomModel();
    vexa::TexturePtr WallPicture(int scheme);
    vexa::TexturePtr TrackedPicture(int index);

private:
    std::string dir_;
    std::array<std::shared_ptr<const vexa::Model>, kPetCount> pets_;
    std::array<vexa::TexturePtr, kPetCount> skins_;
    std::shared_ptr<const vexa::Model> room_;
    std::array<vexa::TexturePtr, kRoomSchemeCount> walls_;
    std::array<vexa::TexturePtr, kTrackedPictureCount> tracked_;
};

}  // namespace pombo::pets
