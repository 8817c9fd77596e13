#pragma once
// A plain sliding transition: the object slides left at `speed`, either off the screen (then it is
// switched off) or into its place at x = 0.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace pombo {

class Vol_MoveGame : public vexa::Component {
public:
    bool moveToDeath = false;
    bool moveToGame = false;
    float speed = 2.f;  // units per second
    vexa::Ref<vexa::GameObject> showWhenInPlace;  // optional: hidden while sliding in, shown once in place

    static constexpr float kOffScreenX = -6.f;
    static constexpr float kInPlaceX = 0.f;

    void MoveToDeath() { moveToDeath = true; }
    void MoveToGame();

    void Awake() override;
    void Update() override;
};

}  // namespace pombo
