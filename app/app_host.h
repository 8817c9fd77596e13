#pragma once
// Boots the app the same way for the window and the headless driver: the engine, its services, the
// settings store, the scene catalogue, and the first scene.
#include <memory>

#include "app/app_options.h"
#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "engine/render/painter.h"

struct SDL_Window;
namespace vexa {
class GlContext;
}

namespace pombo {

class AppHost {
public:
    explicit AppHost(AppOptions options);
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    // False (with a log line) when the first scene cannot be found.
    bool Boot();
    // One frame: headless advances the manual clock by the frame length first.
    void Frame();

    // Writes the last drawn frame as PNG.
    bool SaveScreenshot(const std::string& path, std::string* error);
    // Draws the current frame again at the full reference size (whatever the window's size) and
    // writes it as PNG.
    bool SaveFullScreenshot(const std::string& path, std::string* error);

    // The window (made with SDL_WINDOW_OPENGL) is drawn through its own GL context, vsync on;
    // false with `error` when no context can be made. Headless runs draw into an offscreen picture.
    bool AttachWindow(SDL_Window* window, std::string* error);
    void DetachWindow();
    void PresentFrame();

    vexa::Engine& engine() { return *engine_; }
    vexa::SettingsStore& settings() { return *settings_; }
    const AppOptions& options() const { return options_; }
    double frameDt() const { return options_.frameDt; }

private:
    AppOptions options_;
    std::shared_ptr<vexa::ManualTimeSource> manualClock_;
    std::unique_ptr<vexa::SettingsStore> settings_;
    std::unique_ptr<vexa::Engine> engine_;
    std::unique_ptr<vexa::Painter> headlessPainter_;
    std::unique_ptr<vexa::GlContext> windowContext_;  // outlives the painter that draws with it
    std::unique_ptr<vexa::Painter> windowPainter_;
};

}  // namespace pombo
