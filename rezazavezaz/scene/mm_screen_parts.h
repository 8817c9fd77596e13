#pragma once
// Shared pieces of the marker maker's screen builders: button actions bound to the components through
// handles (a tap after the component went does nothing), with the scene's button sounds.
#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/render/palette.h"
#include "rezazavezaz/scene/mm_screens.h"
#include "rezazavezaz/common/mm_sounds.h"
#include "ui/kit/scene_kit.h"

namespace pombo::mm_screens {

using Action = std::function<void()>;

template <class C>
Action Op(C& component, void (C::*op)()) {
    return [c = vexa::Ref<C>(component), op] {
        if (c) (c.get()->*op)();
    };
}

template <class C>
Action Op(C& component, void (C::*op)(int), int arg) {
    return [c = vexa::Ref<C>(component), op, arg] {
        if (c) (c.get()->*op)(arg);
    };
}

// The sound first, then the action.
inline Action WithSound(MM_Sounds& sounds, void (MM_Sounds::*sound)(), Action then) {
    return [s = vexa::Ref<MM_Sounds>(sounds), sound, then = std::move(then)] {
        if (s) (s.get()->*sound)();
        if (then) then();
    };
}

inline vexa::Color P(vexa::Rgba8 c) { return kit::FromPalette(c); }

// A rounded card in a colour, with an optional outline (a white shape tinted, so the cache is shared).
vexa::GameObject& Card(vexa::Transform& parent, const std::string& name, const kit::Place& place, vexa::Color color, float radius,
                       vexa::Outline outline = {});

// The builders of the screens, one per file.
void BuildPlayHud(const ScreenHooks& hooks, vexa::Transform& canvas, MarkerScreens& out);
void BuildTopBar(const ScreenHooks& hooks, vexa::Transform& canvas, MarkerScreens& out);
void BuildAssemblyOverlay(const ScreenHooks& hooks);
void BuildNamingScreen(const ScreenHooks& hooks, vexa::Transform& canvas, MarkerScreens& out);
void BuildMarkerBox(const ScreenHooks& hooks, vexa::Transform& canvas, MarkerScreens& out);
void BuildSlotPanels(const ScreenHooks& hooks, vexa::Transform& popups);
void BuildPopups(const ScreenHooks& hooks, vexa::Transform& popups);
void BuildCurtain(vexa::Transform& canvas, MarkerScreens& out);

// A popup card with a title, hidden; returns the card, `root` gets the whole popup.
vexa::GameObject& HiddenPopup(vexa::Transform& canvas, const std::string& name, vexa::Vec2 size, const std::string& title,
                              vexa::GameObject*& root);

}  // namespace pombo::mm_screens
