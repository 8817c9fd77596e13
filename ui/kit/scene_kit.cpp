/*
 * Builds UI objects in code: Rect creates an object under a parent and lays it out from a Place,
 * and the Add functions put an image, text or button on it. TextButton, IconButton, FillBar and
 * PopupCard are assembled from these pieces. Shapes come from the shared procedural cache and are
 * wrapped by SpriteFor, usually in white so that the image's colour tints them. What is returned
 * is the part the caller goes on to fill or wire up.
 */
#include "ui/kit/scene_kit.h"

#include <map>

#include "engine/core/screen.h"
#include "engine/render/palette.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "ui/kit/kit_sounds.h"

namespace pombo::kit {

using vexa::RectTransform;
using vexa::Transform;

Color FromPalette(vexa::Rgba8 c) { return Color::FromRgba8(c); }

// The cast is unchecked, so the object must have been created with a RectTransform, as Canvas and
// Rect do.
RectTransform& RectOf(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

GameObject& Canvas(const std::string& name, int sortingOrder, bool landscape) {
    GameObject& go = GameObject::CreateWith<RectTransform>(name);
    auto& canvas = go.AddComponent<vexa::Canvas>();
    canvas.sortingOrder = sortingOrder;
    auto& scaler = go.AddComponent<vexa::CanvasScaler>();
    scaler.referenceResolution = landscape ? Vec2(vexa::Screen::kReferenceLong, vexa::Screen::kReferenceShort)
                                           : Vec2(vexa::Screen::kReferenceShort, vexa::Screen::kReferenceLong);
    scaler.matchWidthOrHeight = 0.5f;
    return go;
}

GameObject& Rect(Transform& parent, const std::string& name, const Place& place) {
    GameObject& go = GameObject::CreateWith<RectTransform>(name, &parent);
    RectTransform& rt = RectOf(go);
    // Size and position are read relative to the anchors and pivot. With anchors (0, 1) to (1, 1),
    // a size of (0, 200) means the parent's full width and a height of 200.
    rt.SetAnchors(place.anchorMin, place.anchorMax);
    rt.SetPivot(place.pivot);
    rt.SetSizeDelta(place.size);
    rt.SetAnchoredPosition(place.position);
    return go;
}

namespace {
// Sprites share their cached textures, so one sprite per texture is enough.
vexa::SpritePtr SpriteFor(const vexa::TexturePtr& texture) {
    // Weak pointers let a sprite go when its last user does; the next request for that texture
    // then makes a new one.
    static std::map<const vexa::Texture*, std::weak_ptr<vexa::Sprite>> sprites;
    auto& slot = sprites[texture.get()];
    // The texture is compared too, so a sprite that was since given another texture is not
    // returned under its old key.
    if (auto s = slot.lock(); s && s->texture == texture) return s;
    auto s = vexa::Sprite::FromTexture(texture);
    slot = s;
    return s;
}
}  // namespace

vexa::SpritePtr RoundedSprite(int width, int height, float radius, vexa::Rgba8 fill, vexa::Outline outline) {
    vexa::RoundedRectShape shape;
    shape.width = width;
    shape.height = height;
    shape.radius = radius;
    shape.fill = fill;
    shape.outline = outline;
    return SpriteFor(vexa::ProceduralCache::Shared().Get(shape));
}

vexa::SpritePtr DiscSprite(int diameter, vexa::Rgba8 fill) {
    return SpriteFor(vexa::ProceduralCache::Shared().Get(vexa::DiscShape{diameter, fill, {}}));
}

vexa::SpritePtr IconSprite(vexa::Icon icon, int size, vexa::Rgba8 color) {
    return SpriteFor(vexa::ProceduralCache::Shared().Get(vexa::IconShape{icon, size, color}));
}

vexa::Image& AddImage(GameObject& object, Color color, vexa::SpritePtr sprite) {
    auto& image = object.AddComponent<vexa::Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    return image;
}

GameObject& Panel(Transform& parent, const std::string& name, const Place& place, Color color, float radius) {
    GameObject& go = Rect(parent, name, place);
    // White shapes tinted by the colour, so one cached texture serves every colour. Rounded corners
    // need the box's own size; a stretched panel stays square-cornered.
    bool fixedSize = place.anchorMin == place.anchorMax && place.size.x > 0 && place.size.y > 0;
    // On a stretched axis the size is a difference from the parent, not a length: Place::Fill()
    // carries 0 x 0, which cannot size a texture.
    vexa::SpritePtr sprite = radius > 0 && fixedSize
                                 ? RoundedSprite(static_cast<int>(place.size.x), static_cast<int>(place.size.y), radius)
                                 : nullptr;
    AddImage(go, color, sprite);
    return go;
}

vexa::Text& AddText(GameObject& object, const std::string& text, int fontSize, Color color, vexa::TextAnchor alignment,
                    bool bold) {
    auto& t = object.AddComponent<vexa::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = alignment;
    t.fontStyle = bold ? vexa::FontStyle::Bold : vexa::FontStyle::Normal;
    // Text takes no touches, so a press on a button's label reaches the button.
    t.raycastTarget = false;
    return t;
}

GameObject& Label(Transform& parent, const std::string& name, const Place& place, const std::string& text, int fontSize,
                  Color color, vexa::TextAnchor alignment) {
    GameObject& go = Rect(parent, name, place);
    AddText(go, text, fontSize, color, alignment);
    return go;
}

// Each button made here gets the tap sound, even with no handler. An empty onClick is not
// registered, because calling an empty std::function throws.
vexa::Button& AddButton(GameObject& object, std::function<void()> onClick) {
    auto& button = object.AddComponent<vexa::Button>();
    button.onClick.AddListener(PlayTap);
    if (onClick) button.onClick.AddListener(std::move(onClick));
    return button;
}

GameObject& TextButton(Transform& parent, const std::string& name, const Place& place, const std::string& label,
                       Color color, std::function<void()> onClick, int fontSize) {
    GameObject& go = Rect(parent, name, place);
    // A stretched button has no usable size here, so its texture is drawn at 400 x 160 instead.
    // The corner radius is 0.3 of the shorter side, 48 for that size.
    int w = static_cast<int>(place.size.x > 0 ? place.size.x : 400), h = static_cast<int>(place.size.y > 0 ? place.size.y : 160);
    AddImage(go, color, RoundedSprite(w, h, std::min(w, h) * 0.3f, vexa::palette::kWhite,
                                      {6.f, vexa::palette::kWhite.WithAlpha(140)}));
    AddButton(go, std::move(onClick));
    GameObject& text = Rect(go.transform(), "Label", Place::Fill());
    // The label's colour is derived from the button's, so callers choose only one.
    AddText(text, label, fontSize, FromPalette(vexa::palette::TextOn(color.ToRgba8())));
    return go;
}

GameObject& IconButton(Transform& parent, const std::string& name, const Place& place, vexa::Icon icon, Color color,
                       std::function<void()> onClick) {
    GameObject& go = Rect(parent, name, place);
    // The longer side sets the disc's diameter; with no positive side it is drawn at 160.
    int d = static_cast<int>(std::max(place.size.x, place.size.y));
    AddImage(go, color, DiscSprite(d > 0 ? d : 160));
    AddButton(go, std::move(onClick));
    // Anchors from 0.2 to 0.8 with no size delta keep the glyph at the middle 60 percent: 120 wide
    // on a button of 200.
    GameObject& glyph = Rect(go.transform(), "Icon", Place{{0.2f, 0.2f}, {0.8f, 0.8f}, {0, 0}, {0, 0}});
    auto& image = AddImage(glyph, Color::White(), IconSprite(icon, d > 0 ? d : 160));
    image.raycastTarget = false;
    return go;
}

// The place needs a real width and height, since there is no fallback size as in the buttons. A
// radius of half the height rounds the ends fully: 20 for a bar 40 high.
vexa::Image& FillBar(Transform& parent, const std::string& name, const Place& place, Color track, Color fill) {
    GameObject& go = Rect(parent, name + "Track", place);
    int w = static_cast<int>(place.size.x), h = static_cast<int>(place.size.y);
    AddImage(go, track, RoundedSprite(w, h, h * 0.5f)).raycastTarget = false;
    GameObject& bar = Rect(go.transform(), name, Place::Fill());
    auto& image = AddImage(bar, fill, RoundedSprite(w, h, h * 0.5f));
    image.type = vexa::Image::Type::Filled;
    image.fillMethod = vexa::Image::FillMethod::Horizontal;
    image.fillOrigin = vexa::Image::Left;
    // Starts empty; the caller moves it with SetFillAmount, as HoldButton does with its fill
    // image.
    image.SetFillAmount(0);
    image.raycastTarget = false;
    return image;
}

GameObject& PopupCard(Transform& parent, const std::string& name, Vec2 cardSize, const std::string& title, GameObject** root) {
    GameObject& popup = Rect(parent, name, Place::Fill());
    AddImage(popup, Color(0, 0, 0, 0.55f));  // blocks touches to what is behind
    GameObject& card = Panel(popup.transform(), "Card", Place::Centered({0, 0}, cardSize), FromPalette(vexa::palette::kBackground), 60);
    // The label spans the card's top edge, 80 narrower and 40 down: on a card 900 wide it is 820
    // wide, with 40 free at each side.
    if (!title.empty())
        Label(card.transform(), "Title", Place{{0, 1}, {1, 1}, {0, -40}, {-80, 200}, {0.5f, 1}}, title, 64,
              FromPalette(vexa::palette::kTextDark));
    // The card is only a child of the popup, so a caller that wants to hide or destroy the whole
    // thing, dimming included, needs this pointer.
    if (root) *root = &popup;
    return card;
}

}  // namespace pombo::kit
