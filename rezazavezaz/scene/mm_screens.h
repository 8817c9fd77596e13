#pragma once
// The marker maker's screens, laid around the workshop's world: the top bar with the chart, the
// colour-ready card, the fill bar, the head over the assembly machine, the naming screen, the marker
// box with its panels, the tutorial, the credits and the transition curtain. The screen controller's
// fields are filled as the screens are made; what other components need comes back in MarkerScreens.
#include <array>

#include "engine/core/game_object.h"

namespace vexa {
class Animator;
class Image;
}  // namespace vexa

namespace pombo {

class MM_Bio;
class MM_ColorManager;
class MM_Sounds;
class MM_Transition;
class MM_UI_Manager;
class ScreenshotShare;

struct ScreenHooks {
    MM_UI_Manager& ui;
    MM_Sounds& sounds;
    MM_Transition& transition;
    MM_ColorManager& colors;
    MM_Bio& bio;
    ScreenshotShare& share;
    vexa::GameObject* machineMarkerHead = nullptr;  // where the machine shows the marker's head
};

struct MarkerScreens {
    vexa::GameObject* transitionGO = nullptr;
    vexa::GameObject* giveNameGO = nullptr;
    vexa::GameObject* markers = nullptr;
    vexa::GameObject* markerButton = nullptr;
    vexa::Image* absorbingBar = nullptr;
    vexa::Animator* absorbingBarAnim = nullptr;
    vexa::Image* markerAlgodon = nullptr;
    vexa::Image* markerAlgodon2 = nullptr;
};

MarkerScreens BuildMarkerScreens(const ScreenHooks& hooks);

}  // namespace pombo
