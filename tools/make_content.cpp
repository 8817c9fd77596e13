// Builds the content bundled with the app: the catalogues and, for each of their entries, a slide or
// tile picture drawn from the palette with the entry's name on it.
//   pombo_content SOURCE_DIR OUTPUT_DIR VERSION
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/render/font.h"
#include "engine/render/image_codec.h"
#include "engine/render/palette.h"
#include "engine/render/procedural.h"
#include "picture_tools.h"

namespace fs = std::filesystem;
using namespace vexa;
using pombo::tools::Blit;
using pombo::tools::DrawCentredText;

namespace {

// Must stay relative: joined to OUTPUT_DIR with /, an absolute path would replace it.
const std::string kRoot = "app_assets/Pombo_Remake_2022";

// A file that cannot be opened gives an empty string, on which the JSON parse in main throws.
std::string ReadText(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

TexturePtr Slide(const std::string& name, int index) {
    // Indexes wrap round the palette, so a catalogue may have more entries than there are colours.
    const Rgba8 from = palette::kGameColors[index % palette::kGameColors.size()];
    const Rgba8 to = palette::kGameColors[(index + 3) % palette::kGameColors.size()];
    TexturePtr tex = GradientShape{1000, 500, GradientDirection::LeftToRight, from, to}.Draw();
    TexturePtr star = StarShape{180, palette::kWhite.WithAlpha(200), 5, 0.45f, {}}.Draw();
    Blit(*tex, *star, 40, 40);
    // A dark band under the name: white alone does not read over the gradient's yellow end.
    TexturePtr band = RoundedRectShape{920, 140, 70, palette::kTextDark.WithAlpha(150), {}}.Draw();
    // Drawn after the star, so it lies over any part of it that reaches below row 180. The band's
    // middle is 180 + 140 / 2 = 250, the height given to the name.
    Blit(*tex, *band, 40, 180);
    DrawCentredText(*tex, name, 72, palette::kWhite, 250);
    return tex;
}

TexturePtr Tile(const std::string& name, int index) {
    const Rgba8 color = palette::kGameColors[index % palette::kGameColors.size()];
    RoundedRectShape shape;
    shape.width = 400;
    shape.height = 400;
    shape.radius = 60;
    shape.fill = color;
    shape.outline = {10, palette::kWhite};
    TexturePtr tex = shape.Draw();
    TexturePtr disc = DiscShape{150, palette::kWhite.WithAlpha(230), {}}.Draw();
    Blit(*tex, *disc, 125, 50);
    TexturePtr play = IconShape{Icon::Play, 90, color}.Draw();
    // Icon and disc share the centre (200, 125): 155 + 90 / 2 and 80 + 90 / 2 match 125 + 150 / 2
    // and 50 + 150 / 2. The icon has the tile's colour, so it looks cut out of the disc.
    Blit(*tex, *play, 155, 80);
    DrawCentredText(*tex, name, 46, palette::TextOn(color), 300);
    return tex;
}

// Makes missing parent folders first; a failed open or write comes back as false. Binary mode
// keeps the encoded bytes from newline translation.
bool Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: pombo_content SOURCE_DIR OUTPUT_DIR VERSION\n";
        return 2;
    }
    fs::path source = argv[1], out = argv[2];
    std::string version = argv[3];
    fs::path json = out / kRoot / "JsonData";
    fs::create_directories(json);
    bool ok = true;
    for (const char* file : {"infoPombo.json", "infoPomboDev.json"}) {
        std::string text = ReadText(source / file);
        // 9 is the length of the marker. Each search starts again from the beginning, so VERSION
        // must not itself contain the marker or the loop would not end.
        for (size_t at; (at = text.find("@VERSION@")) != std::string::npos;) text.replace(at, 9, version);
        std::ofstream(json / file) << text;
        nlohmann::json catalogue = nlohmann::json::parse(text);
        bool dev = std::string(file) == "infoPomboDev.json";
        int i = 0;
        for (const auto& banner : catalogue["listbanners"]) {
            // The &= still calls Write after an earlier failure, so one bad picture does not stop
            // the rest but does make the exit code 1. A missing name becomes empty text.
            ok &= Write(out / kRoot / "MenuPrincipal/ImgToShowSlides" / ("slide_" + std::to_string(i) + ".jpg"),
                        EncodeJpeg(*Slide(banner.value("name", ""), i), 88));
            ++i;
        }
        // Numbers restart at 0, so icon_0 is the first game in its list.
        i = 0;
        for (const auto& game : catalogue["games"]) {
            std::string folder = dev ? "ImgToShowGamesDev" : "ImgToShowGames";
            ok &= Write(out / kRoot / "MenuPrincipal" / folder / ("icon_" + std::to_string(i) + ".png"),
                        EncodePng(*Tile(game.value("name", ""), i)));
            ++i;
        }
    }
    std::ofstream(out / ".stamp") << version << "\n";
    if (!ok) std::cerr << "pombo_content: some pictures could not be written\n";
    return ok ? 0 : 1;
}
