#pragma once
// The chemistry game's scene addresses and its one analytics event name, in one place.
namespace pombo::chemistry {

inline constexpr const char* kHubAddress = "Assets/Scenes/Chemistry/Chemistry.vexa";
inline constexpr const char* kVolcanAddress = "Assets/Scenes/Chemistry/Volcan.vexa";
inline constexpr const char* kSlimeAddress = "Assets/Scenes/Chemistry/Slime.vexa";
inline constexpr const char* kLavaLampAddress = "Assets/Scenes/Chemistry/LavaLamp.vexa";

// Every chemistry event goes under this name; the parameter says what happened.
inline constexpr const char* kEventName = "VavurOdizezuro";

}  // namespace pombo::chemistry
