#include "engine/gpu/GlContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "engine/gpu/GpuGarbage.h"
#include "engine/log/Log.h"

namespace engine::gpu {

namespace {
EGLDisplay g_display = EGL_NO_DISPLAY;
EGLContext g_context = EGL_NO_CONTEXT;

EGLDisplay OpenSurfacelessDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}
}  // namespace

bool GlContext::EnsureHeadless() {
    if (_current) return true;
    g_display = OpenSurfacelessDisplay();
    if (g_display == EGL_NO_DISPLAY) {
        Log::Warning("GL: no EGL surfaceless display (EGL_MESA_platform_surfaceless is missing)");
        return false;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(g_display, &major, &minor)) {
        Log::Warning("GL: eglInitialize failed on the surfaceless display");
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_API)) {
        Log::Warning("GL: the EGL display offers no desktop OpenGL");
        return false;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(g_display, configAttribs, &config, 1, &count);
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 4, EGL_CONTEXT_MINOR_VERSION, 3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
    g_context = eglCreateContext(g_display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttribs);
    if (g_context == EGL_NO_CONTEXT) {
        Log::Warning("GL: could not create an OpenGL 4.3 core context (EGL error 0x" +
                   std::to_string(eglGetError()) + ")");
        eglTerminate(g_display);
        g_display = EGL_NO_DISPLAY;
        return false;
    }
    if (!eglMakeCurrent(g_display, EGL_NO_SURFACE, EGL_NO_SURFACE, g_context)) {
        Log::Warning("GL: eglMakeCurrent without a surface failed");
        Shutdown();
        return false;
    }
    _current = true;
    _headless = true;
    return true;
}

void GlContext::AdoptCurrent() {
    _current = true;
    _headless = false;
}

std::string GlContext::Description() {
    if (!_current) return "no GL context";
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_RENDERER) + " / OpenGL " + str(GL_VERSION);
}

bool GlContext::IsSoftwareRenderer() {
    if (!_current) return false;
    const GLubyte* r = glGetString(GL_RENDERER);
    std::string renderer = r ? reinterpret_cast<const char*>(r) : "";
    for (const char* soft : {"llvmpipe", "softpipe", "swrast"})
        if (renderer.find(soft) != std::string::npos) return true;
    return false;
}

void GlContext::Shutdown() {
    // Names queued for deletion belonged to the context that goes now, which frees them itself; a
    // later context would hand the same numbers to new objects.
    GpuGarbage::Instance().Forget();
    if (g_display != EGL_NO_DISPLAY) {
        eglMakeCurrent(g_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (g_context != EGL_NO_CONTEXT) eglDestroyContext(g_display, g_context);
        eglTerminate(g_display);
    }
    g_display = EGL_NO_DISPLAY;
    g_context = EGL_NO_CONTEXT;
    _current = false;
    _headless = false;
}

}  // namespace engine::gpu
