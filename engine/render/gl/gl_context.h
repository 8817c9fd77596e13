#pragma once
// An OpenGL ES 3 context to draw in: headless through EGL on Mesa's surfaceless platform (drawing
// goes into framebuffer objects), or a window's own SDL context. Function pointers come through
// libepoxy, so both kinds run the same drawing code.
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace vexa {

class GlContext {
public:
    // Something kept in the context past a painter's life, told before the context goes.
    class Resource {
    public:
        virtual void ContextLost() = 0;

    protected:
        ~Resource() = default;
    };

    // The process's one headless context, made on first use; nullptr when EGL or an ES 3 driver is
    // not there (headlessError() says what is missing).
    static GlContext* Headless();
    // The error of the last failed Headless(); empty when it worked or was never tried.
    static const std::string& headlessError();
    // A context for a window made with SDL_WINDOW_OPENGL; nullptr with `error` set when it cannot be made.
    static std::unique_ptr<GlContext> ForWindow(SDL_Window* window, std::string& error);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Cheap when already current.
    bool MakeCurrent();
    bool headless() const { return !window_; }
    SDL_Window* window() const { return window_; }
    // Shows the window's back buffer (no-op headless).
    void SwapWindow();
    void SetSwapInterval(int interval);
    const std::string& description() const { return description_; }
    // A tracked resource must be untracked before it goes.
    void Track(Resource* resource) { resources_.push_back(resource); }
    void Untrack(Resource* resource);

private:
    GlContext() = default;
    bool Describe();

    void* eglDisplay_ = nullptr;
    void* eglContext_ = nullptr;
    SDL_Window* window_ = nullptr;
    void* sdlContext_ = nullptr;
    std::string description_;
    std::vector<Resource*> resources_;
};

}  // namespace vexa
