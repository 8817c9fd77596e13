// Installs a few sample nags made by the project into a data folder, so the house ads can be seen
// (and tried) without media from outside: pictures and a short clip for portrait and landscape
// scenes, with their two catalogues.
//   pombo_sample_nags DATA_DIR
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/render/image_codec.h"
#include "engine/render/palette.h"
#include "engine/render/procedural.h"
#include "engine/video/video_writer.h"
#include "services/app_links.h"
#include "picture_tools.h"

namespace fs = std::filesystem;
using namespace vexa;
using pombo::tools::Blit;
using pombo::tools::DrawCentredText;

namespace {

struct SamplePicture {
    const char* file;
    // Both the folder under IMAGES and the choice of format: exactly "vertical" gives portrait,
    // other text landscape.
    const char* orientation;
    const char* title;
    const char* subtitle;
    int colourIndex;
    const char* type;
};

const SamplePicture kPictures[] = {
    {"nag_marcadores.png", "vertical", "¡Crea tus propios marcadores!", "Marcadores Tintoya", 0, "juguete"},
    {"nag_slime.png", "vertical", "¡Slime de todos los colores!", "Experimentos Tintoya", 2, "experimento"},
    {"nag_monstruos.png", "horizontal", "¡Monstruos de juguete para pintar!", "Juguetes Tintoya", 4, "juguete"},
};

// One name in both orientation folders, so a single catalogue entry serves the two clips.
const char* const kClipFile = "nag_colores.mp4";

TexturePtr DrawNag(const SamplePicture& p) {
    const bool portrait = std::string(p.orientation) == "vertical";
    const int w = portrait ? 900 : 1600, h = portrait ? 1400 : 900;
    const auto& colours = palette::kGameColors;
    TexturePtr tex = GradientShape{w, h, GradientDirection::TopToBottom, colours[p.colourIndex % colours.size()],
                                   colours[(p.colourIndex + 1) % colours.size()]}
                         .Draw();
    TexturePtr star = StarShape{portrait ? 260 : 220, palette::kWhite.WithAlpha(210), 5, 0.45f, {}}.Draw();
    Blit(*tex, *star, (w - star->width()) / 2, h / 6);
    TexturePtr band = RoundedRectShape{w - 80, portrait ? 420 : 300, 80, palette::kTextDark.WithAlpha(160), {}}.Draw();
    // Centred on the middle row: portrait gives rows 490 to 910, with the text placed at 640 and
    // 820; landscape gives 300 to 600, with text at 410 and 540. A change of height or offset must
    // keep the text inside.
    Blit(*tex, *band, 40, h / 2 - band->height() / 2);
    DrawCentredText(*tex, p.title, portrait ? 84 : 80, palette::kWhite, h / 2 - (portrait ? 60 : 40));
    DrawCentredText(*tex, p.subtitle, 56, palette::kSecondary, h / 2 + (portrait ? 120 : 90));
    return tex;
}

// Soft colour bands sliding down the picture: a clip that is plainly moving.
void ClipFrame(int width, int height, int index, std::vector<Rgba8>& pixels) {
    // Bands are 48 rows tall and the pattern shifts 8 rows a frame, so a row changes colour every
    // 6 frames: row 40 has colour 0 in frame 0 and (40 + 8) / 48 = 1 in frame 1.
    const auto& colours = palette::kGameColors;
    for (int y = 0; y < height; ++y) {
        const int band = ((y + index * 8) / 48) % static_cast<int>(colours.size());
        // The buffer must already hold width * height pixels, since they are assigned by index and
        // not appended.
        for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = colours[band];
    }
}

bool WriteClip(const fs::path& path, int width, int height, std::string& error) {
    // 45 frames at 15 a second make a 3 s clip, and a gop of 15 keeps key frames at most a second
    // apart.
    VideoWriteSettings settings{.width = width, .height = height, .frames = 45, .fps = 15, .gop = 15, .audio = true,
                                .toneHz = 523.25};
    return WriteVideo(path.string(), settings,
                      [&](int i, std::vector<Rgba8>& pixels) { ClipFrame(width, height, i, pixels); }, &error);
}

bool WriteJson(const fs::path& path, const nlohmann::json& json) {
    std::ofstream out(path);
    out << json.dump(2) << '\n';
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: pombo_sample_nags DATA_DIR\n";
        return 2;
    }
    const fs::path data = argv[1];
    const std::string link = pombo::AppLinks::Defaults().productsUrl;
    // Folder errors are not reported here; a folder that could not be made shows up as a failed
    // write below.
    std::error_code ec;
    for (const char* folder : {"IMAGES/vertical", "IMAGES/horizontal", "VIDEOS/vertical", "VIDEOS/horizontal"})
        fs::create_directories(data / folder, ec);

    nlohmann::json images = nlohmann::json::object();
    for (const auto& p : kPictures) {
        const fs::path file = data / "IMAGES" / p.orientation / p.file;
        if (!SavePng(*DrawNag(p), file.string())) {
            std::cerr << "pombo_sample_nags: cannot write " << file << "\n";
            return 1;
        }
        images[p.file] = {{"URL", link}, {"tipo", p.type}};
    }
    std::string error;
    // The || stops at the first failure, so error belongs to the clip that failed.
    if (!WriteClip(data / "VIDEOS" / "vertical" / kClipFile, 360, 640, error) ||
        !WriteClip(data / "VIDEOS" / "horizontal" / kClipFile, 640, 360, error)) {
        std::cerr << "pombo_sample_nags: cannot write the clip: " << error << "\n";
        return 1;
    }
    // nlohmann reads a braced list of pairs with string keys as an object; the outer pair of
    // braces is what makes the file name a key.
    nlohmann::json videos = {{kClipFile, {{"URL", link}, {"tipo", "juguete"}}}};
    // The catalogues come last: a run that fails on a picture or clip returns before touching
    // either, so neither gets an entry for media this run failed to write.
    if (!WriteJson(data / "IMAGES" / "images.json", images) || !WriteJson(data / "VIDEOS" / "videos.json", videos)) {
        std::cerr << "pombo_sample_nags: cannot write the catalogues\n";
        return 1;
    }
    std::cout << "sample nags installed in " << data.string() << "\n";
    return 0;
}
