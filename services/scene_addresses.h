#pragma once
// Every scene's address and build name in one table: the hub's build scenes by name and position, and
// each game's addressed entry scenes. Games and the hub name scenes only through these.
namespace pombo::scenes {

// ---- the build list ----
inline constexpr const char* kIntro = "Intro";  // position 0, the start-up loader
inline constexpr const char* kMenu = "MenuScene";
inline constexpr int kMenuBuildPosition = 1;

// ---- the games' entry scenes ----
inline constexpr const char* kRezazaVezaz = "Assets/Scenes/RezazaVezaz.vexa";
inline constexpr const char* kChemistry = "Assets/Scenes/Chemistry/Chemistry.vexa";
inline constexpr const char* kNailStudio = "Assets/Scenes/VIRA.vexa";
inline constexpr const char* kPets = "Assets/Scenes/RuvadAdas/RuvadAdaIntro.vexa";
inline constexpr const char* kShooter = "Assets/Scenes/DoziVazi/ToyScenes/RezIzivLoader.vexa";

// ---- the chemistry experiments, opened from the chemistry hub ----
inline constexpr const char* kVolcan = "Assets/Scenes/Chemistry/Volcan.vexa";
inline constexpr const char* kSlime = "Assets/Scenes/Chemistry/Slime.vexa";
inline constexpr const char* kLavaLamp = "Assets/Scenes/Chemistry/LavaLamp.vexa";

// ---- the shooter's levels: the normal variant by address (prefix + n + ".vexa"), the VR viewer
// variant by build name (prefix + n + "VR"); the level menu by address or, from VR, by build name ----
inline constexpr const char* kShooterLevelPrefix = "Assets/Scenes/DoziVazi/ToyScenes/DoziVazi";
inline constexpr const char* kShooterLevelVrPrefix = "DoziVazi";
inline constexpr const char* kShooterLevelMenu = "Assets/Scenes/DoziVazi/ToyScenes/RezIzivMenu.vexa";
inline constexpr const char* kShooterLevelMenuVr = "RezIzivMenu";

// ---- the pets game's own scenes, opened from its entry scene ----
inline constexpr const char* kPetsGame = "Assets/Scenes/RuvadAdas/RuvadAdas.vexa";
inline constexpr const char* kPetsAR = "Assets/Scenes/RuvadAdas/PetShareAR.vexa";

}  // namespace pombo::scenes
