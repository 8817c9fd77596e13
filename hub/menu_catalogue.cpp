#include "hub/menu_catalogue.h"

#include <nlohmann/json.hpp>

namespace pombo {
namespace {

using nlohmann::json;

struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T>
void ReadField(const json& object, const char* key, T& out, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) throw ParseError(where + "." + key + " is not a boolean");
    } else {
        if (!it->is_string()) throw ParseError(where + "." + key + " is not a string");
    }
    out = it->get<T>();
}

template <class Entry>
std::vector<Entry> ReadList(const json& root, const char* key) {
    auto it = root.find(key);
    if (it == root.end() || !it->is_array()) throw ParseError(std::string("the catalogue has no list '") + key + "'");
    std::vector<Entry> out;
    int i = 0;
    for (const json& item : *it) {
        std::string where = std::string(key) + "[" + std::to_string(i++) + "]";
        if (!item.is_object()) throw ParseError(where + " is not an object");
        Entry e;
        ReadField(item, "name", e.name, where);
        ReadField(item, "status", e.status, where);
        ReadField(item, "url", e.url, where);
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace

std::optional<InfoDataJSON> ParseCatalogue(const std::string& text, std::string* error) {
    try {
        json root = json::parse(text);
        if (!root.is_object()) throw ParseError("the catalogue is not a JSON object");
        InfoDataJSON data;
        ReadField(root, "androidversion", data.androidversion, "catalogue");
        ReadField(root, "iosversion", data.iosversion, "catalogue");
        data.listbanners = ReadList<InfoDataBanner>(root, "listbanners");
        data.games = ReadList<InfoDataJuegos>(root, "games");
        return data;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

namespace CataloguePaths {
std::string SlideImage(int index) {
    return "/app_assets/Pombo_Remake_2022/MenuPrincipal/ImgToShowSlides/slide_" + std::to_string(index) + ".jpg";
}
std::string TileImage(int index, bool dev) {
    return std::string("/app_assets/Pombo_Remake_2022/MenuPrincipal/") + (dev ? "ImgToShowGamesDev" : "ImgToShowGames") +
           "/icon_" + std::to_string(index) + ".png";
}
}  // namespace CataloguePaths

}  // namespace pombo
