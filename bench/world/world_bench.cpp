// What the land costs to draw at 1280 x 720 on this machine's renderer: the game scene (its flat sea,
// no simulation) seen from the ground at a few fixed eyes, frame by frame, with the island's ground
// as the game builds it (faceted: faces share vertices and keep a colour each, FACE_COLORS) and with
// the same faces given three vertices of their own (the reference), in turn, so that a busy
// machine slows both alike. For each it prints the drawing thread's time to send the frame (a
// software renderer shades the vertices there) and the whole frame to the last pixel (glFinish).
//
//     bench_world            120 frames of each
//     bench_world --smoke    a few frames (CI): shows the figures can be made
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/FrameTiming.h"
#include "content/Scenes.h"
#include "content/game_scene/GameScene.h"
#include "content/game_scene/Island.h"
#include "engine/app/App.h"
#include "engine/audio/AudioBackend.h"
#include "engine/gpu/GlContext.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / double(v.size());
}

// The same faces with three vertices of their own each, coloured as the faceted mesh draws them
// (a face takes its last vertex's colour).
std::shared_ptr<Mesh> OwnVertices(const Mesh& faceted) {
    std::vector<Vector3> vertices, normals;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    const auto& t = faceted.GetTriangles();
    for (size_t i = 0; i < t.size(); i += 3)
        for (int j = 0; j < 3; ++j) {
            indices.push_back(uint32_t(vertices.size()));
            vertices.push_back(faceted.vertices()[t[i + size_t(j)]]);
            normals.push_back(faceted.normals()[t[i + size_t(j)]]);
            colors.push_back(faceted.colors()[t[i + 2]]);
        }
    auto mesh = std::make_shared<Mesh>(faceted.name);
    mesh->SetIndexFormat(IndexFormat::UInt32);
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

struct Ground {
    MeshRenderer* renderer;
    std::shared_ptr<Mesh> faceted, own;
    std::shared_ptr<Material> facetedMaterial, ownMaterial;
};

}  // namespace

int main(int argc, char** argv) {
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    Log::SetHandler([](LogType type, std::string_view message) {
        if (type != LogType::Log)
            std::fprintf(stderr, "[%s] %.*s\n", Log::TypeName(type), int(message.size()), message.data());
    });
    if (!gpu::GlContext::EnsureHeadless()) {
        std::printf("no GL context on this machine: not measured\n");
        return 0;
    }
    Audio::SetBackend(nullptr);
    content::RegisterScenes();
    content::GameSceneSettings::ocean = false;
    SceneRenderer renderer;
    if (!renderer.Initialize(nullptr, 1280, 720)) return 1;
    App::SetFrameRenderer(&renderer);
    App::LoadScene(content::GAME_SCENE);
    App::Tick(1.0f / 60);
    Scene& scene = *App::ActiveScene();
    Camera* cam = Camera::main();
    if (!cam) {
        std::printf("the game scene has no camera\n");
        return 1;
    }

    std::vector<Ground> ground;
    size_t facetedVertices = 0, ownVertices = 0;
    for (MeshRenderer* r : scene.Find("Island")->GetComponentsInChildren<MeshRenderer>(false)) {
        if (!r->mesh || r->mesh->name.rfind("Island surface", 0) != 0) continue;
        Ground g{r, r->mesh, OwnVertices(*r->mesh), r->materials[0], std::make_shared<Material>(*r->materials[0])};
        g.ownMaterial->DisableKeyword("FACE_COLORS");
        facetedVertices += size_t(g.faceted->vertexCount());
        ownVertices += size_t(g.own->vertexCount());
        ground.push_back(std::move(g));
    }
    auto use = [&](bool faceted) {
        for (Ground& g : ground) {
            g.renderer->mesh = faceted ? g.faceted : g.own;
            g.renderer->materials = {faceted ? g.facetedMaterial : g.ownMaterial};
        }
    };

    // Eyes 1.7 units over the ground, inland and near the shore, each looking four ways.
    struct Eye {
        float x, z, yaw;
    };
    std::vector<Eye> eyes;
    const std::pair<float, float> spots[] = {{0, 0}, {150, -120}, {-260, 210}};
    for (auto [x, z] : spots)
        for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) eyes.push_back({x, z, yaw});
    Transform& eye = *cam->transform();

    const int rounds = smoke ? 1 : 5;
    std::vector<double> send[2], frame[2];
    for (int round = 0; round < rounds; ++round)
        for (const Eye& e : eyes) {
            eye.SetPosition({e.x, content::IslandHeight(e.x, e.z) + 1.7f, e.z});
            eye.SetRotation(Quaternion::Euler(4, e.yaw, 0));
            for (int f = -2; f < 4; ++f) {  // two untimed frames per eye upload and settle
                const bool faceted = f % 2 == 0;
                use(faceted);
                const bench::DrawTime t = bench::TimeDraw([&] { renderer.RenderFrame(scene); });
                if (f >= 0) {
                    send[faceted].push_back(t.send);
                    frame[faceted].push_back(t.finish);
                }
            }
        }
    use(true);
    const size_t chunks = ground.size();
    ground.clear();
    App::SetFrameRenderer(nullptr);
    renderer.Shutdown();
    App::Reset();

    std::printf("Island ground at 1280 x 720, %zu chunks, %zu frames of each from %zu eyes on the ground:\n", chunks,
                send[0].size(), eyes.size());
    std::printf("  vertices: faceted %zu, a vertex per corner %zu (%.2fx)\n", facetedVertices, ownVertices,
                double(ownVertices) / double(std::max<size_t>(facetedVertices, 1)));
    std::printf("  sending a frame (drawing thread): faceted %.2f ms, a vertex per corner %.2f ms (%.2fx)\n",
                Mean(send[1]) * 1e3, Mean(send[0]) * 1e3, Mean(send[0]) / std::max(Mean(send[1]), 1e-9));
    std::printf("  whole frame (to glFinish):        faceted %.2f ms, a vertex per corner %.2f ms (%.2fx)\n",
                Mean(frame[1]) * 1e3, Mean(frame[0]) * 1e3, Mean(frame[0]) / std::max(Mean(frame[1]), 1e-9));
    return 0;
}
