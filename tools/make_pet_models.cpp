// Writes the pets game's bundled 3D content into OUTPUT_DIR: the twenty pets as glTF files with
// their default skins, the room with its wall pictures, and the pictures the AR view tracks (also
// at print size).
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <string>
#include <vector>

#include "engine/render/image_codec.h"
#include "engine/render/model_file.h"
#include "tools/pet_models/content_files.h"
#include "tools/pet_models/pet_designs.h"
#include "tools/pet_models/pet_mesh_maker.h"
#include "tools/pet_models/room_art.h"
#include "tools/pet_models/tracked_picture_art.h"

namespace fs = std::filesystem;
using namespace pombo::petart;

namespace {

bool SaveModelTo(const vexa::Model& model, const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::string error;
    if (vexa::SaveModel(model, path.string(), &error)) return true;
    std::cerr << "pombo_pet_models: " << path.string() << ": " << error << "\n";
    return false;
}

bool SavePicture(const vexa::Texture& picture, const fs::path& path) {
    fs::create_directories(path.parent_path());
    if (vexa::SavePng(picture, path.string())) return true;
    std::cerr << "pombo_pet_models: cannot write " << path.string() << "\n";
    return false;
}

// Each pixel the mean of four: the tracked copy is the print seen from further away.
vexa::TexturePtr HalfSize(const vexa::Texture& big) {
    const int w = big.width() / 2, h = big.height() / 2;
    std::vector<vexa::Rgba8> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const vexa::Rgba8 p = big.GetPixel(2 * x + k % 2, 2 * y + k / 2);
                sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, sum[3] += p.a;
            }
            px[static_cast<size_t>(y) * w + x] = {static_cast<uint8_t>((sum[0] + 2) / 4), static_cast<uint8_t>((sum[1] + 2) / 4),
                                                  static_cast<uint8_t>((sum[2] + 2) / 4), static_cast<uint8_t>((sum[3] + 2) / 4)};
        }
    return vexa::Texture::FromPixels(w, h, std::move(px), big.name());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: pombo_pet_models OUTPUT_DIR\n";
        return 2;
    }
    const fs::path out = argv[1];
    // Drawn side by side (each picture is its own), written one after another.
    std::vector<std::future<vexa::Model>> pets;
    for (int i = 0; i < static_cast<int>(PetDesigns().size()); ++i)
        pets.push_back(std::async(std::launch::async, [i] { return BuildPetModel(PetDesignAt(i)); }));
    std::vector<std::future<vexa::TexturePtr>> prints;
    for (int i = 0; i < kTrackedPictures; ++i)
        prints.push_back(std::async(std::launch::async, [i] { return DrawTrackedPicture(i, kPrintWidth, kPrintHeight); }));
    bool ok = true;
    for (int i = 0; i < static_cast<int>(pets.size()); ++i) ok &= SaveModelTo(pets[i].get(), out / PetModelFile(i));
    ok &= SaveModelTo(BuildRoomModel(), out / RoomModelFile());
    // Scheme 0's picture came with the room model.
    for (int s = 1; s < kRoomSchemes; ++s) ok &= SavePicture(*DrawWallPicture(s), out / WallPictureFile(s));
    for (int i = 0; i < kTrackedPictures; ++i) {
        const vexa::TexturePtr print = prints[i].get();
        ok &= SavePicture(*print, out / PrintPictureFile(i));
        ok &= SavePicture(*HalfSize(*print), out / TrackedPictureFile(i));
    }
    if (!ok) return 1;
    std::ofstream(out / ".stamp") << "pets\n";
    return 0;
}
