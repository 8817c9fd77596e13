#pragma once
// The sticker template a sticker button copies: a screen element with the sticker's picture, a button
// that switches editing, StickerController, NewControllerStricker, the mouse wheel's scaling (on only
// while editing) and, as its first child, the edit frame with the turn/scale mode button and the
// delete button. It is built inactive; StickerCreator puts it in place and activates it.
#include "engine/core/game_object.h"

namespace pombo::nails {

struct StickerLayout {
    static constexpr float kSide = 220.f;        // pixels of a new sticker in its parent
    static constexpr float kFrameMargin = 0.14f;  // the edit frame's reach beyond the sticker, per side
    static constexpr float kButtonSide = 96.f;    // the edit frame's buttons
    static constexpr float kWheelMinScale = 0.3f;
    static constexpr float kWheelMaxScale = 3.f;
};

inline constexpr const char* kStickerCloneName = "StickerClone";

vexa::Template StickerTemplate();

}  // namespace pombo::nails
