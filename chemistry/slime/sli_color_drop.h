#pragma once
// The colour drop that falls into the glass. Its own animation calls StartCombining when it reaches
// the liquid and DestroyMe when it has melted in.
#include <array>

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace pombo {

class Sli_ColorDrop : public vexa::Component {
public:
    static constexpr int kColorCount = 6;

    int colorIndex = 0;
    std::array<vexa::SpritePtr, kColorCount> colorSprite;

    void Awake() override;
    // Takes the colour `index` and shows its picture.
    void SetColor(int index);
    void StartCombining();
    void DestroyMe();
};

}  // namespace pombo
