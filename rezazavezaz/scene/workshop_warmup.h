#pragma once
// Hands the window's warm-up the marker maker's pictures and sounds, so that the first switch into
// it finds them made. Each task asks the very getter the scene asks: same keys, same caches.
namespace vexa {
class ProceduralWarmup;
}

namespace pombo {

void QueueWorkshopWarmup(vexa::ProceduralWarmup& warmup);

}  // namespace pombo
