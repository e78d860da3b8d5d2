/*
 * Checks the GPU layer by running small kernels and copies and comparing what comes back with
 * exact values. Textures are filled from the CPU, bound to a kernel or copied, then read back
 * either synchronously through gputest::Download or over later frames through AsyncGPUReadback.
 * SceneHarness collects logged problems, so tests can require a clean log or a particular message.
 * Shader globals and registered textures are shared by the whole process, so the tests that set
 * them clear them again.
 */
#include <gtest/gtest.h>

#include "engine/gpu/AsyncGPUReadback.h"
#include "engine/gpu/ComputeBuffer.h"
#include "engine/gpu/ComputeShader.h"
#include "engine/gpu/ShaderGlobals.h"
#include "engine/gpu/TextureResources.h"
#include "engine/time/Time.h"
#include "tests/engine/gpu/GpuTestSupport.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using namespace engine::gpu;

namespace {
// Makes a square texture that kernels can write to. The flags are set before Create so that the
// texture is created with them; `mips` asks for the smaller levels too.
std::shared_ptr<RenderTexture> Writable(int size, RenderTextureFormat format, bool mips = false) {
    auto rt = std::make_shared<RenderTexture>(size, size, 0, format);
    rt->enableRandomWrite = true;
    rt->useMipMap = mips;
    rt->Create();
    return rt;
}
}  // namespace

TEST(ComputeShader, KernelsSeeParametersGlobalsBuffersAndTextures) {
    REQUIRE_GL();
    test::SceneHarness h;
    auto shader = ComputeShader::Load("tests/engine/gpu/data/Probe.comp");
    ASSERT_TRUE(shader);
    // Compares pointers: loading the same path again must hand back the same object.
    EXPECT_EQ(shader, ComputeShader::Load("tests/engine/gpu/data/Probe.comp")) << "one program per path";
    const int k = shader->FindKernel("Report");
    ASSERT_GE(k, 0);
    EXPECT_EQ(shader->GetKernelThreadGroupSizes(k), (std::array<int, 3>{1, 1, 1}));

    // 32 bytes, of which the kernel's five results take the first 20.
    auto results = std::make_shared<ComputeBuffer>(8, 4);
    auto source = std::make_shared<Texture2D>(2, 2, TextureFormat::RGFloat, false);
    // Only two opposite corners get a red value. A sample at the middle weighs all four texels
    // equally, which gives the 1.0 expected in got[4].
    source->SetPixel(0, 0, Color(1, 0, 0));
    source->SetPixel(1, 1, Color(3, 0, 0));
    source->Apply();
    auto target = Writable(2, RenderTextureFormat::ARGBFloat);

    shader->SetInt("AnInt", 7);
    shader->SetFloat(ShaderGlobals::PropertyToID("AFloat"), 2.5f);
    shader->SetBool("ABool", true);
    // Set outside the shader object, to show that a kernel also receives values it was never given
    // directly.
    ShaderGlobals::SetGlobalFloat("AGlobal", 9.0f);
    shader->SetBuffer(k, ShaderGlobals::PropertyToID("Results"), results);
    shader->SetTexture(k, ShaderGlobals::PropertyToID("Source"), source);
    shader->SetTexture(k, ShaderGlobals::PropertyToID("Target"), target);
    shader->Dispatch(k, 1, 1, 1);

    float got[5] = {};
    results->GetBytes(got, sizeof(got));
    EXPECT_EQ(got[0], 7.0f);
    EXPECT_EQ(got[1], 2.5f);
    EXPECT_EQ(got[2], 1.0f);
    EXPECT_EQ(got[3], 9.0f);
    EXPECT_FLOAT_EQ(got[4], 1.0f) << "bilinear: (1 + 0 + 0 + 3) / 4";
    const auto pixels = gputest::Download(*target, 4);
    // With four floats per texel, index 4 is the red and index 7 the alpha of texel (1, 0).
    EXPECT_EQ(pixels[4], 7.0f);
    EXPECT_EQ(pixels[7], 4.0f);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
    // Globals outlive the shader and the harness; left in place, AGlobal would reach later tests.
    ShaderGlobals::ClearGlobals();
}

TEST(ComputeShader, CompileErrorNamesFileKernelAndLineAndOtherKernelsStillWork) {
    REQUIRE_GL();
    test::SceneHarness h;
    auto shader = ComputeShader::Load("tests/engine/gpu/data/Probe.comp");
    // Asking for the kernel is what brings out its error: the result is -1 and the log gets the
    // message examined below.
    EXPECT_EQ(shader->FindKernel("Broken"), -1);
    ASSERT_FALSE(h.problems().empty());
    const std::string& line = h.problems().front();
    EXPECT_NE(line.find("tests/engine/gpu/data/Probe.comp"), std::string::npos) << line;
    EXPECT_NE(line.find("kernel Broken"), std::string::npos) << line;
    EXPECT_NE(line.find("line 25"), std::string::npos) << line;
    EXPECT_EQ(shader->FindKernel("Missing"), -1);
    EXPECT_TRUE(h.Logged("no kernel Missing"));
    // A kernel that does not compile must not take the rest of its file with it.
    EXPECT_GE(shader->FindKernel("Report"), 0);
    EXPECT_EQ(ComputeShader::Load("nowhere/None.comp"), nullptr);
    EXPECT_TRUE(h.Logged("Missing asset nowhere/None.comp (looked in "));
}

// A fragment kernel writes its own texel of every target (a mip level, an array layer, a plain
// texture) over the rectangle drawn and nothing outside it, and leaves the caller's framebuffer,
// viewport and blending as they were; a kernel drawn or dispatched as what it is not is refused.
TEST(ComputeShader, FragmentKernelsDrawTheirOwnTexelOfEveryTarget) {
    REQUIRE_GL();
    test::SceneHarness h;
    ASSERT_TRUE(ComputeShader::CanDrawFloatTargets()) << "llvmpipe draws into 8 float targets";
    auto shader = ComputeShader::Load("tests/engine/gpu/data/Stamp.comp");
    ASSERT_TRUE(shader);
    const int stamp = shader->FindKernel("Stamp"), idle = shader->FindKernel("Idle");
    ASSERT_GE(stamp, 0);
    EXPECT_TRUE(shader->IsFragmentKernel(stamp));
    EXPECT_FALSE(shader->IsFragmentKernel(idle));

    auto mipped = Writable(8, RenderTextureFormat::ARGBFloat, true);  // drawn at level 1: 4 × 4
    auto layers = std::make_shared<RenderTexture>(4, 4, 0, RenderTextureFormat::ARGBFloat);
    layers->volumeDepth = 3;
    layers->filterMode = FilterMode::Point;
    layers->Create();
    auto plain = Writable(4, RenderTextureFormat::ARGBFloat);
    // Kernel results here are never negative, so -1 marks a texel that was not drawn, even next to
    // a written 0.
    for (auto* t : {&mipped, &layers, &plain}) (*t)->Fill(Color(-1, -1, -1, -1));
    std::vector<float> source(4 * 4 * 4);
    // Each component gets its own value, so a swapped row, column or channel shows up in the
    // comparison.
    for (size_t i = 0; i < source.size(); ++i) source[i] = float(i);
    {
        RenderTexture flat(4, 4, 0, RenderTextureFormat::ARGBFloat);
        flat.Create();
        gputest::Upload(flat, source);
        // The upload helper fills a whole plain texture, so the data goes through a flat one into
        // layer 1.
        Graphics::CopyTexture(flat, 0, *layers, 1);
    }
    // The source is layer 1 of an array; the kernel draws into layer 2 of the same array.
    shader->SetFloat("Value", 5.0f);
    shader->SetTexture(stamp, ShaderGlobals::PropertyToID("Source"), layers);
    GLint viewport[4] = {};
    // Unusual values that the draw would hardly leave by accident; width 3 and height 4 are
    // checked below as the single number 34.
    glViewport(1, 2, 3, 4);
    glEnable(GL_BLEND);
    // Each entry is a texture, an array layer and a mip level: level 1 of `mipped`, layer 2 of
    // `layers`, and all of `plain`.
    const DrawTarget targets[3] = {{mipped.get(), 0, 1}, {layers.get(), 2, 0}, {plain.get(), 0, 0}};
    // Draws a rectangle 3 texels wide and 2 high, smaller than the 4 × 4 targets so that the
    // texels around it can be checked.
    shader->Draw(stamp, targets, 3, 2);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2] * 10 + viewport[3], 34) << "the caller's viewport";
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // GL state belongs to the context, which later tests share, so blending must not stay on.
    glDisable(GL_BLEND);
    GLint framebuffer = -1;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    EXPECT_EQ(framebuffer, 0);

    const auto where = gputest::Download(*mipped, 4, 1), plainValues = gputest::Download(*plain, 4);
    std::vector<float> doubled(4 * 4 * 4);
    {
        RenderTexture flat(4, 4, 0, RenderTextureFormat::ARGBFloat);
        flat.Create();
        // Download has no layer parameter, so layer 2 is first copied into a flat texture.
        Graphics::CopyTexture(*layers, 2, flat, 0);
        doubled = gputest::Download(flat, 4);
    }
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Index of the texel's red component. Texel (2, 1) gives 4 * (4 * 1 + 2) = 24, so
            // `where` holds 2 and 1 at 24 and 25, `doubled` holds 52 at 26, and `plainValues`
            // holds 5 at 27.
            const size_t i = size_t(4 * (4 * y + x));
            if (x < 3 && y < 2) {
                EXPECT_EQ(where[i], float(x));
                EXPECT_EQ(where[i + 1], float(y));
                EXPECT_EQ(doubled[i + 2], 2.0f * source[i + 2]) << x << ", " << y;
                EXPECT_EQ(plainValues[i + 3], 5.0f);
            } else {
                EXPECT_EQ(where[i], -1.0f) << "outside the rectangle " << x << ", " << y;
                EXPECT_EQ(doubled[i], -1.0f);
                EXPECT_EQ(plainValues[i], -1.0f);
            }
        }
    EXPECT_EQ(gputest::Download(*mipped, 4, 0)[0], -1.0f) << "level 0 untouched";
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();

    // The list was empty just above, so the count of 2 means one problem for each refused call: a
    // fragment kernel dispatched, then a compute kernel drawn.
    shader->Dispatch(stamp, 1, 1, 1);
    shader->Draw(idle, targets, 1, 1);
    EXPECT_EQ(h.problems().size(), 2u);
}

// A fragment kernel reads images, and where the context allows it the texel it draws over of its
// own target: each draw, after a texture barrier, sees what the one before it wrote there.
TEST(ComputeShader, FragmentKernelsReadImagesAndTheirOwnTargetTexel) {
    REQUIRE_GL();
    test::SceneHarness h;
    ASSERT_GE(ComputeShader::FragmentImageUniforms(), 1) << "llvmpipe reads images in fragment kernels";
    if (!ComputeShader::CanReadOwnTargetTexel()) GTEST_SKIP() << "no texture barrier in this context";
    auto shader = ComputeShader::Load("tests/engine/gpu/data/Stamp.comp");
    const int accumulate = shader->FindKernel("Accumulate");
    auto step = Writable(4, RenderTextureFormat::ARGBFloat), total = Writable(4, RenderTextureFormat::ARGBFloat);
    std::vector<float> steps(4 * 4 * 4);
    for (size_t i = 0; i < steps.size(); ++i) steps[i] = float(i);
    gputest::Upload(*step, steps);
    total->Fill(Color(0.5f, 0.5f, 0.5f, 0.5f));
    shader->SetTexture(accumulate, ShaderGlobals::PropertyToID("Step"), step);
    // The same texture is bound as an image and drawn into below, which is why the test needs
    // CanReadOwnTargetTexel.
    shader->SetTexture(accumulate, ShaderGlobals::PropertyToID("Total"), total);
    const DrawTarget target{total.get(), 0, 0};
    for (int draw = 0; draw < 3; ++draw) {
        // Needed before every draw: without it a draw may read the texel as it was before the
        // previous one wrote, and a step would be lost from the sum.
        ComputeShader::TextureBarrier();
        shader->Draw(accumulate, {&target, 1}, 4, 4);
    }
    const auto sums = gputest::Download(*total, 4);
    // Component 5 goes 0.5, 5.5, 10.5, 15.5. All these sums are exact in a float, so they can be
    // compared without a tolerance.
    for (size_t i = 0; i < sums.size(); ++i) EXPECT_EQ(sums[i], 0.5f + 3.0f * steps[i]) << "component " << i;
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}

// There is no REQUIRE_GL here, so these pixel calls have to work without a context.
TEST(Texture2D, BilinearSamplingRepeatsAndRawDataMustFit) {
    test::SceneHarness h;
    Texture2D t(4, 2, TextureFormat::RGBAFloat, false);
    t.SetPixel(0, 0, Color(0, 0, 0, 0));
    t.SetPixel(3, 0, Color(4, 0, 0, 0));
    // Halfway between texel 3 and texel 0 (wrapped) on row 0, and the same point one period away.
    EXPECT_FLOAT_EQ(t.GetPixelBilinear(1.0f, 0.25f).r, 2.0f);
    EXPECT_FLOAT_EQ(t.GetPixelBilinear(-1.0f, 1.25f).r, 2.0f);
    // Texel centres lie at (i + 0.5) / width, so u = 0.875 is 0.875 * 4 - 0.5 = 3, exactly texel
    // 3, while u = 1 gives 3.5 and so the mean of 4 and 0. On two rows, v = 0.25 is the centre of
    // row 0.
    EXPECT_FLOAT_EQ(t.GetPixelBilinear(0.875f, 0.25f).r, 4.0f) << "at a texel centre";

    std::vector<float> raw(4 * 2 * 4, 1.5f);
    EXPECT_TRUE(t.LoadRawTextureData(std::span<const float>(raw)));
    EXPECT_EQ(t.GetPixel(2, 1), Color(1.5f, 1.5f, 1.5f, 1.5f));
    // 31 floats are 124 bytes where the texture needs 4 * 2 * 16 = 128; data that is too short is
    // refused, not partly loaded.
    raw.pop_back();
    EXPECT_FALSE(t.LoadRawTextureData(std::span<const float>(raw)));
    EXPECT_TRUE(h.Logged("raw data of 124 bytes"));

    Texture2D rg(2, 2, TextureFormat::RGFloat, false);
    rg.SetPixel(1, 1, Color(5, 6, 7, 8));
    // The format stores only red and green; the others read back as blue 0 and alpha 1.
    EXPECT_EQ(rg.GetPixel(1, 1), Color(5, 6, 0, 1));
}

TEST(Graphics, CopyTextureCopiesEveryLevelAndRefusesMismatches) {
    REQUIRE_GL();
    test::SceneHarness h;
    auto a = Writable(16, RenderTextureFormat::RGFloat, true), b = Writable(16, RenderTextureFormat::RGFloat, true);
    gputest::Upload(*a, std::vector<float>(16 * 16 * 2, 3.0f));
    // The upload provides level 0 only; this fills the levels below it, down to level 4 (16, 8, 4,
    // 2, 1).
    a->GenerateMips();
    Graphics::CopyTexture(*a, *b);
    EXPECT_EQ(gputest::Download(*b, 2, 0)[5], 3.0f);
    EXPECT_EQ(gputest::Download(*b, 2, 4)[0], 3.0f) << "the 1 × 1 level came along";
    // Same size but four channels instead of two, so the copy is refused with a message.
    auto other = Writable(16, RenderTextureFormat::ARGBFloat);
    Graphics::CopyTexture(*a, *other);
    EXPECT_TRUE(h.Logged("different size or format"));
}

namespace {
// Asks for three read-backs in the Update of frame 1 and notes what arrives, and when.
class Requester final : public Component {
    ENGINE_COMPONENT(Requester)
public:
    std::shared_ptr<RenderTexture> texture;
    std::vector<std::string> seen;
    std::vector<int64_t> frames;

protected:
    void Update() override {
        // Update runs again in later frames; without this check each would queue three more
        // requests.
        if (Time::frameCount() != 1) return;
        // The callbacks hold a bare `this`, so the component has to stay alive until all three
        // have been delivered.
        AsyncGPUReadback::Request(*texture, 0, TextureFormat::RGBAFloat, [this](AsyncGPUReadbackRequest& r) {
            Note(r.hasError() || r.GetData<float>().size() != 8u * 8u * 4u
                     ? "bad"
                     : "first " + std::to_string(r.GetData<float>()[17]));
        });
        gputest::Upload(*texture, std::vector<float>(8 * 8 * 4, 2.0f));  // queued after the first request
        // Reads two channels of a four-channel texture, 8 * 8 * 2 = 128 floats. It must see the
        // 2.0 just uploaded, while the first request still delivers the earlier 1.0.
        AsyncGPUReadback::Request(*texture, 0, TextureFormat::RGFloat, [this](AsyncGPUReadbackRequest& r) {
            Note("second " + std::to_string(r.GetData<float>().size()) + " " + std::to_string(r.GetData<float>()[3]));
        });
        // The texture was made without mips, so level 3 does not exist. The failure must still
        // arrive through the callback, in its turn and with no data.
        AsyncGPUReadback::Request(*texture, 3, TextureFormat::RGBAFloat, [this](AsyncGPUReadbackRequest& r) {
            Note(r.done() && r.hasError() && r.GetData<float>().empty() ? r.error() : "no error");
        });
    }

private:
    // Keeps the two lists in step: frames[i] is the frame in which seen[i] arrived.
    void Note(std::string what) {
        seen.push_back(std::move(what));
        frames.push_back(Time::frameCount());
    }
};
}  // namespace

TEST(AsyncGPUReadback, CompletesInALaterFrameInRequestOrderAndReportsErrors) {
    REQUIRE_GL();
    test::SceneHarness h;
    auto rt = Writable(8, RenderTextureFormat::ARGBFloat);
    gputest::Upload(*rt, std::vector<float>(8 * 8 * 4, 1.0f));
    Requester* r = nullptr;
    h.LoadFixture([&](Scene&) {
        r = GameObject::Create("requester")->AddComponent<Requester>();
        r->texture = rt;
    });
    h.Step();  // frame 1: requested in Update; LateUpdate's poll must not deliver them yet
    EXPECT_TRUE(r->seen.empty());
    EXPECT_EQ(AsyncGPUReadback::PendingCount(), 3);
    // How soon the GPU finishes varies, so up to ten more frames are allowed; the bound keeps a
    // lost request from hanging the test.
    for (int i = 0; i < 10 && r->seen.size() < 3; ++i) h.Step();
    ASSERT_EQ(r->seen.size(), 3u);
    EXPECT_EQ(r->seen[0], "first 1.000000");
    EXPECT_EQ(r->seen[1], "second 128 2.000000");
    EXPECT_EQ(r->seen[2], "GPU read-back failed: mip 3 does not exist");
    EXPECT_GE(r->frames[0], 2);
    EXPECT_EQ(AsyncGPUReadback::PendingCount(), 0);
}

TEST(TextureResources, FindsRegisteredTexturesByPath) {
    auto t = std::make_shared<Texture2D>(2, 2, TextureFormat::RGFloat, false);
    TextureResources::Register("Noise/a", t);
    EXPECT_EQ(TextureResources::Load("Noise/a"), t);
    EXPECT_EQ(TextureResources::Load("Noise/b"), nullptr);
    // The registry is shared by the process; clearing it also keeps this entry from later tests.
    TextureResources::Clear();
    EXPECT_EQ(TextureResources::Load("Noise/a"), nullptr);
}
