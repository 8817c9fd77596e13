#pragma once
// The world of the marker maker: the bottle rack over the mixing tube, the tweezers and the fill tube,
// the marker body and the assembly machine, with the main camera that frames them (portrait, 10 world
// units high, x = 0 in the middle). The screens (canvases) are built around it by the scene builder,
// which also fills the references this leaves open:
//   - MM_Sounds goes on `gameStartObject` (MM_GameStart and MM_TimeToFill find it there when they
//     start); `fillTube->soundScript` is set to it;
//   - the screen controller goes into `gameStart->uiManagerScript`, `timeToFill->uiManagerScript` and
//     `fillTube->uiManagerScript`; its `timeToFillScript`/`gameStartScript` come from here;
//   - `fillTube->absorbingBar`, `absorbingBarAnim` (bool "Start"), `markerAlgodon`, `markerAlgodon2`
//     and `shareAlgodon` are screen or share-picture elements;
//   - `transition->transitionGO`, `giveNameGO`, `markers`, `markerButton` are screens;
//     `transition->assemblyGO` is set here to the machine (`assemblyMachine`), which hides the world
//     behind its own backdrop while it shows.
// MM_TimeToFill starts disabled: the screen controller's TimeToFill enables it.
#include <array>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace vexa {
class Animator;
class AudioSource;
class BoxCollider2D;
class Camera;
class CircleCollider2D;
class Collider2D;
class SpriteRenderer;
class TouchGesture;
class Transform;
}  // namespace vexa

namespace pombo {

class MM_Assembly;
class MM_FillTube;
class MM_GameStart;
class MM_NoobTutorial;
class MM_TimeToFill;
class MM_Transition;
class MM_Tweezer;

struct MarkerWorkshop {
    vexa::GameObject* root = nullptr;
    vexa::Camera* camera = nullptr;

    // ---- the mix ----
    vexa::GameObject* gameStartObject = nullptr;  // named "gameStartScript"; holds the rack, tube and drops
    MM_GameStart* gameStart = nullptr;
    MM_TimeToFill* timeToFill = nullptr;          // same object, disabled
    vexa::GameObject* bottles = nullptr;
    std::array<vexa::SpriteRenderer*, 3> bottleSprites{};
    // The press areas "SelectBottle(0..2)": finger down selects, finger up lets go.
    std::array<vexa::GameObject*, 3> bottleButtons{};
    vexa::GameObject* dropSpawnPos = nullptr;
    vexa::GameObject* dropHelpGO = nullptr;
    vexa::GameObject* mixingTube = nullptr;       // "tubeBottle": MM_TimeToFill's tubeBottle, MM_FillTube's colorTube
    vexa::GameObject* paintHeight = nullptr;
    vexa::GameObject* tubeMask = nullptr;
    vexa::SpriteRenderer* paint = nullptr;
    vexa::SpriteRenderer* paintDrop = nullptr;
    vexa::SpriteRenderer* paintGlow = nullptr;
    vexa::Animator* animPaintLevel = nullptr;
    vexa::Animator* animPaintDrop = nullptr;
    vexa::GameObject* paintGlowGO = nullptr;
    vexa::GameObject* colorExplotionGO = nullptr;
    vexa::Collider2D* finishTrigger = nullptr;    // tag "Finish"
    vexa::Collider2D* colorFillTrigger = nullptr; // tag "MM_ColorFill"

    // ---- the fill ----
    vexa::GameObject* tweezerGO = nullptr;
    MM_Tweezer* tweezer = nullptr;
    vexa::TouchGesture* tweezerGesture = nullptr;
    vexa::GameObject* tube = nullptr;             // the fill tube
    MM_FillTube* fillTube = nullptr;
    vexa::GameObject* tubeFilled = nullptr;
    vexa::SpriteRenderer* ink = nullptr;          // MM_FillTube's mixedColor
    vexa::CircleCollider2D* tubeGrabCollider = nullptr;
    vexa::BoxCollider2D* tubeCarryCollider = nullptr;
    MM_NoobTutorial* tutorial = nullptr;
    vexa::GameObject* tweezerCircleGO = nullptr;
    vexa::GameObject* tubeCircleGO = nullptr;
    vexa::GameObject* tubeArrowGO = nullptr;
    vexa::GameObject* caseArrowGO = nullptr;

    // ---- the marker body and the machine ----
    vexa::GameObject* assembleGO = nullptr;       // the marker body, off screen until the fill ends
    vexa::GameObject* assemblyTube = nullptr;     // its socket (tag "MM_Assembly")
    MM_Transition* transition = nullptr;          // on "transitionScript"
    vexa::GameObject* assemblyMachine = nullptr;  // "assemblyGO", hidden until the assembly screen
    MM_Assembly* assembly = nullptr;
    vexa::Animator* assemblyAnimator = nullptr;
    vexa::GameObject* sparksGO = nullptr;
    // Where the machine shows the marker's head, for a screen element laid over it.
    vexa::GameObject* machineMarkerHead = nullptr;
};

// World layout the components' fixed coordinates expect.
struct WorkshopLayout {
    static constexpr float kCameraSize = 5.f;                 // orthographic half height
    static constexpr vexa::Vec3 kRackPosition{0.f, 3.3f, 0.f};
    static constexpr float kBottleSpacing = 1.25f;            // bottle i sits at (i - 1) * spacing on the rack
    static constexpr vexa::Vec3 kDropSpawn{0.f, 2.35f, 0.f};
    static constexpr vexa::Vec3 kMixingTubePosition{0.f, -1.3f, 0.f};
    static constexpr float kPaintBottom = -1.62f;             // tube-local y of the empty tube
    static constexpr float kPaintFull = 0.7f;                 // tube-local y after fifteen drops
    static constexpr vexa::Vec3 kFillTubeStart{3.8f, -1.6f, 0.f};
    static constexpr float kFillTubeTilt = 14.f;              // degrees, lying in wait
    static constexpr vexa::Vec3 kTweezerStart{2.05f, 0.9f, -0.2f};
    static constexpr vexa::Vec3 kMarkerBodyStart{4.6f, 1.1f, 0.f};
};

// Builds the world under `root` (the scene's top level when null). Objects are named after the fields
// that hold them.
MarkerWorkshop BuildMarkerWorkshop(vexa::Transform* root);

}  // namespace pombo
