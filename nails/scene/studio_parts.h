#pragma once
// What the nail studio's builders hand each other: the canvases, the manager and the services the
// buttons call.
#include <functional>
#include <map>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "ui/animated/element_scale_ac.h"
#include "ui/kit/scene_kit.h"

namespace pombo::nails {

class manager;
class Uni_Sounds;
class DUZIZ_HandsTutorial;

namespace studio {

inline constexpr float kBandHeight = 430.f;
inline constexpr float kPopupSeconds = 0.35f;

struct Parts {
    vexa::Transform* world = nullptr;    // the hand, the canvases, the stickers
    vexa::Transform* tools = nullptr;    // the top bar, the bands, the OK buttons, the final panel
    vexa::Transform* cursors = nullptr;  // the tool cursors over everything the finger touches
    vexa::Transform* popups = nullptr;   // the panels' popups and confirmations
    vexa::Transform* tutorial = nullptr;
    manager* studio = nullptr;
    Uni_Sounds* sounds = nullptr;
    DUZIZ_HandsTutorial* hands = nullptr;
    // Objects one builder makes and another wires (the bands, the light, the wind, the sticker layer).
    std::map<std::string, vexa::Ref<vexa::GameObject>> named;

    vexa::Ref<vexa::GameObject> Named(const std::string& name) const {
        auto it = named.find(name);
        return it == named.end() ? nullptr : it->second;
    }
};

// A button that plays the studio's tap and then acts through the manager while it lives.
using Act = std::function<void(manager&)>;
std::function<void()> Tap(const Parts& p, Act act);

// A scale element that grows its object from nothing when it is switched on.
ElementScaleAC& AddPopupScale(vexa::GameObject& object);
// A small pulse for buttons (1 → 1.15 → 1), back to its start when stopped.
ElementScaleAC& AddPulse(vexa::GameObject& object);

vexa::Image& PictureIn(vexa::GameObject& object, vexa::SpritePtr sprite, bool raycast = true);
vexa::Color Palette(vexa::Rgba8 c);

void BuildWorld(Parts& p);
void BuildTopBar(Parts& p);
void BuildCursors(Parts& p);
void BuildPanels(Parts& p);
void BuildPopups(Parts& p);
void BuildTutorial(Parts& p);

}  // namespace studio
}  // namespace pombo::nails
