#pragma once
// Hands the window's warm-up what the pets game builds with: its synthesised sounds, the stamp masks,
// the brush pictures, the pets' models and default skins, the room and the printed pictures, so that
// the first switch into the game finds them made. Each task asks the very getter the scenes ask.
namespace vexa {
class ProceduralWarmup;
}

namespace pombo {

void QueuePetsWarmup(vexa::ProceduralWarmup& warmup);

}  // namespace pombo
