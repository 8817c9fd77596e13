/*
 * Reads one string member of one nag's entry out of catalogue JSON text, and falls back to a
 * default at every step that can fail.
 */
#include "ads/nag_catalogue.h"

#include <nlohmann/json.hpp>

namespace pombo {

namespace {

std::string MemberOf(const std::string& text, const std::string& nagName, const char* member, const std::string& fallback) {
    // Without exceptions a parse error gives a discarded value, which is not an object, so bad
    // text takes the fallback below.
    const auto catalogue = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!catalogue.is_object()) return fallback;
    const auto entry = catalogue.find(nagName);
    if (entry == catalogue.end() || !entry->is_object()) return fallback;
    const auto value = entry->find(member);
    return value != entry->end() && value->is_string() ? value->get<std::string>() : fallback;
}

}  // namespace

std::string NagCatalogue::UrlOf(const std::string& text, const std::string& nagName, const std::string& defaultUrl) {
    return MemberOf(text, nagName, "URL", defaultUrl);
}

std::string NagCatalogue::TypeOf(const std::string& text, const std::string& nagName) {
    return MemberOf(text, nagName, "tipo", kDefaultType);
}

}  // namespace pombo
