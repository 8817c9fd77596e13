#pragma once
// The levels' moving scenery as tables of parts: the toy plane that circles over the room (nose along
// +z, wings along x, the "Propeler" at its nose turning about z) and the spinning top on the furniture.
#include <string>
#include <vector>

#include "reziziv/common/toy_shapes.h"

namespace pombo::reziziv {

// Parts "Body", "Wings", "Tail", "Propeler"; about 2.2 units from wing tip to wing tip.
const std::vector<PartNode>& PlaneParts();
// One part "Trompo": a wooden top standing on its point at the origin, about 0.9 units tall, with
// painted stripes round it so its turn shows.
const std::vector<PartNode>& SpinningTopParts();

inline constexpr const char* kPlaneName = "ToyPlane";
inline constexpr const char* kPropellerPart = "Propeler";
inline constexpr const char* kSpinningTopName = "Trompo";

}  // namespace pombo::reziziv
