/*
 * Switches a placed sticker in and out of editing and destroys it on request, both reachable by
 * message name.
 */
#include "nails/stickers/sticker_controller.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"

namespace pombo::nails {

void StickerController::Awake() {
    BindMessage("OnStickerPlay", [this] { OnStickerPlay(); });
    BindMessage("DeleteSticker", [this] { DeleteSticker(); });
}

void StickerController::OnStickerPlay() {
    isCheck = !isCheck;
    // Every gesture component follows the same flag; empty references are skipped.
    for (const auto& g : gestures)
        if (g) g->SetEnabled(isCheck);
    // A sticker without children has no frame to switch.
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(isCheck);
}

void StickerController::DeleteSticker() { vexa::Destroy(&gameObject()); }

void StickerController::DumpState(nlohmann::json& out) const { out["isCheck"] = isCheck; }

}  // namespace pombo::nails
