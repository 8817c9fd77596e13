#pragma once
// The shooter's pictures and models made ahead while the hub is up: the menu's pictures under the
// keys the menu asks for, the splats, and the bundled models read once.
namespace vexa {
class ProceduralWarmup;
}

namespace pombo::reziziv {

void QueueShooterWarmup(vexa::ProceduralWarmup& warmup);

}  // namespace pombo::reziziv
