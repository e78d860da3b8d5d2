#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TerrainCollider.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

namespace {

// A flat height field 40 units square at `height`, centred on the origin.
GameObject* FlatTerrain(float height) {
    auto field = std::make_shared<HeightField>();
    field->samplesX = field->samplesZ = 21;
    field->cellSize = 2;
    field->heights.assign(21 * 21, height);
    GameObject* g = GameObject::Create("terrain");
    g->transform()->SetPosition({-20, 0, -20});
    g->AddComponent<TerrainCollider>()->heightField = field;
    return g;
}

GameObject* Crate(const char* name, Vector3 position, float drag = 0) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(position);
    g->AddComponent<BoxCollider>()->size = Vector3::One();
    auto* body = g->AddComponent<Rigidbody>();
    body->mass = 20;
    body->drag = drag;
    return g;
}

}  // namespace

// A body falls under gravity, lands on the height field or on a static box, comes to rest on top
// of it and sleeps; its collider answers queries where it came to rest, not where it started.
TEST(Rigidbody, FallsSettlesOnTheGroundAndStaticCollidersAndIsFoundWhereItRests) {
    test::SceneHarness h;
    h.LoadFixture([](Scene&) {
        FlatTerrain(2);
        GameObject* table = GameObject::Create("table");
        table->transform()->SetPosition({6, 3, 0});
        table->AddComponent<BoxCollider>()->size = {4, 2, 4};  // top at 4
        Crate("onGround", {0, 30, 0});
        Crate("onTable", {6, 12, 0});
    });
    GameObject* onGround = h.scene().Find("onGround");
    GameObject* onTable = h.scene().Find("onTable");
    h.RunSeconds(0.5f);
    float fallen = 30 - onGround->transform()->Position().y;
    EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.25f, 0.4f);  // free fall, no drag
    h.RunSeconds(6);
    EXPECT_NEAR(onGround->transform()->Position().y, 2.5f, 0.06f);
    EXPECT_NEAR(onTable->transform()->Position().y, 4.5f, 0.06f);
    EXPECT_NEAR(onTable->transform()->Position().x, 6, 0.1f);
    EXPECT_TRUE(onGround->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_LT(onGround->GetComponent<Rigidbody>()->velocity().Magnitude(), 0.05f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit, 100));
    EXPECT_EQ(hit.gameObject(), onGround);
    EXPECT_NEAR(hit.point.y, 3, 0.06f);
    EXPECT_FALSE(Physics::CheckSphere({0, 30, 0}, 1));  // nothing left where it started
}

// Moving the Transform from outside (a re-armed crate sent back up) places the body there at rest
// and it falls again; drag caps the speed of the fall; without gravity it stays put.
TEST(Rigidbody, TeleportRestartsTheFallDragLimitsItsSpeedAndGravityCanBeOff) {
    test::SceneHarness h;
    h.LoadFixture([](Scene&) {
        FlatTerrain(0);
        Crate("crate", {0, 10, 0});
        Crate("chute", {5, 200, 5}, 0.6f);
        Crate("floating", {-5, 8, -5})->GetComponent<Rigidbody>()->useGravity = false;
    });
    GameObject* crate = h.scene().Find("crate");
    h.RunSeconds(4);
    ASSERT_NEAR(crate->transform()->Position().y, 0.5f, 0.06f);

    crate->transform()->SetPosition({2, 40, 2});
    h.Step();
    EXPECT_GT(crate->transform()->Position().y, 39.9f);  // started from rest, not with a velocity
    h.RunSeconds(1);
    EXPECT_LT(crate->transform()->Position().y, 37);
    EXPECT_NEAR(crate->transform()->Position().x, 2, 0.01f);

    // Terminal speed with a share d of the speed lost per second: g / -ln(1 - d).
    Rigidbody* chute = h.scene().Find("chute")->GetComponent<Rigidbody>();
    float terminal = 9.81f / -std::log(1 - 0.6f);
    EXPECT_NEAR(-chute->velocity().y, terminal, 0.5f);
    EXPECT_NEAR(h.scene().Find("floating")->transform()->Position().y, 8, 1e-4f);
}

// Taking the body away (component disabled) leaves the object where it is, still a collider.
TEST(Rigidbody, DisabledBodyStopsMovingAndItsColliderStaysSolid) {
    test::SceneHarness h;
    h.LoadFixture([](Scene&) { Crate("crate", {0, 50, 0}); });
    GameObject* crate = h.scene().Find("crate");
    h.RunSeconds(0.5f);
    auto* body = crate->GetComponent<Rigidbody>();
    EXPECT_TRUE(body->IsSimulated());
    body->SetEnabled(false);
    h.Step();
    float y = crate->transform()->Position().y;
    h.RunSeconds(0.5f);
    EXPECT_EQ(crate->transform()->Position().y, y);
    EXPECT_FALSE(body->IsSimulated());
    EXPECT_TRUE(Physics::CheckSphere({0, y, 0}, 0.2f));
    EXPECT_EQ(h.scene().System<PhysicsWorld>().BodyCount(), 0u);
}
