/*
 * Turns the pets game's costly assets into named warm-up tasks, each of which calls a getter and
 * drops the result. That only helps because the getters keep what they make, so a later scene asks
 * again and gets it ready.
 */
#include "pets/scene/pets_warmup.h"

#include <functional>
#include <string>

#include "engine/render/procedural_warmup.h"
#include "pets/bath/bath_pictures.h"
#include "pets/common/pet_content.h"
#include "pets/common/pet_models.h"
#include "pets/common/pets_sound_bank.h"
#include "pets/paint/paint_stamps.h"

namespace pombo {

namespace {
// The "pets/" prefix sets these task names apart from those of other queues sharing the same
// warm-up.
void Add(vexa::ProceduralWarmup& warmup, const std::string& name, std::function<void()> work) {
    warmup.AddTask("pets/" + name, std::move(work));
}
}  // namespace

void QueuePetsWarmup(vexa::ProceduralWarmup& warmup) {
    Add(warmup, "music", [] { pets_sounds::Music(); });
    Add(warmup, "loops", [] {
        pets_sounds::Marker();
        pets_sounds::Spray();
        pets_sounds::Water();
        pets_sounds::Bubbles();
        pets_sounds::Scrub();
    });
    Add(warmup, "stamps", [] {
        for (int i = 0; i < paint_stamps::kCount; ++i) paint_stamps::Stamp(i);
    });
    Add(warmup, "brush", [] {
        bath_pictures::BrushSprite(false);
        bath_pictures::BrushSprite(true);
    });
    // One task per skin and per model file: each read takes a frame's budget or more on its own.
    for (int i = 0; i < pets::kPetCount; ++i) Add(warmup, "skin" + std::to_string(i), [i] { pets::DefaultSkin(i); });
    // The index is captured by value because the task may run after the loop has ended, when a
    // reference to i would dangle.
    for (int i = 0; i < pets::kPetCount; ++i) Add(warmup, "model" + std::to_string(i), [i] { pets::PetContent::Bundled().PetModel(i); });
    Add(warmup, "room", [] { pets::PetContent::Bundled().RoomModel(); });
    for (int i = 0; i < pets::kRoomSchemeCount; ++i) Add(warmup, "wall" + std::to_string(i), [i] { pets::WallPicture(i); });
    Add(warmup, "prints", [] {
        for (int i = 0; i < pets::kTrackedPictureCount; ++i) pets::TrackedPicture(i);
    });
}

}  // namespace pombo
