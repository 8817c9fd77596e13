#pragma once
// Hands the window's warm-up the sticker sheet's pictures, the edit frame's and the round brush, so
// the first visit to the studio finds them drawn. Each task asks the very getter the scene asks.
namespace vexa {
class ProceduralWarmup;
}

namespace pombo::nails {

void QueueStickerWarmup(vexa::ProceduralWarmup& warmup);

}  // namespace pombo::nails
