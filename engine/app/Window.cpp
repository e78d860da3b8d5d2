// SDL stays in this file: the rest of the engine and the game see the window through Window.h.
#include "engine/app/Window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/app/App.h"
#include "engine/gpu/GlContext.h"
#include "engine/gpu/SoftwareRendererThreads.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
SDL_Window* AsWindow(void* w) { return static_cast<SDL_Window*>(w); }

// SDL falls back to drivers that show nothing (offscreen, dummy) when there is no real display.
// Those count as a display only when asked for by name in SDL_VIDEODRIVER.
bool InitVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    gpu::SoftwareRendererThreads::Apply();  // before SDL loads the GL driver
#if defined(__linux__) && !defined(__ANDROID__)
    // Wayland cannot work without its runtime folder, and libwayland complains on stderr when SDL
    // tries it anyway; leave it out then.
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("XDG_RUNTIME_DIR"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM,offscreen,dummy");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool invisible = driver == "offscreen" || driver == "dummy" || driver == "evdev";
    if (invisible && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetError("no X11 or Wayland display; SDL offers only its '%s' driver", driver.c_str());
        return false;
    }
    return true;
}
#if defined(SDL_VIDEO_DRIVER_X11)
// Xlib's default error handler ends the process. A display without a working GL driver (indirect
// GLX, a server lacking the driver) answers the GL context request with an X error, so opening the
// window runs under a handler that records the error instead; Check() flushes the requests and
// reports it. Xlib is SDL's, loaded at run time, so its functions are looked up, not linked.
class XErrorTrap {
public:
    XErrorTrap() {
        _xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (!_xlib) return;
        _setHandler = reinterpret_cast<SetHandler>(dlsym(_xlib, "XSetErrorHandler"));
        _sync = reinterpret_cast<Sync>(dlsym(_xlib, "XSync"));
        _errorText = reinterpret_cast<ErrorText>(dlsym(_xlib, "XGetErrorText"));
        if (_setHandler) _previous = _setHandler(&Record);
    }
    ~XErrorTrap() {
        if (_setHandler) _setHandler(_previous);
        if (_xlib) dlclose(_xlib);
    }
    // "" when no X error came back for what the window asked of its display so far; else the
    // error, e.g. "BadValue (integer parameter out of range for operation) on request 150.3".
    std::string Check(SDL_Window* window) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
            _display = info.info.x11.display;
        if (_sync && _display) _sync(_display, False);
        if (_code == 0) return {};
        char text[128] = {};
        if (_errorText && _display) _errorText(_display, _code, text, sizeof text);
        return (text[0] ? std::string(text) : "X error " + std::to_string(_code)) + " on request " +
               std::to_string(_request) + "." + std::to_string(_minor);
    }
    static void Clear() { _code = _request = _minor = 0; }

private:
    using SetHandler = XErrorHandler (*)(XErrorHandler);
    using Sync = int (*)(Display*, Bool);
    using ErrorText = int (*)(Display*, int, char*, int);
    static int Record(Display*, XErrorEvent* e) {
        if (_code == 0) {  // the first error says what went wrong; later ones follow from it
            _code = e->error_code;
            _request = e->request_code;
            _minor = e->minor_code;
        }
        return 0;
    }
    void* _xlib = nullptr;
    SetHandler _setHandler = nullptr;
    Sync _sync = nullptr;
    ErrorText _errorText = nullptr;
    XErrorHandler _previous = nullptr;
    Display* _display = nullptr;  // the window's, once Check has seen it
    static inline int _code = 0, _request = 0, _minor = 0;
};
#else
struct XErrorTrap {
    std::string Check(SDL_Window*) { return {}; }
    static void Clear() {}
};
#endif
}  // namespace

Window::~Window() { Close(); }

bool Window::DisplayAvailable(std::string* why) {
    if (InitVideo()) return true;
    if (why) *why = SDL_GetError();
    return false;
}

bool Window::Open(const WindowSettings& settings) {
    Close();
    _failure.clear();
    if (!InitVideo()) {
        _failure = std::string("no display: ") + SDL_GetError();
        return false;
    }
    // The preferred API first, the other one if the display offers only that (a phone: ES only).
    const gpu::GlApi first = gpu::GlContext::PreferredApi();
    const gpu::GlApi second = first == gpu::GlApi::ES ? gpu::GlApi::Desktop : gpu::GlApi::ES;
    auto requestApi = [](gpu::GlApi api) {
        const bool es = api == gpu::GlApi::ES;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, es ? 3 : 4);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 1 : 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    };
    requestApi(first);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    XErrorTrap::Clear();
    XErrorTrap trap;
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width, settings.height, flags);
    if (!window) {
        _failure = std::string("the window could not be made: ") + SDL_GetError();
        return false;
    }
    // The window's context replaces a headless one current on this thread, which would keep X from
    // making the window's current; if the window cannot have one, the headless context comes back.
    const bool replacing = gpu::GlContext::SuspendHeadless();
    SDL_GLContext context = nullptr;
    std::string xError;
    for (gpu::GlApi api : {first, second}) {
        if (api != first) {
            requestApi(api);
            XErrorTrap::Clear();
        }
        context = SDL_GL_CreateContext(window);
        xError = trap.Check(window);
        if (context && xError.empty()) {
            SDL_GL_MakeCurrent(window, context);
            xError = trap.Check(window);
        }
        if (context && xError.empty()) break;
        if (context) {
            SDL_GL_MakeCurrent(window, nullptr);
            SDL_GL_DeleteContext(context);
            context = nullptr;
        }
    }
    if (!context || !xError.empty()) {
        _failure = "no OpenGL 4.3 core or ES 3.1 context on this display: " +
                   (xError.empty() ? std::string(SDL_GetError()) : "its GL driver answered " + xError);
        if (context) {
            SDL_GL_MakeCurrent(window, nullptr);
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(window);
        trap.Check(nullptr);
        if (replacing) gpu::GlContext::ResumeHeadless();
        return false;
    }
    _window = window;
    _glContext = context;
    _closeRequested = false;
    if (replacing) gpu::GlContext::AdoptReplacement();
    else gpu::GlContext::AdoptCurrent();
    RefreshDrawableSize();
    return true;
}

void Window::Close() {
    if (_glContext) {
        SDL_GL_MakeCurrent(AsWindow(_window), nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_glContext));
        // The adopted context is gone; a later EnsureHeadless must make a new one.
        if (gpu::GlContext::IsCurrent() && !gpu::GlContext::IsHeadless()) gpu::GlContext::Shutdown();
    }
    if (_window) SDL_DestroyWindow(AsWindow(_window));
    _glContext = nullptr;
    _window = nullptr;
}

bool Window::ApplyFrameRate(int targetFrameRate) {
    if (!_window) return false;
    if (targetFrameRate >= 0) {
        SDL_GL_SetSwapInterval(0);
        return false;
    }
    // Adaptive vsync (late frames tear instead of waiting a whole refresh) where the driver has it.
    if (SDL_GL_SetSwapInterval(-1) == 0) return true;
    return SDL_GL_SetSwapInterval(1) == 0;
}

int Window::DisplayRefreshRate() const {
    SDL_DisplayMode mode;
    int display = _window ? SDL_GetWindowDisplayIndex(AsWindow(_window)) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

void Window::Swap() {
    if (_window) SDL_GL_SwapWindow(AsWindow(_window));
}

bool Window::LoseGlContext() {
    if (!_window || !_glContext) return false;
    SDL_GL_MakeCurrent(AsWindow(_window), nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_glContext));
    _glContext = SDL_GL_CreateContext(AsWindow(_window));  // the attributes Open settled on
    if (!_glContext || SDL_GL_MakeCurrent(AsWindow(_window), static_cast<SDL_GLContext>(_glContext)) != 0) {
        Log::Error(std::string("Window: the lost GL context could not be replaced: ") + SDL_GetError());
        if (_glContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_glContext));
        _glContext = nullptr;
        gpu::GlContext::Shutdown();
        return false;
    }
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&reset);
    return true;
}

void Window::PollEvents(const std::function<void(const void*)>& handle) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) _closeRequested = true;
        // The context was lost and SDL has a new one current (a phone back from the background).
        if (event.type == SDL_RENDER_DEVICE_RESET && _window) {
            if (SDL_GLContext current = SDL_GL_GetCurrentContext()) {
                _glContext = current;
                gpu::GlContext::AdoptReplacement();
            }
        }
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) _closeRequested = true;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshDrawableSize();
            // Focus and minimising reach the game as the application's lifecycle.
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: App::SetApplicationFocus(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: App::SetApplicationFocus(true); break;
                case SDL_WINDOWEVENT_MINIMIZED: App::SetApplicationSuspended(true); break;
                case SDL_WINDOWEVENT_RESTORED: App::SetApplicationSuspended(false); break;
                default: break;
            }
        }
        // A phone sends these when the player takes a call or presses home, and on return.
        if (event.type == SDL_APP_WILLENTERBACKGROUND) App::SetApplicationSuspended(true);
        if (event.type == SDL_APP_DIDENTERFOREGROUND) App::SetApplicationSuspended(false);
        if (handle) handle(&event);
    }
}

void Window::SetRelativeMouse(bool on) {
    if (_window) SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

bool Window::relativeMouse() const { return SDL_GetRelativeMouseMode() == SDL_TRUE; }

void Window::RefreshDrawableSize() {
    if (_window) SDL_GL_GetDrawableSize(AsWindow(_window), &_drawableWidth, &_drawableHeight);
    if (!_window) return;
    // SDL gives the display's density in window coordinates; the drawable may have more pixels
    // (a high-density display that SDL scales), and the UI counts drawable pixels.
    float ddpi = 0;
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(AsWindow(_window), &windowWidth, &windowHeight);
    const int display = SDL_GetWindowDisplayIndex(AsWindow(_window));
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || !(ddpi > 0)) ddpi = 96;
    _dpi = windowWidth > 0 && _drawableWidth > 0 ? ddpi * float(_drawableWidth) / float(windowWidth) : ddpi;
}

double Window::NowSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

void Window::SleepSeconds(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace engine
