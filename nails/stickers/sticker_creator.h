#pragma once
// The sticker sheet: its buttons place copies of their pictures on the hand.
#include "engine/core/component.h"

namespace vexa {
class GameObject;
class Transform;
}  // namespace vexa

namespace pombo::nails {

class StickerCreator : public vexa::Component {
public:
    static StickerCreator& AddTo(vexa::GameObject& stickerMenu, vexa::Transform& stickerLayer);
};

}  // namespace pombo::nails
