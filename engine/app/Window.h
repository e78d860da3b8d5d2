// The desktop game window: an SDL2 window with its OpenGL 4.3 core context, which it makes current
// and hands to gpu::GlContext. The window owns the context; the frame loop owns the window.
// Events reach the caller as opaque `const SDL_Event*` so nothing outside engine/ needs SDL.
#pragma once

#include <functional>
#include <string>

namespace engine {

struct WindowSettings {
    std::string title = "Nightshore";
    int width = 1280;  // window size in screen points; ignored when fullscreen
    int height = 720;
    bool fullscreen = false;  // desktop-sized borderless fullscreen
    bool resizable = true;
    bool hidden = false;  // tests: make it without showing it
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opening --------------------------------------------------------------------------------------
    // Whether a display can be opened at all (SDL video initialises). Logs nothing; on failure
    // `why` (if given) gets SDL's reason.
    static bool DisplayAvailable(std::string* why = nullptr);
    // Opens the window, makes its GL 4.3 core context current and adopts it. Returns false, logging
    // nothing, when it cannot (no display, no GL 4.3, a display whose GL driver is missing and answers
    // with an X error, which would otherwise end the process); `failure()` then says why in a phrase.
    bool Open(const WindowSettings& settings);
    const std::string& failure() const { return _failure; }
    bool isOpen() const { return _window != nullptr; }
    void Close();

    // Frame pacing ---------------------------------------------------------------------------------
    // Swap interval for `targetFrameRate`: -1 syncs to the display (adaptive if it can), any other
    // value turns vsync off and the caller paces frames itself. Returns whether vsync is on.
    bool ApplyFrameRate(int targetFrameRate);
    int DisplayRefreshRate() const;  // Hz; 60 when the display does not say
    void Swap();

    // Context loss ---------------------------------------------------------------------------------
    // Does to the window what a phone's system does to an app in the background: destroys its GL
    // context, makes a new one of the same API current in its place (as SDL does on the device) and
    // posts SDL's render-device reset. The next PollEvents adopts the new context, and the engine
    // makes its GPU objects again (engine/gpu/ContextReset.h). False when no new context can be made.
    bool LoseGlContext();

    // Events ---------------------------------------------------------------------------------------
    // Drains SDL's queue, calling `handle` with each event (a `const SDL_Event*`). Window-close and
    // quit events set `closeRequested`; size changes update `drawableWidth/Height` first; a render
    // device reset (the GL context was lost and SDL made a new one current) is adopted before the
    // event is handed on.
    void PollEvents(const std::function<void(const void* sdlEvent)>& handle);
    bool closeRequested() const { return _closeRequested; }

    // Facts ----------------------------------------------------------------------------------------
    void* sdlWindow() const { return _window; }           // SDL_Window*
    int drawableWidth() const { return _drawableWidth; }  // pixels
    // Drawable pixels per inch of the display the window is on (96 where the display does not say).
    float dpi() const { return _dpi; }
    int drawableHeight() const { return _drawableHeight; }
    // Locks the pointer and reports relative motion (mouse look); false frees it.
    void SetRelativeMouse(bool on);
    bool relativeMouse() const;

    // Seconds on a monotonic clock; the frame loop measures frame time with it.
    static double NowSeconds();
    static void SleepSeconds(double seconds);

private:
    void RefreshDrawableSize();

    void* _window = nullptr;     // SDL_Window*
    void* _glContext = nullptr;  // SDL_GLContext
    int _drawableWidth = 0;
    float _dpi = 96;
    int _drawableHeight = 0;
    bool _closeRequested = false;
    std::string _failure;
};

}  // namespace engine
