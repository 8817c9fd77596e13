#pragma once
// One entry of the painter's palette: a colour with its palette index and brush, or an empty marker
// slot that invites the child to make a marker first. The picked entry lifts.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace vexa {
class Image;
class Transform;
}  // namespace vexa

namespace pombo {

class PT_ColorPick : public vexa::Component {
public:
    static constexpr float kLift = 50.f;

    vexa::Color color = vexa::Color::White();
    int colorIndex = 0;
    int brushIndex = 1;
    bool hasColor = true;
    std::vector<vexa::Ref<vexa::Image>> img;  // tinted with the colour
    vexa::Ref<vexa::GameObject> nullImg;      // the empty look
    vexa::Ref<vexa::Transform> container;     // the part that lifts
    bool itsUp = false;

    void SetColor(vexa::Color newColor, int newColorIndex, int newBrushIndex, bool actualColor);
    void PickColor();
    void PickColor2021_1() { PickSpecial(2); }
    void PickColor2021_2() { PickSpecial(3); }
    void PickColor2021_3() { PickSpecial(4); }
    void NullColor();
    void MoveTop();
    void MoveBot();
    void ShowTutorialPlumonDefault();

private:
    void PickSpecial(int index);
    void Pick(int brush, int paletteIndex);
};

}  // namespace pombo
