#include "app/window_runner.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/screenshot_path.h"
#include "app/window_motion.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"

namespace pombo {
namespace {

using vexa::Vec2;

// SDL's renderer already maps mouse events to its logical size (letterbox included); only the
// origin moves to the bottom-left.
Vec2 ToScreen(int lx, int ly) { return Vec2(static_cast<float>(lx), static_cast<float>(vexa::Screen::height() - ly)); }

struct WindowState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    vexa::ScreenOrientation orientation = vexa::ScreenOrientation::Portrait;
    bool secondFinger = false;
    Vec2 firstFinger{0, 0};
    bool firstDown = false;
    WindowMotion motion;
    bool screenshotAsked = false;
    int requestedW = 0, requestedH = 0;
    std::optional<vexa::ScreenOrientation> startOrientation;
};

void FitWindow(WindowState& w) {
    SDL_DisplayMode mode;
    int maxH = 1000, maxW = 1800;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        maxH = mode.h * 85 / 100;
        maxW = mode.w * 85 / 100;
    }
    int sw = vexa::Screen::width(), sh = vexa::Screen::height();
    if (w.requestedW > 0) {
        // The asked size; turned when the screen turns away from the way it started.
        if (!w.startOrientation) w.startOrientation = vexa::Screen::orientation();
        const bool turned = *w.startOrientation != vexa::Screen::orientation();
        SDL_SetWindowSize(w.window, turned ? w.requestedH : w.requestedW, turned ? w.requestedW : w.requestedH);
    } else {
        float scale = std::min(static_cast<float>(maxW) / sw, static_cast<float>(maxH) / sh);
        SDL_SetWindowSize(w.window, static_cast<int>(sw * scale), static_cast<int>(sh * scale));
    }
    SDL_RenderSetLogicalSize(w.renderer, sw, sh);
    SDL_SetWindowPosition(w.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    w.orientation = vexa::Screen::orientation();
}

Vec2 Mirror(Vec2 p) { return Vec2(vexa::Screen::width(), vexa::Screen::height()) - p; }

void HandleEvent(const SDL_Event& ev, WindowState& w, vexa::Engine& engine, bool& running) {
    vexa::Input& input = engine.input();
    w.motion.HandleEvent(ev);
    switch (ev.type) {
        case SDL_QUIT: running = false; break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.NotifyPause(true);
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.NotifyPause(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.button == SDL_BUTTON_LEFT) {
                w.firstFinger = ToScreen(ev.button.x, ev.button.y);
                w.firstDown = true;
                input.FeedTouchDown(0, w.firstFinger);
                if (w.secondFinger) input.FeedTouchDown(1, Mirror(w.firstFinger));
            }
            break;
        case SDL_MOUSEMOTION:
            w.firstFinger = ToScreen(ev.motion.x, ev.motion.y);
            input.FeedTouchMove(0, w.firstFinger);
            if (w.secondFinger && w.firstDown) input.FeedTouchMove(1, Mirror(w.firstFinger));
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.button == SDL_BUTTON_LEFT) {
                w.firstDown = false;
                input.FeedTouchUp(0);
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
                if (!down) input.FeedTouchUp(1);
            }
            if (down && key == SDLK_F12) w.screenshotAsked = true;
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
    w.window = SDL_CreateWindow("Pombo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!w.window) {
        vexa::Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return 1;
    }
    w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    if (!w.renderer) {
        vexa::Log::Error(std::string("cannot draw in the window: ") + SDL_GetError());
        SDL_DestroyWindow(w.window);
        return 1;
    }
    FitWindow(w);
    host.AttachWindowRenderer(w.renderer);
    SDL_StartTextInput();
    w.motion.Open();

    bool running = true;
    vexa::Engine& engine = host.engine();
    while (running && !engine.quitRequested()) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) HandleEvent(ev, w, engine, running);
        UpdateSensors(w, engine.input(), engine.time().unscaledDeltaTime);
        host.Frame();
        if (vexa::Screen::orientation() != w.orientation) FitWindow(w);
        if (w.screenshotAsked) {
            w.screenshotAsked = false;
            SaveScreenshot(host);
        }
        host.PresentFrame();
    }
    host.DetachWindowRenderer();
    SDL_DestroyRenderer(w.renderer);
    SDL_DestroyWindow(w.window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 0;
}

}  // namespace pombo
