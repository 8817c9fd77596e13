#pragma once
// A sticker button: places a copy of the sticker template showing the button's own picture on the
// hand, named "StickerClone", at its parent's centre at scale one.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace pombo::nails {

class StickerCreator : public vexa::Component {
public:
    vexa::Template StickerParent;       // the sticker template; empty: StickerTemplate()
    vexa::Ref<vexa::Transform> parent;  // where placed stickers go

    // Builds the sticker sheet's buttons (one per sticker picture) inside `stickerMenu`, each placing
    // its sticker under `stickerLayer`; returns the first button's creator.
    static StickerCreator& AddTo(vexa::GameObject& stickerMenu, vexa::Transform& stickerLayer);

    void Awake() override;
    // Places a new sticker; null when there is no parent to put it under.
    vexa::GameObject* CreateSticker();
};

}  // namespace pombo::nails
