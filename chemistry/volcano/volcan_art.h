#pragma once
// The volcano scene's pictures, drawn in code once and cached: the three model looks and their lava
// masks (v = 1, the rim, on the top row), the tablets, the tablet-stage volcano, the paint pots, the
// character's parts and the counter's digits.
#include <array>
#include <string>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace pombo::volcan_art {

constexpr int kModelTextureSize = 256;

// Model 0 rocky, 1 snowy, 2 jungle.
vexa::TexturePtr ModelTexture(int model);
// Grey lava mask: the crater and the streaks down the slopes, bright at the rim, darker further down.
vexa::TexturePtr LavaMask(int model);
// The mask value at a uv point of a model's mask (what LavaMask draws).
float LavaMaskValue(int model, float u, float v);

vexa::TexturePtr Tablet(vexa::Rgba8 color);
// The tablet stage's volcano: a cone with an open crater at the top middle.
vexa::TexturePtr StageVolcano(int width, int height);
vexa::TexturePtr Shelf(int width, int height);
// A paint pot: closed (lid on) or open (paint showing).
vexa::TexturePtr PaintPot(vexa::Rgba8 paint, bool open);
// The thermometer: its glass (a track with a bulb on the left) and the liquid that fills it.
vexa::TexturePtr ThermometerGlass(int width, int height);
vexa::TexturePtr ThermometerLiquid(int width, int height);
vexa::TexturePtr Digit(int value, int pixelSize);
vexa::TexturePtr SpeechBubble(int width, int height);

// The character: body with coat and goggles, and the parts the animations switch.
enum class CharacterPart { Body, SmileMouth, SurpriseMouth, SadMouth, Soot, Smoke };
vexa::TexturePtr Character(CharacterPart part);

vexa::SpritePtr SpriteFor(const vexa::TexturePtr& texture, float pixelsPerUnit = 100.f);

}  // namespace pombo::volcan_art
