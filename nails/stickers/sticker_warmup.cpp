/*
 * Queues the drawing of sticker pictures ahead of their first use. The tasks discard the sprites
 * they get, so the gain rests on the getters keeping what they have drawn.
 */
#include "nails/stickers/sticker_warmup.h"

#include <string>

#include "engine/render/procedural_warmup.h"
#include "nails/draw/draw_brush.h"
#include "nails/stickers/sticker_pictures.h"

namespace pombo::nails {

void QueueStickerWarmup(vexa::ProceduralWarmup& warmup) {
    // One task per sticker splits the drawing into small pieces. The name is captured by copy
    // because the task may run after this loop has ended.
    for (const std::string& name : sticker_pictures::Names())
        warmup.AddTask("nails/sticker/" + name, [name] { sticker_pictures::Sticker(name); });
    warmup.AddTask("nails/sticker-frame", [] {
        sticker_pictures::EditFrame();
        sticker_pictures::TurnButton();
        sticker_pictures::ScaleButton();
        sticker_pictures::DeleteButton();
        sticker_pictures::SheetButton();
    });
    warmup.AddTask("nails/brush", [] { RoundBrushSprite(); });
}

}  // namespace pombo::nails
