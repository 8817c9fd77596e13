/*
 * Carries a colour from loading to impact. InitialParameters tints the tip and its trail,
 * ActivateTrail arms it, and a later collision goes to Hit, which throws small tips around the
 * contact normal and creates the sound object. Until it is armed, collisions are ignored.
 */
#include "reziziv/paint/tl_punta_loca.h"

#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "reziziv/common/shooter_names.h"
#include "reziziv/common/shooter_random.h"
#include "reziziv/enemies/tl_enemy.h"
#include "reziziv/paint/tl_mini_punta_loca.h"

namespace pombo {

using namespace vexa;

// The count is read once, here; changing pelletCount later does not alter the burst. A negative
// count gives no small tips.
void TL_PuntaLoca::Awake() { pellets.assign(static_cast<size_t>(std::max(0, pelletCount)), QuatIdentity()); }

void TL_PuntaLoca::Start() {
    if (!markerMaterial) TakeMaterial();
}

Material* TL_PuntaLoca::TakeMaterial() {
    if (auto* r = gameObject().GetComponentInChildren<MeshRenderer>(true)) markerMaterial = &r->material();
    return markerMaterial;
}

void TL_PuntaLoca::InitialParameters(Color color) {
    colorsh = color;
    if (trail) {
        trail->startColor = color;
        trail->endColor = color;
    }
    // This can be called before Start has fetched the material, so it is fetched on demand.
    if (Material* m = markerMaterial ? markerMaterial : TakeMaterial()) {
        m->SetColor("_Albedo", color);
        m->SetColor(Material::kColor, color);
    }
}

void TL_PuntaLoca::ActivateTrail() {
    if (trail) trail->SetEnabled(true);
    canMakeDmg = true;
}

void TL_PuntaLoca::OnCollisionEnter(Collision& collision) {
    if (!canMakeDmg || collision.contactCount() == 0) return;
    const ContactPoint contact = collision.GetContact(0);
    Hit(contact.point, LookRotation(contact.normal));
    GameObject& other = collision.gameObject();
    if (other.CompareTag(reziziv::tags::kEnemy)) TL_Enemy::DamageObject(other, reziziv::damage::kMarkerTip);
    // An object tagged kRespawn leaves the tip alive and armed, so its next collision bursts
    // again.
    if (!other.CompareTag(reziziv::tags::kRespawn)) vexa::Destroy(&gameObject());
}

void TL_PuntaLoca::Hit(Vec3 pos, Quat rot) {
    ++bursts_;
    for (Quat& pellet : pellets) pellet = reziziv::RandomRotation();
    for (const Quat& pellet : pellets) {
        if (!miniBulletsPrefab) break;
        GameObject& mini = Instantiate(miniBulletsPrefab, pos, rot);
        // Turns from the contact normal towards a random rotation by at most spreadAngle, so at 40
        // each small tip leaves within 40 degrees of the normal. The velocity below depends on
        // this being set first.
        mini.transform().SetRotation(RotateTowards(rot, pellet, spreadAngle));
        if (auto* tip = mini.GetComponent<TL_MiniPuntaLoca>()) tip->SetColor(colorsh);
        if (auto* rb = mini.GetComponent<Rigidbody>()) rb->SetVelocity(mini.transform().forward() * kMiniSpeed);
        vexa::Destroy(&mini, kMiniLifetime);
    }
    if (soundPrefab) Instantiate(soundPrefab, pos, rot);
}

}  // namespace pombo
