#pragma once
// The pets' painted skins on disk: <data>/RuvadAdas/<pet>/Texture.png, one folder per pet, an 8-bit RGB
// PNG of the paint texture's size. A write goes to a temporary file that is renamed over the old one,
// so a crash mid-write leaves the old skin or the new one, never half of one.
#include <string>

#include "engine/render/texture.h"
#include "pets/common/pet_models.h"

namespace pombo {

class PT_SaveSystem {
public:
    static constexpr const char* kFolder = "RuvadAdas";
    static constexpr const char* kFileName = "Texture.png";
    static constexpr int kSkinSize = pets::kSkinSize;

    // False (logged) when the name is not a plain folder name or the file cannot be written.
    static bool SavePetTexture(const std::string& petName, const vexa::Texture& petTexture);
    // The saved skin, or null: none saved (a warning), or one that does not decode or is not
    // kSkinSize square (an error; the file is left in place for a later look, the default skin shows).
    static vexa::TexturePtr LoadPedTexture(const std::string& petName);
    static void DeletePetTexture(const std::string& petName);

    static std::string FolderOf(const std::string& petName);
    static std::string PathOf(const std::string& petName);
};

}  // namespace pombo
