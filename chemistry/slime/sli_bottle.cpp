/*
 * Animates a solution bottle and releases its drops. Update swaps the picture whenever a random
 * interval runs out, while the FingerDown message creates a drop, hands it this bottle's colour
 * and solution index, and starts the sequence that later raises its sorting order.
 */
#include "chemistry/slime/sli_bottle.h"

#include "chemistry/slime/sli_drop.h"
#include "chemistry/slime/sli_sound_manager.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace pombo {

using namespace vexa;

void Sli_Bottle::Awake() { BindMessage("FingerDown", [this] { FingerDown(); }); }

void Sli_Bottle::Update() {
    actualTime += Time::deltaTime();
    if (actualTime < changeTime) return;
    actualTime = 0.f;
    changeTime = Random::Range(kMinChangeTime, kMaxChangeTime);
    // A renderer showing neither picture gets img1, so the alternation starts by itself.
    if (SpriteRenderer* renderer = sprai.get()) renderer->sprite = renderer->sprite == img1 ? img2 : img1;
}

void Sli_Bottle::FingerDown() {
    if (!canPress || !drop) return;
    if (Sli_SoundManager* sound = soundManager.get()) sound->DropStart();
    Vec3 at = dropPos ? dropPos->position() : transform().position();
    GameObject& created = Instantiate(drop, at, Quat(1, 0, 0, 0));
    Sli_Drop* newDrop = created.GetComponent<Sli_Drop>();
    if (!newDrop) return;
    if (SpriteRenderer* renderer = newDrop->dropRenderer.get()) renderer->color = colorFormula;
    newDrop->solutionType = solutionIndex;
    StartSequence(BringToFront(Ref<Sli_Drop>(newDrop)));
}

Sequence Sli_Bottle::BringToFront(Ref<Sli_Drop> drop) {
    co_await Wait(kDropToFrontDelay);
    // The drop may have landed and destroyed itself during the wait, hence the check before it is
    // touched.
    if (drop && drop->dropRenderer) drop->dropRenderer->SetSortingOrder(kDropFrontSortingOrder);
}

}  // namespace pombo
