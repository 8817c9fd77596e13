/*
 * Gathers screen-space triangles into batches and draws them through OpenGL ES 3, either into its
 * own renderbuffers or into a window's framebuffer. Submit appends vertices while texture, clip,
 * effect and surface stay the same; a change sends the gathered batch through Flush, which calls
 * Bind to set the GL state and then uploads and draws. State that is read only at flush time
 * (scale, depth mode, lights, mask level) is changed only once the pending batch is out. Textures
 * and effect programs are cached by address and dropped at the start of a frame when their owners
 * are gone.
 */
#include "engine/render/gl/gl_painter.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <cstring>
#include <tuple>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/log.h"
#include "engine/render/gl/gl_context.h"
#include "engine/render/gl/gl_picture.h"
#include "engine/render/painter.h"
#include "engine/render/shader_effect.h"

namespace vexa {
namespace {

// Setup describes this layout to GL by offsets: position 8 bytes, colour 4, uv 8, w 4, depth 4,
// world 12 and normal 12 add up to 52, so there is no padding. A new field needs a matching
// attribute there and in the vertex shader.
static_assert(sizeof(PaintVertex) == 52, "PaintVertex goes to the driver as it is: two floats, four bytes, nine floats");

// The text starts right after the parenthesis because #version must come first in a shader. For
// the scaling by w: with aW = 2 a point at x = 0.5 is sent as 1.0 with w = 2, and the divide
// brings it back to 0.5. Depth goes from 0..1 to GL's -1..1, so 0.25 becomes -0.5. The attribute
// locations are the numbers Setup uses, and the out names must match the fragment shader's in
// names.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aW;
layout(location = 4) in float aDepth;
layout(location = 5) in vec3 aWorld;
layout(location = 6) in vec3 aNormal;
uniform vec2 uScale;
uniform vec2 uOffset;
out vec4 vColor;
out vec2 vUv;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    // Scaled by w, the position is the same on screen but the driver interpolates perspective-correct.
    float w = max(aW, 1e-4);
    gl_Position = vec4(aPosition * uScale + uOffset, aDepth * 2.0 - 1.0, 1.0) * w;
    vColor = aColor;
    // Sprite uv has v = 0 at the bottom; texture rows are uploaded top row first.
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vWorld = aWorld;
    vNormal = aNormal;
}
)";

// Must be the first piece of an assembled fragment shader, since it carries #version. The shading
// code follows it because both mains call Shade, and GLSL wants a function declared before it is
// called.
constexpr const char* kFragmentHeader = R"(#version 300 es
precision highp float;
uniform bool uDepthWrite;
in vec4 vColor;
in vec2 vUv;
out vec4 outColor;
)";

// Alpha test, then Lambert from ambient plus every light whose bit is in the mask (points fade out
// to their range), plus an optional Blinn highlight.
constexpr const char* kShading = R"(
in vec3 vWorld;
in vec3 vNormal;
uniform bool uLit;
uniform int uLightMask;
uniform int uLightCount;
uniform vec3 uAmbient;
uniform vec4 uLightVector[8];  // w 0: directional, xyz toward the light; w 1: point, xyz its position
uniform vec4 uLightColor[8];   // a: a point light's range
uniform vec3 uEye;
uniform float uSpecular;
uniform float uShininess;
uniform float uCutoff;
vec4 Shade(vec4 c) {
    if (c.a < uCutoff) discard;
    if (!uLit) return c;
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
    vec3 highlight = vec3(0.0);
    vec3 toEye = normalize(uEye - vWorld);
    for (int i = 0; i < 8; ++i) {
        if (i >= uLightCount) break;
        if (((uLightMask >> i) & 1) == 0) continue;
        vec3 toward = uLightVector[i].xyz;
        float amount = 1.0;
        if (uLightVector[i].w > 0.5) {
            vec3 d = uLightVector[i].xyz - vWorld;
            float distance = length(d);
            if (distance >= uLightColor[i].a) continue;
            toward = distance > 0.0 ? d / distance : n;
            amount = 1.0 - distance / uLightColor[i].a;
        }
        float facing = dot(n, toward);
        if (facing <= 0.0) continue;
        light += uLightColor[i].rgb * facing * amount;
        if (uSpecular > 0.0)
            highlight += uLightColor[i].rgb * amount * uSpecular * pow(max(dot(n, normalize(toward + toEye)), 0.0), uShininess);
    }
    return vec4(min(c.rgb * clamp(light, 0.0, 1.0) + highlight, vec3(1.0)), c.a);
}
)";

// With no texture the painter binds a white texel, so the product is just the vertex colour. The
// sampler uTexture is never set from C++: uniforms start at zero when a program links, which means
// texture unit 0, where Flush binds the batch's texture.
constexpr const char* kPlainMain = R"(
uniform sampler2D uTexture;
void main() {
    outColor = Shade(texture(uTexture, vUv) * vColor);
    // Clear texels of opaque geometry must not hide what is drawn behind them later.
    if (uDepthWrite && outColor.a < 0.004) discard;
}
)";

// An effect's fragment shader: its snippet (numbered from line 1 in driver messages) and a main that
// calls it.
constexpr const char* kEffectHeader = R"(
uniform sampler2D uMainTex;
#line 1
)";

// The snippet has to define Effect(uv, colour) returning a vec4. The tint is only passed in, not
// multiplied afterwards, so a snippet that ignores its second argument loses the vertex colour.
// Alpha test and lighting still apply to what it returns.
constexpr const char* kEffectMain = R"(
void main() {
    outColor = Shade(Effect(vUv, vColor));
    if (uDepthWrite && outColor.a < 0.004) discard;
}
)";

// Fingerprint of one row of pixels, compared by UploadChangedRows to find rows that differ from
// the last upload. It takes eight bytes at a time and finishes the rest singly: a row of 3 pixels
// is 12 bytes, one word and four single bytes.
uint32_t RowHash(const Rgba8* row, int width) {
    uint64_t h = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(row);
    const size_t size = static_cast<size_t>(width) * sizeof(Rgba8);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        // Copied rather than read through a cast pointer, because pixel rows need not be aligned
        // for 64-bit reads.
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * 1099511628211ull;
        // A multiplication carries changes only toward higher bits; this shift brings them back
        // down so they reach the low bits too.
        h ^= h >> 29;
    }
    for (; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    // Folds the upper half into the lower, so both take part in the 32 bits that are kept.
    return static_cast<uint32_t>(h ^ (h >> 32));
}

}  // namespace

// Makes no GL calls; the factories do that afterwards and can report failure. A sample count of 1
// or less becomes 0, so the rest of the code has the single test samples_ > 1.
GlPainter::GlPainter(GlContext& context, int width, int height, int samples)
    : context_(context), width_(width), height_(height), samples_(samples > 1 ? samples : 0) {}

// On failure the half-built painter is destroyed on return, and its destructor deletes whatever
// was already made. The context must be current before the first GL call, hence the check at the
// top.
std::unique_ptr<GlPainter> GlPainter::CreateOffscreen(GlContext& context, int width, int height, int samples) {
    if (!context.MakeCurrent()) return nullptr;
    auto painter = std::unique_ptr<GlPainter>(new GlPainter(context, width, height, samples));
    if (!painter->MakeTargets() || !painter->Setup()) return nullptr;
    return painter;
}

// Width and height stay 0 here because the size is asked from SDL whenever it is needed. No
// framebuffer is made either: a window painter draws into framebuffer 0, and this class adds no
// MSAA of its own to it.
std::unique_ptr<GlPainter> GlPainter::ForWindow(GlContext& context) {
    if (!context.MakeCurrent()) return nullptr;
    auto painter = std::unique_ptr<GlPainter>(new GlPainter(context, 0, 0, 0));
    painter->window_ = true;
    if (!painter->Setup()) return nullptr;
    return painter;
}

GlPainter::~GlPainter() {
    // GL names mean something only in their own context, so without it nothing may be deleted.
    // Names that are still 0 are ignored by the delete calls, which lets a painter whose setup
    // stopped halfway come through here.
    if (!context_.MakeCurrent()) return;
    for (auto& [key, upload] : uploads_) glDeleteTextures(1, &upload.id);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &clear_);
    // The programs are let go here, while the context is known to be current.
    plain_.program = GlProgram();
    effectPrograms_.clear();
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteFramebuffers(1, &resolveFramebuffer_);
    glDeleteRenderbuffers(1, &colorBuffer_);
    glDeleteRenderbuffers(1, &depthBuffer_);
    glDeleteRenderbuffers(1, &resolveBuffer_);
}

// Makes the offscreen colour and depth-stencil buffers, plus a single-sampled framebuffer to
// resolve into when MSAA is on. Returns false, after logging, when a framebuffer is incomplete.
bool GlPainter::MakeTargets() {
    auto makeTarget = [&](unsigned& framebuffer, unsigned& buffer, int samples) {
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(1, &buffer);
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        if (samples > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width_, height_);
        else glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffer);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };
    // Lowers the request to what the driver offers before anything is allocated, as colour and
    // depth must have equal sample counts to form a complete framebuffer. Asking for 4 where the
    // limit is 2 gives 2; a limit of 1 turns MSAA off.
    if (samples_ > 1) {
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        samples_ = std::min(samples_, static_cast<int>(maxSamples));
        if (samples_ <= 1) samples_ = 0;
    }
    // Attaches to whichever framebuffer is bound, so it has to run straight after the main target
    // is made and before the resolve target is bound.
    auto addDepth = [&] {
        glGenRenderbuffers(1, &depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        // Depth with a stencil, for masks that follow a shape.
        if (samples_ > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width_, height_);
        else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };
    // The left-to-right evaluation is the needed order: main colour target, its depth, then the
    // resolve target. The resolve framebuffer gets no depth, since only colour is copied into it.
    if (!makeTarget(framebuffer_, colorBuffer_, samples_) || !addDepth() ||
        (samples_ > 1 && !makeTarget(resolveFramebuffer_, resolveBuffer_, 0))) {
        Log::Error("GlPainter: cannot make a " + std::to_string(width_) + "x" + std::to_string(height_) + " framebuffer");
        return false;
    }
    return true;
}

// Asks the driver once per name and remembers the answer, including -1 for a uniform the program
// does not have or the linker removed. The glUniform calls ignore -1, so callers need not check.
int GlPainter::Program::Location(const std::string& uniform) {
    auto [it, added] = locations.emplace(uniform, -1);
    if (added) it->second = program.Uniform(uniform.c_str());
    return it->second;
}

// program.effect must be set beforehand, because the name handed to GlProgram comes from it. The
// three locations fetched here are the ones Bind sets for each batch; the others are looked up on
// demand through Location.
bool GlPainter::SetupProgram(Program& program, std::string_view fragmentSource) {
    const std::string name = program.effect ? program.effect->name : "painter";
    program.program = GlProgram(name, kVertexShader, fragmentSource);
    if (!program.program.valid()) return false;
    program.scale = program.program.Uniform("uScale");
    program.offset = program.program.Uniform("uOffset");
    program.depthWrite = program.program.Uniform("uDepthWrite");
    return true;
}

// Finds or builds the program for an effect. The returned pointer survives later insertions, since
// unordered_map does not move its elements; only the clean-up in BeginFrame removes entries, and
// batchProgram_ is reset before that.
GlPainter::Program* GlPainter::ProgramFor(const PaintEffect& effect) {
    if (!effect.effect) return nullptr;
    auto found = effectPrograms_.find(effect.effect.get());
    if (found == effectPrograms_.end()) {
        context_.MakeCurrent();
        Program program;
        program.effect = effect.effect;
        // The order of the pieces matters: the header holds #version, Shade must precede the main
        // that calls it, and the #line directive must sit directly before the snippet for its line
        // numbers to be right.
        SetupProgram(program, std::string(kFragmentHeader) + kShading + kEffectHeader + effect.effect->glsl + kEffectMain);
        // Kept even when invalid, so a broken effect is logged once, not every frame.
        found = effectPrograms_.emplace(effect.effect.get(), std::move(program)).first;
    }
    return found->second.program.valid() ? &found->second : nullptr;
}

// Builds what both kinds of painter share: the plain program, the vertex layout and two
// single-texel textures. The vertex array records the attribute layout together with the buffer
// bound at that moment, so the buffer is bound before the pointers are set.
bool GlPainter::Setup() {
    if (!SetupProgram(plain_, std::string(kFragmentHeader) + kShading + kPlainMain)) return false;
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(PaintVertex),
                          reinterpret_cast<void*>(offsetof(PaintVertex, position)));
    glEnableVertexAttribArray(1);
    // Normalised, so the bytes 0 to 255 reach the shader as 0.0 to 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(PaintVertex),
                          reinterpret_cast<void*>(offsetof(PaintVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(PaintVertex), reinterpret_cast<void*>(offsetof(PaintVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(PaintVertex), reinterpret_cast<void*>(offsetof(PaintVertex, w)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, sizeof(PaintVertex), reinterpret_cast<void*>(offsetof(PaintVertex, depth)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 3, GL_FLOAT, GL_FALSE, sizeof(PaintVertex), reinterpret_cast<void*>(offsetof(PaintVertex, world)));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 3, GL_FLOAT, GL_FALSE, sizeof(PaintVertex), reinterpret_cast<void*>(offsetof(PaintVertex, normal)));
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const uint32_t white = 0xffffffffu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    // The default minifying filter wants mipmaps, and a texture without them counts as incomplete
    // and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenTextures(1, &clear_);
    glBindTexture(GL_TEXTURE_2D, clear_);
    const uint32_t clear = 0u;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &clear);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// A window's size is read live in drawable pixels, which can differ from its logical size on
// high-density displays and change on a resize.
int GlPainter::width() const {
    if (!window_) return width_;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(context_.window(), &w, &h);
    return w;
}

int GlPainter::height() const {
    if (!window_) return height_;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(context_.window(), &w, &h);
    return h;
}

// The scale is a uniform applied to the whole batch when it is drawn, so vertices already gathered
// must go out under the old one.
void GlPainter::SetScale(glm::vec2 scale) {
    if (scale == scale_) return;
    Flush();
    scale_ = scale;
}

// Negative sizes count as 0, and a 0 on either side turns the feature off and restores the
// identity mapping. A new size only takes effect in the next BeginFrame, which works out scale and
// origin from it.
void GlPainter::SetLogicalSize(int width, int height) {
    Flush();
    logical_ = {std::max(0, width), std::max(0, height)};
    if (!hasLogicalSize()) {
        scale_ = {1, 1};
        origin_ = {0, 0};
    }
}

// Sets the GL state for the current batch afresh, since several painters can share one context and
// leave their own state behind. It reads the batch's clip, program and surface but the painter's
// current depth mode, stencil level and scale, which is why changing those needs a Flush first.
void GlPainter::Bind() {
    context_.MakeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, window_ ? 0 : framebuffer_);
    const int w = width(), h = height();
    glViewport(0, 0, w, h);
    Program& program = batchProgram_ ? *batchProgram_ : plain_;
    glUseProgram(program.program.id());
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnable(GL_BLEND);
    // Additive drawing adds colour weighted by source alpha and leaves the target's alpha as it
    // was. The normal mode weights source alpha by one instead of by itself, so coverage adds up
    // properly: alpha 0.5 over a clear target stores 0.5, not 0.25.
    if (batchSurface_.additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    if (depthMode_ == static_cast<int>(DepthMode::Off)) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        // Equal depths pass, so coplanar geometry keeps the order it is drawn in.
        glDepthFunc(GL_LEQUAL);
    }
    // Mask shapes touch only the stencil, so they write neither depth nor colour.
    const bool write = depthMode_ == static_cast<int>(DepthMode::TestAndWrite) && stencilWriting_ < 0;
    glDepthMask(write ? GL_TRUE : GL_FALSE);
    glStencilMask(0xFF);
    if (stencilWriting_ >= 0) {
        // Only where every shape before this one covers, and once however often its triangles overlap.
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, stencilWriting_, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    } else {
        if (stencilLevel_ > 0) {
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_EQUAL, stencilLevel_, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        } else {
            glDisable(GL_STENCIL_TEST);
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    glUniform1i(program.depthWrite, write ? 1 : 0);
    // Offscreen: screen y = 0 lands on framebuffer row 0, so the picture is stored top row first.
    const float flip = window_ ? -1.f : 1.f;
    // Maps positions to GL's -1..1 range. At width 200 with scale 1 and origin 0, x = 50 gives 50
    // * 2 / 200 - 1 = -0.5. In a window y is negated, so y = 0 lands at +1, the top edge.
    glUniform2f(program.scale, 2.f * scale_.x / w, flip * 2.f * scale_.y / h);
    glUniform2f(program.offset, 2.f * origin_.x / w - 1.f, flip * (2.f * origin_.y / h - 1.f));
    if (batchClip_.on) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(batchClip_.box[0], batchClip_.box[1], batchClip_.box[2], batchClip_.box[3]);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

// Starts a frame from a known state; draws gathered but not flushed are discarded. The batch's
// program and effect are reset before the caches are cleaned, because the clean-up may destroy
// that program and because a reference held by the batch would keep a dropped effect alive. Lights
// are not reset and carry over.
void GlPainter::BeginFrame(Rgba8 clearColor) {
    batch_.clear();
    batchTexture_ = 0;
    batchProgram_ = nullptr;
    batchEffect_ = nullptr;
    batchEffectTextures_.clear();
    batchSurface_ = {};
    drawCalls_ = 0;
    clip_ = batchClip_ = {};
    ReleaseDeadUploads();
    // Programs of effects nobody else holds (registered again or removed) go with them.
    context_.MakeCurrent();
    // A count of 1 means that the cache entry itself holds the last reference.
    std::erase_if(effectPrograms_, [](const auto& entry) { return entry.second.effect.use_count() == 1; });
    if (hasLogicalSize()) {
        // The window may have been resized since the last frame.
        const glm::vec2 drawable(width(), height());
        // The smaller ratio makes the whole logical area fit. A logical 1280x720 in a 1920x1200
        // drawable gives min(1.5, 1.67) = 1.5, covering 1920x1080, and the origin (0, 60) leaves a
        // 60-pixel bar above and below.
        const float fit = std::min(drawable.x / logical_.x, drawable.y / logical_.y);
        scale_ = {fit, fit};
        origin_ = (drawable - logical_ * fit) * 0.5f;
    }
    depthMode_ = static_cast<int>(DepthMode::Off);
    stencilLevel_ = 0;
    stencilWriting_ = -1;
    Bind();
    glClearColor(clearColor.r / 255.f, clearColor.g / 255.f, clearColor.b / 255.f, clearColor.a / 255.f);
    // glClear obeys the depth mask and the scissor. Bind has just switched depth writes off for
    // DepthMode::Off, so they are turned on again; the clip was emptied above, so the clear covers
    // the whole target.
    glDepthMask(GL_TRUE);
    glClearDepthf(1.f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Adds triangles to the batch, first flushing it when the new draw needs different state. Without
// indices the vertices are taken as consecutive threes. A texture with no pixels drops the draw,
// while a null texture draws in plain vertex colour.
void GlPainter::Submit(std::span<const PaintVertex> vertices, std::span<const int> indices, const TexturePtr& texture,
                       const PaintEffectPtr& effect, const PaintSurface& surface) {
    // Resolved before the comparison below, because TextureFor may itself flush the batch when the
    // texture's pixels have changed since it was gathered.
    const unsigned id = texture ? TextureFor(texture) : white_;
    if (!id) return;
    Program* program = effect ? ProgramFor(*effect) : nullptr;
    // An effect that did not build is treated as no effect, so such draws can share a batch with
    // plain ones.
    const PaintEffectPtr& drawnEffect = program ? effect : nullptr;
    if (id != batchTexture_ || !(clip_ == batchClip_) || drawnEffect != batchEffect_ || !(surface == batchSurface_)) {
        Flush();
        batchSurface_ = surface;
        batchTexture_ = id;
        batchClip_ = clip_;
        batchProgram_ = program;
        batchEffect_ = drawnEffect;
        batchEffectTextures_.clear();
        if (drawnEffect)
            for (const auto& [uniform, input] : drawnEffect->textures) {
                // One id is stored per declared texture, with the clear texel standing in for
                // unset or empty ones, so that index i here is still the effect's texture i in
                // SetEffectUniforms.
                const unsigned inputId = input && !input->empty() ? TextureFor(input) : 0;
                batchEffectTextures_.push_back(inputId ? inputId : clear_);
            }
    }
    if (indices.empty()) {
        batch_.insert(batch_.end(), vertices.begin(), vertices.end());
        return;
    }
    for (int index : indices)
        if (index >= 0 && static_cast<size_t>(index) < vertices.size()) batch_.push_back(vertices[static_cast<size_t>(index)]);
    // Keeps the batch in whole triangles, as a leftover vertex would shift the grouping of
    // everything appended after it: 8 vertices are cut back to 6.
    batch_.resize(batch_.size() - batch_.size() % 3);
}

// Turns a rectangle in position units into a scissor box in framebuffer pixels, using the scale
// and origin of this moment; a later change of scale does not move a clip that is already set.
void GlPainter::SetClip(const ClipRect* rect) {
    // Taken up by the next draw: a clip with nothing drawn inside costs no draw call.
    clip_ = {};
    if (!rect) return;
    clip_.on = true;
    const float left = origin_.x + rect->x * scale_.x, right = origin_.x + (rect->x + rect->width) * scale_.x;
    const float top = origin_.y + rect->y * scale_.y, bottom = origin_.y + (rect->y + rect->height) * scale_.y;
    // Rounds the edges rather than the size, so two rectangles sharing an edge meet without a gap
    // or an overlap.
    const int x0 = static_cast<int>(std::lround(left)), x1 = static_cast<int>(std::lround(right));
    int y0 = static_cast<int>(std::lround(top)), y1 = static_cast<int>(std::lround(bottom));
    if (window_) {
        const int h = height();
        // The scissor counts from the bottom row in a window, so top and bottom trade places. In a
        // drawable 1200 high, rows 90 to 165 become 1035 to 1110: the box starts at 1035 and stays
        // 75 high.
        std::tie(y0, y1) = std::pair(h - y1, h - y0);
    }
    clip_.box[0] = x0;
    clip_.box[1] = y0;
    clip_.box[2] = std::max(0, x1 - x0);
    clip_.box[3] = std::max(0, y1 - y0);
}

void GlPainter::SetDepthMode(DepthMode mode) {
    if (static_cast<int>(mode) == depthMode_) return;
    Flush();
    depthMode_ = static_cast<int>(mode);
}

// The pending batch must be drawn against the old depth first. Taking over clip_ lets Bind set the
// scissor that limits the clear, and depth writes are turned on because the mode in force may have
// them off and would block it.
void GlPainter::ClearDepth() {
    Flush();
    batchClip_ = clip_;
    Bind();
    glDepthMask(GL_TRUE);
    glClearDepthf(1.f);
    glClear(GL_DEPTH_BUFFER_BIT);
}

// Draws the gathered batch as one call. An empty batch returns without touching GL, so code that
// goes on to clear must call Bind itself. The batch's texture, clip and effect are kept
// afterwards, and further draws with the same state simply continue.
void GlPainter::Flush() {
    if (batch_.empty()) return;
    Bind();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    // Uniform calls act on the program in use, so both setters have to come after Bind.
    if (batchProgram_) SetEffectUniforms();
    SetSurfaceUniforms();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(PaintVertex)), batch_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    ++drawCalls_;
    batch_.clear();
}

// Builds the intersection of the shapes by counting in the stencil. It starts at 0 everywhere; the
// first shape raises 0 to 1 and the second raises 1 to 2 only where the first had drawn. With two
// shapes, later draws pass where the stencil holds 2. An empty list merely switches the test off.
void GlPainter::SetMaskShapes(std::span<const MaskShape> shapes) {
    Flush();
    stencilLevel_ = 0;
    if (shapes.empty()) return;
    Bind();
    // The mask has to be cleared over the whole target, not just inside the clip Bind has applied.
    glDisable(GL_SCISSOR_TEST);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    const int depth = depthMode_;
    depthMode_ = static_cast<int>(DepthMode::Off);
    PaintSurface shape;
    // Texels with alpha under one half are discarded and so do not count in the stencil, which
    // makes the mask follow the texture's outline.
    shape.alphaCutoff = 0.5f;
    const Scissor clip = clip_;
    // The shapes are drawn without the caller's clip, so the mask still holds when the clip is
    // changed later; the clip is put back after the loop.
    clip_ = {};
    for (const MaskShape& s : shapes) {
        stencilWriting_ = stencilLevel_;
        Submit(s.triangles, {}, s.texture, nullptr, shape);
        // Each shape needs a draw of its own, because Bind reads stencilWriting_ at flush time and
        // the next shape tests against a higher value.
        Flush();
        ++stencilLevel_;
    }
    stencilWriting_ = -1;
    clip_ = clip;
    depthMode_ = depth;
    // A stencil holds 8 bits: deeper nesting than that keeps to the outer 255.
    stencilLevel_ = std::min(stencilLevel_, 255);
}

// Lights are uniforms shared by a whole batch, so earlier draws go out under the old ones. The
// clamp keeps the loops over count inside the fixed arrays.
void GlPainter::SetLights(const PaintLights& lights) {
    Flush();
    lights_ = lights;
    lights_.count = std::clamp(lights_.count, 0, PaintLights::kMax);
}

void GlPainter::SetSurfaceUniforms() {
    Program& program = batchProgram_ ? *batchProgram_ : plain_;
    const PaintSurface& s = batchSurface_;
    glUniform1f(program.Location("uCutoff"), s.alphaCutoff);
    glUniform1i(program.Location("uLit"), s.lit ? 1 : 0);
    // Shade returns before reading the lighting uniforms when uLit is off, so they can keep old
    // values.
    if (!s.lit) return;
    glUniform1i(program.Location("uLightMask"), static_cast<int>(s.lightMask));
    glUniform1f(program.Location("uSpecular"), s.specular);
    // GLSL leaves pow(0, y) undefined for y at or below zero, and the base is 0 wherever the
    // highlight faces away.
    glUniform1f(program.Location("uShininess"), std::max(s.shininess, 1.f));
    glUniform1i(program.Location("uLightCount"), lights_.count);
    glUniform3f(program.Location("uAmbient"), lights_.ambient.r, lights_.ambient.g, lights_.ambient.b);
    glUniform3f(program.Location("uEye"), lights_.eye.x, lights_.eye.y, lights_.eye.z);
    float vectors[PaintLights::kMax * 4] = {};
    float colors[PaintLights::kMax * 4] = {};
    for (int i = 0; i < lights_.count; ++i) {
        const PaintLight& l = lights_.lights[static_cast<size_t>(i)];
        const float v[4] = {l.vector.x, l.vector.y, l.vector.z, l.point ? 1.f : 0.f};
        // The range travels in the alpha slot, and a point light fades linearly to it: with range
        // 10, a surface 4 away gets 1 - 4 / 10 = 0.6 of the light.
        const float c[4] = {l.color.r, l.color.g, l.color.b, std::max(l.range, 1e-4f)};
        std::copy(v, v + 4, vectors + i * 4);
        std::copy(c, c + 4, colors + i * 4);
    }
    // Whole arrays are sent; entries past the count are zero and the shader stops at uLightCount
    // before reading them.
    glUniform4fv(program.Location("uLightVector[0]"), PaintLights::kMax, vectors);
    glUniform4fv(program.Location("uLightColor[0]"), PaintLights::kMax, colors);
}

void GlPainter::SetEffectUniforms() {
    Program& program = *batchProgram_;
    glUniform1i(program.Location("uMainTex"), 0);
    for (const PaintEffect::Value& v : batchEffect_->values) {
        const int location = program.Location(v.uniform);
        if (v.isFloat) glUniform1f(location, v.value.x);
        else glUniform4f(location, v.value.x, v.value.y, v.value.z, v.value.w);
    }
    for (size_t i = 0; i < batchEffectTextures_.size(); ++i) {
        // Unit 0 belongs to the batch's main texture, so an effect's own textures start at unit 1.
        const int unit = static_cast<int>(i) + 1;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, batchEffectTextures_[i]);
        glUniform1i(program.Location(batchEffect_->textures[i].first), unit);
    }
    // Texture binds elsewhere, such as those for uploads, go to the active unit, so it is set back
    // to 0.
    glActiveTexture(GL_TEXTURE0);
}

// Texture names are valid only in the context that made them. A picture from another context, or
// none, gives 0, and the caller falls back to uploading pixels.
unsigned GlPainter::PictureIn(const Texture& texture) const {
    const auto* picture = dynamic_cast<const GlPicture*>(texture.gpuPicture().get());
    return picture && picture->context() == &context_ ? picture->texture() : 0;
}

// Returns a GL texture holding the current pixels, or 0 for an empty texture. The cache holds only
// a weak reference, so it does not keep textures alive; an entry whose size no longer fits is
// replaced. It may flush the batch, so Submit calls it before comparing batch state.
unsigned GlPainter::TextureFor(const TexturePtr& texture) {
    if (texture->empty()) return 0;
    // Drawn in this context: sampled where it is, no read-back and no upload.
    if (const unsigned picture = PictureIn(*texture)) return picture;
    auto found = uploads_.find(texture.get());
    // An expired entry under this address belonged to a texture that died; the address was reused.
    if (found != uploads_.end() && (found->second.source.expired() || found->second.width != texture->width() ||
                                    found->second.height != texture->height())) {
        // Triangles still waiting may use the texture about to be deleted.
        Flush();
        glDeleteTextures(1, &found->second.id);
        uploads_.erase(found);
        found = uploads_.end();
    }
    if (found == uploads_.end()) {
        Upload upload{texture, 0, 0, texture->width(), texture->height(), {}};
        context_.MakeCurrent();
        glGenTextures(1, &upload.id);
        glBindTexture(GL_TEXTURE_2D, upload.id);
        // Smooth when shrunk; sharp texels when enlarged, so a sprite cut from a sheet never takes
        // colour from its neighbour across the cut.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Reserves storage only; the pixels come from the version check below, as a new entry
        // starts at version 0.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, upload.width, upload.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        found = uploads_.emplace(texture.get(), std::move(upload)).first;
    }
    Upload& upload = found->second;
    if (upload.version != texture->version()) {
        // The batch drawn so far must see the texture as it was.
        if (batchTexture_ == upload.id || std::count(batchEffectTextures_.begin(), batchEffectTextures_.end(), upload.id) > 0) Flush();
        UploadChangedRows(*texture, upload);
        upload.version = texture->version();
    }
    return upload.id;
}

// Sends the smallest run of rows that contains every changed one. If rows 10 and 20 differ, rows
// 10 to 20 go up in one call, the unchanged ones between included. The first upload takes all
// rows.
void GlPainter::UploadChangedRows(const Texture& source, Upload& upload) {
    const int w = source.width(), h = source.height();
    const Rgba8* pixels = source.pixels().data();
    const bool first = upload.rowHashes.empty();
    upload.rowHashes.resize(static_cast<size_t>(h));
    // Starting with the first row past the last makes the range empty: if no hash differs it stays
    // that way, and the function returns without an upload.
    int firstRow = first ? 0 : h, lastRow = first ? h - 1 : -1;
    for (int y = 0; y < h; ++y) {
        const uint32_t hash = RowHash(pixels + static_cast<size_t>(y) * w, w);
        if (hash == upload.rowHashes[static_cast<size_t>(y)] && !first) continue;
        upload.rowHashes[static_cast<size_t>(y)] = hash;
        firstRow = std::min(firstRow, y);
        lastRow = std::max(lastRow, y);
    }
    if (lastRow < firstRow) return;
    context_.MakeCurrent();
    glBindTexture(GL_TEXTURE_2D, upload.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, w, lastRow - firstRow + 1, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels + static_cast<size_t>(firstRow) * w);
    uploadedTexels_ += static_cast<uint64_t>(w) * (lastRow - firstRow + 1);
}

// Frees GL textures whose source has died.
void GlPainter::ReleaseDeadUploads() {
    std::erase_if(uploads_, [&](auto& entry) {
        if (!entry.second.source.expired()) return false;
        context_.MakeCurrent();
        glDeleteTextures(1, &entry.second.id);
        // GL may hand the same name out again, and Submit would then take a new texture for the
        // one in the batch.
        if (batchTexture_ == entry.second.id) batchTexture_ = 0;
        return true;
    });
}

// Copies the frame into a CPU texture with its top row first, or returns nullptr for an empty size
// or a GL error.
TexturePtr GlPainter::ReadBack() {
    Flush();
    const int w = width(), h = height();
    if (w <= 0 || h <= 0 || !context_.MakeCurrent()) return nullptr;
    // glReadPixels cannot read a multisampled framebuffer, so the samples are first resolved by a
    // blit. The scissor goes off because it would cut the blit down to the last clip.
    if (samples_ > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, window_ ? 0 : framebuffer_);
    }
    // Clears errors left by earlier calls, so that the check after reading speaks only of the
    // read.
    while (glGetError() != GL_NO_ERROR) {
    }
    std::vector<Rgba8> pixels(static_cast<size_t>(w) * h);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        Log::Error("GlPainter: cannot read the frame back");
        return nullptr;
    }
    // Rows are swapped in pairs from both ends: with 5 rows, 0 trades with 4 and 1 with 3, while
    // row 2 stays.
    if (window_) {
        // The window's framebuffer has its bottom row first.
        for (int y = 0; y < h / 2; ++y)
            std::swap_ranges(pixels.begin() + static_cast<ptrdiff_t>(y) * w, pixels.begin() + static_cast<ptrdiff_t>(y + 1) * w,
                             pixels.begin() + static_cast<ptrdiff_t>(h - 1 - y) * w);
    }
    return Texture::FromPixels(w, h, std::move(pixels), "frame");
}

// Copies the frame on the GPU, with no read-back. The size must match exactly, since a resolving
// blit cannot scale.
bool GlPainter::KeepFrameIn(const TexturePtr& texture) {
    if (window_ || !texture || texture->width() != width_ || texture->height() != height_) return false;
    Flush();
    // The texture's own picture is drawn over again; its size cannot differ (a new size lets it go).
    auto picture = std::dynamic_pointer_cast<const GlPicture>(texture->gpuPicture());
    // A picture belonging to another context cannot be a blit target here, so a new one is made.
    if (!picture || picture->context() != &context_) picture = GlPicture::Make(context_, width_, height_, texture);
    if (!picture || !context_.MakeCurrent()) return false;
    // From the multisampled buffer this blit is the resolve too.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, picture->framebuffer());
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    texture->ShowGpuPicture(std::move(picture));
    return true;
}

// An offscreen painter has no buffer to swap; glFlush just makes sure the commands are handed to
// the driver.
void GlPainter::Present() {
    Flush();
    if (window_) context_.SwapWindow();
    else glFlush();
}

}  // namespace vexa
