#pragma once
// The shooter's fixed names: collider tags, settings keys, the analytics event, the level scenes'
// addresses and build names, and the damage each paint hit deals.
#include <string>

#include "services/scene_addresses.h"

namespace pombo::reziziv {

namespace tags {
inline constexpr const char* kEnemy = "TA_Enemy";
inline constexpr const char* kPaintable = "TA_Paintable";
inline constexpr const char* kDynamic = "TA_Dynamic";
inline constexpr const char* kBullet = "TA_Bullet";
inline constexpr const char* kRespawn = "Respawn";
inline constexpr const char* kPlayer = "Player";
}  // namespace tags

// Physics layers: shots never touch the player's own collider, bombs never touch their throwers.
namespace layers {
inline constexpr int kPlayer = 8;
inline constexpr int kShots = 9;
inline constexpr int kEnemies = 10;
inline constexpr int kBombs = 11;
inline constexpr int Bit(int layer) { return 1 << layer; }
}  // namespace layers

namespace keys {
inline constexpr const char* kGameMode = "TL_GAME_MODE";
inline constexpr const char* kLevelReached = "TL_LEVEL_REACHED";
inline constexpr const char* kTutoReady = "TL_TUTO_READY";
inline constexpr const char* kStickerTut = "TL_STICKER_TUT";
inline constexpr const char* kMarkerTut = "TL_MARKER_TUT";
inline constexpr const char* kBoliTut = "TL_BOLI_TUT";
inline constexpr const char* kTimeTut = "TL_TIME_TUT";
}  // namespace keys

inline constexpr const char* kEvent = "RezIziv";

// Game modes as "TL_GAME_MODE" stores them.
enum GameMode : int { kJoystick = 0, kGyro = 1, kVr = 2 };

// Damage per hit, fixed per projectile kind.
namespace damage {
inline constexpr float kAirbrush = 4.f;
inline constexpr float kPaintParticle = 5.f;
inline constexpr float kMiniTip = 5.f;
inline constexpr float kSticker = 10.f;
inline constexpr float kMarkerTip = 30.f;
}  // namespace damage

inline constexpr int kLevelCount = 3;

// The normal variant of level n, loaded by address.
inline std::string LevelAddress(int level) { return std::string(scenes::kShooterLevelPrefix) + std::to_string(level) + ".vexa"; }
// The VR viewer variant of level n, a build scene loaded by name.
inline std::string LevelVrScene(int level) { return std::string(scenes::kShooterLevelVrPrefix) + std::to_string(level) + "VR"; }

}  // namespace pombo::reziziv
