#pragma once
// The chemistry game's names for its scene addresses (kept in the one table) and its one analytics
// event name.
#include "services/scene_addresses.h"

namespace pombo::chemistry {

inline constexpr const char* kHubAddress = scenes::kChemistry;
inline constexpr const char* kVolcanAddress = scenes::kVolcan;
inline constexpr const char* kSlimeAddress = scenes::kSlime;
inline constexpr const char* kLavaLampAddress = scenes::kLavaLamp;

// Every chemistry event goes under this name; the parameter says what happened.
inline constexpr const char* kEventName = "VavurOdizezuro";

}  // namespace pombo::chemistry
