#pragma once
// The base of the controls: whether it can be used, and its look in each state — normal, pointer over
// it, pressed, selected, or disabled (by itself or by a canvas group) — as a colour tint on its target
// graphic.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/ui/event_interfaces.h"

namespace vexa {

class Graphic;
class Image;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color(245.f / 255.f, 245.f / 255.f, 245.f / 255.f, 1.f);
    Color pressedColor = Color(200.f / 255.f, 200.f / 255.f, 200.f / 255.f, 1.f);
    Color selectedColor = Color(245.f / 255.f, 245.f / 255.f, 245.f / 255.f, 1.f);
    Color disabledColor = Color(200.f / 255.f, 200.f / 255.f, 200.f / 255.f, 128.f / 255.f);
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // empty at Awake: the graphic on the same object

    // Usable now: interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    Image* image() const;
    SelectionState currentSelectionState() const;
    // Makes this the event system's selected object.
    void Select();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void DumpState(nlohmann::json& out) const override;

protected:
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return hasSelection_; }
    // Shows the current state; instantly, or fading over colors.fadeDuration.
    void EvaluateAndTransition(bool instant = false);

private:
    void ApplyState(SelectionState state, bool instant);

    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    bool shown_ = false;
    SelectionState shownState_ = SelectionState::Normal;
};

const char* SelectionStateName(SelectionState state);

}  // namespace vexa
