#pragma once
// The nag catalogues ("images.json", "videos.json"): one JSON object whose members are media file
// names, each with its link ("URL") and its type ("tipo"). Text that does not parse, a missing member
// or a member of the wrong kind gives the defaults.
#include <string>

namespace pombo {

struct NagCatalogue {
    static constexpr const char* kDefaultType = "other";

    // The nag's link, or `defaultUrl`.
    static std::string UrlOf(const std::string& catalogueText, const std::string& nagName, const std::string& defaultUrl);
    // The nag's type, or "other".
    static std::string TypeOf(const std::string& catalogueText, const std::string& nagName);
};

}  // namespace pombo
