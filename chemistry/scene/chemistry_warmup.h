#pragma once
// Hands the window's warm-up the pictures and sounds the chemistry hub and its three games build
// with, so that the first switch into one finds them made. Each task asks the very getter the scene
// asks, so the same keys land in the same caches.
namespace vexa {
class ProceduralWarmup;
}

namespace pombo::chemistry {

// The hub's own pictures, then the volcano's, the slime's and the lava lamp's.
void QueueChemistryWarmup(vexa::ProceduralWarmup& warmup);

}  // namespace pombo::chemistry
