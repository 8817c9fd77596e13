#pragma once
// A solution bottle: it idles by swapping between two pictures at random moments, and a tap on its
// collider drops one drop of its solution.
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace pombo {

class Sli_SoundManager;
class Sli_Drop;

class Sli_Bottle : public vexa::Component {
public:
    vexa::Ref<vexa::SpriteRenderer> sprai;
    vexa::Ref<Sli_SoundManager> soundManager;
    vexa::SpritePtr img1;
    vexa::SpritePtr img2;
    float actualTime = 0.f;
    float changeTime = 1.5f;
    vexa::Template drop;
    vexa::Ref<vexa::Transform> dropPos;
    vexa::Color colorFormula = vexa::Color::White();
    int solutionIndex = 0;  // 0: solution A, 1: solution B
    bool canPress = true;

    static constexpr float kMinChangeTime = 0.5f;
    static constexpr float kMaxChangeTime = 2.f;
    // A new drop starts behind the bottle and comes to the front once it has left the spout.
    static constexpr float kDropToFrontDelay = 0.5f;
    static constexpr int kDropFrontSortingOrder = 8;

    void Awake() override;
    void Update() override;
    // The tap on the bottle's collider (the touch gesture's finger-down).
    void FingerDown();

private:
    vexa::Sequence BringToFront(vexa::Ref<Sli_Drop> drop);
};

}  // namespace pombo
