#include "hub/menu_catalogue.h"

#include <string_view>

#include <nlohmann/json.hpp>

namespace pombo {
namespace {

using nlohmann::json;

struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A known field of the wrong type counts as missing: one odd value must not cost the whole menu.
template <class T>
void ReadField(const json& object, const char* key, T& out) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->get<bool>();
    } else {
        if (it->is_string()) out = it->get<std::string>();
    }
}

template <class Entry>
std::vector<Entry> ReadList(const json& root, const char* key) {
    auto it = root.find(key);
    if (it == root.end() || !it->is_array()) throw ParseError(std::string("the catalogue has no list '") + key + "'");
    std::vector<Entry> out;
    out.reserve(it->size());
    // Pictures are numbered by position, so an entry that is not an object still takes its place (hidden).
    for (const json& item : *it) {
        Entry e;
        if (item.is_object()) {
            ReadField(item, "name", e.name);
            ReadField(item, "status", e.status);
            ReadField(item, "url", e.url);
        }
        out.push_back(std::move(e));
    }
    return out;
}

bool IsNumberByte(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// JSON's number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(std::string_view n) {
    size_t i = 0;
    auto digits = [&] {
        size_t from = i;
        while (i < n.size() && n[i] >= '0' && n[i] <= '9') ++i;
        return i > from;
    };
    if (i < n.size() && n[i] == '-') ++i;
    if (i < n.size() && n[i] == '0') {
        ++i;
    } else if (!digits()) {
        return false;
    }
    if (i < n.size() && n[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < n.size() && (n[i] == 'e' || n[i] == 'E')) {
        ++i;
        if (i < n.size() && (n[i] == '+' || n[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == n.size();
}

// The catalogue holds no number the menu reads, but the JSON reader throws on one too large for a
// double (1e999, a 5,000-digit integer). Each well-formed number outside a string becomes 0 before
// parsing; a malformed one is left for the reader to refuse. A NUL outside a string is refused: the
// reader would stop there and take a cut or damaged download for a whole one.
std::string NeutraliseNumbers(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (inString) {
            out += c;
            if (c == '\\' && i + 1 < text.size()) {
                out += text[i + 1];
                i += 2;
                continue;
            }
            if (c == '"') inString = false;
            ++i;
        } else if (c == '"') {
            inString = true;
            out += c;
            ++i;
        } else if (c == '\0') {
            throw ParseError("the catalogue has a NUL byte outside a string");
        } else if (IsNumberByte(c)) {
            size_t end = i;
            while (end < text.size() && IsNumberByte(text[end])) ++end;
            std::string_view token(text.data() + i, end - i);
            if (IsJsonNumber(token)) {
                out += '0';
            } else {
                out.append(token);
            }
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace

std::optional<InfoDataJSON> ParseCatalogue(const std::string& text, std::string* error) {
    try {
        json root = json::parse(NeutraliseNumbers(text));
        if (!root.is_object()) throw ParseError("the catalogue is not a JSON object");
        InfoDataJSON data;
        ReadField(root, "androidversion", data.androidversion);
        ReadField(root, "iosversion", data.iosversion);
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
