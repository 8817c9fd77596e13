#pragma once
// The pets game's events: each sends "RuvadAdas" with one parameter and flushes at once.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pombo {

class PT_Analytics : public vexa::Component {
public:
    static constexpr const char* kEventName = "RuvadAdas";
    static vexa::Ref<PT_Analytics> instance;

    void Awake() override;

    static void PetUsed(const std::string& petName);
    static void PetMarker();
    static void PetFinishShower();
    static void PetPhoto();
    static void PetShare();
};

}  // namespace pombo
