#include "engine/ui/button.h"

namespace vexa {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();  // may destroy this button: nothing after it
}

}  // namespace vexa
