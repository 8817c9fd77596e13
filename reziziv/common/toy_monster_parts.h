#pragma once
// The four toy monsters as tables of parts: a honey teddy bear, a green raptor, a purple T-rex twice
// their size and Jijo, the clown who throws bombs from his raised hand.
#include <string>
#include <vector>

#include "reziziv/common/toy_models.h"
#include "reziziv/common/toy_shapes.h"

namespace pombo::reziziv {

const std::vector<PartNode>& MonsterParts(ToyMonster kind);
// "Bear", "Raptor", "Rex", "Jijo": the file stem and the look's material name.
std::string MonsterName(ToyMonster kind);

}  // namespace pombo::reziziv
