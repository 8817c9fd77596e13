/*
 * Draws a frame from the scene's cameras, lowest depth first. OnRender gathers lighting_ and
 * canvases_ before any camera draws, because DrawCamera reads both; it then fills the render
 * textures through offscreen painters kept by size, and after them the screen. On the screen the
 * cameras are followed by the post-process passes, the canvas drawer and the UI drawer. DrawScreen
 * repeats the screen part alone, for ReadScreen when the screen is drawn on demand and for
 * DrawScreenInto.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace vexa {
namespace {

// Offscreen painters not used for this many frames are let go.
constexpr int64_t kOffscreenKeepFrames = 120;

Rgba8 ToRgba8(const Color& c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }

bool CoversTarget(const CameraView& view) {
    const ViewportRect& r = view.pixelRect();
    const Vec2 size = view.targetSize();
    return r.x <= 0.f && r.y <= 0.f && r.width >= size.x && r.height >= size.y;
}

// The camera's rectangle in painter pixels (top-left origin).
ClipRect PainterRect(const CameraView& view) {
    // Both edges are rounded, not the size, so two views meeting at x = 100.4 both get 100 and
    // leave no gap. Flipping y: in a target 600 high, y = 0 with height 150 becomes top 450 and
    // bottom 600.
    const ViewportRect& r = view.pixelRect();
    const int left = Mathf::RoundToInt(r.x), right = Mathf::RoundToInt(r.x + r.width);
    const int top = Mathf::RoundToInt(view.targetSize().y - (r.y + r.height));
    const int bottom = Mathf::RoundToInt(view.targetSize().y - r.y);
    return {left, top, right - left, bottom - top};
}

// For the length of a frame, makes a painter that has no logical size of its own take logical screen
// pixels, whatever its real size.
class LogicalScale {
public:
    LogicalScale(Painter& painter, Vec2 logical) : painter_(painter) {
        if (painter.hasLogicalSize()) return;
        const int w = painter.width(), h = painter.height();
        if (w == static_cast<int>(logical.x) && h == static_cast<int>(logical.y)) return;
        // A painter 1920 wide with a logical width of 960 gets a horizontal scale of 2. The
        // destructor undoes only a scale set here.
        painter.SetScale({w / logical.x, h / logical.y});
        active_ = true;
    }
    ~LogicalScale() {
        if (active_) painter_.SetScale({1.f, 1.f});
    }
    LogicalScale(const LogicalScale&) = delete;
    LogicalScale& operator=(const LogicalScale&) = delete;

private:
    Painter& painter_;
    bool active_ = false;
};

}  // namespace

RenderSystem::RenderSystem(Painter* screen) : worldToScreen_(&RenderSystem::MainCameraWorldToScreen) {
    SetScreenPainter(screen);
    locatorToken_ = Screen::AddLocator(&RenderSystem::LocateWorldObject);
}

RenderSystem::~RenderSystem() { Screen::RemoveLocator(locatorToken_); }

RenderSystem& RenderSystem::Install(Engine& engine, Painter* screen) {
    if (RenderSystem* existing = engine.FindService<RenderSystem>()) {
        existing->SetScreenPainter(screen);
        return *existing;
    }
    RenderSystem& system = engine.SetService(std::make_unique<RenderSystem>(screen));
    engine.AddSystem(&system);
    return system;
}

void RenderSystem::SetScreenPainter(Painter* screen) {
    screen_ = screen;
    // Offscreen painters are made on the screen's GL context, so they go when that context changes
    // or the screen is taken away; another painter on the same context keeps them.
    if (!screen || &screen->glContext() != offscreenContext_) {
        offscreen_.clear();
        offscreenContext_ = screen ? &screen->glContext() : nullptr;
    }
}

RenderSystem* RenderSystem::Find() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->FindService<RenderSystem>() : nullptr;
}

std::optional<Vec2> RenderSystem::MainCameraWorldToScreen(Vec3 world) {
    const Camera* camera = Camera::main();
    if (!camera || camera->targetTexture) return std::nullopt;
    const Vec3 p = camera->WorldToScreenPoint(world);
    if (p.z <= 0.f) return std::nullopt;
    return Vec2(p.x, p.y);
}

std::optional<Vec2> RenderSystem::LocateWorldObject(const GameObject& object) {
    if (object.transform().isRect()) return std::nullopt;
    const Renderer* renderer = object.GetComponent<Renderer>();
    return MainCameraWorldToScreen(renderer ? renderer->bounds().center : object.transform().position());
}

void RenderSystem::AddPostProcess(ScreenPostProcess* pass) {
    // The list holds bare pointers and runs in the order added: a pass must be removed before it
    // is destroyed.
    if (pass && std::find(postProcesses_.begin(), postProcesses_.end(), pass) == postProcesses_.end())
        postProcesses_.push_back(pass);
}

void RenderSystem::RemovePostProcess(ScreenPostProcess* pass) { std::erase(postProcesses_, pass); }

// One pass is enough to claim a camera. Only the screen's cameras are asked about; those with a
// target texture are drawn regardless.
bool RenderSystem::ReplacedByPostProcess(const Camera& camera) const {
    return std::any_of(postProcesses_.begin(), postProcesses_.end(), [&](const ScreenPostProcess* p) { return p->Replaces(camera); });
}

void RenderSystem::SetRetainLastFrame(bool on) {
    retainLastFrame_ = on;
    if (!on) lastFrame_.reset();
}

TexturePtr RenderSystem::ReadScreen() {
    if (!screen_) {
        Log::Error("RenderSystem: no screen to read");
        return nullptr;
    }
    // A screen drawn on demand is drawn now, as the frame stands.
    if (!drawScreenEveryFrame_ && screenDrawnAt_ != Time::frameCount()) {
        DrawScreen();
        return screen_->ReadBack();
    }
    if (retainLastFrame_ && lastFrame_) return lastFrame_;
    return screen_->ReadBack();
}

TexturePtr RenderSystem::DrawScreenInto(Painter& target) {
    Painter* screen = screen_;
    // DrawScreen and the methods it calls draw to screen_, so swapping it sends the whole frame to
    // target. SetScreenPainter would not do here: it could drop the offscreen painters.
    screen_ = &target;
    DrawScreen();
    TexturePtr frame = target.ReadBack();
    screen_ = screen;
    return frame;
}

void RenderSystem::DrawScreen() {
    // Gathered afresh, as the scene may have changed since OnRender. stats_ is not reset here, so
    // these cameras add to the frame's counts.
    lighting_ = Lighting::Gather(ambient_);
    canvases_ = canvasSource_ ? canvasSource_() : std::vector<CanvasDrawList>{};
    std::vector<Camera*> cameras = Camera::allCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    RenderScreenCameras(cameras);
    screenDrawnAt_ = Time::frameCount();
}

void RenderSystem::OnRender() {
    ++frame_;
    stats_ = {};
    if (!screen_) return;
    lighting_ = Lighting::Gather(ambient_);
    canvases_ = canvasSource_ ? canvasSource_() : std::vector<CanvasDrawList>{};
    std::vector<Camera*> cameras = Camera::allCameras();
    // Lower depth is drawn first and ends up underneath; the stable sort keeps cameras of equal
    // depth in their listed order.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Textures come first so that the screen's cameras can show this frame's content.
    for (Camera* camera : cameras)
        if (camera->targetTexture) RenderToTexture(*camera);
    DropUnusedPainters();
    if (!drawScreenEveryFrame_) return;
    RenderScreenCameras(cameras);
    screenDrawnAt_ = Time::frameCount();
    if (retainLastFrame_) lastFrame_ = screen_->ReadBack();
}

void RenderSystem::RenderScreenCameras(const std::vector<Camera*>& cameras) {
    const Vec2 logical(Screen::width(), Screen::height());
    LogicalScale scale(*screen_, logical);
    bool begun = false;
    for (const Camera* camera : cameras) {
        if (camera->targetTexture || ReplacedByPostProcess(*camera)) continue;
        const CameraView view(*camera, logical);
        if (view.pixelRect().width <= 0.f || view.pixelRect().height <= 0.f) continue;
        // The first camera's clear can be the frame's own clear.
        const bool clearsAll = camera->clearFlags == CameraClearFlags::SolidColor && CoversTarget(view);
        // If the first camera covers the screen with a solid colour, BeginFrame takes that colour
        // and DrawCamera skips its own clear. If it covers only half, the frame starts black and
        // DrawCamera fills that half.
        if (!begun) screen_->BeginFrame(clearsAll ? ToRgba8(camera->backgroundColor.WithAlpha(1.f)) : Rgba8{0, 0, 0, 255});
        DrawCamera(*camera, view, *screen_, !begun && clearsAll);
        begun = true;
    }
    // With no camera drawn the frame still has to begin, on black, before the passes and drawers
    // below add to it.
    if (!begun) screen_->BeginFrame({0, 0, 0, 255});
    for (ScreenPostProcess* pass : postProcesses_) pass->Draw(*screen_);
    if (screenCanvasDrawer_) screenCanvasDrawer_(*screen_, canvases_);
    if (uiDrawer_) uiDrawer_(*screen_, worldToScreen_);
}

void RenderSystem::RenderToTexture(Camera& camera) {
    RenderTexture& target = *camera.targetTexture;
    // Cameras with textures of equal size share a painter in turn: each one's frame is handed to
    // its texture before the next begins.
    Painter* painter = OffscreenPainterFor(target.width(), target.height());
    if (!painter) return;
    const CameraView view(camera, Vec2(target.width(), target.height()));
    if (view.pixelRect().width <= 0.f || view.pixelRect().height <= 0.f) return;
    const bool clearsAll = camera.clearFlags == CameraClearFlags::SolidColor && CoversTarget(view);
    painter->BeginFrame(clearsAll ? ToRgba8(camera.backgroundColor) : Rgba8{0, 0, 0, 0});
    // Drawing over what the texture holds: start from its pixels.
    if (!clearsAll) painter->DrawQuad(target.texture(), RectCorners(0, 0, target.width(), target.height()));
    DrawCamera(camera, view, *painter, clearsAll);
    // Kept on the GPU for the screen; read back only where that cannot be.
    if (painter->KeepFrameIn(target.texture())) return;
    if (TexturePtr frame = painter->ReadBack()) target.Store(*frame);
}

void RenderSystem::DrawCamera(const Camera& camera, const CameraView& view, Painter& painter, bool cleared) {
    const bool full = CoversTarget(view);
    const ClipRect rect = PainterRect(view);
    if (!full) painter.PushClip(rect);
    if (camera.clearFlags == CameraClearFlags::SolidColor && !cleared) {
        // The screen has no transparency; a render texture keeps the background's alpha.
        const Color background = camera.targetTexture ? camera.backgroundColor : camera.backgroundColor.WithAlpha(1.f);
        painter.DrawQuad(nullptr, RectCorners(rect.x, rect.y, rect.width, rect.height), ToRgba8(background));
    }
    // list_ is shared by the cameras and restarted for each. World canvases go in before Draw, so
    // they are drawn together with what the renderers submitted.
    list_.Begin(view, lighting_);
    for (const Renderer* renderer : Renderer::all())
        if (camera.RendersLayer(renderer->gameObject().layer()) && view.MaySee(renderer->bounds())) renderer->Submit(list_);
    SubmitWorldCanvases();
    list_.Draw(painter);
    if (!full) painter.PopClip();
    stats_.cameras++;
    stats_.triangles += list_.triangleCount();
}

void RenderSystem::SubmitWorldCanvases() {
    for (const CanvasDrawList& canvas : canvases_) {
        if (canvas.space != CanvasSpace::World) continue;
        // A canvas is flat and its elements are already back to front: one depth keeps their order.
        Vec3 sum(0.f);
        // Vertices are averaged over all batches: three at z = 4 and three at z = 6 give an anchor
        // at z = 5. A canvas without vertices is skipped, which avoids dividing by zero.
        size_t count = 0;
        for (const UiBatch& batch : canvas.batches) {
            for (const UiVertex& v : batch.triangles) sum += v.position;
            count += batch.triangles.size();
        }
        if (count == 0) continue;
        const Vec3 anchor = sum / static_cast<float>(count);
        for (const UiBatch& batch : canvas.batches) {
            canvasScratch_.clear();
            for (const UiVertex& v : batch.triangles)
                canvasScratch_.push_back({v.position, Color::FromBytes(v.color.r, v.color.g, v.color.b, v.color.a), v.uv});
            list_.AddOrderedTriangles(canvasScratch_, batch.texture, {canvas.sortingOrder, Material::kQueueTransparent}, anchor);
        }
    }
}

Painter* RenderSystem::OffscreenPainterFor(int width, int height) {
    OffscreenPainter& slot = offscreen_[{width, height}];
    if (!slot.painter) slot.painter = Painter::CreateOffscreen(screen_->glContext(), width, height);
    if (!slot.painter) {
        // The lookup above has already added an empty slot. Removing it keeps entries without a
        // painter out of the map; slot refers into the map and must not be used after this.
        offscreen_.erase({width, height});
        return nullptr;
    }
    slot.lastUsedFrame = frame_;
    return slot.painter.get();
}

void RenderSystem::DropUnusedPainters() {
    // A painter last used in frame 10 stays through frame 130 and goes in 131, when the difference
    // is 121.
    std::erase_if(offscreen_, [&](const auto& entry) { return frame_ - entry.second.lastUsedFrame > kOffscreenKeepFrames; });
}

}  // namespace vexa
