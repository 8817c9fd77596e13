#pragma once
// The app ships no artwork: its looks are drawn here, once, into textures. Each shape is a small
// description with Key() (every parameter spelled out, also used as the texture name) and Draw();
// ProceduralCache hands out the same texture for the same description.
//
// Edges are anti-aliased from the signed distance to the outline (in pixels), so shapes stay smooth
// when drawn at the size they were made for. Colours are straight alpha; fully transparent pixels keep
// the shape's colour so that linear filtering does not darken the rim.
#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/palette.h"
#include "engine/render/texture.h"

namespace vexa {

// Sides are clamped to 1..kMaxProceduralSide pixels.
constexpr int kMaxProceduralSide = 4096;

// A band of `width` pixels along the inside of a shape's edge; none when width <= 0.
struct Outline {
    float width = 0;
    Rgba8 color = palette::kTextDark;
};

struct RoundedRectShape {
    int width = 64;
    int height = 64;
    float radius = 12;  // clamped to half the shorter side
    Rgba8 fill = palette::kWhite;
    Outline outline{};
    std::string Key() const;
    TexturePtr Draw() const;
};

struct DiscShape {
    int diameter = 64;
    Rgba8 fill = palette::kWhite;
    Outline outline{};
    std::string Key() const;
    TexturePtr Draw() const;
};

struct RingShape {
    int diameter = 64;
    float thickness = 6;  // pixels, measured inwards from the outer edge
    Rgba8 color = palette::kWhite;
    std::string Key() const;
    TexturePtr Draw() const;
};

enum class GradientDirection { TopToBottom, LeftToRight };

struct GradientShape {
    int width = 64;
    int height = 64;
    GradientDirection direction = GradientDirection::TopToBottom;
    Rgba8 from = palette::kWhite;  // top or left
    Rgba8 to = palette::kPrimary;  // bottom or right
    std::string Key() const;
    TexturePtr Draw() const;
};

// A disc whose alpha fades out smoothly: glows, shadows, paint dabs.
struct BlobShape {
    int diameter = 64;
    Rgba8 color = palette::kWhite;
    float softness = 0.6f;  // 0 = hard edge, 1 = fades from the very centre
    std::string Key() const;
    TexturePtr Draw() const;
};

struct StarShape {
    int size = 64;
    Rgba8 fill = palette::kSecondary;
    int points = 5;          // 3..32
    float innerRatio = 0.5f; // inner radius over outer radius, 0.1..1
    Outline outline{};
    std::string Key() const;
    TexturePtr Draw() const;
};

struct HeartShape {
    int size = 64;
    Rgba8 fill = palette::kAccent;
    Outline outline{};
    std::string Key() const;
    TexturePtr Draw() const;
};

enum class Icon { Play, SpeakerOn, SpeakerOff, Close, Back, Check, Plus, Minus, House, Gear };
const char* IconName(Icon icon);

// A square single-colour pictogram, drawn to sit centred with a small margin.
struct IconShape {
    Icon icon = Icon::Play;
    int size = 64;
    Rgba8 color = palette::kTextLight;
    std::string Key() const;
    TexturePtr Draw() const;
};

template <class S>
concept ProceduralShape = requires(const S& shape) {
    { shape.Key() } -> std::convertible_to<std::string>;
    { shape.Draw() } -> std::same_as<TexturePtr>;
};

// Cached textures are shared: treat them as read-only and Clone() one to paint on it.
class ProceduralCache {
public:
    // Past this many entries, textures nobody else holds any more are dropped.
    static constexpr size_t kTrimThreshold = 1024;
    static constexpr size_t kMaxDrawOrder = 4096;

    template <ProceduralShape S>
    TexturePtr Get(const S& shape) {
        return GetOrDraw(shape.Key(), [&shape] { return shape.Draw(); });
    }
    TexturePtr GetOrDraw(const std::string& key, const std::function<TexturePtr()>& draw);

    size_t size() const { return entries_.size(); }
    bool Contains(const std::string& key) const { return entries_.count(key) > 0; }
    void Clear() {
        entries_.clear();
        drawOrder_.clear();
    }
    // Every key drawn since the cache began (or was cleared), first drawn first.
    const std::vector<std::string>& drawOrder() const { return drawOrder_; }

    // The app-wide cache.
    static ProceduralCache& Shared();

private:
    void TrimUnused();

    std::unordered_map<std::string, TexturePtr> entries_;
    std::vector<std::string> drawOrder_;
};

}  // namespace vexa
