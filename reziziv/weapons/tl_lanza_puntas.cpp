/*
 * Runs a three-place queue of tips. Start fills every place, Launch frees the front tip and raises
 * moveBall, and the base Update then reaches Advance through Aim on each frame until the queue has
 * shifted. rb caches the body of the tip in shootBall, so the two are replaced together.
 */
#include "reziziv/weapons/tl_lanza_puntas.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "reziziv/paint/tl_punta_loca.h"

namespace pombo {

using namespace vexa;

int TL_LanzaPuntas::RandomPoint() const { return Random::Range(0, static_cast<int>(markerPoints.size())); }

Color TL_LanzaPuntas::RandomColor() const {
    if (paintColor.empty()) return Color::White();
    return paintColor[static_cast<size_t>(Random::Range(0, static_cast<int>(paintColor.size())))];
}

Quat TL_LanzaPuntas::RandomRot() { return AngleAxis(static_cast<float>(Random::Range(0, 360)), Vec3s::forward); }

Ref<GameObject> TL_LanzaPuntas::Load(const Ref<Transform>& slot) {
    // An empty handle is a valid result: without templates or a slot the place stays empty, and
    // the users of these handles test them first.
    if (markerPoints.empty() || !slot) return {};
    const Template& kind = markerPoints[static_cast<size_t>(RandomPoint())];
    // Created as a child of the weapon, so a waiting tip turns with it until Launch detaches it.
    GameObject& tip = Instantiate(kind, slot->position(), transform().rotation() * AngleAxis(90, Vec3s::forward), &transform());
    if (auto* punta = tip.GetComponent<TL_PuntaLoca>()) punta->InitialParameters(RandomColor());
    return Ref<GameObject>(&tip);
}

void TL_LanzaPuntas::Start() {
    backBackBall = Load(backPos);
    backBall = Load(middlePos);
    shootBall = Load(frontPos);
    rb = shootBall ? Ref<Rigidbody>(shootBall->GetComponent<Rigidbody>()) : Ref<Rigidbody>();
    if (!audioS) audioS = Ref<AudioSource>(GetComponent<AudioSource>());
}

void TL_LanzaPuntas::Launch(bool noGravity) {
    if (audioS && shootSound) audioS->PlayOneShot(shootSound);
    ++shots_;
    if (Rigidbody* body = rb.get()) {
        body->SetIsKinematic(false);
        if (noGravity) body->SetUseGravity(false);
        body->SetVelocity(transform().forward() * fireSpeed);
    }
    if (GameObject* tip = shootBall.get()) {
        if (auto* punta = tip->GetComponent<TL_PuntaLoca>()) punta->ActivateTrail();
        // Detached so that later turns of the weapon no longer carry the flying tip along.
        tip->transform().SetParent(nullptr);
        vexa::Destroy(tip, kTipLifetime);
    }
    moveBall = true;
}

void TL_LanzaPuntas::Aim() {
    if (moveBall) Advance();
    Rotate();
}

void TL_LanzaPuntas::Advance() {
    moveTime += Time::deltaTime();
    // Grows from 0 to 1: 0.4 s of 0.8 s gives 0.5. A moveMaxTime of 0 gives 1 instead of a
    // division by zero.
    const float d = moveMaxTime > 0 ? moveTime / moveMaxTime : 1.f;
    if (backBall && middlePos && frontPos) backBall->transform().SetPosition(MoveTowards(middlePos->position(), frontPos->position(), d));
    if (backBackBall && backPos && middlePos) backBackBall->transform().SetPosition(MoveTowards(backPos->position(), middlePos->position(), d));
    if (moveTime < moveMaxTime) return;
    // Puts both tips exactly on their slots, wherever the last step left them.
    if (backBall && frontPos) backBall->transform().SetPosition(frontPos->position());
    if (backBackBall && middlePos) backBackBall->transform().SetPosition(middlePos->position());
    // Shifts from the front backwards; the other order would overwrite backBall before shootBall
    // had taken it. The new tip is loaded last, once backBackBall has been handed on.
    shootBall = backBall;
    backBall = backBackBall;
    moveBall = false;
    moveTime = 0;
    rb = shootBall ? Ref<Rigidbody>(shootBall->GetComponent<Rigidbody>()) : Ref<Rigidbody>();
    backBackBall = Load(backPos);
}

}  // namespace pombo
