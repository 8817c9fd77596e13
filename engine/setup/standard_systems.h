#pragma once
// Puts the engine's standard frame systems into an engine in one place: web requests, the event system,
// the vibration shake, audio, and the renderer with the screen elements' canvas hooks. The app, the
// tests and the benchmarks all start their engines through this; each system can be left out.
namespace vexa {

class AudioSystem;
class Engine;
class EventSystem;
class NetSystem;
class Painter;
class RenderSystem;

struct StandardSystemsOptions {
    // Every system left out: start from this and turn on what is needed.
    static StandardSystemsOptions None() {
        return {.net = false, .events = false, .audio = false, .render = false, .canvasHooks = false};
    }

    bool net = true;
    bool events = true;            // the event system and the on-screen keyboard
    bool vibration = false;        // a vibration shows as a short camera shake
    bool audio = true;
    bool audioDevice = false;      // false: sounds are mixed but not played
    bool render = true;
    Painter* screen = nullptr;     // where the renderer draws; must outlive its use there
    bool canvasHooks = true;       // the renderer draws the screen elements' canvases
    bool drawScreenEveryFrame = true;
};

struct StandardSystems {
    NetSystem* net = nullptr;
    EventSystem* events = nullptr;
    AudioSystem* audio = nullptr;
    RenderSystem* render = nullptr;
};

// Installing again keeps the systems there (a new screen painter is taken).
StandardSystems InstallStandardSystems(Engine& engine, const StandardSystemsOptions& options = {});

}  // namespace vexa
