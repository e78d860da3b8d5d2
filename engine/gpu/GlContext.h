// The process's one OpenGL 4.3 core context, shared by rendering and GPU compute. On the desktop it
// is the window's (made by the window code, then adopted here); without a display it is an EGL
// surfaceless context (Mesa llvmpipe on machines without a GPU). All GL calls happen on the main
// thread while this context is current.
#pragma once

#include <string>

namespace engine::gpu {

class GlContext {
public:
    // Makes a headless context current unless one is current already. Returns false, with one
    // warning line saying why, when no GL 4.3 context can be made at all (the caller decides
    // whether that is a fault: the headless demo runs on without screenshots).
    static bool EnsureHeadless();
    // The caller (the window) has made its own GL 4.3 context current; use it from now on.
    static void AdoptCurrent();
    static bool IsCurrent() { return _current; }
    static bool IsHeadless() { return _headless; }
    // Renderer and version strings of the current context, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    static std::string Description();
    // Whether the current context rasterises on the CPU (Mesa llvmpipe, softpipe, swrast).
    static bool IsSoftwareRenderer();
    // Releases a headless context (the window destroys its own).
    static void Shutdown();

private:
    static inline bool _current = false;
    static inline bool _headless = false;
};

}  // namespace engine::gpu
