#pragma once
// A thin drawing surface: textured quads from four screen points (so rotation and scale come for
// free), coloured or textured triangles, nested clip rectangles, and reading the frame back. Draws on
// OpenGL ES 3, headless into a framebuffer or into a window's context.
//
// Screen coordinates are pixels with y down. Texture coordinates follow sprite uv: v = 0 is the
// bottom row. Textures are uploaded on first use and again whenever their version changes; the
// upload is freed once the texture itself is gone.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/paint_effect.h"
#include "engine/render/paint_lighting.h"
#include "engine/render/texture.h"

namespace vexa {

class GlContext;
class GlPainter;

// A normalised part of a texture, origin at the bottom-left corner.
struct UvRect {
    float x = 0, y = 0, width = 1, height = 1;
};

struct PaintVertex {
    glm::vec2 position{0, 0};
    Rgba8 color{255, 255, 255, 255};
    glm::vec2 uv{0, 0};
    // The point's distance in front of a perspective camera (1 for flat drawing): the GL backend
    // interpolates uv and colour by it, so tilted textures do not bend.
    float w = 1.f;
    // 0 at the camera's near plane to 1 at its far plane, for draws that test depth.
    float depth = 0.f;
    // Lit surfaces only (GL): where the point is in the world and the surface's normal there.
    glm::vec3 world{0, 0, 0};
    glm::vec3 normal{0, 0, 0};
};

// How draws meet the target's depth buffer.
enum class DepthMode { Off, TestAndWrite, Test };

struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// A shape draws are kept inside of: where its texture (none: everywhere it covers) is at least half
// opaque.
struct MaskShape {
    std::vector<PaintVertex> triangles;  // three vertices per triangle
    TexturePtr texture;
};

// Where the texture's top-left, top-right, bottom-right and bottom-left corners land on screen.
using QuadCorners = std::array<glm::vec2, 4>;

QuadCorners RectCorners(float x, float y, float width, float height);
// A width x height rectangle around `center`, turned counter-clockwise on screen by `degrees`.
QuadCorners RotatedRectCorners(glm::vec2 center, glm::vec2 size, float degrees);

class Painter {
public:
    static constexpr Rgba8 kNoTint{255, 255, 255, 255};

    // nullptr (logged) when the size is not 1..8192 or no GL context can be made.
    static std::unique_ptr<Painter> CreateHeadless(int width, int height);
    // Draws into a window's GL context; the context must outlive the painter.
    static std::unique_ptr<Painter> ForGlContext(GlContext& context);
    // An offscreen GL painter in a context of the caller's (a window's, for a full-size capture);
    // the context must outlive it. nullptr (logged) as CreateHeadless.
    static std::unique_ptr<Painter> CreateOffscreen(GlContext& context, int width, int height);
    // MSAA samples (0 = off, 2, 4) of GL painters made from now on; more than the driver has is clamped.
    static void SetMultisampling(int samples);
    static int multisampling();
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    int width() const;
    int height() const;
    // Positions (and clips) are multiplied by this to land in output pixels; (1, 1) unless set.
    void SetScale(glm::vec2 scale);
    glm::vec2 scale() const;
    // A window painter given a logical size scales (and letterboxes) by itself.
    void SetLogicalSize(int width, int height);
    bool hasLogicalSize() const;
    // Draw calls sent since the frame began.
    int drawCalls() const;
    // MSAA samples of this painter's target (0: off).
    int samples() const;
    void SetDepthMode(DepthMode mode);
    // Far everywhere inside the current clip.
    void ClearDepth();

    // Clears the whole frame, drops clip rectangles left over and frees uploads of dead textures.
    void BeginFrame(Rgba8 clearColor);
    // Without a texture, a quad of the tint colour.
    void DrawQuad(const TexturePtr& texture, const QuadCorners& corners, Rgba8 tint = kNoTint, UvRect uv = {});
    // A triangle list: every three vertices make one triangle.
    void DrawTriangles(std::span<const PaintVertex> vertices, const TexturePtr& texture = nullptr);
    // Drawn through the effect's shader (if any) and shaded as the surface says.
    void DrawTriangles(std::span<const PaintVertex> vertices, const TexturePtr& texture, const PaintEffectPtr& effect,
                       const PaintSurface& surface = {});
    // The lights lit surfaces are shaded by from now on.
    void SetLights(const PaintLights& lights);
    // A convex polygon, vertices in order around it.
    void DrawConvexPolygon(std::span<const PaintVertex> vertices, const TexturePtr& texture = nullptr);

    // Drawing is limited to the intersection of every pushed rectangle.
    void PushClip(ClipRect rect);
    void PopClip();
    // Draws from now on show only where every shape covers (a stencil). Empty: no shapes.
    void SetMaskShapes(std::span<const MaskShape> shapes);

    // The frame as drawn so far (row 0 on top); nullptr if it cannot be read.
    TexturePtr ReadBack();
    // An offscreen frame copied on the GPU into a picture that `texture` (of the painter's size)
    // shows: painters of this GL context draw it as it is, CPU readers fetch it when they ask. False
    // where it cannot (a window painter, another size): read the frame back instead.
    bool KeepFrameIn(const TexturePtr& texture);
    // The GL context the painter draws in, for offscreen painters beside it.
    GlContext& glContext() const;
    // Shows the frame in the window (no-op headless).
    void Present();

    size_t uploadCount() const;
    // Texels sent to the GL driver so far.
    uint64_t uploadedTexels() const;

private:
    explicit Painter(std::unique_ptr<GlPainter> gl);
    void ApplyClip();
    void Submit(std::span<const PaintVertex> vertices, std::span<const int> indices, const TexturePtr& texture,
                const PaintEffectPtr& effect = nullptr, const PaintSurface& surface = {});

    std::vector<ClipRect> clips_;
    std::unique_ptr<GlPainter> gl_;
};

}  // namespace vexa
