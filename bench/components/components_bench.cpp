// The cost of component lookups in the game scene, with the class-key tables (the way the engine
// runs) against dynamic_cast on every component (the way it ran before), in the same run on the same
// scene and code paths; the tables are switched off for the reference. Measures:
//   - GetComponent of the engine's most looked-up types on every object of the scene;
//   - GetComponentInChildren from every root (FindObjectOfType) of a type the scene lacks, so the
//     walk visits every component, and of one it holds;
//   - UI ray casts (the event system's walk of the canvases) on a grid over the screen;
//   - whole frames of the game scene (no drawing, no input).
// Each figure alternates short blocks of both ways; ratios below 1 are time saved. The answers of
// both ways are compared, and the run fails if they ever differ or an error is logged.
//
//     bench_components            about half a minute
//     bench_components --smoke    a few seconds (CI)
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/LoggedErrors.h"
#include "content/Scenes.h"
#include "content/game_scene/GameScene.h"
#include "engine/app/App.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Image.h"
#include "engine/gui/PointerHandlers.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/screen/Screen.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float FRAME = 1.0f / 60;

// A figure: seconds and calls of each way, summed over alternating blocks.
struct Figure {
    const char* what;
    double tables = 0, plain = 0;
    long long calls = 0;  // per way
    void Print() const {
        std::printf("  %-44s %9.1f ns  dynamic_cast %9.1f ns  ratio %.3f\n", what, tables / double(calls) * 1e9,
                    plain / double(calls) * 1e9, plain > 0 ? tables / plain : 0.0);
    }
};

// Runs `work` (which returns a checksum of its answers and the calls it made) `blocks` times each
// way, alternating; false if the two ways' answers ever differ.
template <class Work>
bool Measure(Figure& f, int blocks, Work work) {
    bool same = true;
    for (int b = 0; b < blocks; ++b) {
        uintptr_t sums[2] = {};
        for (int way = 0; way < 2; ++way) {
            const bool tables = (way + b) % 2 == 0;  // either way goes first every other block
            detail::SetComponentCastCache(tables);
            long long calls = 0;
            const auto t0 = Clock::now();
            sums[tables] = work(calls);
            const double s = std::chrono::duration<double>(Clock::now() - t0).count();
            (tables ? f.tables : f.plain) += s;
            if (tables) f.calls += calls;
        }
        same = same && sums[0] == sums[1];
    }
    detail::SetComponentCastCache(true);
    return same;
}

std::vector<GameObject*> AllObjects(Scene& scene) {
    std::vector<GameObject*> out;
    for (Transform* root : scene.RootTransforms())
        root->VisitDepthFirst([&](Transform& t) {
            out.push_back(t.gameObject());
            return true;
        });
    return out;
}

// A class no object of the scene has: the walk looking for it visits every component.
class Absent final : public Component {
    ENGINE_COMPONENT(Absent)
};

uintptr_t Mix(uintptr_t sum, const void* p) { return sum * 31 + reinterpret_cast<uintptr_t>(p); }

}  // namespace

int main(int argc, char** argv) {
    bool smoke = false;
    for (int i = 1; i < argc; ++i) smoke = smoke || std::strcmp(argv[i], "--smoke") == 0;
    const int blocks = smoke ? 4 : 40;

    App::Reset();
    Audio::SetBackend(nullptr);
    Random::InitState(11);
    Screen::SetSize(1280, 720);
    const int& errors = bench::CountLoggedErrors();
    content::GameSceneSettings::enemies = true;
    content::RegisterScenes();
    App::LoadScene(content::GAME_SCENE);
    Scene* scene = App::ActiveScene();
    if (!scene) {
        std::fprintf(stderr, "the game scene did not load\n");
        return 1;
    }
    for (int i = 0; i < 30; ++i) App::Tick(FRAME);  // Starts run, the HUD settles
    const std::vector<GameObject*> objects = AllObjects(*scene);
    size_t components = 0;
    for (GameObject* g : objects) components += g->Components().size();
    std::printf("game scene: %zu objects, %zu components, %zu canvases\n", objects.size(), components,
                Canvas::AllCanvases().size());

    bool same = true;
    Figure lookups{"GetComponent, 8 types, per object and type"};
    same = Measure(lookups, blocks,
                   [&](long long& calls) {
                       uintptr_t sum = 0;
                       for (int r = 0; r < 20; ++r)
                           for (GameObject* g : objects) {
                               sum = Mix(sum, g->GetComponent<RectTransform>());
                               sum = Mix(sum, g->GetComponent<Image>());
                               sum = Mix(sum, g->GetComponent<Text>());
                               sum = Mix(sum, g->GetComponent<Canvas>());
                               sum = Mix(sum, g->GetComponent<Collider>());
                               sum = Mix(sum, g->GetComponent<AudioSource>());
                               sum = Mix(sum, g->GetComponent<NavMeshAgent>());
                               sum = Mix(sum, g->GetComponent<IPointerDownHandler>());
                               calls += 8;
                           }
                       return sum;
                   }) &&
           same;

    Figure walks{"FindObjectOfType, missing and present"};
    same = Measure(walks, blocks,
                   [&](long long& calls) {
                       uintptr_t sum = 0;
                       for (int r = 0; r < 20; ++r) {
                           sum = Mix(sum, scene->FindObjectOfType<Absent>(true));
                           sum = Mix(sum, scene->FindObjectOfType<Camera>(true));
                           sum = Mix(sum, scene->FindObjectOfType<IPointerClickHandler>(true));
                           calls += 3;
                       }
                       return sum;
                   }) &&
           same;

    Figure casts{"RaycastAll, 16 x 9 points over the screen"};
    std::vector<RaycastResult> hits;
    size_t hitCount = 0;
    same = Measure(casts, blocks,
                   [&](long long& calls) {
                       uintptr_t sum = 0;
                       for (int y = 0; y < 9; ++y)
                           for (int x = 0; x < 16; ++x) {
                               EventSystem::RaycastAll({(float(x) + 0.5f) * 80, (float(y) + 0.5f) * 80}, hits);
                               for (const RaycastResult& h : hits)
                                   sum = Mix(Mix(sum, h.graphic), h.canvas) + uintptr_t(h.depth);
                               hitCount += hits.size();
                               ++calls;
                           }
                       return sum;
                   }) &&
           same;

    // Frames change the game's state, so their answers are not compared; the blocks alternate so
    // that both ways see the same kind of frames.
    Figure frames{"a frame of the game scene (no drawing)"};
    Measure(frames, blocks * 5, [&](long long& calls) {  // more blocks: frames differ more from each other
        for (int i = 0; i < 10; ++i, ++calls) App::Tick(FRAME);
        return uintptr_t(0);
    });

    std::printf("with class-key tables, and with dynamic_cast for each component (same run):\n");
    lookups.Print();
    walks.Print();
    casts.Print();
    frames.Print();
    std::printf("  (%zu UI hits in all; answers %s)\n", hitCount, same ? "identical" : "DIFFER");
    App::Reset();
    if (errors) return 1;
    return same && hitCount > 0 ? 0 : 2;
}
