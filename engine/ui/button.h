#pragma once
// A control that runs its onClick listeners when tapped: pressed and released over it, not dragged.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace vexa {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace vexa
