#include <memory>

#include "content/game_scene/DeepWater.h"
#include "content/game_scene/GameScene.h"
#include "content/game_scene/Island.h"
#include "content/game_scene/Underwater.h"
#include "engine/app/App.h"
#include "engine/gpu/GlContext.h"
#include "engine/gpu/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/ocean/OceanGeometry.h"
#include "game/ocean/WavesGenerator.h"

namespace content {

using namespace engine;

namespace {

constexpr int SOFTWARE_GRID_DENSITY = 8;  // clipmap density there: k = 33, about 30 000 vertices
constexpr int SEABED_TEXELS = 256;        // ground samples across the island's field, for the sea's depth colour
constexpr const char* OCEAN_SHADER = "game/ocean/Ocean";

// A moderate sea for an island in the open ocean: a 7 m/s breeze over 100 km of fetch (peak wave
// length about 50 m) and a long, narrow swell from another quarter.
std::shared_ptr<game::WavesSettings> IslandSea() {
    auto s = std::make_shared<game::WavesSettings>();
    s->g = 9.81f;
    s->depth = 60;
    s->lambda = 1;
    s->local = {.scale = 1,
                .windSpeed = 7,
                .windDirection = -30,
                .fetch = 100000,
                .spreadBlend = 0.9f,
                .swell = 0.1f,
                .peakEnhancement = 3.3f,
                .shortWavesFade = 0.02f};
    s->swell = {.scale = 0.6f,
                .windSpeed = 2,
                .windDirection = 60,
                .fetch = 300000,
                .spreadBlend = 1,
                .swell = 1,
                .peakEnhancement = 8,
                .shortWavesFade = 0.02f};
    return s;
}

// The island's ground height over its field (texel centres), so the sea knows how deep it is.
std::shared_ptr<gpu::Texture2D> SeabedTexture() {
    auto seabed = std::make_shared<gpu::Texture2D>(SEABED_TEXELS, SEABED_TEXELS, gpu::TextureFormat::RGFloat, false);
    seabed->wrapMode = gpu::TextureWrapMode::Clamp;
    const float cell = ISLAND_FIELD_SIZE / SEABED_TEXELS, origin = -ISLAND_FIELD_SIZE / 2;
    for (int z = 0; z < SEABED_TEXELS; ++z)
        for (int x = 0; x < SEABED_TEXELS; ++x)
            seabed->SetPixel(
                x, z,
                Color(IslandHeight(origin + (float(x) + 0.5f) * cell, origin + (float(z) + 0.5f) * cell), 0, 0, 1));
    seabed->Apply();
    return seabed;
}

std::shared_ptr<Material> OceanMaterial() {
    auto m = std::make_shared<Material>(Shader::Find(OCEAN_SHADER), "Ocean");
    m->SetColor("_DeepColor", Color(0.015f, 0.11f, 0.24f));
    m->SetColor("_ShallowColor", Color(0.10f, 0.50f, 0.50f));
    m->SetColor("_CrestColor", Color(0.02f, 0.13f, 0.12f));
    m->SetColor("_FoamColor", Color(0.92f, 0.95f, 0.96f));
    m->SetFloat("_FoamThreshold", 0.45f);
    m->SetFloat("_ShallowDepth", 7);
    m->SetTexture("_Seabed", SeabedTexture());
    m->SetVector("_SeabedRect", {-ISLAND_FIELD_SIZE / 2, -ISLAND_FIELD_SIZE / 2, ISLAND_FIELD_SIZE, 0});
    return m;
}

}  // namespace

void BuildOcean(GameSceneParts& parts) {
    const bool software = gpu::GlContext::IsSoftwareRenderer();
    GameObject* sea = GameObject::Create("WavesGenerator");
    auto* waves = sea->AddComponent<game::WavesGenerator>();
    // Where the device cannot afford this at frame rate, the generator's first frames show it and it
    // lowers the work itself (game/ocean/SeaWorkload.h).
    waves->size = 256;
    if (GameSceneSettings::seaSize > 0) {
        waves->size = GameSceneSettings::seaSize;
        waves->adaptWorkload = false;
    }
    waves->wavesSettings = IslandSea();
    waves->fftShader = gpu::ComputeShader::Load("game/ocean/FFT.comp");
    waves->initialSpectrumShader = gpu::ComputeShader::Load("game/ocean/InitialSpectrum.comp");
    waves->timeDependentSpectrumShader = gpu::ComputeShader::Load("game/ocean/TimeDependentSpectrum.comp");
    waves->texturesMergerShader = gpu::ComputeShader::Load("game/ocean/WavesTexturesMerger.comp");
    waves->fastFftShader = gpu::ComputeShader::Load("game/ocean/RowColumnFFT.comp");
    waves->mipShader = gpu::ComputeShader::Load("game/ocean/MipChain.comp");
    // Compiling the programs and filling the cascades are the sea's start-up cost: load steps, so
    // the menu's bar moves while they run.
    Ref<game::WavesGenerator> ref(waves);
    parts.scene->AddLoadStep(
        "Compiling the sea",
        [ref] {
            game::WavesGenerator* w = ref.Get();
            if (!w || !gpu::GlContext::EnsureHeadless()) return;  // creation reports what is missing
            // The fast path's program has kernels for every size: its cascades compile theirs.
            for (auto* program : {&w->fftShader, &w->initialSpectrumShader, &w->timeDependentSpectrumShader,
                                  &w->texturesMergerShader, &w->mipShader})
                if (*program) (*program)->CompileAll();
        },
        2);
    parts.scene->AddLoadStep(
        "Raising the sea",
        [ref] {
            if (game::WavesGenerator* w = ref.Get()) w->Prepare();
        },
        2);
    // What the device affords, found here rather than in the first seconds of play, where each
    // measured frame waits for the sea and a smaller size compiles its kernels mid-game.
    parts.scene->AddLoadStep(
        "Measuring the sea",
        [ref] {
            if (game::WavesGenerator* w = ref.Get()) w->MeasureWorkload();
        },
        1);

    if (GameObject* eye = parts.playerCamera.Get()) {
        auto* view = eye->GetComponent<UnderwaterView>();
        (view ? view : eye->AddComponent<UnderwaterView>())->waves = ref;
        if (auto* warning = eye->GetComponent<DeepWaterWarning>()) warning->waves = ref;
    }

    // The simulated surface replaces the flat sheet the world drew; without GPU compute the sheet stays.
    if (!gpu::GlContext::IsCurrent()) return;
    auto* ocean = GameObject::Create("Ocean")->AddComponent<game::OceanGeometry>();
    ocean->wavesGenerator = waves;
    ocean->oceanMaterial = OceanMaterial();
    if (software) ocean->vertexDensity = SOFTWARE_GRID_DENSITY;
    if (GameObject* flat = parts.scene->Find("Sea")) flat->SetActive(false);
    // The grids are built now rather than at their first frame, so that the sea's programs, the
    // heaviest of the game, are readied with the rest of the drawing before play.
    Ref<game::OceanGeometry> grids(ocean);
    engine::Scene* scene = parts.scene;
    parts.scene->AddLoadStep(
        "Tinting the sea",
        [grids, scene] {
            if (game::OceanGeometry* g = grids.Get()) g->Build();
            engine::App::PrepareDrawing(*scene);
        },
        2);
}

}  // namespace content
