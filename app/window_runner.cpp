/*
 * Opens the SDL window, runs the app's frame loop in it and turns mouse and keyboard events into
 * touches, keys and motion. Each pass drains the event queue, updates the motion sensors, runs a
 * frame, and then refits the window or saves a screenshot if needed before presenting. WindowState
 * carries what must outlast a single event, such as the finger position and the screenshot
 * request. The window has to exist before the host can attach to it, and the host lets go of it
 * before it is destroyed.
 */
#include "app/window_runner.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/screenshot_path.h"
#include "app/window_motion.h"
#include "app/frame_time_meter.h"
#include "app/frame_time_overlay.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/render_system.h"

namespace pombo {
namespace {

using vexa::Vec2;

// Window points to logical screen pixels (bottom-left origin); the picture is letterboxed in the window.
Vec2 ToScreen(SDL_Window* window, int wx, int wy) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    const float sw = static_cast<float>(vexa::Screen::width()), sh = static_cast<float>(vexa::Screen::height());
    // The smaller ratio makes the whole picture fit, and the space left over is split evenly into
    // bars. With a 1080 x 1920 screen in a 1000 x 960 window the scale is 0.5 and the side bars
    // are 230 wide, so window x 500 becomes (500 - 230) / 0.5 = 540, the middle.
    const float scale = std::min(ww / sw, wh / sh);
    const float lx = (wx - (ww - sw * scale) * 0.5f) / scale, ly = (wy - (wh - sh * scale) * 0.5f) / scale;
    // Window y grows downward and screen y upward. A point on the bars is not clamped, so it falls
    // outside the screen's range.
    return Vec2(lx, sh - ly);
}

struct WindowState {
    SDL_Window* window = nullptr;
    vexa::ScreenOrientation orientation = vexa::ScreenOrientation::Portrait;
    bool secondFinger = false;
    Vec2 firstFinger{0, 0};
    bool firstDown = false;
    WindowMotion motion;
    bool screenshotAsked = false;
    int requestedW = 0, requestedH = 0;
    std::optional<vexa::ScreenOrientation> startOrientation;
    bool showFrameTime = false;
};

// Sizes and centres the window for the current screen orientation. It also records that
// orientation, which the main loop compares to know when to call this again.
void FitWindow(WindowState& w) {
    SDL_DisplayMode mode;
    // These limits hold only if the desktop size cannot be read; otherwise the window may take 85%
    // of each side.
    int maxH = 1000, maxW = 1800;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        maxH = mode.h * 85 / 100;
        maxW = mode.w * 85 / 100;
    }
    int sw = vexa::Screen::width(), sh = vexa::Screen::height();
    if (w.requestedW > 0) {
        // The asked size; turned when the screen turns away from the way it started.
        if (!w.startOrientation) w.startOrientation = vexa::Screen::orientation();
        // A window asked for as 540 x 960 becomes 960 x 540 while the screen is turned from its
        // first orientation.
        const bool turned = *w.startOrientation != vexa::Screen::orientation();
        SDL_SetWindowSize(w.window, turned ? w.requestedH : w.requestedW, turned ? w.requestedW : w.requestedH);
    } else {
        // Keeps the screen's shape: a 1080 x 1920 screen on a 1920 x 1080 desktop is limited by
        // the height of 918, which gives a window of about 516 x 918.
        float scale = std::min(static_cast<float>(maxW) / sw, static_cast<float>(maxH) / sh);
        SDL_SetWindowSize(w.window, static_cast<int>(sw * scale), static_cast<int>(sh * scale));
    }
    SDL_SetWindowPosition(w.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    w.orientation = vexa::Screen::orientation();
}

// Reflects a point through the screen's centre: on 1080 x 1920, (100, 200) becomes (980, 1720).
// Dragging towards the centre thus brings the two fingers together, as in a pinch.
Vec2 Mirror(Vec2 p) { return Vec2(vexa::Screen::width(), vexa::Screen::height()) - p; }

void HandleEvent(const SDL_Event& ev, WindowState& w, vexa::Engine& engine, bool& running) {
    vexa::Input& input = engine.input();
    // The motion code sees each event first and ignores what it does not use, so the switch below
    // still handles all of them.
    w.motion.HandleEvent(ev);
    switch (ev.type) {
        case SDL_QUIT: running = false; break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.NotifyPause(true);
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.NotifyPause(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.button == SDL_BUTTON_LEFT) {
                w.firstFinger = ToScreen(w.window, ev.button.x, ev.button.y);
                w.firstDown = true;
                input.FeedTouchDown(0, w.firstFinger);
                // With Z held, the press puts down a second finger opposite the first.
                if (w.secondFinger) input.FeedTouchDown(1, Mirror(w.firstFinger));
            }
            break;
        case SDL_MOUSEMOTION:
            w.firstFinger = ToScreen(w.window, ev.motion.x, ev.motion.y);
            input.FeedTouchMove(0, w.firstFinger);
            if (w.secondFinger && w.firstDown) input.FeedTouchMove(1, Mirror(w.firstFinger));
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.button == SDL_BUTTON_LEFT) {
                w.firstDown = false;
                input.FeedTouchUp(0);
                // The second finger leaves with the first, even if Z is still held; the next press
                // puts it down again.
                input.FeedTouchUp(1);
            }
            break;
        case SDL_MOUSEWHEEL: input.FeedScroll(Vec2(ev.wheel.x, ev.wheel.y)); break;
        case SDL_TEXTINPUT: input.AppendText(ev.text.text); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = ev.type == SDL_KEYDOWN;
            SDL_Keycode key = ev.key.keysym.sym;
            if (down && key == SDLK_ESCAPE) running = false;
            if (key == SDLK_z) {
                w.secondFinger = down;
                // Letting go of Z lifts the second finger while the first may stay down.
                if (!down) input.FeedTouchUp(1);
            }
            if (down && key == SDLK_F12) w.screenshotAsked = true;
            if (down && key == SDLK_F3 && !ev.key.repeat) w.showFrameTime = !w.showFrameTime;
            // Auto-repeat stops here, so a held key reaches the input as one press and one
            // release.
            if (down && ev.key.repeat) break;
            std::string name = SDL_GetKeyName(key);
            input.FeedKey(vexa::KeyFromName(name), down);
            break;
        }
        default: break;
    }
}

void UpdateSensors(WindowState& w, vexa::Input& input, float dt) {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    w.motion.Update(input, {keys[SDL_SCANCODE_LEFT] != 0, keys[SDL_SCANCODE_RIGHT] != 0, keys[SDL_SCANCODE_UP] != 0,
                            keys[SDL_SCANCODE_DOWN] != 0}, dt);
}

// Failure is only logged, so a full disk or a missing folder does not stop the app. An empty path
// means the folder could not be made, and the host is then not asked to save.
void SaveScreenshot(AppHost& host) {
    std::string error;
    const std::string path = NewScreenshotPath(vexa::Application::persistentDataPath() + "/screenshots");
    if (!path.empty() && host.SaveFullScreenshot(path, &error)) vexa::Log::Message("screenshot saved: " + path);
    else vexa::Log::Warning("screenshot not saved: " + (path.empty() ? "cannot make the screenshots folder" : error));
}

}  // namespace

int RunWindow(AppHost& host) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        vexa::Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return 1;
    }
    WindowState w;
    w.requestedW = host.options().windowWidth;
    w.requestedH = host.options().windowHeight;
    // SDL reads these attributes when it creates the window and its context, so they must be set
    // before that.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    const int samples = host.options().msaa;
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
    const Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    w.window = SDL_CreateWindow("Pombo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, flags);
    // Some drivers offer no multisampled format, so a second attempt is made without it before
    // giving up.
    if (!w.window && samples > 1) {
        vexa::Log::Warning(std::string("no multisampled window, drawing without: ") + SDL_GetError());
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        w.window = SDL_CreateWindow("Pombo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, flags);
    }
    if (!w.window) {
        vexa::Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return 1;
    }
    std::string error;
    if (!host.AttachWindow(w.window, &error)) {
        vexa::Log::Error("cannot draw in the window: " + error);
        SDL_DestroyWindow(w.window);
        return 1;
    }
    FitWindow(w);
    SDL_StartTextInput();
    w.motion.Open();

    FrameTimeMeter meter;
    FrameTimeOverlay overlay;
    // The drawer holds references to locals of this function, so it has to be removed before they
    // go out of scope.
    if (auto* render = vexa::RenderSystem::Find())
        render->SetUiDrawer([&](vexa::Painter& painter, const vexa::RenderSystem::WorldToScreen&) {
            if (w.showFrameTime) overlay.Draw(painter, meter.recentMilliseconds());
        });
    Uint64 frameStart = SDL_GetPerformanceCounter();

    bool running = true;
    vexa::Engine& engine = host.engine();
    // Quitting from an event does not cut the pass short: the current frame is still run and
    // presented before the loop ends.
    while (running && !engine.quitRequested()) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) HandleEvent(ev, w, engine, running);
        // Runs after the events, so this frame already sees their drags. Unscaled time keeps the
        // arrow keys turning the view when the game's time is slowed or stopped.
        UpdateSensors(w, engine.input(), engine.time().unscaledDeltaTime);
        host.Frame();
        // Checked after the frame because the app may have turned the screen while running it.
        if (vexa::Screen::orientation() != w.orientation) FitWindow(w);
        // The key press only raises a flag; the picture is taken here, once the frame has run, and
        // several presses in one pass give one file.
        if (w.screenshotAsked) {
            w.screenshotAsked = false;
            SaveScreenshot(host);
        }
        host.PresentFrame();
        const Uint64 now = SDL_GetPerformanceCounter();
        // Measured from the end of one presentation to the end of the next, so waiting for the
        // display counts too. A summary does not come back from each call, hence the test before
        // logging.
        const auto summary = meter.Add(static_cast<double>(now - frameStart) / static_cast<double>(SDL_GetPerformanceFrequency()));
        frameStart = now;
        if (summary && host.options().stats) vexa::Log::Message("frames: " + *summary);
    }
    if (auto* render = vexa::RenderSystem::Find()) render->SetUiDrawer(nullptr);
    host.DetachWindow();
    SDL_DestroyWindow(w.window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 0;
}

}  // namespace pombo
