#include "tools/pet_models/tracked_picture_art.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/palette.h"
#include "engine/render/shape_painter.h"

namespace pombo::petart {

using namespace vexa;

namespace {

constexpr Rgba8 Hex(uint32_t rgb) { return Rgba8::FromHex((rgb << 8) | 0xFF); }

enum class Badge { Paw, Star, Heart };

struct PictureSpec {
    const char* title;
    uint32_t seed;
    Rgba8 paper;
    Badge badge;
    Rgba8 badgeColour;
};

const PictureSpec kPictures[kTrackedPictures] = {
    {"TarjetaHuellita", 0x5EED01u, Hex(0xFFF6E5), Badge::Paw, Hex(0x3D7CF5)},
    {"TarjetaEstrella", 0x5EED02u, Hex(0xEAF6FF), Badge::Star, Hex(0xFF9F1C)},
    {"TarjetaCorazon", 0x5EED03u, Hex(0xFFEFF6), Badge::Heart, Hex(0xF0524F)},
};

// A small generator of our own, so a picture is the same on every machine and every build.
struct Dice {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

const Rgba8 kInks[] = {
    palette::kGameColors[0], palette::kGameColors[1], palette::kGameColors[2], palette::kGameColors[3],
    palette::kGameColors[4], palette::kGameColors[5], palette::kGameColors[6], palette::kGameColors[7],
    palette::kTextDark, palette::kTextDark, palette::kWhite,
};

// Everything in units of the picture's width (y up, 0..height/width).
std::vector<PaintStep> PictureSteps(const PictureSpec& spec, float aspect) {
    std::vector<PaintStep> steps;  // the paper goes under them at the end
    Dice dice{spec.seed};
    const int inkCount = static_cast<int>(std::size(kInks));
    for (int i = 0; i < 420; ++i) {
        const float x = dice.Next(), y = dice.Next() * aspect;
        // Sizes spread over a wide range, so features turn up at every scale the camera sees.
        const float r = 0.008f * std::pow(12.f, dice.Next());
        const Rgba8 ink = kInks[static_cast<int>(dice.Next() * inkCount) % inkCount];
        const int kind = static_cast<int>(dice.Next() * 4.f);
        const float turn = dice.Next() * 2.f * kPi;
        if (kind == 0) {
            steps.push_back(PaintStep::Disc(x, y, r, ink));
        } else if (kind == 1) {
            steps.push_back(PaintStep::Rect(x - r, y - r * 0.6f, x + r, y + r * 0.6f, r * 0.15f, ink));
        } else {
            const int corners = kind == 2 ? 3 : 5;
            std::vector<Vec2> pts;
            for (int k = 0; k < corners; ++k) {
                const float a = turn + 2.f * kPi * k / corners;
                pts.push_back({x + r * std::cos(a), y + r * std::sin(a)});
            }
            steps.push_back(PaintStep::Polygon(std::move(pts), ink));
        }
    }
    // The badge in the middle on a white plate, so a child can tell the pictures apart.
    const Vec2 c(0.5f, aspect * 0.5f);
    steps.push_back(PaintStep::Disc(c.x, c.y, 0.2f, palette::kWhite));
    steps.push_back(PaintStep::Frame(c.x - 0.2f, c.y - 0.2f, c.x + 0.2f, c.y + 0.2f, 0.2f, 0.018f, palette::kTextDark));
    const Rgba8 b = spec.badgeColour;
    switch (spec.badge) {
        case Badge::Paw:
            steps.push_back(PaintStep::Ellipse(c.x, c.y - 0.04f, 0.085f, 0.07f, b));
            for (int k = 0; k < 4; ++k) {
                const float a = kPi * (0.2f + 0.2f * k);
                steps.push_back(PaintStep::Ellipse(c.x - 0.115f * std::cos(a), c.y + 0.02f + 0.1f * std::sin(a), 0.035f, 0.045f, b));
            }
            break;
        case Badge::Star: {
            std::vector<Vec2> pts;
            for (int k = 0; k < 10; ++k) {
                const float a = kPi * 0.5f + kPi * k / 5.f;
                const float rr = k % 2 == 0 ? 0.16f : 0.07f;
                pts.push_back(c + rr * Vec2(std::cos(a), std::sin(a)));
            }
            steps.push_back(PaintStep::Polygon(std::move(pts), b));
            break;
        }
        case Badge::Heart: {
            // Two lobes and a point whose sides are tangent to them, so no notch shows where they meet.
            const float a = 0.065f, h = 0.035f, r = 0.075f;
            const Vec2 apex(c.x, c.y - 0.15f);
            std::vector<Vec2> pts{apex};
            for (float side : {1.f, -1.f}) {
                const Vec2 centre(c.x + side * a, c.y + h), v = centre - apex;
                const float turn = -side * std::asin(r / glm::length(v)), reach = std::sqrt(glm::dot(v, v) - r * r);
                const Vec2 dir = glm::normalize(v);
                pts.push_back(apex + reach * Vec2(dir.x * std::cos(turn) - dir.y * std::sin(turn), dir.x * std::sin(turn) + dir.y * std::cos(turn)));
                pts.push_back(centre);
                steps.push_back(PaintStep::Disc(centre.x, centre.y, r, b));
            }
            std::swap(pts[3], pts[4]);  // apex, right tangent, right centre, left centre, left tangent
            steps.push_back(PaintStep::Polygon(std::move(pts), b));
            break;
        }
    }
    // A dark frame (four bands, not one frame step: that would visit every pixel of the print) keeps
    // the picture's edge clear even on white paper on a white table.
    const float band = 0.025f;
    steps.push_back(PaintStep::Rect(0, 0, 1, band, 0, palette::kTextDark));
    steps.push_back(PaintStep::Rect(0, aspect - band, 1, aspect, 0, palette::kTextDark));
    steps.push_back(PaintStep::Rect(0, 0, band, aspect, 0, palette::kTextDark));
    steps.push_back(PaintStep::Rect(1 - band, 0, 1, aspect, 0, palette::kTextDark));
    return steps;
}

PaintStep Scaled(PaintStep s, float k) {
    s.min *= k;
    s.max *= k;
    s.radius *= k;
    if (s.kind == PaintStep::Kind::RoundedFrame) s.amount *= k;
    for (Vec2& p : s.points) p *= k;
    return s;
}

const PictureSpec& Spec(int index) { return kPictures[index >= 0 && index < kTrackedPictures ? index : 0]; }

}  // namespace

std::string TrackedPictureTitle(int index) { return Spec(index).title; }

TexturePtr DrawTrackedPicture(int index, int width, int height) {
    const PictureSpec& spec = Spec(index);
    ShapePainter painter(width, height);
    const float k = static_cast<float>(painter.width());
    for (const PaintStep& step : PictureSteps(spec, static_cast<float>(painter.height()) / painter.width())) painter.Paint(Scaled(step, k));
    TexturePtr picture = painter.Finish(spec.title);
    picture->Edit([&](std::span<Rgba8> px) {
        for (Rgba8& p : px) p = ShapePainter::Over(spec.paper, p, 1.f);
    });
    return picture;
}

}  // namespace pombo::petart
