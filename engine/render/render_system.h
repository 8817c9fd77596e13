#pragma once
// Draws the world every frame. Cameras that draw into render textures go first, then the screen
// cameras, each in increasing depth: clear (solid colour), then the sprites, meshes, lines and trails
// on the layers it sees, back to front, with the world-space canvases among them. Then the
// screen-space canvases are drawn on top, then anything the UI drawer adds.
//
// The screen painter draws in logical screen pixels (Screen::width() x Screen::height()): a window
// painter does so through its logical size; a headless painter of another size is scaled for the
// frame. Also answers Screen::CenterOf for world objects seen by the main camera.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/engine.h"
#include "engine/math/color.h"
#include "engine/render/light.h"
#include "engine/render/painter.h"
#include "engine/render/canvas_batch.h"
#include "engine/render/render_system_draw_list.h"
#include "engine/render/screen_post_process.h"

namespace vexa {

class Camera;
class GameObject;

class RenderSystem : public FrameSystem {
public:
    // A world point to logical screen pixels (origin bottom-left) through the main camera; empty when
    // there is no main camera or the point is behind it.
    using WorldToScreen = std::function<std::optional<Vec2>(Vec3)>;
    // Draws on the screen painter after the cameras and canvases.
    using UiDrawer = std::function<void(Painter&, const WorldToScreen&)>;
    // The frame's canvases, gathered once before the cameras draw.
    using CanvasSource = std::function<std::vector<CanvasDrawList>()>;
    // Draws the screen-space lists of the frame's canvases (world-space ones are drawn by the cameras).
    using ScreenCanvasDrawer = std::function<void(Painter&, const std::vector<CanvasDrawList>&)>;

    static constexpr Color kDefaultAmbient{0.4f, 0.4f, 0.4f, 1.f};

    explicit RenderSystem(Painter* screen = nullptr);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Creates the system as an engine service and puts it in the frame; again: changes the painter.
    static RenderSystem& Install(Engine& engine, Painter* screen);
    static RenderSystem& Install(Engine& engine, Painter& screen) { return Install(engine, &screen); }
    static RenderSystem* Find();

    // None: frames are not drawn (a window that went away). The painter must outlive its use here.
    // Cameras that draw into textures draw in the screen's GL context, so the screen samples their
    // pictures where they are; a new context (or none) lets the old one's painters go at once.
    void SetScreenPainter(Painter* screen);
    Painter* screenPainter() const { return screen_; }
    void SetUiDrawer(UiDrawer drawer) { uiDrawer_ = std::move(drawer); }
    void SetCanvasHooks(CanvasSource collect, ScreenCanvasDrawer drawScreen) {
        canvasSource_ = std::move(collect);
        screenCanvasDrawer_ = std::move(drawScreen);
    }
    // Passes run in the order added; the pass must be removed before it goes away.
    void AddPostProcess(ScreenPostProcess* pass);
    void RemovePostProcess(ScreenPostProcess* pass);
    void SetAmbientLight(Color ambient) { ambient_ = ambient; }
    Color ambientLight() const { return ambient_; }

    // The last finished frame at the screen painter's size. Read from the painter when asked, which
    // is right for headless painters (they keep the frame until the next one begins); a window's
    // frame is gone once presented, so windows keep a copy of each frame instead.
    void SetRetainLastFrame(bool on);
    // Off: the screen is drawn only when it is read (headless runs, where nobody watches every
    // frame); cameras that draw into textures still draw every frame.
    void SetDrawScreenEveryFrame(bool on) { drawScreenEveryFrame_ = on; }
    TexturePtr ReadScreen();
    // Draws the frame as it stands into `target` (any size; the logical screen is scaled to it) and
    // reads it back; the screen painter is left as it was.
    TexturePtr DrawScreenInto(Painter& target);

    static std::optional<Vec2> MainCameraWorldToScreen(Vec3 world);
    // The screen centre of a world object for Screen::CenterOf (screen elements are left to the UI).
    static std::optional<Vec2> LocateWorldObject(const GameObject& object);

    void OnRender() override;
    int order() const override { return 1000; }

    struct FrameStats {
        int cameras = 0;
        size_t triangles = 0;
    };
    const FrameStats& lastFrameStats() const { return stats_; }

private:
    struct OffscreenPainter {
        std::unique_ptr<Painter> painter;
        int64_t lastUsedFrame = 0;
    };

    void RenderScreenCameras(const std::vector<Camera*>& cameras);
    void RenderToTexture(Camera& camera);
    // `cleared`: the painter's frame was just begun with this camera's background.
    void DrawCamera(const Camera& camera, const CameraView& view, Painter& painter, bool cleared);
    void SubmitWorldCanvases();
    Painter* OffscreenPainterFor(int width, int height);
    void DropUnusedPainters();
    bool ReplacedByPostProcess(const Camera& camera) const;

    Painter* screen_ = nullptr;
    UiDrawer uiDrawer_;
    CanvasSource canvasSource_;
    ScreenCanvasDrawer screenCanvasDrawer_;
    std::vector<CanvasDrawList> canvases_;
    std::vector<ScreenPostProcess*> postProcesses_;
    std::vector<WorldVertex> canvasScratch_;
    WorldToScreen worldToScreen_;
    Color ambient_ = kDefaultAmbient;
    Lighting lighting_;
    DrawList list_;
    std::map<std::pair<int, int>, OffscreenPainter> offscreen_;
    const GlContext* offscreenContext_ = nullptr;  // where offscreen_'s painters draw
    bool retainLastFrame_ = false;
    bool drawScreenEveryFrame_ = true;
    int64_t screenDrawnAt_ = -1;
    void DrawScreen();
    TexturePtr lastFrame_;
    int64_t frame_ = 0;
    FrameStats stats_;
    int locatorToken_ = 0;
};

}  // namespace vexa
