#pragma once
// The monsters' pose clips over their part names: "Walk" and "Frozen" loop, "Attack", "Hit" and
// "Fly" play once. Every clip sets every part's turn, place and size, so a clip that follows another
// never keeps a limb where the earlier one left it; a part carried by another (the head by the body)
// moves with it. A walker's "Hit" calls kPopBatteryEvent on the animated model part-way through.
#include <string>

#include "engine/anim/animation_clip.h"
#include "reziziv/common/toy_models.h"

namespace pombo::reziziv {

inline constexpr const char* kMonsterClipNames[] = {"Walk", "Attack", "Hit", "Fly", "Frozen"};
inline constexpr const char* kPopBatteryEvent = "PopBattery";
inline constexpr float kPopBatteryTime = 0.1f;

// A new clip, or nullptr for a name not in kMonsterClipNames.
vexa::AnimationClipPtr BuildMonsterClip(ToyMonster kind, const std::string& clipName);

}  // namespace pombo::reziziv
