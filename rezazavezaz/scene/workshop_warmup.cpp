/*
 * Queues seven named tasks with the warm-up, one for each group of workshop art plus one for the
 * sounds. Every task calls getters and drops what they return, because the point is the cache
 * entry each call leaves behind. The arguments therefore matter as much as the calls: a getter
 * asked for another colour, flag or size would prepare a picture the scene never looks up.
 */
#include "rezazavezaz/scene/workshop_warmup.h"

#include "engine/render/procedural_warmup.h"
#include "rezazavezaz/common/mm_sound_bank.h"
#include "rezazavezaz/common/workshop_pictures.h"
#include "rezazavezaz/common/workshop_sounds.h"
#include "rezazavezaz/flow/mm_pictures.h"
#include "rezazavezaz/mixing/mm_game_start.h"

namespace pombo {

void QueueWorkshopWarmup(vexa::ProceduralWarmup& warmup) {
    namespace pics = workshop_pictures;
    using mm_pictures::TutorialStep;
    warmup.AddTask("workshop/tutorials", [] {
        for (TutorialStep step : {TutorialStep::Mixing, TutorialStep::FillTube, TutorialStep::CarryToMarker, TutorialStep::NameMarker})
            mm_pictures::Tutorial(step);
    });
    warmup.AddTask("workshop/bottles", [] {
        // Both values of the flag for each of the three paints, so six bottle pictures in all.
        for (const vexa::Color& paint : {MM_GameStart::kYellow, MM_GameStart::kBlue, MM_GameStart::kRed}) {
            pics::Bottle(paint.ToRgba8(), false);
            pics::Bottle(paint.ToRgba8(), true);
        }
        pics::RackBar();
    });
    warmup.AddTask("workshop/tube", [] {
        pics::TubeGlass();
        pics::TubeShine();
        pics::TubeStand();
        pics::UnitBlock();
        pics::Drop();
        pics::Splash();
    });
    warmup.AddTask("workshop/hints", [] {
        // Each diameter is a ring of its own; changing one in the scene means changing it here as
        // well.
        for (float diameter : {1.9f, 1.5f, 1.4f}) pics::Ring(diameter);
        pics::ArrowDown();
        pics::Glow();
        pics::Burst();
    });
    warmup.AddTask("workshop/filling", [] {
        pics::FillTubeGlass();
        pics::Tweezers();
        pics::MarkerBody();
    });
    warmup.AddTask("workshop/machine", [] {
        pics::Backdrop();
        pics::Machine();
        pics::Spark();
        pics::Shelf();
    });
    warmup.AddTask("workshop/sounds", [] {
        mm_sound_bank::Music();
        mm_sound_bank::ChartSlide();
        workshop_sounds::AssemblyClank();
        workshop_sounds::PowerUp();
    });
}

}  // namespace pombo
