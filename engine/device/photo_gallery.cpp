/*
 * Saves pictures as numbered files in album folders below one root. SaveImage encodes to PNG and
 * hands the bytes to SaveBytes, which checks the names, lets CheckPermission create and test the
 * folder, then tries NameFor with 1, 2, 3 and so on until a name is free. The root lives in a
 * per-engine service and is looked up through PicturesFolder on first use unless SetRoot came
 * first. Names are checked before they are joined to a path, which keeps each file directly inside
 * its album.
 */
#include "engine/device/photo_gallery.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/image_codec.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;

// Enough numbers for any child's album; past it the gallery reports the album as full.
constexpr int kMaxNumber = 100000;

// The flag is separate from the text because an empty root is a valid finding: no pictures folder
// is known.
struct GalleryState {
    std::string root;
    bool rootSet = false;
};

GalleryState& State() {
    Engine& e = Engine::current();
    if (GalleryState* s = e.FindService<GalleryState>()) return *s;
    return e.SetService(std::make_unique<GalleryState>());
}

std::string ProcessEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// XDG_PICTURES_DIR="$HOME/Bilder" -> /home/u/Bilder; only $HOME is expanded, as xdg-user-dirs writes.
std::string FromUserDirs(const std::string& text, const std::string& home) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::string key = "XDG_PICTURES_DIR=";
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        if (!value.empty() && value.front() == '/') return value;
    }
    return {};
}

bool WritableFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    return fs::is_directory(folder, ec) && access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

const char* GalleryPermissionName(GalleryPermission p) { return p == GalleryPermission::Granted ? "Granted" : "Denied"; }

void PhotoGallery::SetRoot(std::string folder) {
    GalleryState& s = State();
    s.root = std::move(folder);
    s.rootSet = true;
}

const std::string& PhotoGallery::root() {
    GalleryState& s = State();
    // The result is kept even when empty, so the environment is searched once per engine at most.
    if (!s.rootSet) {
        s.root = PicturesFolder();
        s.rootSet = true;
    }
    return s.root;
}

bool PhotoGallery::IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Unsigned, so the bytes of UTF-8 letters count as 0x80 and above and pass instead of looking
    // like control characters.
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    return true;
}

std::string PhotoGallery::NameFor(const std::string& pattern, int n) {
    std::string out = pattern;
    size_t at = out.find("{0}");
    if (at != std::string::npos) return out.replace(at, 3, std::to_string(n));
    if (n == 1) return out;
    size_t dot = out.rfind('.');
    // A dot at the very start is not taken as an extension: number 2 turns "a.png" into "a2.png"
    // but ".png" into ".png2".
    if (dot == std::string::npos || dot == 0) return out + std::to_string(n);
    return out.insert(dot, std::to_string(n));
}

GalleryPermission PhotoGallery::CheckPermission(const std::string& album) {
    if (!IsPlainName(album)) {
        Log::Error("gallery: refused the album name '" + album + "'");
        return GalleryPermission::Denied;
    }
    const fs::path folder = fs::path(root()) / album;
    // The empty root is tested first; otherwise the album would be a relative path and be created
    // in the working directory.
    if (root().empty() || !WritableFolder(folder)) {
        Log::Warning("gallery: permission denied, cannot write " + folder.string());
        return GalleryPermission::Denied;
    }
    return GalleryPermission::Granted;
}

GallerySaveResult PhotoGallery::SaveImage(const Texture& picture, const std::string& album, const std::string& pattern) {
    std::vector<uint8_t> png = EncodePng(picture);
    if (png.empty()) {
        Log::Error("gallery: the picture could not be encoded");
        // The permission is still looked up, so the caller can tell a failed encoding from an
        // album that cannot be written.
        return {CheckPermission(album), {}};
    }
    return SaveBytes(std::string(png.begin(), png.end()), album, pattern);
}

GallerySaveResult PhotoGallery::SaveBytes(const std::string& bytes, const std::string& album, const std::string& pattern) {
    GallerySaveResult result;
    // Number 1 can leave the pattern bare and number 2 adds digits, so the two cover both shapes a
    // name takes.
    if (!IsPlainName(NameFor(pattern, 1)) || !IsPlainName(NameFor(pattern, 2))) {
        Log::Error("gallery: refused the file name '" + pattern + "'");
        result.permission = CheckPermission(album);
        return result;
    }
    result.permission = CheckPermission(album);
    if (result.permission != GalleryPermission::Granted) return result;
    const fs::path folder = fs::path(root()) / album;
    for (int n = 1; n <= kMaxNumber; ++n) {
        const fs::path path = folder / NameFor(pattern, n);
        // Made exclusively, so two saves at once never share a name.
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Only a taken name moves on to the next number; any other error ends the save.
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            Log::Error("gallery: cannot write " + path.string() + ": " + std::strerror(errno));
            return result;
        }
        size_t done = 0;
        // write may take only part of the bytes, so the loop goes on from where it stopped and
        // repeats a call broken off by a signal.
        while (done < bytes.size()) {
            ssize_t w = write(fd, bytes.data() + done, bytes.size() - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) break;
            done += static_cast<size_t>(w);
        }
        // close runs here only when all bytes were written, and its own failure counts too, as it
        // can report a late write error. The branch below closes in the other case, so the
        // descriptor is closed exactly once.
        const bool ok = done == bytes.size() && close(fd) == 0;
        if (!ok) {
            if (done != bytes.size()) close(fd);
            std::error_code ec;
            fs::remove(path, ec);  // no half picture left behind
            Log::Error("gallery: cannot write " + path.string());
            return result;
        }
        result.path = path.string();
        Log::Message("gallery: saved " + result.path);
        return result;
    }
    Log::Error("gallery: the album " + folder.string() + " has no free name left for '" + pattern + "'");
    return result;
}

std::string PhotoGallery::PicturesFolder(const std::function<std::string(const char*)>& env,
                                         const std::function<std::string(const std::string&)>& readFile) {
    const auto getenv = env ? env : ProcessEnv;
    const auto read = readFile ? readFile : ReadWholeFile;
    const std::string direct = getenv("XDG_PICTURES_DIR");
    if (!direct.empty() && direct.front() == '/') return direct;
    const std::string home = getenv("HOME");
    std::string config = getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME counts as unset. Without HOME too, config stays empty and the
    // file is not read.
    if (config.empty() || config.front() != '/') config = home.empty() ? "" : home + "/.config";
    if (!config.empty()) {
        std::string fromFile = FromUserDirs(read(config + "/user-dirs.dirs"), home);
        if (!fromFile.empty()) return fromFile;
    }
    return home.empty() ? std::string() : home + "/Pictures";
}

}  // namespace vexa
