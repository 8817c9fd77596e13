#pragma once
// A placed sticker's editing switch and its removal. In editing the sticker's edit frame (its first
// child) shows and its move, turn and scale components are on.
#include <vector>

#include "engine/core/component.h"

namespace pombo::nails {

class StickerController : public vexa::Component {
public:
    bool isCheck = false;  // true while the sticker is being edited
    // The components that move, turn and scale the sticker, switched on only while editing.
    std::vector<vexa::Ref<vexa::Component>> gestures;

    void Awake() override;

    // Into editing or out of it; the first call after placing switches editing on.
    void OnStickerPlay();
    // Removes the sticker and everything under it.
    void DeleteSticker();

    void DumpState(nlohmann::json& out) const override;
};

}  // namespace pombo::nails
