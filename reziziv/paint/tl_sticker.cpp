/*
 * Takes a sticker from landing to removal. The first collision turns its collider into a trigger,
 * parents it to a monster or freezes its body according to the tag, and sets startSize; from then
 * on Update counts time, shrinks the sticker and destroys it.
 */
#include "reziziv/paint/tl_sticker.h"

#include "engine/core/time.h"
#include "engine/physics3d/rigidbody.h"
#include "reziziv/common/shooter_names.h"
#include "reziziv/enemies/tl_enemy.h"

namespace pombo {

using namespace vexa;

void TL_Sticker::Start() {
    if (!col) col = Ref<BoxCollider>(GetComponent<BoxCollider>());
}

void TL_Sticker::ChangeSticker(const TexturePtr& picture) {
    if (sprite) sprite->material().SetMainTexture(picture);
}

void TL_Sticker::OnCollisionEnter(Collision& collision) {
    // A sticker collides once.
    if (stuck_) return;
    stuck_ = true;
    if (!col) col = Ref<BoxCollider>(GetComponent<BoxCollider>());
    if (col) col->SetIsTrigger(true);
    GameObject& other = collision.gameObject();
    if (other.CompareTag(reziziv::tags::kEnemy)) {
        TL_Enemy::DamageObject(other, reziziv::damage::kSticker);
        transform().SetParent(&other.transform());
    }
    // On objects with these two tags the body is not frozen and keeps its own motion.
    if (!other.CompareTag(reziziv::tags::kDynamic) && !other.CompareTag(reziziv::tags::kRespawn))
        if (auto* rb = GetComponent<Rigidbody>()) rb->SetIsKinematic(true);
    startSize = true;
}

void TL_Sticker::Update() {
    if (!startSize) return;
    actualTime += Time::deltaTime();
    if (actualTime >= startSizeTime) {
        // With the defaults, 4.5 s after landing gives t = 0.5 and half of `scale`; at 6.5 s it
        // reaches zero. A destroyTime of zero skips the division and goes straight to the end.
        const float t = destroyTime > 0 ? Mathf::Clamp01((actualTime - startSizeTime) / destroyTime) : 1.f;
        transform().SetLocalScale(scale * (1.f - t));
    }
    if (actualTime >= destroyTime + startSizeTime) vexa::Destroy(&gameObject());
}

}  // namespace pombo
