#pragma once
// The nail studio's pictures, drawn once in code and shared (ProceduralCache): the hand that fills the
// portrait screen, the tool cursors, the colour rows, the tutorial's cartoon hands. Sizes are pixels;
// a picture is meant to be shown at its own size unless said otherwise.
#include <array>

#include "engine/math/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace pombo::nails::nails_pictures {

// The hand and its table, drawn at half the 1080 x 1920 screen and shown stretched over all of it.
// `right` is the right hand (thumb on the left of the picture).
vexa::SpritePtr Hand(bool right);
// Where the five nails sit on the screen (reference pixels, origin bottom-left): little finger to thumb.
std::array<vexa::Vec2, 5> NailCentres(bool right);
inline constexpr float kNailWidth = 96.f;
inline constexpr float kNailHeight = 128.f;

vexa::SpritePtr FileCursor();       // 90 x 340, pivot at the tip that files
vexa::SpritePtr BrushCursor();      // 60 x 180 (shown at scale 2), pivot at the bristles' tip
vexa::SpritePtr DecoratorCursor();  // 60 x 180 (shown at scale 2), a dotting pen, pivot at its tip
vexa::SpritePtr GlitterCursor();    // 60 x 180 (shown at scale 2), a star wand, pivot at the star
vexa::SpritePtr Dryer();            // 420 x 360
vexa::SpritePtr Wind();             // 900 x 500 of white gusts
vexa::SpritePtr Glow();             // 800 across, soft white
vexa::SpritePtr Burst();            // 520 across, the wow message's star

vexa::SpritePtr VarnishBottle(vexa::Rgba8 colour, bool on);  // 150 x 190
vexa::SpritePtr GlitterJar(vexa::Rgba8 colour, bool on);     // 150 x 170
vexa::SpritePtr GlitterStamp();                              // 64 x 64 light sparkles, tinted by the glitter brush
vexa::SpritePtr StarStamp();                                 // 64 x 64 white, the glitter brush's star shape
vexa::SpritePtr HeartStamp();                                // 64 x 64 white, the glitter brush's heart shape
vexa::SpritePtr Selector();                                  // 170 across, a ring under the chosen colour
vexa::SpritePtr NailStroke(int number);                      // 1..5: white nail shapes, from a thin to a full stroke

vexa::SpritePtr PointingHand(bool pressed);  // 220 x 280, the finger tip at the top centre
vexa::SpritePtr PinchHand(bool closed);      // 260 x 280, thumb and finger apart or together
vexa::SpritePtr Dimmer();
vexa::SpritePtr MusicNote(bool on);          // 100 across, white; off is crossed out                    // 8 x 8 dark, stretched over the screen

}  // namespace pombo::nails::nails_pictures
