#pragma once
// The photo gallery: pictures saved into named albums. On a desktop an album is a folder under the
// user's pictures folder (XDG user dirs); a name pattern's "{0}" takes the first free number, so a
// picture never replaces another. The permission check says whether the album can be written.
// The state belongs to the running engine.
#include <functional>
#include <string>

namespace vexa {

class Texture;

enum class GalleryPermission { Granted, Denied };
const char* GalleryPermissionName(GalleryPermission p);  // "Granted", "Denied"

struct GallerySaveResult {
    GalleryPermission permission = GalleryPermission::Denied;
    std::string path;  // where the picture went; empty when it was not saved
};

class PhotoGallery {
public:
    // The folder albums go into: set by the app (an option) or found from the environment.
    static void SetRoot(std::string folder);
    static const std::string& root();

    // Granted when the album's folder exists or can be made, and can be written. A denial is logged.
    static GalleryPermission CheckPermission(const std::string& album);
    // Encodes `picture` as PNG into the album under the pattern ("VIRA{0}.png" -> VIRA1.png, VIRA2.png;
    // without "{0}" the number goes before the extension from the second picture on).
    static GallerySaveResult SaveImage(const Texture& picture, const std::string& album, const std::string& pattern);
    static GallerySaveResult SaveBytes(const std::string& bytes, const std::string& album, const std::string& pattern);

    // A single folder or file name: not empty, no slash or backslash, not "." or "..", no control
    // characters.
    static bool IsPlainName(const std::string& name);
    // The name for number `n` under `pattern`.
    static std::string NameFor(const std::string& pattern, int n);

    // The user's pictures folder: $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of
    // $XDG_CONFIG_HOME/user-dirs.dirs (~/.config), else ~/Pictures. `env` reads a variable, `readFile`
    // a whole file (empty when missing); both default to the process's own.
    static std::string PicturesFolder(const std::function<std::string(const char*)>& env = {},
                                      const std::function<std::string(const std::string&)>& readFile = {});
};

}  // namespace vexa
