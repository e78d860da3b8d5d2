#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/gpu/GlContext.h"

using engine::gpu::GlApi;
using engine::gpu::GlContext;

// Under NIGHTSHORE_GL=gles (ctest runs the GPU suites a second time so) the context is ES 3.1 or
// later; otherwise desktop 4.3 core or later. Either way the prelude names the same API.
TEST(GlContext, HeadlessContextIsThePreferredApi) {
    if (!GlContext::EnsureHeadless()) GTEST_SKIP() << "no GL 4.3 or ES 3.1 context can be made on this machine";
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const bool es = GlContext::PreferredApi() == GlApi::ES;
    EXPECT_EQ(GlContext::IsES(), es) << GlContext::Description();
    EXPECT_EQ(version.rfind("OpenGL ES", 0) == 0, es) << version;
    EXPECT_GE(major * 10 + minor, es ? 31 : 43) << GlContext::Description();
    EXPECT_EQ(std::string(GlContext::GlslPrelude()).rfind(es ? "#version 310 es\n" : "#version 430 core\n", 0), 0u);
    EXPECT_TRUE(GlContext::IsHeadless());
    EXPECT_TRUE(GlContext::EnsureHeadless()) << "a second call keeps the current context";
}
