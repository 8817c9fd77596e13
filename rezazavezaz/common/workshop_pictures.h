#pragma once
// The workshop's pictures, drawn once and shared (ProceduralCache). Sizes are in world units at 100
// pixels per unit; every picture is centred on its object unless said otherwise.
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace pombo::workshop_pictures {

inline constexpr float kPixelsPerUnit = 100.f;

// A squeeze bottle hanging nozzle down, 1 x 1.7; the nozzle tip is 0.82 below the centre.
vexa::SpritePtr Bottle(vexa::Rgba8 paint, bool squeezed);
vexa::SpritePtr RackBar();                 // 3.6 x 0.3
vexa::SpritePtr TubeGlass();               // the mixing tube, 1.2 x 3.0, open at the top
vexa::SpritePtr TubeShine();               // a light streak for the front of the glass, 0.16 x 2.6
vexa::SpritePtr TubeStand();               // 1.7 x 0.4
vexa::SpritePtr UnitBlock();               // 1 x 1, softly rounded: tinted and scaled into columns
vexa::SpritePtr Drop();                    // a falling drop, 0.36 x 0.5, white for tinting
vexa::SpritePtr Splash();                  // 0.9 across, white
vexa::SpritePtr Glow();                    // a soft blob 2 across, white
vexa::SpritePtr Burst();                   // a twelve-point star 3 across, white
vexa::SpritePtr Ring(float diameter);      // a hint ring
vexa::SpritePtr ArrowDown();               // a hint arrow 0.7 x 0.8
vexa::SpritePtr FillTubeGlass();           // the empty marker tube, 0.5 x 2.4
vexa::SpritePtr Tweezers();                // 0.8 x 3.4, pivot at the grip (0.41 below the top)
vexa::SpritePtr MarkerBody();              // the marker casing, 0.9 x 2.8, with a window onto the ink
vexa::SpritePtr Backdrop();                // the machine screen's backdrop, 1 x 1 gradient to scale
vexa::SpritePtr Machine();                 // the assembly machine, 4.4 x 5.2
vexa::SpritePtr Spark();                   // 0.6 across
vexa::SpritePtr Shelf();                   // the table under everything, 6.4 x 1.2

}  // namespace pombo::workshop_pictures
