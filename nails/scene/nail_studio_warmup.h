#pragma once
// Hands the window's warm-up the nail studio's pictures and sounds, so that the first switch into it
// finds them made. Each task asks the very getter the scene asks: same keys, same caches.
namespace vexa {
class ProceduralWarmup;
}

namespace pombo::nails {

void QueueNailStudioWarmup(vexa::ProceduralWarmup& warmup);

}  // namespace pombo::nails
