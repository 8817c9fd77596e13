#pragma once
// A sprite: a rectangle of a texture with a pivot, drawn by sprite renderers and screen images.
#include <memory>
#include <string>

#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace vexa {

struct Sprite {
    std::string name;
    TexturePtr texture;
    // The part of the texture in pixels, origin at the texture's bottom-left corner.
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 pivot{0.5f, 0.5f};      // normalised within the rectangle
    float pixelsPerUnit = 100.f;  // world size = pixel size / pixelsPerUnit
    // Pixels of the left, bottom, right and top edges that a sliced image keeps at their own size
    // while the middle stretches (nine slices); all 0: none.
    Vec4 border{0, 0, 0, 0};

    // The whole texture, pivot at its centre.
    static std::shared_ptr<Sprite> FromTexture(TexturePtr texture, std::string name = {}, float pixelsPerUnit = 100.f) {
        auto s = std::make_shared<Sprite>();
        s->texture = std::move(texture);
        s->name = name.empty() && s->texture ? s->texture->name() : std::move(name);
        s->width = s->texture ? static_cast<float>(s->texture->width()) : 0.f;
        s->height = s->texture ? static_cast<float>(s->texture->height()) : 0.f;
        s->pixelsPerUnit = pixelsPerUnit;
        return s;
    }
    Vec2 worldSize() const { return Vec2(width, height) / pixelsPerUnit; }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace vexa
