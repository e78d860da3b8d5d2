// What the engine spends on a frame outside the world's shading, each figure against the simpler
// way it replaced, alternating short blocks of the ways in the same run so that a busy machine
// slows them alike (ratios below 1 are time saved):
//   - the UI pass over the game scene's HUD at 1280 x 720, with the start hint up and in play:
//     quads of one texture merged into fewer draws from one upload, against a draw per change of
//     texture with an upload each (and the middle way: one upload, the same draws). Drawing
//     thread time, and time to the last pixel (glFinish). The ways' pixels must be identical.
//   - a drawn frame of the game scene: mesh draws that follow one of the same material set only
//     their placement, against every draw setting up its program and material in full. The
//     pixels must be identical.
//   - world placement kept between reads against composed up the parent chain on every read: the
//     renderer's reads for every mesh renderer of the scene after a game frame, and whole game
//     frames (no drawing). The renderer's reads are compared and must be identical.
//   - the opaque pass's order of the scene's renderers: materials found through a table against a
//     walk along the materials seen so far. The orders must be identical.
//
//     bench_frame            about half a minute
//     bench_frame --smoke    a few seconds (CI): the figures can be made and the ways agree
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/support/FrameTiming.h"
#include "bench/support/LoggedErrors.h"
#include "content/Scenes.h"
#include "content/game_scene/GameScene.h"
#include "engine/app/App.h"
#include "engine/audio/AudioBackend.h"
#include "engine/gpu/GlContext.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OpaqueOrder.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiPainter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

constexpr int WIDTH = 1280, HEIGHT = 720;
constexpr float FRAME = 1.0f / 60;

using bench::Now;

// An offscreen target of the game's size for the UI pass alone.
struct Target {
    GLuint framebuffer = 0, color = 0;
    Target() {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, WIDTH, HEIGHT);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    ~Target() {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &color);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    void Begin() const {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, WIDTH, HEIGHT);
        glClearColor(0.3f, 0.45f, 0.35f, 1);  // a ground-like colour under the HUD
        glClear(GL_COLOR_BUFFER_BIT);
    }
    std::vector<uint8_t> Read() const {
        std::vector<uint8_t> rgba(size_t(WIDTH) * HEIGHT * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return rgba;
    }
};

// The UI pass of the scene as it stands, each way in turn; false if the ways' pixels differ.
bool MeasureUi(Scene& scene, const char* title, int blocks) {
    struct Way {
        const char* name;
        UiPainter::Batching batching;
        double send = 0, finish = 0;
        int frames = 0;
        UiPainter::FrameStats stats{};
        std::vector<uint8_t> pixels{};
    };
    Way ways[] = {{"merged draws, one upload", UiPainter::Batching::Merged},
                  {"a draw per texture, one upload", UiPainter::Batching::Streamed},
                  {"a draw per texture, an upload each", UiPainter::Batching::PerDraw}};
    constexpr int WAYS = int(std::size(ways));
    Target target;
    UiPainter painter;
    for (int b = -1; b < blocks; ++b)  // block -1 warms each way up and keeps its pixels
        for (int k = 0; k < WAYS; ++k) {
            Way& way = ways[(k + std::max(b, 0)) % WAYS];  // each way leads in turn
            UiPainter::batching = way.batching;
            for (int f = 0; f < 4; ++f) {
                target.Begin();
                const bench::DrawTime t = bench::TimeDraw([&] { painter.Draw(scene, WIDTH, HEIGHT); });
                if (b < 0) continue;
                way.send += t.send;
                way.finish += t.finish;
                ++way.frames;
            }
            way.stats = painter.LastFrame();
            if (b < 0) way.pixels = target.Read();
        }
    UiPainter::batching = UiPainter::Batching::Merged;
    bool same = true;
    for (const Way& way : ways) same = same && way.pixels == ways[0].pixels;

    const Way& reference = ways[WAYS - 1];
    std::printf("UI pass, %s (%d x %d), %d frames of each way:\n", title, WIDTH, HEIGHT, ways[0].frames);
    for (const Way& way : ways)
        std::printf(
            "  %-36s %4zu quads %3zu draws %3zu uploads  send %6.3f ms (%.2fx)  to the last pixel %6.3f ms "
            "(%.2fx)\n",
            way.name, way.stats.quads, way.stats.draws, way.stats.uploads, way.send / way.frames * 1e3,
            way.send / reference.send, way.finish / way.frames * 1e3, way.finish / reference.finish);
    std::printf("  pixels of the three ways: %s\n", same ? "identical" : "DIFFER");
    return same;
}

// Seconds of the cached way and of the reference, summed over alternating blocks.
struct Figure {
    const char* what;
    double cached = 0, plain = 0;
    long long calls = 0;  // per way
    void Print(const char* unit, double scale) const {
        std::printf("  %-52s %9.2f %s  composed %9.2f %s  ratio %.3f\n", what, cached / double(calls) * scale, unit,
                    plain / double(calls) * scale, unit, plain > 0 ? cached / plain : 0.0);
    }
};

// What the renderer reads of each renderer's placement in a frame (bounds, culling, the model
// matrix); a checksum of the answers.
double RendererReads(const std::vector<MeshRenderer*>& renderers) {
    double sum = 0;
    for (const MeshRenderer* mr : renderers) {
        const Transform& t = *mr->transform();
        const Vector3 s = t.LossyScale();
        const Vector3 c = t.TransformPoint((mr->mesh->boundsMin() + mr->mesh->boundsMax()) * 0.5f);
        const Matrix4x4 m = t.LocalToWorldMatrix();
        sum += double(s.x + c.x + c.y + c.z + m.m[12] + m.m[13] + m.m[14] + m.m[0]);
    }
    return sum;
}

}  // namespace

int main(int argc, char** argv) {
    bool smoke = false;
    for (int i = 1; i < argc; ++i) smoke = smoke || std::strcmp(argv[i], "--smoke") == 0;
    const int blocks = smoke ? 3 : 60;

    const int& errors = bench::CountLoggedErrors();
    if (!gpu::GlContext::EnsureHeadless()) {
        std::printf("no GL context on this machine: not measured\n");
        return 0;
    }
    App::Reset();
    Audio::SetBackend(nullptr);
    Random::InitState(11);
    content::RegisterScenes();
    content::GameSceneSettings::ocean = false;
    content::GameSceneSettings::enemies = true;
    SceneRenderer renderer;
    if (!renderer.Initialize(nullptr, WIDTH, HEIGHT)) return 1;
    App::SetFrameRenderer(&renderer);
    App::LoadScene(content::GAME_SCENE);
    for (int i = 0; i < 30; ++i) App::Tick(FRAME);  // the run starts, the HUD settles
    Scene& scene = *App::ActiveScene();

    bool same = MeasureUi(scene, "the start hint up", blocks);
    App::SetFrameRenderer(nullptr);
    for (int i = 0; i < 16 * 60; ++i) App::Tick(FRAME);  // the hint goes after 14 s
    same = MeasureUi(scene, "in play", blocks) && same;

    // Whole drawn frames of the scene as it stands, mesh draws after the first of a material setting
    // only their placement, or every one setting up its program and material in full.
    {
        double send[2] = {}, finish[2] = {};
        int frames = 0;
        SceneRenderer::DrawStats stats[2];
        std::vector<uint8_t> pixels[2];
        int w = 0, h = 0;
        for (int b = -1; b < blocks; ++b) {
            for (int way = 0; way < 2; ++way) {
                const bool keep = (way + std::max(b, 0)) % 2 == 0;
                SceneRenderer::keepMaterialState = keep;
                for (int f = 0; f < 2; ++f) {
                    const bench::DrawTime t = bench::TimeDraw([&] { renderer.RenderFrame(scene); });
                    if (b < 0) continue;
                    send[keep] += t.send;
                    finish[keep] += t.finish;
                }
                stats[keep] = renderer.LastFrameDraws();
                if (b < 0) renderer.ReadPixels(pixels[keep], w, h);
            }
            if (b >= 0) frames += 2;
        }
        SceneRenderer::keepMaterialState = true;
        const bool samePixels = pixels[0] == pixels[1];
        same = same && samePixels;
        std::printf("A drawn frame of the game scene (%d x %d, the flat sea), %d frames of each way:\n", WIDTH, HEIGHT,
                    frames);
        std::printf("  %zu mesh draws, %zu full set-ups of a material (every draw: %zu)\n", stats[1].draws,
                    stats[1].materialStates, stats[0].materialStates);
        std::printf(
            "  send %.2f ms, each draw set up in full %.2f ms (%.2fx); to the last pixel %.2f ms, %.2f ms "
            "(%.2fx)\n",
            send[1] / frames * 1e3, send[0] / frames * 1e3, send[1] / send[0], finish[1] / frames * 1e3,
            finish[0] / frames * 1e3, finish[1] / finish[0]);
        std::printf("  pixels of the two ways: %s\n", samePixels ? "identical" : "DIFFER");
    }

    // Placement: the game's renderers, read after each game frame, and the frames themselves.
    std::vector<MeshRenderer*> renderers;
    for (Component* c : [&] {
             std::vector<Component*> all;
             scene.CollectAllComponents(all, false);
             return all;
         }())
        if (auto* mr = ComponentCast<MeshRenderer>(c); mr && mr->mesh && mr->IsActiveAndEnabled())
            renderers.push_back(mr);
    Figure reads{"the renderer's placement reads, a frame"}, frames{"a frame of the game scene (no drawing)"};
    bool sameReads = true;
    for (int b = 0; b < blocks * 4; ++b) {
        App::Tick(FRAME);  // moves what moves: their caches go stale
        double sums[2] = {};
        for (int way = 0; way < 2; ++way) {
            const bool cached = (way + b) % 2 == 0;
            detail::SetTransformCache(cached);
            const double t0 = Now();
            sums[cached] = RendererReads(renderers);
            (cached ? reads.cached : reads.plain) += Now() - t0;
        }
        reads.calls += 1;
        sameReads = sameReads && sums[0] == sums[1];
        for (int way = 0; way < 2; ++way) {
            const bool cached = (way + b) % 2 == 0;
            detail::SetTransformCache(cached);
            const double t0 = Now();
            for (int i = 0; i < 3; ++i) App::Tick(FRAME);
            (cached ? frames.cached : frames.plain) += Now() - t0;
        }
        frames.calls += 3;
    }
    detail::SetTransformCache(true);
    std::printf("World placement kept between reads, against composed on every read (%zu mesh renderers):\n",
                renderers.size());
    reads.Print("us", 1e6);
    frames.Print("ms", 1e3);
    std::printf("  renderer's reads of the two ways: %s\n", sameReads ? "identical" : "DIFFER");

    // The opaque order of the same renderers from the camera.
    const Vector3 eye = Camera::main() ? Camera::main()->transform()->Position() : Vector3::Zero();
    std::vector<OpaqueOrder::Draw> draws, sorted[2];
    for (MeshRenderer* mr : renderers)
        draws.push_back(
            {mr, mr->sharedMaterial(), (mr->transform()->Position() - eye).SqrMagnitude(), uint32_t(draws.size())});
    OpaqueOrder order;
    double sortTime[2] = {};
    long long sorts = 0;
    size_t groups = 0;
    bool sameOrder = true;
    for (int b = 0; b < blocks * 20; ++b, ++sorts)
        for (int way = 0; way < 2; ++way) {
            const bool table = (way + b) % 2 == 0;
            sorted[table] = draws;
            const double t0 = Now();
            order.Sort(sorted[table], table ? OpaqueOrder::Search::Table : OpaqueOrder::Search::Linear);
            sortTime[table] += Now() - t0;
            groups = order.GroupCount();
            if (way == 1)
                for (size_t i = 0; i < draws.size(); ++i)
                    sameOrder = sameOrder && sorted[0][i].index == sorted[1][i].index;
        }
    std::printf("Opaque order of %zu renderers over %zu materials: table %.1f us, linear search %.1f us (%.2fx)\n",
                draws.size(), groups, sortTime[1] / double(sorts) * 1e6, sortTime[0] / double(sorts) * 1e6,
                sortTime[1] / sortTime[0]);
    std::printf("  orders of the two ways: %s\n", sameOrder ? "identical" : "DIFFER");

    renderer.Shutdown();
    App::Reset();
    if (errors) return 1;
    return same && sameReads && sameOrder ? 0 : 2;
}
