/*
 * Queues five named tasks that call picture and sound getters and drop the results, so that only
 * what the getters keep counts, then passes the same queue to the sticker code for its own tasks.
 */
#include "nails/scene/nail_studio_warmup.h"

#include "engine/render/palette.h"
#include "engine/render/procedural_warmup.h"
#include "nails/common/nails_pictures.h"
#include "nails/common/nails_sounds.h"
#include "nails/common/uni_sounds.h"
#include "nails/stickers/sticker_warmup.h"
#include "nails/studio/manager.h"

namespace pombo::nails {

void QueueNailStudioWarmup(vexa::ProceduralWarmup& warmup) {
    namespace pics = nails_pictures;
    warmup.AddTask("nails/hands", [] {
        pics::Hand(false);
        pics::Hand(true);
    });
    warmup.AddTask("nails/tools", [] {
        pics::FileCursor();
        pics::BrushCursor();
        pics::DecoratorCursor();
        pics::GlitterCursor();
        pics::Dryer();
        pics::Wind();
        pics::Glow();
        pics::Burst();
    });
    warmup.AddTask("nails/rows", [] {
        for (const vexa::Color& c : manager::kVarnishColours)
            for (bool on : {false, true}) pics::VarnishBottle(c.ToRgba8(), on);
        // The sixth jar (i = 5) takes palette entry 7 and the others take their own index, the
        // same mapping BuildPanels uses for the glitter band. Change both together, or a jar is
        // warmed that no panel shows.
        for (int i = 0; i < manager::kColours; ++i)
            for (bool on : {false, true}) pics::GlitterJar(vexa::palette::kGameColors[static_cast<size_t>(i == 5 ? 7 : i)], on);
        for (int k = 1; k <= manager::kStrokes; ++k) pics::NailStroke(k);
        pics::GlitterStamp();
        pics::StarStamp();
        pics::HeartStamp();
        pics::Selector();
    });
    warmup.AddTask("nails/tutorial", [] {
        for (bool b : {false, true}) {
            pics::PointingHand(b);
            pics::PinchHand(b);
            pics::MusicNote(b);
        }
        pics::Dimmer();
    });
    warmup.AddTask("nails/sounds", [] {
        // A throwaway target: filling it makes the sounds, and the object itself goes when the
        // task ends.
        Uni_Sounds sink;
        nails_sounds::Fill(sink);
        nails_sounds::Music();
        nails_sounds::Filing();
        nails_sounds::Blowing();
    });
    QueueStickerWarmup(warmup);
}

}  // namespace pombo::nails
