#pragma once
// The scene tree as JSON for testers: every object with its placement, what it shows and its
// components. Screen positions are pixels with the origin at the top-left, as in screenshots.
#include <string>

#include <nlohmann/json.hpp>

namespace pombo {

nlohmann::json DumpScenes();
nlohmann::json DumpSettings();
bool WriteJsonFile(const std::string& path, const nlohmann::json& json, std::string* error);

}  // namespace pombo
