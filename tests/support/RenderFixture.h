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

// A window opened over a current headless context replaces it as a lost context is replaced
// (tests/engine/app/window_test.cpp), which tells every reset listener an earlier test of the
// process left behind: a test about the window itself starts from no context, as the game does.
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
