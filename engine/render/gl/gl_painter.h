#pragma once
// The painter's drawing on OpenGL ES 3: triangles from screen points, batched by texture (a solid
// colour is the white texture tinted) so that consecutive draws with one texture and one clip are
// one draw call; scissored clips; textures uploaded on first use and again when their version moves
// (only the rows that changed); MSAA off, 2x or 4x for offscreen targets.
//
// Offscreen painters draw into their own framebuffer upside down, so that reading it back gives the
// top row first without a copy; a window painter draws into the window's own framebuffer.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/gl/gl_program.h"
#include "engine/render/paint_effect.h"
#include "engine/render/paint_lighting.h"
#include "engine/render/texture.h"

namespace vexa {

class GlContext;
struct PaintVertex;
struct ClipRect;
struct MaskShape;
enum class DepthMode;

class GlPainter {
public:
    // nullptr (logged) when the framebuffer cannot be made. `samples` 0 or 1: no MSAA.
    static std::unique_ptr<GlPainter> CreateOffscreen(GlContext& context, int width, int height, int samples = 0);
    // Draws into the context's window; the context must outlive the painter.
    static std::unique_ptr<GlPainter> ForWindow(GlContext& context);
    ~GlPainter();
    GlPainter(const GlPainter&) = delete;
    GlPainter& operator=(const GlPainter&) = delete;

    int width() const;
    int height() const;
    int samples() const { return samples_; }
    // Positions are multiplied by this before they land in pixels (a logical screen size).
    void SetScale(glm::vec2 scale);
    glm::vec2 scale() const { return scale_; }
    // For a window: positions are in this many logical pixels, scaled to fit the window's drawable
    // and centred in it (letterboxed) every frame; 0 x 0 turns it off.
    void SetLogicalSize(int width, int height);
    bool hasLogicalSize() const { return logical_.x > 0 && logical_.y > 0; }

    void BeginFrame(Rgba8 clearColor);
    // With an effect, its program draws (one per effect, built on first use); an effect whose program
    // does not build draws as the plain textured material.
    void Submit(std::span<const PaintVertex> vertices, std::span<const int> indices, const TexturePtr& texture,
                const PaintEffectPtr& effect = nullptr, const PaintSurface& surface = {});
    void SetLights(const PaintLights& lights);
    // Draws from now on show only where every shape covers; none: everywhere.
    void SetMaskShapes(std::span<const MaskShape> shapes);
    // nullptr: no clip. The rectangle is in the same units as positions.
    void SetClip(const ClipRect* rect);
    void SetDepthMode(DepthMode mode);
    // Inside the current clip.
    void ClearDepth();
    TexturePtr ReadBack();
    // Offscreen: copies the frame into a GPU picture that `texture` (of this size) then shows; false
    // when it cannot (then read it back).
    bool KeepFrameIn(const TexturePtr& texture);
    void Present();
    GlContext& context() const { return context_; }

    // Draw calls since the frame began.
    int drawCalls() const { return drawCalls_; }
    size_t uploadCount() const { return uploads_.size(); }
    // Effect programs built and kept (a broken one too, so it is logged once).
    size_t effectProgramCount() const { return effectPrograms_.size(); }
    // Texels sent to the driver since the painter was made (full uploads and changed rows).
    uint64_t uploadedTexels() const { return uploadedTexels_; }

private:
    struct Upload {
        std::weak_ptr<Texture> source;
        unsigned id = 0;
        uint64_t version = 0;
        int width = 0;
        int height = 0;
        std::vector<uint32_t> rowHashes;  // to find the rows a change touched
    };

    // A linked program and where its uniforms are.
    struct Program {
        std::shared_ptr<const ShaderEffect> effect;  // none: the plain program; held so its address stays its own
        GlProgram program;
        int scale = -1;
        int offset = -1;
        int depthWrite = -1;
        std::unordered_map<std::string, int> locations;
        int Location(const std::string& name);
    };

    GlPainter(GlContext& context, int width, int height, int samples);
    bool SetupProgram(Program& program, std::string_view fragmentSource);
    // nullptr when the effect's program does not build (logged once).
    Program* ProgramFor(const PaintEffect& effect);
    void SetEffectUniforms();
    void SetSurfaceUniforms();
    bool Setup();
    bool MakeTargets();
    unsigned TextureFor(const TexturePtr& texture);
    // The texture's GPU picture when it lives in this context (0 otherwise).
    unsigned PictureIn(const Texture& texture) const;
    void UploadChangedRows(const Texture& source, Upload& upload);
    void ReleaseDeadUploads();
    void Flush();
    void Bind();

    GlContext& context_;
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    bool window_ = false;
    glm::vec2 scale_{1, 1};
    glm::vec2 origin_{0, 0};  // where logical (0, 0) lands, in framebuffer pixels from the top left
    glm::vec2 logical_{0, 0};
    unsigned framebuffer_ = 0;   // drawn into (multisampled when samples_ > 1)
    unsigned colorBuffer_ = 0;
    unsigned depthBuffer_ = 0;
    unsigned resolveFramebuffer_ = 0;  // MSAA only: read back from here
    unsigned resolveBuffer_ = 0;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned white_ = 0;
    unsigned clear_ = 0;  // what an effect's unset sampler reads
    Program plain_;
    std::unordered_map<const ShaderEffect*, Program> effectPrograms_;
    int depthMode_ = 0;  // a DepthMode
    struct Scissor {
        bool on = false;
        int box[4] = {0, 0, 0, 0};  // in framebuffer pixels
        bool operator==(const Scissor&) const = default;
    };
    Scissor clip_;       // for the draws to come
    Scissor batchClip_;  // for the batch being gathered
    unsigned batchTexture_ = 0;
    Program* batchProgram_ = nullptr;
    PaintEffectPtr batchEffect_;
    std::vector<unsigned> batchEffectTextures_;
    PaintSurface batchSurface_;
    int stencilLevel_ = 0;     // draws pass where the stencil holds this (0: no stencil test)
    int stencilWriting_ = -1;  // a mask shape being drawn into the stencil, where it holds this
    PaintLights lights_;
    std::vector<PaintVertex> batch_;
    std::unordered_map<const Texture*, Upload> uploads_;
    int drawCalls_ = 0;
    uint64_t uploadedTexels_ = 0;
};

}  // namespace vexa
