#include "content/game_scene/Underwater.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/StaticGuard.h"

using namespace engine;

namespace {
struct View {
    uint8_t corner[3];  // open water or sky, nothing in front
    uint8_t centre[3];  // a white box 20 units ahead
    bool underwater;
};

// The camera at `eyeHeight` over the flat sea (no simulation), looking along +Z at a lit box.
View Look(float eyeHeight) {
    test::SceneHarness h;
    test::ScopedRenderer r(64, 64);
    EXPECT_TRUE(r.ok());
    GameObject* eye = nullptr;
    h.LoadFixture([&](Scene&) {
        GameObject* s = GameObject::Create("sun");
        s->transform()->SetEulerAngles({50, -30, 0});
        s->AddComponent<Light>();
        eye = GameObject::Create("camera");
        eye->AddComponent<Camera>();
        eye->transform()->SetPosition({0, eyeHeight, -20});
        eye->AddComponent<content::UnderwaterView>();
        GameObject::Create("box")->AddComponent<MeshRenderer>(Primitives::Box({6, 6, 6}), std::make_shared<Material>());
    });
    h.Step(2);
    View v{};
    v.underwater = RenderSettings::underwater;
    test::Frame f;
    EXPECT_TRUE(f.Read(*r));
    for (int c = 0; c < 3; ++c) {
        v.corner[c] = f.At(2, 61)[c];
        v.centre[c] = f.At(32, 32)[c];
    }
    eye->SetActive(false);
    EXPECT_FALSE(RenderSettings::underwater) << "a disabled view leaves the surface world";
    return v;
}

int Difference(const uint8_t a[3], const uint8_t b[3]) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a[c]) - int(b[c])));
    return d;
}
}  // namespace

TEST(UnderwaterView, BelowTheSurfaceTheWaterTintsAndFogsTheView) {
    REQUIRE_GL();
    test::StaticGuard<bool> guard(RenderSettings::underwater);
    const View above = Look(1), below = Look(-1);
    EXPECT_FALSE(above.underwater);
    EXPECT_TRUE(below.underwater);

    // Under water the frame clears to a dark blue-green, not the pale sky.
    EXPECT_GT(below.corner[1], below.corner[0] + 30);
    EXPECT_GT(below.corner[2], below.corner[0] + 30);
    EXPECT_GT(Difference(above.corner, below.corner), 80);
    // The box 20 units off is plainly seen from the air and mostly lost in the water's fog.
    EXPECT_GT(Difference(above.centre, above.corner), 40);
    EXPECT_LT(Difference(below.centre, below.corner), Difference(above.centre, above.corner) / 2);
}
