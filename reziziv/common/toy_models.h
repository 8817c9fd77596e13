#pragma once
// The shooter's bundled 3D content: the three toy-room levels, the four toy monsters with their pose
// clips, the batteries, the weapons, the projectiles, the plane and the top, and the splat pictures. Looks only: no gameplay
// components (the game adds colliders, bodies, agents and its own behaviours to what it gets here).
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/render/texture.h"

namespace pombo::reziziv {

enum class ToyMonster { Bear, Raptor, Rex, Jijo };  // Jijo: the bomb thrower
enum class ToyWeapon { Pistol, Aero, ArmaSticker, LanzaPuntas };
enum class ToyProjectile { PuntaLoca, MiniPunta, Sticker, MarkerTip, Bomb, FreezeSpinner, GumBall };

// Level 1..3 (others: level 1). Children: "Room" (the visible geometry), "Colliders" (objects with
// a "BoxCollider"-sized Mesh each the game turns into static colliders: floor, walls, furniture),
// "NavSurface" (a MeshFilter with the walkable mesh to bake from), "SpawnPoints" (children are the
// spawn points, on the floor around the origin at 6..12 units), "PlayerStart" (at the origin, eye
// height 1.6). Levels differ in colours, furniture and layout.
vexa::GameObject& CreateLevel(int level, vexa::Transform* parent = nullptr);
// A monster's look, about 1.2 (bear, raptor, Jijo) to 2.2 (rex) units tall, feet on y = 0, facing
// +z. Posable parts are named children ("Body", "Head", "ArmL", "ArmR", "LegL", "LegR", "Tail",
// "Hand" where there is one); renderers' material 0 is the monster's own look.
vexa::GameObject& CreateMonsterModel(ToyMonster kind, vexa::Transform* parent = nullptr);
// Pose clips over those part names: "Walk", "Attack", "Hit", "Fly" (knocked flying), "Frozen".
// Walk and Frozen loop; the others play once. Unknown name: nullptr.
vexa::AnimationClipPtr MonsterClip(ToyMonster kind, const std::string& clipName);
vexa::GameObject& CreateBatteryModel(vexa::Transform* parent = nullptr);
// Held weapons: muzzle at the child "Muzzle" (the shot leaves along its +z); the trigger part "Trigger".
vexa::GameObject& CreateWeaponModel(ToyWeapon kind, vexa::Transform* parent = nullptr);
vexa::GameObject& CreateProjectileModel(ToyProjectile kind, vexa::Transform* parent = nullptr);
// The toy plane, nose along +z; its propeller is the child "Propeler" (turning about its own z).
vexa::GameObject& CreatePlaneModel(vexa::Transform* parent = nullptr);
// A spinning top standing on its point at the origin.
vexa::GameObject& CreateSpinningTopModel(vexa::Transform* parent = nullptr);
// Paint splat pictures (white on clear, tinted by the game), at least four different ones.
int SplatPictureCount();
vexa::TexturePtr SplatPicture(int index);
std::string ShooterContentDir();

}  // namespace pombo::reziziv
