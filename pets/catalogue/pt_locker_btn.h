#pragma once
// One button of the pet collection: shows its pet's picture and, tapped, shows that pet.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace vexa {
class Image;
}

namespace pombo {

class PT_PetsManager;
class PT_UIManager;

class PT_LockerBtn : public vexa::Component {
public:
    vexa::Ref<PT_PetsManager> petsManager;
    vexa::Ref<PT_UIManager> uIManager;
    vexa::Ref<vexa::Image> petImg;
    vexa::SpritePtr petUnlockedImg;
    int petId = 0;

    void ShowUnlocked();
    void BtnPress();
};

}  // namespace pombo
