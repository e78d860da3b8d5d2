// The process's one GL context, shared by rendering and GPU compute: desktop OpenGL 4.3 core or
// OpenGL ES 3.1 (phones; `--gles` or NIGHTSHORE_GL=gles on the desktop, and whatever a driver that
// offers only ES gives). On the desktop it is the window's (made by the window code, then adopted
// here); without a display it is an EGL surfaceless context (Mesa llvmpipe on machines without a
// GPU). All GL calls happen on the main thread while this context is current. Code that differs
// between the two asks IsES(); shader text gets its version line and precision from GlslPrelude.
#pragma once

#include <cstdint>
#include <string>

namespace engine::gpu {

enum class GlApi { Desktop, ES };

class GlContext {
public:
    // The API the next context is made with: Desktop by default, ES when the process was started
    // with NIGHTSHORE_GL=gles. A runner's `--gles` sets it before any context exists.
    static GlApi PreferredApi();
    static void SetPreferredApi(GlApi api) {
        _preferred = api;
        _preferredSet = true;
    }
    // Whether the current context is OpenGL ES (valid while one is current).
    static bool IsES() { return _es; }
    // "#version 430 core" or "#version 310 es" plus default precisions, for any shader stage.
    static const char* GlslPrelude();
    // Makes a headless context current unless one is current already: the preferred API first,
    // then the other one (a driver offering only ES gets ES). Returns false, with one warning
    // line saying why, when no GL 4.3 or ES 3.1 context can be made at all (the caller decides
    // whether that is a fault: the headless demo runs on without screenshots).
    static bool EnsureHeadless();
    // The caller (the window) has made its own GL 4.3 or ES 3.1 context current; use it from now on.
    // A suspended headless context (below) is destroyed then.
    static void AdoptCurrent();
    // A window's context cannot be made current on a thread that holds the headless one (X answers
    // BadAccess): the window takes the headless context off the thread first, keeping it, then
    // either adopts its own as a replacement (AdoptReplacement: what was made on the headless one is
    // made again) or, when it could not open, puts the headless one back as it was. Suspend returns
    // false, doing nothing, unless the headless context is current.
    static bool SuspendHeadless();
    static bool ResumeHeadless();  // false (one error line; then no context) if it cannot be made current
    static bool IsCurrent() { return _current; }
    static bool IsHeadless() { return _headless; }
    // Renderer and version strings of the current context, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    static std::string Description();
    // Whether the current context rasterises on the CPU (Mesa llvmpipe, softpipe, swrast).
    static bool IsSoftwareRenderer();
    // Releases a headless context (the window destroys its own).
    static void Shutdown();

    // Context replacement (see ContextReset.h) --------------------------------------------------
    // Number of the current context: every context made or adopted gets the next one, so a GL name
    // recorded with an older number belongs to a context that is gone.
    static uint64_t Generation() { return _generation; }
    static bool IsLive(uint64_t generation) { return _current && generation == _generation; }
    // Destroys the headless context and makes a new one of the same API, as a phone's system does
    // to an app in the background, then tells the ContextReset listeners. False (one error line)
    // when no new context can be made; there is then no context at all.
    static bool ReplaceHeadless();
    // The caller (the window, on SDL's render-device reset or a forced loss) has made a new context
    // current in place of a lost one: adopt it and tell the ContextReset listeners.
    static void AdoptReplacement();

private:
    static bool TryHeadless(GlApi api, std::string& why);
    static inline bool _current = false;
    static inline bool _es = false;
    static inline GlApi _preferred = GlApi::Desktop;
    static inline bool _preferredSet = false;
    static inline bool _headless = false;
    static inline bool _suspended = false;  // the headless context exists but is off the thread
    static inline uint64_t _generation = 0;
};

}  // namespace engine::gpu
