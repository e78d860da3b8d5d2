#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "engine/gpu/GlContext.h"

using engine::gpu::GlContext;

TEST(GlContext, HeadlessContextIsOpenGL43Core) {
    if (!GlContext::EnsureHeadless()) GTEST_SKIP() << "no GL 4.3 context can be made on this machine";
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    EXPECT_GE(major * 10 + minor, 43) << GlContext::Description();
    EXPECT_TRUE(GlContext::IsHeadless());
    EXPECT_TRUE(GlContext::EnsureHeadless()) << "a second call keeps the current context";
}
