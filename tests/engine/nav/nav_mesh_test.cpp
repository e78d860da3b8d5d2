#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "tests/support/PinnedCores.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

namespace {

// A 40 × 40 field of low bumps (0.3 units, 10 units apart: the mesh's flat polygons cut across them)
// with its corner at (-20, 0, -20), split by a wall along x = 0 from z = -20 to z = 10; the way round
// is the 10-unit gap at z 10..20.
float Bump(float x, float z) { return 0.3f * std::sin(x * 0.6283f) * std::cos(z * 0.6283f) + 0.3f; }

void BuildField() {
    auto field = std::make_shared<HeightField>();
    field->samplesX = field->samplesZ = 81;
    field->cellSize = 0.5f;
    for (int z = 0; z < 81; ++z)
        for (int x = 0; x < 81; ++x) field->heights.push_back(Bump(float(x) * 0.5f - 20, float(z) * 0.5f - 20));
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({-20, 0, -20});
    ground->AddComponent<TerrainCollider>()->heightField = field;
    GameObject* wall = GameObject::Create("wall");
    wall->transform()->SetPosition({0, 1.5f, -5});
    wall->AddComponent<BoxCollider>()->size = {1, 3, 30};
}

NavMeshBuildSettings SmallTiles(int threads = 2) {
    NavMeshBuildSettings s;
    s.tileSize = 32;  // 12.8 units: the field spans four tiles a side
    s.threads = threads;
    return s;
}

Scene& LoadField(test::SceneHarness& h, NavMeshBuildSettings settings = SmallTiles()) {
    return h.LoadFixture([settings](Scene& s) {
        BuildField();
        s.System<NavMeshWorld>().Bake(settings);
    });
}

NavMeshAgent* Walker(Vector3 at, float speed = 6) {
    GameObject* g = GameObject::Create("walker");
    g->transform()->SetPosition(at);
    auto* a = g->AddComponent<NavMeshAgent>();
    a->speed = speed;
    a->acceleration = 40;
    return a;
}

GameObject* Blocker(Vector3 at, Vector3 size, float yaw = 0) {
    GameObject* g = GameObject::Create("blocker");
    g->transform()->SetPosition(at);
    g->transform()->SetEulerAngles({0, yaw, 0});
    g->AddComponent<NavMeshObstacle>()->size = size;
    return g;
}

float HorizontalDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

TEST(NavMeshBake, TilesTheStaticCollidersTheSameOnOneThreadOrMany) {
    test::SceneHarness h;
    NavMeshStats one, many;
    LoadField(h, SmallTiles(1));
    one = h.scene().System<NavMeshWorld>().stats();
    LoadField(h, SmallTiles(4));
    many = h.scene().System<NavMeshWorld>().stats();
    EXPECT_EQ(one.tilesX, 4);
    EXPECT_EQ(one.tilesZ, 4);
    EXPECT_GE(one.tiles, 16);
    EXPECT_GT(one.polygons, 16);
    EXPECT_EQ(many.threads, 4);
    EXPECT_EQ(many.tiles, one.tiles);
    EXPECT_EQ(many.polygons, one.polygons);

    NavMeshWorld& nav = h.scene().System<NavMeshWorld>();
    Vector3 p;
    ASSERT_TRUE(nav.SamplePosition({-5, 0, 3}, p, 0.5f));
    EXPECT_NEAR(p.y, Bump(-5, 3), 0.02f);  // heights come from the terrain, not the flat polygons
    // The wall and a half agent either side of it are not walkable; its top is too narrow to stand on.
    EXPECT_FALSE(nav.SamplePosition({0, 3, 0}, p, 0.9f));
    EXPECT_TRUE(nav.PathExists({-8, 0, 0}, {8, 0, 0}));
    EXPECT_FALSE(nav.PathExists({-8, 0, 0}, {60, 0, 0}));
}

// Unset, the bake's workers are the cores the process may run on, not the machine's: a pinned run
// would otherwise switch between more workers than it has cores.
TEST(NavMeshBake, BakesOnAWorkerPerCoreTheProcessMayRunOn) {
    if (test::PinnedCores::Allowed() < 2) GTEST_SKIP() << "one core allowed: nothing narrower to pin to";
    test::PinnedCores pin(2);
    ASSERT_TRUE(pin.pinned());
    test::SceneHarness h;
    LoadField(h, SmallTiles(0));
    EXPECT_EQ(h.scene().System<NavMeshWorld>().stats().threads, 2);
    EXPECT_GT(h.scene().System<NavMeshWorld>().stats().polygons, 16);
}

// A load starts the bake in one step and ends it in a later one: in between the world has no mesh,
// an agent made then waits for it, and the mesh is the one a single bake makes.
TEST(NavMeshBake, StartedInOneStepAndFinishedInALaterOneItBakesTheSameMesh) {
    test::SceneHarness h;
    LoadField(h, SmallTiles(2));
    const NavMeshStats whole = h.scene().System<NavMeshWorld>().stats();
    NavMeshAgent* walker = nullptr;
    bool baking = false, meshWhileBaking = true, finished = false;
    h.LoadFixture([&](Scene& s) {
        BuildField();
        s.AddLoadStep("start", [&s] { EXPECT_TRUE(s.System<NavMeshWorld>().StartBake(SmallTiles(2))); });
        s.AddLoadStep("meanwhile", [&] {
            NavMeshWorld& nav = s.System<NavMeshWorld>();
            baking = nav.Baking();
            meshWhileBaking = nav.HasMesh();
            walker = Walker({-8, 0, 0});
        });
        s.AddLoadStep("finish", [&] { finished = s.System<NavMeshWorld>().FinishBake(); });
    });
    NavMeshWorld& nav = h.scene().System<NavMeshWorld>();
    EXPECT_TRUE(baking);
    EXPECT_FALSE(meshWhileBaking);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(nav.Baking());
    EXPECT_EQ(nav.stats().tiles, whole.tiles);
    EXPECT_EQ(nav.stats().polygons, whole.polygons);
    EXPECT_TRUE(nav.PathExists({-8, 0, 0}, {8, 0, 0}));
    ASSERT_NE(walker, nullptr);
    EXPECT_TRUE(walker->isOnNavMesh()) << "made during the load, it stands on the finished mesh";
    EXPECT_TRUE(nav.FinishBake()) << "a second finish has the mesh";
}

// A world that goes while its tiles still build waits for them: nothing is left running or leaked.
TEST(NavMeshBake, AWorldDestroyedMidBakeWaitsForItsTiles) {
    test::SceneHarness h;
    h.LoadFixture([](Scene& s) {
        BuildField();
        EXPECT_TRUE(s.System<NavMeshWorld>().StartBake(SmallTiles(2)));
    });
    EXPECT_TRUE(h.scene().System<NavMeshWorld>().Baking());
    LoadField(h);  // replaces the scene, and its world with it
    EXPECT_TRUE(h.scene().System<NavMeshWorld>().HasMesh());
}

TEST(NavMeshBake, NothingWalkableIsAnErrorAndLeavesNoMesh) {
    test::SceneHarness h;
    bool baked = true;
    h.LoadFixture([&](Scene& s) {
        GameObject* g = GameObject::Create("volume");
        auto* c = g->AddComponent<BoxCollider>();
        c->size = {10, 1, 10};
        c->isTrigger = true;
        baked = s.System<NavMeshWorld>().Bake(NavMeshBuildSettings{});
    });
    EXPECT_FALSE(baked);
    EXPECT_FALSE(h.scene().System<NavMeshWorld>().HasMesh());
    EXPECT_TRUE(h.Logged("no walkable collider"));
}

TEST(NavMeshAgent, WalksRoundTheWallOnTheGroundAndArrivesComplete) {
    test::SceneHarness h;
    LoadField(h);
    NavMeshAgent* a = Walker({-8, 2, 0});
    h.Step();
    Transform* t = a->transform();
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_NEAR(t->Position().y, Bump(-8, 0), 0.02f);  // placed on the ground when enabled

    Vector3 goal{8, Bump(8, 0), 0};
    ASSERT_TRUE(a->SetDestination(goal));
    float furthestZ = -100, worstHeight = 0;
    for (int frame = 0; frame < 60 * 10 && HorizontalDistance(t->Position(), goal) > 0.3f; ++frame) {
        h.Step();
        Vector3 p = t->Position();
        if (std::fabs(p.x) < 1.0f) {
            EXPECT_GT(p.z, 10) << "cut through the wall";
        }
        furthestZ = std::max(furthestZ, p.z);
        worstHeight = std::max(worstHeight, std::fabs(p.y - Bump(p.x, p.z)));
    }
    EXPECT_LT(HorizontalDistance(t->Position(), goal), 0.3f);
    EXPECT_GT(furthestZ, 10);
    EXPECT_LT(worstHeight, 0.05f);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_GT(t->Forward().x, 0.3f);  // turned toward its last leg, down toward +X
}

TEST(NavMeshAgent, KeepsToItsSpeedAndStopsWhenDisabled) {
    test::SceneHarness h;
    LoadField(h);
    NavMeshAgent* a = Walker({-15, 0, -15}, 4);
    h.Step();
    a->SetDestination({-15, 0, 15});
    h.RunSeconds(0.5f);  // up to speed
    Vector3 before = a->transform()->Position();
    h.RunSeconds(1.0f);
    float walked = HorizontalDistance(a->transform()->Position(), before);
    EXPECT_NEAR(walked, 4, 0.3f);
    EXPECT_NEAR(a->velocity().Magnitude(), 4, 0.3f);

    a->speed = 2;  // read every frame
    h.RunSeconds(0.5f);
    before = a->transform()->Position();
    h.RunSeconds(1.0f);
    EXPECT_NEAR(HorizontalDistance(a->transform()->Position(), before), 2, 0.3f);

    a->SetEnabled(false);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathInvalid);
    before = a->transform()->Position();
    h.RunSeconds(0.5f);
    EXPECT_EQ(a->transform()->Position().z, before.z);

    // Enabled again it starts where its object stands, with no path until asked.
    a->transform()->SetPosition({-10, 1.5f, -10});
    a->SetEnabled(true);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_NEAR(a->transform()->Position().y, Bump(-10, -10), 0.02f);
    EXPECT_FALSE(a->hasDestination());
}

TEST(NavMeshAgent, ActivatedAtASpawnPointItIsPlacedOnTheMesh) {
    test::SceneHarness h;
    LoadField(h);
    NavMeshAgent* a = Walker({5, 4, -5});
    a->gameObject()->SetActive(false);
    a->gameObject()->transform()->SetPosition({6, 1.5f, -6});
    a->gameObject()->SetActive(true);
    EXPECT_TRUE(a->isOnNavMesh());
    Vector3 p = a->transform()->Position();
    EXPECT_NEAR(p.x, 6, 1e-3f);
    EXPECT_NEAR(p.y, Bump(6, -6), 0.02f);
    EXPECT_TRUE(a->Warp({-6, 0, 6}));
    EXPECT_NEAR(a->transform()->Position().x, -6, 1e-3f);
}

TEST(NavMeshAgent, OffTheMeshNothingIsPromised) {
    test::SceneHarness h;
    NavMeshBuildSettings settings = SmallTiles();
    settings.maxAgents = 2;
    LoadField(h, settings);
    NavMeshAgent* onMesh = Walker({-5, 0, -5});
    NavMeshAgent* far = Walker({80, 0, 80});
    EXPECT_TRUE(onMesh->isOnNavMesh());
    EXPECT_FALSE(far->isOnNavMesh());
    EXPECT_FALSE(far->SetDestination({-5, 0, 5}));
    EXPECT_EQ(far->pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(h.Logged("too far from the navigation mesh"));

    EXPECT_FALSE(onMesh->SetDestination({80, 0, 80}));  // no mesh near the destination
    EXPECT_EQ(onMesh->pathStatus(), NavMeshPathStatus::PathInvalid);

    // A full crowd: the walkers over capacity wait, said once, and the first to ask for a
    // destination after a slot frees takes it.
    Walker({-4, 0, -4});
    NavMeshAgent* third = Walker({-3, 0, -3});
    NavMeshAgent* fourth = Walker({-2, 0, -2});
    EXPECT_FALSE(third->isOnNavMesh());
    EXPECT_FALSE(fourth->isOnNavMesh());
    EXPECT_FALSE(third->SetDestination({5, 0, 5}));
    auto& lines = h.problems();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("the crowd is full") != std::string::npos; }),
              1);
    onMesh->SetEnabled(false);
    EXPECT_TRUE(third->SetDestination({5, 0, 5}));
    EXPECT_TRUE(third->isOnNavMesh());
    EXPECT_FALSE(fourth->SetDestination({5, 0, 5})) << "one slot, taken";
    EXPECT_FALSE(fourth->isOnNavMesh());
}

TEST(NavMeshObstacle, ClosingTheGapMakesThePathPartialAndOpeningItCompletesIt) {
    test::SceneHarness h;
    LoadField(h);
    NavMeshAgent* a = Walker({-8, 0, 0});
    GameObject* gate = Blocker({0, 1, 15}, {1, 2, 10.5f});
    gate->GetComponent<NavMeshObstacle>()->SetEnabled(false);
    h.Step();
    Vector3 goal{8, 0, 0};

    gate->GetComponent<NavMeshObstacle>()->SetEnabled(true);  // as a building piece is placed
    h.Step(3);
    EXPECT_FALSE(h.scene().System<NavMeshWorld>().PathExists({-8, 0, 0}, goal));
    a->SetDestination(goal);
    for (int i = 0; i < 60 * 5; ++i) {
        h.Step();
        a->SetDestination(goal);
        EXPECT_LT(a->transform()->Position().x, -0.5f);
    }
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
    // It waits at the reachable point nearest the goal: beside the wall, across from it.
    EXPECT_GT(a->transform()->Position().x, -3.0f);
    EXPECT_LT(std::fabs(a->transform()->Position().z), 2.0f);

    gate->GetComponent<NavMeshObstacle>()->SetEnabled(false);  // the piece breaks
    for (int i = 0; i < 60 * 6 && HorizontalDistance(a->transform()->Position(), goal) > 0.3f; ++i) {
        h.Step();
        a->SetDestination(goal);
    }
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_LT(HorizontalDistance(a->transform()->Position(), goal), 0.3f);
}

TEST(NavMeshObstacle, AWalledInTargetIsReachedOnlyPartly) {
    test::SceneHarness h;
    LoadField(h);
    NavMeshAgent* a = Walker({-12, 0, -12});
    // Four pieces round the target: 1.5 units inside, all of it carved.
    Vector3 target{-6, 0, -6};
    Blocker({-6, 1, -7.25f}, {3, 2, 0.5f});
    Blocker({-6, 1, -4.75f}, {3, 2, 0.5f});
    Blocker({-7.25f, 1, -6}, {0.5f, 2, 3}, 0);
    Blocker({-4.75f, 1, -6}, {0.5f, 2, 3}, 0);
    h.Step(3);
    for (int i = 0; i < 60 * 3; ++i) {
        a->SetDestination(target);
        h.Step();
    }
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
    float d = HorizontalDistance(a->transform()->Position(), target);
    EXPECT_GT(d, 1.5f);
    EXPECT_LT(d, 2.9f);  // at the wall
}

TEST(NavMeshObstacle, CarvesTheBoxTurnedByItsHeading) {
    test::SceneHarness h;
    LoadField(h);
    Vector3 c{-10, 0, -10};
    Blocker(c, {0.4f, 2, 8}, 45);  // long axis toward +X+Z
    h.Step(4);
    NavMeshWorld& nav = h.scene().System<NavMeshWorld>();
    Vector3 p;
    float s = 3 * 0.7071f;
    EXPECT_FALSE(nav.SamplePosition(c + Vector3{s, 0, s}, p, 0.1f));
    EXPECT_FALSE(nav.SamplePosition(c - Vector3{s, 0, s}, p, 0.1f));
    EXPECT_TRUE(nav.SamplePosition(c + Vector3{s, 0, -s}, p, 0.1f));
    EXPECT_TRUE(nav.SamplePosition(c + Vector3{-s, 0, s}, p, 0.1f));

    Destroy(h.scene().Find("blocker"));  // destroyed with its piece: the ground comes back
    h.Step(4);
    EXPECT_TRUE(nav.SamplePosition(c + Vector3{s, 0, s}, p, 0.1f));
}

namespace {

std::vector<NavMeshAgent*> Horde(int count, Vector3 from) {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < count; ++i)
        agents.push_back(Walker(from + Vector3{float(i % 10) * 1.2f, 0, float(i / 10) * 1.2f}));
    return agents;
}

}  // namespace

// A target that many agents share is chased through one search tree: every corridor is complete on the
// frame it is asked for, without a wait in the crowd's path queue (which serves a few long searches a
// frame), and its end keeps up with the target.
TEST(NavMeshChase, AHordeFollowsAMovingTargetOnCompletePathsFromTheFirstFrame) {
    test::SceneHarness h;
    LoadField(h);
    // Pillars over the western half: hundreds of polygons between the horde and its target.
    for (float x = -17; x < -2; x += 2.5f)
        for (float z = -12; z < 19; z += 2.5f) Blocker({x, 1, z}, {0.6f, 2, 0.6f});
    h.scene().System<NavMeshWorld>().FlushObstacles();
    std::vector<NavMeshAgent*> horde = Horde(30, {-18, 0, -19});
    std::vector<Vector3> starts;
    for (NavMeshAgent* a : horde) starts.push_back(a->transform()->Position());
    Vector3 target{12, 1, -12};  // beyond the wall: round by the gap
    for (int frame = 0; frame < 60 * 14; ++frame) {
        if (frame >= 60 * 6)
            target = {12, 1, -12 + std::min(float(frame - 60 * 6) / 60.0f, 4.0f) * 5};  // walks 20 units
        for (NavMeshAgent* a : horde) a->SetDestination(target);
        h.Step();
        for (NavMeshAgent* a : horde) {
            ASSERT_FALSE(a->pathPending()) << "frame " << frame;
            ASSERT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete) << "frame " << frame;
        }
    }
    int near = 0;
    for (size_t i = 0; i < horde.size(); ++i) {
        Vector3 p = horde[i]->transform()->Position();
        near += HorizontalDistance(p, target) < 5.0f;
        EXPECT_GT(HorizontalDistance(p, starts[i]), 5.0f);  // all on their way, the last jostling in the pillars
    }
    EXPECT_GE(near, 8);  // the first of them crowd round it; the rest file through the pillars

    // A jump too far for the corridors' ends to follow: a new tree from the new place takes over
    // within a few frames.
    target = {15, 1, -18};
    int frames = 0;
    auto allComplete = [&] {
        for (NavMeshAgent* a : horde)
            if (a->pathStatus() != NavMeshPathStatus::PathComplete) return false;
        return true;
    };
    do {
        for (NavMeshAgent* a : horde) a->SetDestination(target);
        h.Step();
    } while (!allComplete() && ++frames < 60);
    EXPECT_LE(frames, 5);
}

// Walled in with ground of its own inside, the target is out of the horde's reach: every agent runs to
// the walls on a partial path at once (not through the path queue, one search after another), and
// when a wall breaks the paths complete.
TEST(NavMeshChase, AWalledInTargetLeavesTheHordePartialAtTheWalls) {
    test::SceneHarness h;
    LoadField(h);
    std::vector<NavMeshAgent*> horde = Horde(20, {-18, 0, -19});
    Vector3 target{-6, 1, -2};
    Blocker({-6, 1, -5}, {6.5f, 2, 0.5f});
    Blocker({-6, 1, 1}, {6.5f, 2, 0.5f});
    Blocker({-9, 1, -2}, {0.5f, 2, 6.5f});
    Blocker({-3, 1, -2}, {0.5f, 2, 6.5f});
    h.scene().System<NavMeshWorld>().FlushObstacles();
    Vector3 inside;
    ASSERT_TRUE(h.scene().System<NavMeshWorld>().SamplePosition(target, inside, 0.2f)) << "ground inside the walls";
    for (int frame = 0; frame < 60 * 6; ++frame) {
        for (NavMeshAgent* a : horde) a->SetDestination(target);
        h.Step();
        for (NavMeshAgent* a : horde) {
            ASSERT_FALSE(a->pathPending()) << "frame " << frame;
            ASSERT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial) << "frame " << frame;
        }
    }
    for (NavMeshAgent* a : horde) {
        Vector3 p = a->transform()->Position();
        bool outside = std::fabs(p.x + 6) > 3.2f || std::fabs(p.z + 2) > 3.2f;
        EXPECT_TRUE(outside);
        EXPECT_LT(HorizontalDistance(p, target), 9.0f);  // at the walls, side by side
    }
    // A piece breaks: the way in opens and the paths complete.
    Destroy(h.scene().Find("blocker"));
    for (int frame = 0; frame < 60 * 3; ++frame) {
        for (NavMeshAgent* a : horde) a->SetDestination(target);
        h.Step();
    }
    for (NavMeshAgent* a : horde) EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
}

// Beyond 255 polygons a corridor from the tree stops short: partial, and refilled as the agent gets on,
// until it reaches the target.
TEST(NavMeshChase, ACorridorLongerThanTheCrowdHoldsIsCutAndRefilledOnTheWay) {
    test::SceneHarness h;
    h.LoadFixture([](Scene& s) {
        // A causeway 4 units wide and 300 long, with posts on alternate sides every unit: a polygon
        // for every unit or so along it.
        auto field = std::make_shared<HeightField>();
        field->samplesX = 9;
        field->samplesZ = 601;
        field->cellSize = 0.5f;
        field->heights.assign(size_t(9 * 601), 0);
        GameObject* ground = GameObject::Create("causeway");
        ground->transform()->SetPosition({-2, 0, 0});
        ground->AddComponent<TerrainCollider>()->heightField = field;
        NavMeshBuildSettings settings;
        settings.cellSize = 0.2f;
        s.System<NavMeshWorld>().Bake(settings);
    });
    for (int i = 2; i < 298; ++i) Blocker({i % 2 ? 0.9f : -0.9f, 0.5f, float(i)}, {0.3f, 1, 0.3f});
    NavMeshWorld& nav = h.scene().System<NavMeshWorld>();
    nav.FlushObstacles();
    ASSERT_GT(nav.PolygonCount(), 600);
    std::vector<NavMeshAgent*> horde;
    for (int i = 0; i < 4; ++i) {
        horde.push_back(Walker({-1.2f + 0.8f * float(i), 0, 0.7f}, 60));
        horde.back()->radius = 0.3f;
    }
    Vector3 target{0, 0, 299.3f};
    bool sawCut = false;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        for (NavMeshAgent* a : horde) a->SetDestination(target);
        h.Step();
        sawCut = sawCut || horde[0]->pathStatus() == NavMeshPathStatus::PathPartial;
        ASSERT_FALSE(horde[0]->pathPending()) << "frame " << frame;
    }
    EXPECT_TRUE(sawCut);
    EXPECT_EQ(horde[0]->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_GT(horde[0]->transform()->Position().z, 290);
}
