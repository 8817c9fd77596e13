/*
 * Serves models, skins and pictures through lazy caches, one slot per index or scheme. Each getter
 * first brings its argument into range, then returns the cached entry or tries the folder and
 * falls back to art made in code. The fallback is cached as well, so a bad file is reported once
 * per instance and is not tried again. Returned textures and models are shared with later callers,
 * so they should be cloned before being changed.
 */
#include "pets/common/pet_content.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/image_codec.h"
#include "tools/pet_models/content_files.h"
#include "tools/pet_models/pet_designs.h"
#include "tools/pet_models/pet_mesh_maker.h"
#include "tools/pet_models/room_art.h"
#include "tools/pet_models/tracked_picture_art.h"

namespace pombo::pets {

using namespace vexa;
namespace fs = std::filesystem;

namespace {

// Maps an index such as -1 or 20 to pet 0, which keeps the array accesses below in bounds.
int PetIndex(int index) { return index >= 0 && index < kPetCount ? index : 0; }

// The node's first material's main texture, when the node has a mesh with uv.
TexturePtr MainTextureOf(const Model& model, const std::string& node) {
    const int i = model.Find(node);
    if (i < 0) return nullptr;
    const ModelNode& n = model.nodes[i];
    if (!n.mesh || !n.mesh->hasUv() || n.mesh->triangleCount() == 0 || n.materials.empty() || !n.materials[0]) return nullptr;
    return n.materials[0]->mainTexture();
}

bool HasMesh(const Model& model, const std::string& node) {
    const int i = model.Find(node);
    return i >= 0 && model.nodes[i].mesh && model.nodes[i].mesh->triangleCount() > 0 && !model.nodes[i].materials.empty();
}

bool IsSkin(const TexturePtr& t) { return t && t->width() == kSkinSize && t->height() == kSkinSize; }

// A picture from the folder, or nullptr (logged) when it is not there or does not decode.
TexturePtr ReadPicture(const std::string& path) {
    // The error_code overload reports a file system error as false instead of throwing, so such a
    // path is treated like a missing picture.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        Log::Warning("Pets content: no picture " + path + ", drawn in code");
        return nullptr;
    }
    std::string why;
    TexturePtr t = LoadImageFile(path, &why);
    if (!t) Log::Warning("Pets content: " + path + " unreadable (" + why + "), drawn in code");
    return t;
}

}  // namespace

PetContent::PetContent(std::string dir) : dir_(std::move(dir)) {}

PetContent& PetContent::Bundled() {
    // Built on the first call and kept for the rest of the program, so its caches are shared by
    // all users of the bundled folder.
    static PetContent content(PetsContentDir());
    return content;
}

std::shared_ptr<const Model> PetContent::PetModel(int index) {
    index = PetIndex(index);
    if (pets_[index]) return pets_[index];
    const std::string path = (fs::path(dir_) / petart::PetModelFile(index)).string();
    std::error_code ec;
    std::shared_ptr<const Model> model;
    if (!fs::is_regular_file(path, ec))
        Log::Warning("Pets content: no model " + path + ", built in code");
    else if (!(model = LoadModelShared(path)))
        Log::Warning("Pets content: " + path + " unreadable, built in code");
    else if (!MainTextureOf(*model, "Body")) {
        Log::Warning("Pets content: " + path + " has no painted Body, built in code");
        // Dropping the loaded model sends it to the same code-built fallback as a missing or
        // unreadable file.
        model = nullptr;
    }
    if (!model) model = std::make_shared<const Model>(petart::BuildPetModel(petart::PetDesignAt(index)));
    pets_[index] = model;
    return model;
}

TexturePtr PetContent::Skin(int index) {
    index = PetIndex(index);
    if (skins_[index]) return skins_[index];
    // Goes through PetModel, so asking for a skin also loads and caches the model. A missing
    // texture fails IsSkin just like one of the wrong size, and both are painted in code.
    TexturePtr skin = MainTextureOf(*PetModel(index), "Body");
    if (!IsSkin(skin)) {
        Log::Warning("Pets content: the skin of " + PetObjectName(index) + " is not " + std::to_string(kSkinSize) +
                     " pixels square, painted in code");
        const petart::PetDesign& design = petart::PetDesignAt(index);
        skin = petart::PaintPetSkin(design, petart::BuildPetMesh(design));
    }
    // The paint canvas and the saved skin file have no alpha: an authored picture with holes would
    // show them as black.
    bool opaque = true;
    // One pixel with alpha below 255 is enough to need the opaque copy.
    for (const Rgba8& p : skin->pixels()) opaque = opaque && p.a == 255;
    if (!opaque) {
        // The texture still belongs to the cached model's material, so the alpha is changed on a
        // clone. Editing it in place would alter the model for its other users.
        skin = skin->Clone();
        skin->Edit([](std::span<Rgba8> px) {
            for (Rgba8& p : px) p.a = 255;
        });
    }
    skins_[index] = skin;
    return skin;
}

std::shared_ptr<const Model> PetContent::RoomModel() {
    if (room_) return room_;
    const std::string path = (fs::path(dir_) / petart::RoomModelFile()).string();
    std::error_code ec;
    std::shared_ptr<const Model> model = fs::is_regular_file(path, ec) ? LoadModelShared(path) : nullptr;
    // Wall and Floor must each have triangles and a material. If either fails, the whole room is
    // replaced, so a file's wall is not mixed with a built floor.
    if (!model || !HasMesh(*model, "Wall") || !HasMesh(*model, "Floor")) {
        Log::Warning("Pets content: no usable room in " + path + ", built in code");
        model = std::make_shared<const Model>(petart::BuildRoomModel());
    }
    room_ = model;
    return model;
}

TexturePtr PetContent::WallPicture(int scheme) {
    scheme = scheme >= 0 && scheme < kRoomSchemeCount ? scheme : 0;
    if (walls_[scheme]) return walls_[scheme];
    TexturePtr t = ReadPicture((fs::path(dir_) / petart::WallPictureFile(scheme)).string());
    // Stores the file's picture or the drawn one, so later calls for this scheme skip the disk.
    walls_[scheme] = t ? t : petart::DrawWallPicture(scheme);
    return walls_[scheme];
}

TexturePtr PetContent::TrackedPicture(int index) {
    index = index >= 0 && index < kTrackedPictureCount ? index : 0;
    if (tracked_[index]) return tracked_[index];
    TexturePtr t = ReadPicture((fs::path(dir_) / petart::TrackedPictureFile(index)).string());
    if (!t) t = petart::DrawTrackedPicture(index, petart::kTrackedWidth, petart::kTrackedHeight);
    // The name is set after the fallback, so read and drawn pictures carry the same title for an
    // index.
    t->SetName(TrackedPictureName(index));
    tracked_[index] = t;
    return t;
}

}  // namespace pombo::pets
