/*
 * Keeps one painted skin per pet name as a PNG and reads it back only if it fits the painter.
 * Saving, loading and deleting first refuse a name that is not a plain folder name, then derive
 * their path through FolderOf, so they agree on the place. Callers see a failure as false or null
 * and can go on with the default skin.
 */
#include "pets/common/pt_save_system.h"

#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/render/image_codec.h"

namespace pombo {

namespace fs = std::filesystem;

namespace {

// Pet names come from the bundled content, but a name that could climb out of the folder is refused.
bool IsPlainName(const std::string& name) {
    // An empty name or "." would make FolderOf point at the folder of all pets, and ".." at the
    // whole data folder, which DeletePetTexture would then remove.
    if (name.empty() || name == "." || name == "..") return false;
    // Unsigned, because the bytes of accented UTF-8 letters could be negative as plain char and
    // fail the control character test.
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20) return false;
    return true;
}

}  // namespace

std::string PT_SaveSystem::FolderOf(const std::string& petName) {
    return vexa::Application::persistentDataPath() + "/" + kFolder + "/" + petName + "/";
}

std::string PT_SaveSystem::PathOf(const std::string& petName) { return FolderOf(petName) + kFileName; }

bool PT_SaveSystem::SavePetTexture(const std::string& petName, const vexa::Texture& petTexture) {
    if (!IsPlainName(petName)) {
        vexa::Log::Error("PT_SaveSystem: not a pet name: " + petName);
        return false;
    }
    const std::vector<uint8_t> png = vexa::EncodePngRgb(petTexture);
    // Stopping here keeps an empty encoding from replacing the skin already saved.
    if (png.empty()) return false;
    const std::string path = PathOf(petName);
    // Forced to the disk before the rename makes it the skin.
    const vexa::AtomicWriteResult written = vexa::WriteFileAtomically(path, png, {.sync = true});
    // This failure is told apart so that the message names the temporary file; the others name the
    // skin's own path and the reason.
    if (written.failure == vexa::AtomicWriteResult::Failure::Write) {
        vexa::Log::Error("No se pudo guardar la textura en " + written.temporary);
        return false;
    }
    if (!written) {
        vexa::Log::Error("No se pudo guardar la textura en " + path + ": " + written.error);
        return false;
    }
    return true;
}

vexa::TexturePtr PT_SaveSystem::LoadPedTexture(const std::string& petName) {
    if (!IsPlainName(petName)) return nullptr;
    const std::string path = PathOf(petName);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        vexa::Log::Warning("No se encuentra el archivo en " + path);
        return nullptr;
    }
    std::string reason;
    vexa::TexturePtr texture = vexa::LoadImageFile(path, &reason);
    if (!texture) {
        vexa::Log::Error("La textura guardada en " + path + " no se puede leer (" + reason + "); se muestra la original");
        return nullptr;
    }
    if (texture->width() != kSkinSize || texture->height() != kSkinSize) {
        vexa::Log::Error("La textura guardada en " + path + " mide " + std::to_string(texture->width()) + " x " +
                         std::to_string(texture->height()) + "; se muestra la original");
        return nullptr;
    }
    return texture;
}

void PT_SaveSystem::DeletePetTexture(const std::string& petName) {
    if (!IsPlainName(petName)) return;
    std::error_code ec;
    const std::string folder = FolderOf(petName);
    // A folder that does not exist leaves ec clear, so deleting the skin of a pet that was never
    // painted logs nothing.
    if (fs::exists(folder, ec)) fs::remove_all(folder, ec);
    if (ec) vexa::Log::Error("No se pudo borrar " + folder + ": " + ec.message());
}

}  // namespace pombo
