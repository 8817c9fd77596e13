/*
 * Tints a small tip and its trail, then turns a collision into a splat request to the decal pool,
 * a damage call on a monster, or nothing, by the tag of what it met. SetColor has to run before
 * the tip lands, or the splat comes out in the default white.
 */
#include "reziziv/paint/tl_mini_punta_loca.h"

#include "engine/render/mesh_renderer.h"
#include "reziziv/common/shooter_names.h"
#include "reziziv/enemies/tl_enemy.h"
#include "reziziv/paint/tl_particle_decal_pool.h"

namespace pombo {

using namespace vexa;

void TL_MiniPuntaLoca::SetColor(Color color) {
    colorsh = color;
    if (auto* r = gameObject().GetComponentInChildren<MeshRenderer>(true)) {
        r->material().SetColor("_Albedo", color);
        r->material().SetColor(Material::kColor, color);
    }
    if (trail) {
        trail->startColor = color;
        trail->endColor = color.WithAlpha(0.f);
    }
}

void TL_MiniPuntaLoca::CreateParticle(Collision& collision) {
    GameObject& other = collision.gameObject();
    if ((other.CompareTag(reziziv::tags::kPaintable) || other.CompareTag(reziziv::tags::kDynamic)) && collision.contactCount() > 0)
        if (TL_ParticleDecalPool* pool = TL_ParticleDecalPool::instance.get()) {
            // The splat sits halfway between the first contact and the tip's own position: heights
            // of 0 and 0.1 give 0.05.
            const ContactPoint contact = collision.GetContact(0);
            pool->BulletHit(&other, (contact.point + transform().position()) * 0.5f, contact.normal, colorsh);
        }
    if (other.CompareTag(reziziv::tags::kEnemy)) TL_Enemy::DamageObject(other, reziziv::damage::kMiniTip);
}

}  // namespace pombo
