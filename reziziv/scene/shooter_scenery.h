#pragma once
// A level's moving scenery: the toy plane circling over the room, which paint blows up, and the
// spinning tops on the furniture.
namespace pombo::reziziv {

void BuildScenery(int level);

}  // namespace pombo::reziziv
