#pragma once
// The remote catalogue the menu is built from, and where its pictures are found.
#include <optional>
#include <string>
#include <vector>

namespace pombo {

struct InfoDataBanner {
    std::string name;
    bool status = false;
    std::string url;
};

struct InfoDataJuegos {
    std::string name;
    bool status = false;
    std::string url;  // the game's scene key
};

struct InfoDataJSON {
    std::string androidversion;
    std::string iosversion;
    std::vector<InfoDataBanner> listbanners;
    std::vector<InfoDataJuegos> games;
};

// Reads the catalogue; keys it does not know are ignored whatever their value, and a known field of
// the wrong type is taken as missing (it keeps its default; an entry that is not an object is a hidden
// entry in its place). Fails (nullopt with `error` set) on text that is not JSON, a root that is not
// an object, a missing or non-array `listbanners` or `games`, or bytes after a NUL.
std::optional<InfoDataJSON> ParseCatalogue(const std::string& text, std::string* error);

namespace CataloguePaths {
inline constexpr const char* kProduction = "/app_assets/Pombo_Remake_2022/JsonData/infoPombo.json";
inline constexpr const char* kDevelopment = "/app_assets/Pombo_Remake_2022/JsonData/infoPomboDev.json";
// Pictures are found by the entry's position in its list, counted from 0.
std::string SlideImage(int index);
std::string TileImage(int index, bool dev);
}  // namespace CataloguePaths

}  // namespace pombo
