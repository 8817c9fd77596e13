/*
 * Moves the tweezers with the finger and takes the fill tube when they touch it. The gesture
 * messages bound in Awake set mouseDown and move the object, while the trigger callbacks keep
 * tubeContacts_ up to date. PickUpTube is reached from both sides: from a new contact while held,
 * and from FingerDown when contact already exists. The tutorial hints are switched along the way.
 */
#include "rezazavezaz/assembly/mm_tweezer.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/camera.h"
#include "rezazavezaz/assembly/mm_fill_tube.h"
#include "rezazavezaz/assembly/mm_noob_tutorial.h"

namespace pombo {

using namespace vexa;

void MM_Tweezer::Awake() {
    BindMessage("FingerDown", [this] { FingerDown(); });
    BindMessage("DragTouch", [this] { DragTouch(); });
    BindMessage("TouchUp", [this] { TouchUp(); });
}

void MM_Tweezer::FingerDown() {
    mouseDown = true;
    FollowPrimaryFinger();
    RepeatFromFirstTouchIfMoving();
    if (MM_NoobTutorial* hints = tutorial.get()) {
        hints->PlayerGrabTweezer();
        MM_FillTube* fill = fillTubeScript.get();
        // The tube hint is offered only while filling has not started; with no fill tube script
        // set it is offered too.
        if (!fill || !fill->startFilling) hints->PlayerNeedToGrabTube();
    }
    // Tips left resting on the tube: no new contact will come, so take it now.
    if (tubeContacts_ > 0) PickUpTube();
}

void MM_Tweezer::DragTouch() {
    FollowPrimaryFinger();
    RepeatFromFirstTouchIfMoving();
}

void MM_Tweezer::TouchUp() {
    mouseDown = false;
    const Input& input = Engine::current().input();
    if (input.touchCount() > 0) {
        const TouchPhase phase = input.GetTouch(0).phase;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) canMove = false;
    }
    if (MM_NoobTutorial* hints = tutorial.get()) {
        hints->PlayerNeedToGrabTweezer();
        hints->PlayerGrabTube();
    }
}

void MM_Tweezer::FollowPrimaryFinger() {
    Camera* camera = Camera::main();
    if (!camera) return;
    const Input& input = Engine::current().input();
    // Without a touch the mouse position stands in, so the tweezers also follow a mouse.
    const Vec2 screen = input.touchCount() > 0 ? input.GetTouch(0).position : input.mousePosition();
    const Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.f});
    pos = {world.x, world.y, transform().position().z};
    transform().SetPosition(pos);
}

void MM_Tweezer::RepeatFromFirstTouchIfMoving() {
    const Input& input = Engine::current().input();
    if (canMove && input.touchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Moved) FollowPrimaryFinger();
}

void MM_Tweezer::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().CompareTag(kGrabTag)) return;
    // A count is kept rather than a flag because several collider pairs can overlap at once: with
    // two contacts, one exit leaves 1 and the tweezers still count as touching.
    ++tubeContacts_;
    if (mouseDown) PickUpTube();
}

void MM_Tweezer::OnTriggerExit2D(Collider2D& other) {
    if (other.gameObject().CompareTag(kGrabTag) && tubeContacts_ > 0) --tubeContacts_;
}

void MM_Tweezer::PickUpTube() {
    MM_FillTube* fill = fillTubeScript.get();
    // Further contacts while the tube already hangs on the tweezers must not pick it up again, and
    // a tube seated in the marker body stays there.
    if (!fill || fill->inserted() || fill->transform().parent() == &transform()) return;
    fill->MoveToTweezer();
    if (MM_NoobTutorial* hints = tutorial.get()) {
        hints->PlayerGrabTube();
        if (!fill->allreadyFill) hints->PlayerNeedToTakeInk();
    }
}

void MM_Tweezer::DumpState(nlohmann::json& out) const {
    out["mouseDown"] = mouseDown;
    out["canMove"] = canMove;
    out["pos"] = {pos.x, pos.y, pos.z};
}

}  // namespace pombo
