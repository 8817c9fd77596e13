#pragma once
// The slime scene's pictures and sounds, drawn and synthesised once per run and shared.
#include <array>

#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"

namespace pombo::slime {

enum class BottlePose { Shine, Bubble };  // the two idle pictures a bottle swaps between

vexa::SpritePtr BackgroundSprite();
vexa::SpritePtr BubbleSprite();
vexa::SpritePtr CounterSprite();
vexa::SpritePtr BottleSprite(vexa::Rgba8 body, BottlePose pose);
vexa::SpritePtr DropSprite();  // white, tinted by the bottle's solution colour
vexa::SpritePtr ColorDropSprite(vexa::Rgba8 color);
vexa::SpritePtr SplashSprite();
vexa::SpritePtr GlassSprite();
vexa::SpritePtr LiquidSprite();  // white, tinted by the mix; pivot at its top edge
vexa::SpritePtr PipetteSprite();
vexa::SpritePtr CombinerSprite();
vexa::SpritePtr SlimeRockSprite();
vexa::SpritePtr SlimeCoolSprite();
vexa::SpritePtr SlimeLiquidSprite();
enum class Face { Happy, Grumpy, Surprised };
vexa::SpritePtr FaceSprite(Face face, int width);
vexa::SpritePtr CharacterSprite();
vexa::SpritePtr SurpriseBurstSprite();
vexa::SpritePtr PhoneSprite();  // the shake hint, a screen picture

struct SlimeSounds {
    vexa::AudioClipPtr click, dropStart, dropEnd, combinerEnter, combinerPress, combinerExit, shake, explotion,
        slimeRock, slimeCool, slimeLiquid, surprise;
};
const SlimeSounds& Sounds();

}  // namespace pombo::slime
