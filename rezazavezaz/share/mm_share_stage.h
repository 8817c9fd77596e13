#pragma once
// The view the marker maker shares: the finished marker with its coloured felt tip and its name,
// far from the workshop, seen only by its own camera that draws into a render texture.
#include "engine/core/game_object.h"

namespace vexa {
class SpriteRenderer;
class Text;
}  // namespace vexa

namespace pombo {

class ScreenshotShare;

struct MarkerShareStage {
    ScreenshotShare* share = nullptr;
    vexa::Text* shareText = nullptr;              // the name in the picture
    vexa::SpriteRenderer* shareAlgodon = nullptr;  // the felt tip, tinted with the mix
};

struct ShareStageLayout {
    static constexpr vexa::Vec3 kCenter{60.f, 0.f, 0.f};  // well outside the workshop camera's view
    static constexpr int kLayer = 8;                     // only the share camera sees this layer
    static constexpr int kPictureSide = 800;             // pixels of the shared picture
    static constexpr float kCameraSize = 3.f;            // half the picture's height in world units
};

MarkerShareStage BuildShareStage(vexa::Transform* root);

}  // namespace pombo
