/*
 * Slides the object left each frame while a flag is set, and both flags can be raised by message
 * name. Reaching -6 switches the object off, while reaching 0 ends the slide and reveals the
 * optional object.
 */
#include "chemistry/volcano/vol_move_game.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace pombo {

void Vol_MoveGame::Awake() {
    BindMessage("MoveToDeath", [this] { MoveToDeath(); });
    BindMessage("MoveToGame", [this] { MoveToGame(); });
}

void Vol_MoveGame::MoveToGame() {
    moveToGame = true;
    if (auto* shown = showWhenInPlace.get()) shown->SetActive(false);
}

void Vol_MoveGame::Update() {
    vexa::Transform& t = transform();
    const float step = speed * vexa::Time::deltaTime();
    if (moveToDeath) {
        t.Translate({-step, 0, 0}, true);
        if (t.position().x <= kOffScreenX) {
            gameObject().SetActive(false);
            return;
        }
    }
    if (moveToGame) {
        t.Translate({-step, 0, 0}, true);
        if (t.position().x <= kInPlaceX) {
            // A frame's step can overshoot, so x is pinned to 0.
            t.SetPosition({kInPlaceX, 0, t.position().z});
            moveToGame = false;
            if (auto* shown = showWhenInPlace.get()) shown->SetActive(true);
        }
    }
}

}  // namespace pombo
