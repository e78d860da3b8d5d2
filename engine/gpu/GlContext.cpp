/*
 * Holds the process's one GL context, which is either a surfaceless EGL context made here or one
 * the caller made current and hands over. The EGL handles at file scope belong to the headless
 * kind alone, while the class's flags describe whichever context is in use. Each newly made or
 * adopted context raises the generation, and suspending and resuming leaves it as it was. A
 * replacement runs in a fixed order: queued deletions are forgotten, the new context becomes
 * current, then the reset listeners run.
 */
#include "engine/gpu/GlContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>

#include "engine/gpu/ContextReset.h"
#include "engine/gpu/GpuGarbage.h"
#include "engine/gpu/SoftwareRendererThreads.h"
#include "engine/log/Log.h"

namespace engine::gpu {

namespace {
// EGL_NO_DISPLAY also means "not initialised": TryHeadless opens and initialises a display only
// then, so a second attempt reuses the first one's.
EGLDisplay g_display = EGL_NO_DISPLAY;
EGLContext g_context = EGL_NO_CONTEXT;

EGLDisplay OpenSurfacelessDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}
}  // namespace

// An explicitly set preference beats the environment. Only the exact value "gles" picks ES; an
// unset variable or another spelling, such as "GLES", gives desktop.
GlApi GlContext::PreferredApi() {
    if (_preferredSet) return _preferred;
    const char* env = std::getenv("NIGHTSHORE_GL");
    return env && std::string(env) == "gles" ? GlApi::ES : GlApi::Desktop;
}

// Follows the API of the latest context, so ask for it once a context is current; before that it
// gives the desktop text. GLSL wants #version ahead of all other code, so this goes first in a
// shader.
const char* GlContext::GlslPrelude() {
    // Precision: everything at full 32 bits, as the desktop computes; images have no default in
    // ES and must be given one before any image uniform.
    return _es ? "#version 310 es\n"
                 "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
                 "precision highp sampler3D;\nprecision highp sampler2DArray;\nprecision highp image2D;\n"
                 "precision highp image2DArray;\n"
                 "precision highp iimage2D;\nprecision highp uimage2D;\n"
               : "#version 430 core\n";
}

// Any current context satisfies this, an adopted one included. Otherwise the preferred API is
// tried, then the other one.
bool GlContext::EnsureHeadless() {
    if (_current) return true;
    SoftwareRendererThreads::Apply();  // before eglInitialize makes the driver's screen
    const GlApi first = PreferredApi();
    const GlApi second = first == GlApi::ES ? GlApi::Desktop : GlApi::ES;
    std::string whyFirst, whySecond;
    if (TryHeadless(first, whyFirst)) return true;
    if (TryHeadless(second, whySecond)) {
        Log::Info("GL: " + whyFirst + "; using " + (second == GlApi::ES ? "OpenGL ES 3.1" : "OpenGL 4.3 core"));
        return true;
    }
    // Closes the display a failed attempt may have left initialised, so a later call starts
    // afresh.
    Shutdown();
    Log::Warning("GL: no headless context: " + whyFirst + "; " + whySecond);
    return false;
}

// On failure `why` is filled and no context is left, but an initialised display stays open for the
// next attempt.
bool GlContext::TryHeadless(GlApi api, std::string& why) {
    const bool es = api == GlApi::ES;
    const std::string name = es ? "OpenGL ES 3.1" : "OpenGL 4.3 core";
    if (g_display == EGL_NO_DISPLAY) {
        g_display = OpenSurfacelessDisplay();
        if (g_display == EGL_NO_DISPLAY) {
            why = "no EGL surfaceless display (EGL_MESA_platform_surfaceless is missing)";
            return false;
        }
        EGLint major = 0, minor = 0;
        if (!eglInitialize(g_display, &major, &minor)) {
            why = "eglInitialize failed on the surfaceless display";
            // Without this the next attempt would take the display for an initialised one and skip
            // eglInitialize.
            g_display = EGL_NO_DISPLAY;
            return false;
        }
    }
    // eglCreateContext makes a context of whichever API is bound, so this has to come first.
    if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        why = "the EGL display offers no " + std::string(es ? "OpenGL ES" : "desktop OpenGL");
        return false;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(g_display, configAttribs, &config, 1, &count);
    const EGLint desktopAttribs[] = {
        EGL_CONTEXT_MAJOR_VERSION,           4,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 1, EGL_NONE};
    // When no config matches, count stays 0 and the context is asked for without one.
    g_context = eglCreateContext(g_display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                 es ? esAttribs : desktopAttribs);
    if (g_context == EGL_NO_CONTEXT) {
        char code[16];
        std::snprintf(code, sizeof(code), "0x%04x", unsigned(eglGetError()));
        why = "could not create an " + name + " context (EGL error " + code + ")";
        return false;
    }
    if (!eglMakeCurrent(g_display, EGL_NO_SURFACE, EGL_NO_SURFACE, g_context)) {
        why = "eglMakeCurrent without a surface failed for " + name;
        eglDestroyContext(g_display, g_context);
        g_context = EGL_NO_CONTEXT;
        return false;
    }
    _current = true;
    _headless = true;
    _es = es;
    // Raised only on success, so names made in an earlier context compare as older.
    ++_generation;
    return true;
}

// Only releases the context: g_context and its objects live on for ResumeHeadless. False for an
// adopted context.
bool GlContext::SuspendHeadless() {
    if (!_current || !_headless) return false;
    eglMakeCurrent(g_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    _current = false;
    _suspended = true;
    return true;
}

bool GlContext::ResumeHeadless() {
    if (!_suspended) return false;
    _suspended = false;
    if (!eglMakeCurrent(g_display, EGL_NO_SURFACE, EGL_NO_SURFACE, g_context)) {
        Shutdown();
        Log::Error("GL: the headless context could not be made current again");
        return false;
    }
    _current = true;  // the same context: its generation, API and objects stand
    return true;
}

// The caller's context must already be current, since its version string is read here. Every call
// counts as a new generation.
void GlContext::AdoptCurrent() {
    if (_suspended) {  // replaced by the caller's: its objects go with it
        _suspended = false;
        if (g_context != EGL_NO_CONTEXT) eglDestroyContext(g_display, g_context);
        eglTerminate(g_display);
        g_display = EGL_NO_DISPLAY;
        g_context = EGL_NO_CONTEXT;
    }
    ++_generation;
    _current = true;
    _headless = false;
    const GLubyte* v = glGetString(GL_VERSION);
    // ES version strings begin with "OpenGL ES", desktop ones with the number; a null string
    // counts as desktop.
    _es = v && std::string(reinterpret_cast<const char*>(v)).rfind("OpenGL ES", 0) == 0;
}

std::string GlContext::Description() {
    if (!_current) return "no GL context";
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    const std::string version = str(GL_VERSION);
    // An ES version already begins with "OpenGL", so the word is added only for desktop, as in
    // "llvmpipe / OpenGL 4.5".
    return str(GL_RENDERER) + (version.rfind("OpenGL", 0) == 0 ? " / " : " / OpenGL ") + version;
}

bool GlContext::IsSoftwareRenderer() {
    if (!_current) return false;
    const GLubyte* r = glGetString(GL_RENDERER);
    std::string renderer = r ? reinterpret_cast<const char*>(r) : "";
    for (const char* soft : {"llvmpipe", "softpipe", "swrast"})
        if (renderer.find(soft) != std::string::npos) return true;
    return false;
}

// Works from any partial state, such as a display without a context. The generation is not reset,
// so a later context still gets a new number.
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
    _suspended = false;
    _es = false;
}

bool GlContext::ReplaceHeadless() {
    if (!_current || !_headless) {
        Log::Error("GL: ReplaceHeadless without a headless context current");
        return false;
    }
    // Replaces like with like: there is no fallback to the other API here. The display stays open
    // for TryHeadless.
    const GlApi api = _es ? GlApi::ES : GlApi::Desktop;
    eglMakeCurrent(g_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(g_display, g_context);
    g_context = EGL_NO_CONTEXT;
    _current = false;
    GpuGarbage::Instance().Forget();  // the queued names died with their context
    std::string why;
    if (!TryHeadless(api, why)) {
        Shutdown();
        Log::Error("GL: the lost context could not be replaced: " + why);
        return false;
    }
    ContextReset::Notify();
    return true;
}

// For a context the caller has already replaced and made current. Forgetting comes first because
// the queued numbers may name objects of the new context; unlike AdoptCurrent alone, this also
// tells the listeners.
void GlContext::AdoptReplacement() {
    GpuGarbage::Instance().Forget();
    AdoptCurrent();
    ContextReset::Notify();
}

}  // namespace engine::gpu
