// Drawing in tests: REQUIRE_GL() (the one way a test asks for GL), and ScopedRenderer, a renderer
// drawing offscreen on the headless context and installed as the frame renderer for its scope, so
// a failed assertion cannot leave it installed or its GL objects alive.
//
//     REQUIRE_GL();
//     test::ScopedRenderer r(320, 180);
//     ASSERT_TRUE(r.ok());
//     h.Step();  ... r->ReadPixels(...) / r->SavePng(...)
#pragma once

#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/gpu/GlContext.h"
#include "engine/render/SceneRenderer.h"

// Skips the test, saying why, when no OpenGL 4.3 context can be made on this machine at all.
#define REQUIRE_GL()                                                                    \
    do {                                                                                \
        if (!::engine::gpu::GlContext::EnsureHeadless())                                \
            GTEST_SKIP() << "no OpenGL 4.3 context can be made on this machine at all"; \
    } while (0)

namespace engine::test {

// A window makes a GL context of its own, which X will not make current (BadAccess) on a thread
// still holding the headless context an earlier test of the process drew with: a test opening a
// window lets that one go first. (The game makes a headless context only where it has no window.)
inline void ReleaseHeadlessGl() {
    if (gpu::GlContext::IsHeadless()) gpu::GlContext::Shutdown();
}

class ScopedRenderer {
public:
    // Needs a current GL context (REQUIRE_GL first). Sets Screen's size to width × height.
    ScopedRenderer(int width, int height) {
        _ok = renderer.Initialize(nullptr, width, height);
        if (_ok) App::SetFrameRenderer(&renderer);
    }
    ~ScopedRenderer() {
        App::SetFrameRenderer(nullptr);
        renderer.Shutdown();
    }
    ScopedRenderer(const ScopedRenderer&) = delete;
    ScopedRenderer& operator=(const ScopedRenderer&) = delete;

    bool ok() const { return _ok; }
    SceneRenderer* operator->() { return &renderer; }
    SceneRenderer& operator*() { return renderer; }

    SceneRenderer renderer;

private:
    bool _ok = false;
};

}  // namespace engine::test
