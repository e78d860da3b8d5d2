/*
 * Checks ray, sphere and box queries, trigger reports and character movement against small scenes
 * whose expected numbers can be worked out by hand. A test builds its objects inside LoadFixture,
 * looks them up again by name, then asks the static Physics functions, calls Move on a controller,
 * or lets the harness run time forward. Boxes are centred on their position, so a unit box at z =
 * 5 shows its near face at z = 4.5, and the expected distances along z follow from such faces.
 * Changing a size or position in a fixture therefore means recomputing the numbers asserted below
 * it.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

namespace {

GameObject* Box(const char* name, Vector3 position, Vector3 size = Vector3::One(), int layer = 0) {
    GameObject* g = GameObject::Create(name);
    g->layer = layer;
    g->transform()->SetPosition(position);
    g->AddComponent<BoxCollider>()->size = size;
    return g;
}

// A flat height field `size` units square with its corner at (-size/2, height, -size/2).
GameObject* FlatTerrain(float height, float size = 40) {
    auto field = std::make_shared<HeightField>();
    field->samplesX = field->samplesZ = 21;
    // 21 samples per side enclose 20 cells, so the default size of 40 gives cells of 2 units. The
    // height is held in the samples, and the transform stays at y = 0.
    field->cellSize = size / 20;
    field->heights.assign(21 * 21, height);
    GameObject* g = GameObject::Create("terrain");
    g->transform()->SetPosition({-size / 2, 0, -size / 2});
    g->AddComponent<TerrainCollider>()->heightField = field;
    return g;
}

// Counts trigger stays and remembers who they came from.
class StayRecorder final : public Component {
    ENGINE_COMPONENT(StayRecorder)
public:
    int stays = 0;
    std::string lastOther;

protected:
    void OnTriggerStay(Collider& other) override {
        ++stays;
        // Overwritten on each call, so with several overlapping colliders it holds only the one
        // reported last.
        lastOther = other.gameObject()->name;
    }
};

}  // namespace

TEST(PhysicsQueries, RaycastTakesTheNearestHitWithinDistanceAndMask) {
    test::SceneHarness h;
    h.LoadFixture([](Scene&) {
        Box("near", {0, 0, 5});
        // Stands directly behind "near" on its own layer, so a ray masked to layer 3 has to pass
        // through "near" to reach it.
        Box("far", {0, 0, 10}, Vector3::One(), 3);
    });
    // The limits bracket the faces: "near" begins at 5 - 0.5 = 4.5, so 4.4 falls short and 4.6
    // reaches; "far" begins at 9.5, so 9.4 falls short.
    struct Case {
        float maxDistance;
        LayerMask mask;
        const char* expected;  // nullptr: no hit
        float distance;
    } cases[] = {
        {100, Physics::DEFAULT_RAYCAST_LAYERS, "near", 4.5f},
        {4.4f, Physics::DEFAULT_RAYCAST_LAYERS, nullptr, 0},
        {4.6f, Physics::DEFAULT_RAYCAST_LAYERS, "near", 4.5f},
        {100, LayerMask::Layer(3), "far", 9.5f},
        {9.4f, LayerMask::Layer(3), nullptr, 0},
        {Physics::INFINITY_DISTANCE, LayerMask::Layer(3), "far", 9.5f},
        {100, LayerMask::Layer(4), nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // The direction has length 2 on purpose: distances must still come out in world units, 4.5
        // and not 2.25.
        bool met = Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, c.maxDistance, c.mask);
        SCOPED_TRACE(std::string("max ") + std::to_string(c.maxDistance) + " mask " + std::to_string(c.mask.value));
        ASSERT_EQ(met, c.expected != nullptr);
        if (!met) continue;
        EXPECT_EQ(hit.gameObject()->name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
    }
}

TEST(PhysicsQueries, DisabledCollidersAndInactiveObjectsAreNeverMet) {
    test::SceneHarness h;
    h.LoadFixture([](Scene&) {
        Box("near", {0, 0, 5});
        Box("mid", {0, 0, 7});
        Box("far", {0, 0, 10});
    });
    // Two separate ways out of the queries: one switches off the collider component, the other the
    // whole object.
    h.scene().Find("near")->GetComponent<BoxCollider>()->SetEnabled(false);
    h.scene().Find("mid")->SetActive(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit));
    EXPECT_EQ(hit.gameObject()->name, "far");
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 5}, 0.6f));
    // The cast sweeps to z = 8.2 at most, past "near" and "mid" but short of the face of "far" at
    // 9.5, so a hit could only come from something switched off.
    EXPECT_TRUE(
        Physics::BoxCastAll({0, 0, 0}, {0.2f, 0.2f, 0.2f}, Vector3::Forward(), Quaternion::Identity(), 8).empty());

    // No step or sync comes between enabling the collider and the next ray, so the change must
    // show at once.
    h.scene().Find("near")->GetComponent<BoxCollider>()->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit));
    EXPECT_EQ(hit.gameObject()->name, "near");
}

TEST(PhysicsQueries, EveryColliderKindIsMetAtItsSurface) {
    test::SceneHarness h;
    h.LoadFixture([](Scene&) {
        // Lies under all the other shapes, so a ray that misses its shape reports "terrain" and
        // fails on the name instead of finding nothing.
        FlatTerrain(2);
        GameObject* s = GameObject::Create("sphere");
        s->transform()->SetPosition({10, 5, 0});
        s->AddComponent<SphereCollider>()->radius = 1;
        GameObject* c = GameObject::Create("capsule");
        c->transform()->SetPosition({-10, 5, 0});
        c->AddComponent<CapsuleCollider>();  // radius 0.5, height 2
        GameObject* m = GameObject::Create("mesh");
        m->transform()->SetPosition({0, 5, 10});
        auto mesh = std::make_shared<CollisionMesh>();
        mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
        mesh->indices = {0, 1, 2, 0, 2, 3};
        // Doubles the square to x -2..2 and z 8..12. The ray at (1.5, 11.5) hits only because of
        // this, while the one at (3, 13) still passes beside it to the terrain.
        m->transform()->SetLocalScale({2, 2, 2});
        m->AddComponent<MeshCollider>()->mesh = mesh;
        GameObject* b = Box("scaled box", {0, 5, -10});
        // Stretches the half height to 0.5 × 4 = 2, which puts the top at 5 + 2 = 7.
        b->transform()->SetLocalScale({1, 4, 1});
    });
    struct Case {
        Vector3 origin;
        const char* expected;
        float height;  // of the hit point
    } cases[] = {
        {{0, 20, 0}, "terrain", 2},     {{10, 20, 0}, "sphere", 6},      {{-10, 20, 0}, "capsule", 6},
        {{1.5f, 20, 11.5f}, "mesh", 5}, {{0, 20, -10}, "scaled box", 7}, {{3, 20, 13}, "terrain", 2},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, Vector3::Down(), hit)) << c.expected;
        EXPECT_EQ(hit.gameObject()->name, c.expected);
        EXPECT_NEAR(hit.point.y, c.height, 1e-3f) << c.expected;
        EXPECT_NEAR(hit.normal.y, 1, 1e-3f) << c.expected;
    }
}

TEST(PhysicsQueries, CollidersFollowTheirTransforms) {
    test::SceneHarness h;
    h.LoadFixture([](Scene&) {
        GameObject* parent = GameObject::Create("parent");
        GameObject* child = Box("child", {0, 0, 5});
        child->transform()->SetParent(parent->transform());
    });
    GameObject* parent = h.scene().Find("parent");
    parent->transform()->SetPosition({0, 0, 3});
    // Here the frame itself has to carry the parent's move to the child's collider: 3 + 5 - 0.5 =
    // 7.5.
    h.Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    // Within one frame a move is seen after an explicit sync.
    parent->transform()->SetPosition({0, 0, 10});
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit));
    EXPECT_NEAR(hit.distance, 14.5f, 1e-3f);
    parent->transform()->SetLocalScale({1, 1, 3});  // the child box is now 3 deep, centred at 10 + 3 × 5
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit));
    EXPECT_NEAR(hit.distance, 25 - 1.5f, 1e-3f);
}

TEST(PhysicsQueries, CheckSphereAndBoxCastAll) {
    test::SceneHarness h;
    h.LoadFixture([](Scene&) {
        Box("start", {0, 0, 0.5f});
        Box("a", {0, 0, 5});
        Box("b", {0.3f, 0, 8});
        Box("off path", {5, 0, 8});
        Box("other layer", {0, 0, 12}, Vector3::One(), 7);
    });
    // The face of "a" at z = 4.5 is 0.5 away from the centre, so a radius of 0.55 just touches it.
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 4}, 0.55f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 3}, 0.45f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 12}, 1, LayerMask::Layer(0)));
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 12}, 1, LayerMask::Layer(7)));

    // The extents are half sizes: the cast box starts with its front at z = 0.5 and travels 4 to
    // reach "a" at 4.5, and 7 to reach "b" at 7.5. "b" is shifted by 0.3 but still overlaps the
    // path.
    auto hits = Physics::BoxCastAll({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Vector3::Forward(), Quaternion::Identity(), 20,
                                    LayerMask::Layer(0));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject()->name, "start");
    // "start" fills z 0..1 and already overlaps the cast box before it moves, which counts as a
    // hit at exactly zero.
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[1].gameObject()->name, "a");
    EXPECT_NEAR(hits[1].distance, 4, 0.05f);
    EXPECT_EQ(hits[2].gameObject()->name, "b");
    EXPECT_NEAR(hits[2].distance, 7, 0.05f);
    EXPECT_EQ(Physics::BoxCastAll({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Vector3::Forward(), Quaternion::Identity(), 3,
                                  LayerMask::Layer(0))
                  .size(),
              1u);
}

// Neither the trap nor the visitor has a Rigidbody, so overlapping colliders alone must be enough
// for a report. The counts are running totals over the whole test, so an unchanged 50 means no new
// stays.
TEST(PhysicsTriggers, StayIsReportedOncePerFixedStepToBothSidesUntilItLeavesOrIsDisabled) {
    test::SceneHarness h;
    h.LoadFixture([](Scene&) {
        GameObject* trap = Box("trap", {0, 0, 0}, {2, 2, 2});
        trap->GetComponent<BoxCollider>()->isTrigger = true;
        trap->AddComponent<StayRecorder>();
        GameObject* visitor = Box("visitor", {0.5f, 0, 0});
        visitor->AddComponent<StayRecorder>();
        GameObject* walker = GameObject::Create("walker");
        walker->transform()->SetPosition({20, 1, 0});
        walker->AddComponent<CharacterController>();
        walker->AddComponent<StayRecorder>();
        Box("bystander", {10, 0, 0})->AddComponent<StayRecorder>();
    });
    auto* trap = h.scene().Find("trap")->GetComponent<StayRecorder>();
    auto* visitor = h.scene().Find("visitor")->GetComponent<StayRecorder>();
    auto* bystander = h.scene().Find("bystander")->GetComponent<StayRecorder>();
    h.RunSeconds(1.0f);  // 60 frames of 1/60 s: 50 fixed steps
    EXPECT_EQ(trap->stays, 50);
    EXPECT_EQ(visitor->stays, 50);
    EXPECT_EQ(visitor->lastOther, "trap");
    EXPECT_EQ(trap->lastOther, "visitor");
    EXPECT_EQ(bystander->stays, 0);

    // It leaves: no more stays.
    h.scene().Find("visitor")->transform()->SetPosition({5, 0, 0});
    // At x = 5 the visitor spans 4.5..5.5, well clear of the trap, which ends at x = 1.
    h.RunSeconds(0.5f);
    EXPECT_EQ(visitor->stays, 50);
    // Back inside, but with its collider switched off.
    h.scene().Find("visitor")->transform()->SetPosition({0.5f, 0, 0});
    h.scene().Find("visitor")->GetComponent<BoxCollider>()->SetEnabled(false);
    h.RunSeconds(0.5f);
    EXPECT_EQ(visitor->stays, 50);
    EXPECT_EQ(trap->stays, 50);

    // A character controller walking in counts as a collider.
    auto* walker = h.scene().Find("walker");
    walker->transform()->SetPosition({0, 0.5f, 0});
    h.RunSeconds(0.2f);
    // 0.2 s at 50 fixed steps per second gives 10 stays. The visitor is still inside but disabled,
    // so the trap's last report can only name the walker.
    EXPECT_EQ(walker->GetComponent<StayRecorder>()->stays, 10);
    EXPECT_EQ(trap->lastOther, "walker");
}

TEST(CharacterControllerMove, StandsOnGroundAndSlidesAlongAWall) {
    test::SceneHarness h;
    h.LoadFixture([](Scene&) {
        FlatTerrain(0);
        Box("wall", {2, 1, 0}, {1, 4, 20});  // inner face at x = 1.5
        GameObject* p = GameObject::Create("player");
        p->transform()->SetPosition({0, 1.5f, 0});
        p->AddComponent<CharacterController>();  // radius 0.5, height 2: feet 1 below the origin
    });
    auto* cc = h.scene().Find("player")->GetComponent<CharacterController>();
    // The feet start at 0.5, so a drop of 1 is cut short by the ground and the controller rests
    // its skin width above it.
    cc->Move({0, -1, 0});
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->transform()->Position().y, 1 + cc->skinWidth, 0.01f);
    // Diagonally into the wall: the push into it is taken away, the rest slides along it.
    for (int i = 0; i < 20; ++i) cc->Move(Vector3{1, 0, 1}.Normalized() * 0.2f);
    Vector3 p = cc->transform()->Position();
    // The wall face at 1.5 less the radius of 0.5 limits the centre to x = 1; the next check
    // allows a gap of up to 0.1.
    EXPECT_LE(p.x, 1.5f - 0.5f);
    EXPECT_GT(p.x, 1.5f - 0.5f - 0.1f);
    EXPECT_GT(p.z, 2.4f);  // most of 20 × 0.14 along the wall
    EXPECT_NEAR(p.y, 1 + cc->skinWidth, 0.02f);
    EXPECT_TRUE(cc->collisionFlags() & CharacterController::Sides);
}

TEST(CharacterControllerMove, ClimbsStepsBelowItsStepOffsetAndNoSteepSlopes) {
    test::SceneHarness h;
    h.LoadFixture([](Scene&) {
        FlatTerrain(0);
        Box("low step", {0, 0.1f, 3}, {2, 0.2f, 2});    // 0.2 high
        Box("high step", {5, 0.25f, 3}, {2, 0.5f, 2});  // 0.5 high
        GameObject* steep = Box("steep ramp", {10, 0, 3}, {2, 0.2f, 6});
        steep->transform()->SetEulerAngles({-60, 0, 0});  // rising towards +Z
        GameObject* gentle = Box("gentle ramp", {15, 0, 3}, {2, 0.2f, 8});
        gentle->transform()->SetEulerAngles({-25, 0, 0});
        // The lanes are 5 apart and the obstacles 2 wide, so the walkers do not disturb each
        // other. The name is built from x, and walk() looks it up by the same number.
        for (float x : {0.0f, 5.0f, 10.0f, 15.0f}) {
            GameObject* p = GameObject::Create("walker " + std::to_string(int(x)));
            p->transform()->SetPosition({x, 1.06f, 0});
            // Lies between the two step heights, 0.2 and 0.5, so one must be climbed and the other
            // must block.
            p->AddComponent<CharacterController>()->stepOffset = 0.3f;
        }
    });
    auto walk = [&](int x, int steps) {
        auto* cc = h.scene().Find("walker " + std::to_string(x))->GetComponent<CharacterController>();
        for (int i = 0; i < steps; ++i) {
            // Forward first, then down: the second move brings the walker back onto the surface
            // after a step or along a slope, as Move is given no fall of its own here.
            cc->Move({0, 0, 0.1f});
            cc->Move({0, -0.1f, 0});
        }
        return cc->transform()->Position();
    };
    Vector3 low = walk(0, 30), high = walk(5, 30), steep = walk(10, 60), gentle = walk(15, 60);
    // 30 moves of 0.1 make exactly 3, so any forward move shortened at the step's edge would show.
    EXPECT_NEAR(low.z, 3, 1e-3f);  // on top of the low step, never held up
    EXPECT_NEAR(low.y, 1.2f + 0.05f, 0.03f);
    EXPECT_LT(high.z, 2 - 0.4f);  // stopped in front of the high one
    EXPECT_NEAR(high.y, 1.05f, 0.03f);
    EXPECT_LT(steep.y, 1.5f);   // a 60° slope is not walked up
    EXPECT_GT(gentle.y, 2.0f);  // a 25° one is
}
