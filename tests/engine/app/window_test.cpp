/*
 * Opens a hidden window while a headless GL context is current and follows a mesh through the
 * change. The mesh is uploaded first, so that there is something to lose; the window's context
 * then raises the generation and runs the restore hook once, and the mesh must be uploaded again.
 * Closing the window leaves no current context until a headless one is made.
 */
#include "engine/app/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/gpu/ContextReset.h"
#include "engine/gpu/GlContext.h"
#include "engine/render/Primitives.h"

using namespace engine;
using gpu::GlContext;

// Needs a display: scripts/test runs the suite under Xvfb when there is none.
TEST(Window, OpensOverACurrentHeadlessContextWhichItReplaces) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY (scripts/test provides Xvfb)";
    ASSERT_TRUE(GlContext::EnsureHeadless());
    auto mesh = Primitives::Box({1, 1, 1});
    ASSERT_NE(mesh->PrepareForDraw(), 0u);
    int restored = 0;
    auto hook = gpu::ContextReset::Subscribe(gpu::ContextReset::Phase::Restore, [&] { ++restored; });
    // Taken before the window opens, as the later check needs the older number to compare with.
    const uint64_t generation = GlContext::Generation();

    Window window;
    WindowSettings settings;
    settings.width = 64;
    settings.height = 48;
    settings.hidden = true;
    ASSERT_TRUE(window.Open(settings)) << window.failure();
    EXPECT_TRUE(GlContext::IsCurrent());
    EXPECT_FALSE(GlContext::IsHeadless());
    EXPECT_EQ(GlContext::Description().find('?'), std::string::npos) << GlContext::Description();
    EXPECT_GT(GlContext::Generation(), generation);
    EXPECT_EQ(restored, 1) << "what lived on the headless context is made again on the window's";
    EXPECT_FALSE(mesh->UploadedCurrent());
    EXPECT_NE(mesh->PrepareForDraw(), 0u);
    EXPECT_TRUE(mesh->UploadedCurrent());

    window.Close();
    EXPECT_FALSE(GlContext::IsCurrent());
    EXPECT_TRUE(GlContext::EnsureHeadless()) << "a headless context can be made after the window";
    EXPECT_TRUE(GlContext::IsHeadless());
}
