#pragma once
// Building blocks for the scenes' screens, so every game lays out its canvases, panels, labels,
// buttons and bars the same way and in the app's one palette.
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/render/procedural.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace vexa {
class Button;
class Toggle;
}  // namespace vexa

namespace pombo::kit {

using vexa::Color;
using vexa::GameObject;
using vexa::Vec2;

// Where a rectangle sits in its parent: anchors, then position and size in reference pixels.
struct Place {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 position{0, 0};  // anchored position
    Vec2 size{100, 100};  // size delta
    Vec2 pivot{0.5f, 0.5f};

    static Place Fill() { return {{0, 0}, {1, 1}, {0, 0}, {0, 0}}; }
    // A fixed-size box around a point of the parent (anchor in 0..1 of the parent).
    static Place At(Vec2 anchor, Vec2 position, Vec2 size) { return {anchor, anchor, position, size}; }
    static Place Centered(Vec2 position, Vec2 size) { return At({0.5f, 0.5f}, position, size); }
    // A band across the parent's width at the top or bottom.
    static Place TopBand(float height, float inset = 0) { return {{0, 1}, {1, 1}, {0, -inset}, {0, height}, {0.5f, 1}}; }
    static Place BottomBand(float height, float inset = 0) { return {{0, 0}, {1, 0}, {0, inset}, {0, height}, {0.5f, 0}}; }
};

Color FromPalette(vexa::Rgba8 c);

// A screen canvas over the whole screen, scaled from the 1080 x 1920 reference (or 1920 x 1080).
GameObject& Canvas(const std::string& name, int sortingOrder = 0, bool landscape = false);
// An empty rectangle.
GameObject& Rect(vexa::Transform& parent, const std::string& name, const Place& place);
vexa::RectTransform& RectOf(GameObject& object);

// A cached rounded-rectangle sprite (radius 0: a plain square).
vexa::SpritePtr RoundedSprite(int width, int height, float radius, vexa::Rgba8 fill = {255, 255, 255, 255},
                              vexa::Outline outline = {});
vexa::SpritePtr DiscSprite(int diameter, vexa::Rgba8 fill = {255, 255, 255, 255});
vexa::SpritePtr IconSprite(vexa::Icon icon, int size, vexa::Rgba8 color = {255, 255, 255, 255});

// A coloured rectangle (rounded when radius > 0).
GameObject& Panel(vexa::Transform& parent, const std::string& name, const Place& place, Color color, float radius = 0);
vexa::Image& AddImage(GameObject& object, Color color, vexa::SpritePtr sprite = nullptr);
vexa::Text& AddText(GameObject& object, const std::string& text, int fontSize, Color color,
                    vexa::TextAnchor alignment = vexa::TextAnchor::MiddleCenter, bool bold = true);
GameObject& Label(vexa::Transform& parent, const std::string& name, const Place& place, const std::string& text,
                  int fontSize, Color color, vexa::TextAnchor alignment = vexa::TextAnchor::MiddleCenter);

// A rounded button with a label; the click calls `onClick`.
GameObject& TextButton(vexa::Transform& parent, const std::string& name, const Place& place, const std::string& label,
                       Color color, std::function<void()> onClick, int fontSize = 56);
// A round button with an icon.
GameObject& IconButton(vexa::Transform& parent, const std::string& name, const Place& place, vexa::Icon icon, Color color,
                       std::function<void()> onClick);
vexa::Button& AddButton(GameObject& object, std::function<void()> onClick);

// A progress bar: a rounded track ("<name>Track") holding the horizontally filled image "<name>",
// which is returned for its fill amount.
vexa::Image& FillBar(vexa::Transform& parent, const std::string& name, const Place& place, Color track, Color fill);

// A full-screen dimmed background with a centred card; returns the card for its contents.
GameObject& PopupCard(vexa::Transform& parent, const std::string& name, Vec2 cardSize, const std::string& title,
                      GameObject** root = nullptr);

}  // namespace pombo::kit
