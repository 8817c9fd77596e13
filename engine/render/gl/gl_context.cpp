#include "engine/render/gl/gl_context.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <SDL.h>

#include "engine/core/log.h"

#if defined(__SANITIZE_ADDRESS__)
// Mesa's software driver keeps allocations it never frees (compiled shaders, its thread pool); they
// are the driver's, not ours, so a sanitized build leaves out leaks found only inside its libraries.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\n"; }
// GCC's sanitizer runtime (up to GCC 13) takes a dynamic TLS block that happens to start 16 bytes
// into a page for an old glibc layout and reads garbage as its bounds, so the leak check at exit
// crashes now and then, depending only on where the heap put things. Mesa's driver is what makes
// such blocks here; not following __tls_get_addr only loses those blocks as leak roots.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

namespace vexa {
namespace {

const GlContext* g_current = nullptr;
std::string g_headlessError;

std::string EglErrorText() {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return code;
}

bool MakeHeadless(EGLDisplay& display, EGLContext& context, std::string& error) {
    if (!epoxy_has_egl()) {
        error = "no EGL library (install libegl1 and libegl-mesa0)";
        return false;
    }
    // Asking for a platform the library does not offer would abort inside the loader.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    const std::string extensions = clientExtensions ? clientExtensions : "";
    if (extensions.find("EGL_EXT_platform_base") == std::string::npos ||
        extensions.find("EGL_MESA_platform_surfaceless") == std::string::npos) {
        error = "EGL has no surfaceless platform (install libegl-mesa0 and libgl1-mesa-dri)";
        return false;
    }
    display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        error = "no EGL surfaceless display " + EglErrorText() + " (install libegl-mesa0 and libgl1-mesa-dri)";
        return false;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &found);
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    context = eglCreateContext(display, found ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = "no OpenGL ES 3.0 context " + EglErrorText() + " (install libgles2 and libgl1-mesa-dri)";
        return false;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = "cannot make the surfaceless context current " + EglErrorText();
        return false;
    }
    return true;
}

}  // namespace

GlContext* GlContext::Headless() {
    // Kept for the whole run: painters and their textures come and go, the context stays.
    static GlContext* shared = nullptr;
    static bool tried = false;
    if (tried) return shared;
    tried = true;
    auto context = std::unique_ptr<GlContext>(new GlContext());
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext egl = EGL_NO_CONTEXT;
    if (!MakeHeadless(display, egl, g_headlessError)) return nullptr;  // the painter asking says why
    context->eglDisplay_ = display;
    context->eglContext_ = egl;
    g_current = context.get();
    if (!context->Describe()) return nullptr;
    shared = context.release();
    return shared;
}

const std::string& GlContext::headlessError() { return g_headlessError; }

std::unique_ptr<GlContext> GlContext::ForWindow(SDL_Window* window, std::string& error) {
    if (!window) {
        error = "no window";
        return nullptr;
    }
    SDL_GLContext sdl = SDL_GL_CreateContext(window);
    if (!sdl) {
        // Desktop drivers without ES contexts: 3.3 core runs the same shaders where it offers ES 3 compatibility.
        const std::string esError = SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        sdl = SDL_GL_CreateContext(window);
        if (!sdl) {
            error = "no OpenGL ES 3.0 context for the window (" + esError + ") nor a 3.3 core one (" + SDL_GetError() + ")";
            return nullptr;
        }
    }
    auto context = std::unique_ptr<GlContext>(new GlContext());
    context->window_ = window;
    context->sdlContext_ = sdl;
    g_current = context.get();
    if (!context->Describe()) {
        error = "the window's context is not OpenGL ES 3 (" + context->description_ + ")";
        return nullptr;
    }
    return context;
}

GlContext::~GlContext() {
    // Each one untracks itself while it is told.
    while (!resources_.empty()) resources_.back()->ContextLost();
    if (g_current == this) g_current = nullptr;
    if (sdlContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(sdlContext_));
    if (eglContext_) {
        eglMakeCurrent(eglDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(eglDisplay_, eglContext_);
    }
}

void GlContext::Untrack(Resource* resource) { std::erase(resources_, resource); }

bool GlContext::Describe() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    description_ = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
    // Desktop 3.3 core also runs the ES 3.00 shaders; anything older cannot.
    const int v = epoxy_gl_version();
    return epoxy_is_desktop_gl() ? v >= 33 : v >= 30;
}

bool GlContext::MakeCurrent() {
    if (g_current == this) return true;
    const bool ok = window_ ? SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(sdlContext_)) == 0
                            : eglMakeCurrent(eglDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, eglContext_) == EGL_TRUE;
    if (ok) g_current = this;
    else Log::Error("GlContext: cannot make the context current");
    return ok;
}

void GlContext::SwapWindow() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void GlContext::SetSwapInterval(int interval) {
    if (window_ && MakeCurrent() && SDL_GL_SetSwapInterval(interval) != 0)
        Log::Warning(std::string("GlContext: swap interval not set: ") + SDL_GetError());
}

}  // namespace vexa
