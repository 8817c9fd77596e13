/*
 * Turns the drop's first contact with the glass or the floor into its effect. Trigger and
 * collision callbacks both end in Land, which counts the solution or leaves a splash, plays the
 * landing sound and destroys the drop.
 */
#include "chemistry/slime/sli_drop.h"

#include "chemistry/slime/sli_solutions.h"
#include "chemistry/slime/sli_sound_manager.h"
#include "engine/physics2d/collider2d.h"

namespace pombo {

using namespace vexa;

void Sli_Drop::OnTriggerEnter2D(Collider2D& other) { Land(other.gameObject()); }

void Sli_Drop::OnCollisionEnter2D(Collision2D& collision) { Land(collision.gameObject()); }

void Sli_Drop::Land(GameObject& other) {
    // Several contacts can arrive before the drop is gone, and without this flag one drop could
    // count twice.
    if (landed_) return;
    if (other.CompareTag(kGlassTag)) {
        if (Sli_Solutions* solutions = Sli_Solutions::instance.get()) {
            if (solutionType != 0)
                solutions->SolutionB();
            else
                solutions->SolutionA();
        }
    } else if (other.CompareTag(kFloorTag)) {
        if (waterDrop) {
            GameObject& splash = Instantiate(waterDrop, transform().position(), Quat(1, 0, 0, 0));
            Destroy(&splash, kSplashLifetime);
        }
    } else {
        // Touching anything else leaves landed_ unset, so the drop can still land later.
        return;
    }
    landed_ = true;
    if (Sli_SoundManager* sound = Sli_SoundManager::instance.get()) sound->DropEnd();
    Destroy(&gameObject());
}

}  // namespace pombo
