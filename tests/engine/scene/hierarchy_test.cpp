// Transforms, lookups and cloning.
#include <gtest/gtest.h>

#include <vector>

#include "engine/random/Random.h"
#include "engine/scene/Transform.h"
#include "tests/support/MathAsserts.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using engine::test::ExpectNear;

namespace {

// The fields cover the kinds of reference a clone has to tell apart: into the copied hierarchy,
// out of it, back to the component itself, and both sorts mixed in a list. The plain value shows
// that ordinary data is copied along.
class Linker final : public Component {
    ENGINE_COMPONENT(Linker)
public:
    Ref<GameObject> inside;   // an object inside the same hierarchy
    Ref<GameObject> outside;  // an object elsewhere in the scene
    Ref<Linker> self;
    // Held through the base type, so remapping has to work for a Marker and a Transform alike,
    // element by element.
    std::vector<Ref<Component>> parts;
    int value = 0;
};

// Has no data of its own; the lookup test tells the instances apart by the name given to each.
class Marker final : public Component {
    ENGINE_COMPONENT(Marker)
};

}  // namespace

TEST(Hierarchy, SetParentKeepsWorldPlacementOrLocalValues) {
    test::SceneHarness h;
    h.LoadFixture([](Scene&) {});
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child");
    child->transform()->SetPosition({10, 0, 5});

    // Keeping the world placement means the local values are recomputed: the world offset from the
    // parent is (0, 0, 5), and a local scale of 0.5 under the parent's 2 still gives a world scale
    // of 1.
    child->transform()->SetParent(parent->transform(), true);
    ExpectNear(child->transform()->Position(), {10, 0, 5});
    // World +Z is the parent's local −X after its yaw of 90, halved by its scale of 2.
    ExpectNear(child->transform()->LocalPosition(), {-2.5f, 0, 0});
    ExpectNear(child->transform()->LossyScale(), {1, 1, 1});

    GameObject* other = GameObject::Create("other");
    other->transform()->SetLocalPosition({1, 0, 0});
    other->transform()->SetParent(parent->transform(), false);
    ExpectNear(other->transform()->LocalPosition(), {1, 0, 0});
    ExpectNear(other->transform()->Position(), {10, 0, -2});  // local +X is world −Z, scaled by 2
    // Local rotation is kept too, so the child takes on the parent's yaw of 90, which turns +Z
    // into world +X.
    ExpectNear(other->transform()->Forward(), {1, 0, 0});

    EXPECT_EQ(parent->transform()->childCount(), 2);
    EXPECT_EQ(parent->transform()->GetChild(1), other->transform());
    // Moving one child to the front shifts the other back: child goes from index 0 to 1.
    other->transform()->SetSiblingIndex(0);
    EXPECT_EQ(parent->transform()->GetChild(0), other->transform());
    EXPECT_EQ(child->transform()->GetSiblingIndex(), 1);
    // Only indices 0 and 1 exist here. A bad index gives null and a reported problem, not a crash,
    // and the next check relies on that report.
    EXPECT_EQ(parent->transform()->GetChild(5), nullptr);
    EXPECT_FALSE(h.problems().empty()) << "an index out of range is reported";

    // The requested parent is already a child of this transform, so accepting it would close a
    // loop. The call is refused and the transform stays a root.
    parent->transform()->SetParent(child->transform());
    EXPECT_EQ(parent->transform()->parent(), nullptr) << "no cycles";
}

TEST(Hierarchy, LookupsIncludeInactiveObjectsOnRequestInHierarchyOrder) {
    test::SceneHarness h;
    h.LoadFixture([](Scene&) {
        GameObject* a = GameObject::Create("a");
        a->AddComponent<Marker>()->name = "a1";
        GameObject* b = GameObject::Create("b", a->transform());
        b->AddComponent<Marker>()->name = "b1";
        // Switches off b alone; d below it keeps its own active flag but is inactive through its
        // parent.
        b->SetActive(false);
        GameObject* c = GameObject::Create("c");
        c->AddComponent<Marker>()->name = "c1";
        GameObject::Create("d", b->transform())->AddComponent<Marker>()->name = "d1";
    });
    auto names = [](const std::vector<Marker*>& list) {
        std::vector<std::string> out;
        for (auto* m : list) out.push_back(m->name);
        return out;
    };
    // The default search leaves out b1, whose object is off, and d1, whose parent is off.
    EXPECT_EQ(names(h.scene().FindObjectsOfType<Marker>()), (std::vector<std::string>{"a1", "c1"}));
    // d1 was created after c1 but comes before it: the walk finishes everything below a before it
    // goes on to the next root.
    EXPECT_EQ(names(h.scene().FindObjectsOfType<Marker>(true)), (std::vector<std::string>{"a1", "b1", "d1", "c1"}));
    GameObject* a = h.scene().Find("a");
    // The search begins with the object itself, so a1 is found before b1 in the child.
    EXPECT_EQ(a->GetComponentInChildren<Marker>(true)->name, "a1");
    EXPECT_EQ(h.scene().Find("b"), nullptr);
}

TEST(Hierarchy, InstantiateRemapsReferencesInsideTheCopyAndKeepsOutsideOnes) {
    test::SceneHarness h;
    h.LoadFixture([](Scene&) {});
    GameObject* world = GameObject::Create("world");
    GameObject* root = GameObject::Create("enemy");
    root->tag = "Enemy";
    root->layer = 9;
    root->transform()->SetPosition({1, 2, 3});
    GameObject* hand = GameObject::Create("hand", root->transform());
    GameObject* hidden = GameObject::Create("hidden", root->transform());
    hidden->SetActive(false);
    Marker* handMarker = hand->AddComponent<Marker>();
    Linker* link = root->AddComponent<Linker>();
    link->inside = hand;
    link->outside = world;
    link->self = link;
    link->parts = {Ref<Component>(handMarker), Ref<Component>(world->transform())};
    link->value = 42;

    GameObject* copy = Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, root);
    EXPECT_EQ(copy->name, "enemy") << "a clone keeps the original's name";
    EXPECT_EQ(copy->tag, "Enemy");
    EXPECT_EQ(copy->layer, 9);
    ExpectNear(copy->transform()->Position(), {1, 2, 3});
    // Both children are copied in sibling order, the inactive one included: hand is child 0 and
    // hidden is child 1, which the index lookups below depend on.
    ASSERT_EQ(copy->transform()->childCount(), 2);
    GameObject* copyHand = copy->transform()->GetChild(0)->gameObject();
    EXPECT_NE(copyHand, hand);
    EXPECT_FALSE(copy->transform()->GetChild(1)->gameObject()->ActiveSelf()) << "inactive children stay inactive";

    Linker* copyLink = copy->GetComponent<Linker>();
    ASSERT_NE(copyLink, nullptr);
    // The reference pointed at hand inside the source, so it must now point at the copy's own
    // hand; the reference to world lies outside and stays as it was.
    EXPECT_EQ(copyLink->inside.Get(), copyHand);
    EXPECT_EQ(copyLink->outside.Get(), world);
    EXPECT_EQ(copyLink->self.Get(), copyLink);
    EXPECT_EQ(copyLink->parts[0].Get(), copyHand->GetComponent<Marker>());
    EXPECT_EQ(copyLink->parts[1].Get(), world->transform());
    EXPECT_EQ(copyLink->value, 42);
    EXPECT_EQ(link->inside.Get(), hand) << "the original is untouched";

    // With a parent the local placement is kept; with a position the world placement is set.
    GameObject* under = Instantiate(*root, world->transform());
    EXPECT_EQ(under->transform()->parent(), world->transform());
    GameObject* placed = Instantiate(*root, Vector3{5, 0, 5}, Quaternion::Euler(0, 90, 0));
    ExpectNear(placed->transform()->Position(), {5, 0, 5});
    ExpectNear(placed->transform()->Forward(), {1, 0, 0});
    // The component form returns the copy's counterpart.
    Linker* viaComponent = Instantiate(*link);
    EXPECT_NE(viaComponent, link);
    // The copied link reaches the copied hand, whose parent is the new component's own transform.
    // So the whole hierarchy was cloned, not just the one component.
    EXPECT_EQ(viaComponent->inside->transform()->parent(), viaComponent->transform());
}

// World placement is kept between reads and composed again only after a change at or above the
// transform. Random edits of every kind on a random hierarchy (moves, turns, scales, world sets,
// re-parenting either way, copies, destruction) must leave every world value bit for bit what
// composing up the chain on each read gives.
TEST(Hierarchy, CachedWorldPlacementMatchesComposingOnEveryRead) {
    test::SceneHarness h;
    h.LoadFixture([](Scene&) {});
    // A fixed seed gives the same sequence of edits on each run of a build, so a mismatch can be
    // reproduced.
    Random::InitState(5);
    auto r = [](float lo, float hi) { return Random::Range(lo, hi); };
    auto euler = [&] { return Vector3(r(-180, 180), r(-180, 180), r(-180, 180)); };
    // References instead of raw pointers, because destroyed transforms stay in the list and must
    // read as null.
    std::vector<Ref<Transform>> all;
    // Draws until it hits a live transform, so at least one must exist. That holds because the
    // destroy case removes only a child of a live transform, which itself survives. Indexing by
    // the draw relies on the integer range leaving out its upper end.
    auto pick = [&]() -> Transform* {
        for (;;) {
            Transform* t = all[size_t(Random::Range(0, int(all.size())))].Get();
            if (t) return t;
        }
    };
    for (int i = 0; i < 40; ++i) {
        // The first four nodes are roots; by the time a parent is picked, the list has live
        // entries.
        Transform* parent = i < 4 ? nullptr : pick();
        GameObject* g = GameObject::Create("node", parent);
        g->transform()->SetLocalPosition({r(-5, 5), r(-5, 5), r(-5, 5)});
        g->transform()->SetLocalEulerAngles(euler());
        g->transform()->SetLocalScale({r(0.5f, 2), r(0.5f, 2), r(0.5f, 2)});
        all.push_back(Ref<Transform>(g->transform()));
    }
    // Exact comparison, with no tolerance: a kept value must equal the composed one in every
    // component.
    auto same = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    int mismatches = 0, checked = 0;
    for (int step = 0; step < 400; ++step) {
        Transform* t = pick();
        switch (Random::Range(0, 10)) {
            case 0: t->SetLocalPosition({r(-5, 5), r(-5, 5), r(-5, 5)}); break;
            case 1: t->SetLocalRotation(Quaternion::Euler(euler())); break;
            case 2: t->SetLocalScale({r(0.5f, 2), r(0.5f, 2), r(0.5f, 2)}); break;
            case 3: t->SetPosition({r(-20, 20), r(-20, 20), r(-20, 20)}); break;
            case 4: t->SetRotation(Quaternion::Euler(euler())); break;
            case 5: t->Rotate(euler()); break;
            // One draw in four detaches the transform. A picked parent may lie below it, a request
            // that has to be refused without disturbing the kept values.
            case 6: t->SetParent(Random::Range(0, 4) == 0 ? nullptr : pick(), Random::Range(0, 2) == 0); break;
            case 7: t->LookAt({r(-20, 20), r(-20, 20), r(-20, 20)}); break;
            case 8: {
                GameObject* copy = Random::Range(0, 2) == 0 ? Instantiate(*t->gameObject())
                                                            : Instantiate(*t->gameObject(), {r(-9, 9), 0, r(-9, 9)},
                                                                          Quaternion::Identity(), pick());
                // Adds the whole copied subtree to the list, so later steps can edit the copies as
                // well. Returning true lets the walk go on.
                copy->transform()->VisitDepthFirst([&](Transform& c) {
                    all.push_back(Ref<Transform>(&c));
                    return true;
                });
                break;
            }
            default:
                // Destroys at once, since no frame is stepped in this test and a deferred destroy
                // would not take effect.
                if (t->childCount() > 0 && all.size() > 20)
                    Scene::Current()->DestroyImmediate(*t->GetChild(0)->gameObject());
        }
        // Read a few in between, so that parts of the tree are fresh when the next edit comes.
        for (int k = 0; k < 5; ++k) (void)pick()->Position();
        // Compares on every tenth step only, 40 rounds in all. In between, just the few random
        // reads above refresh values, so stale and fresh parts of the tree mix.
        if (step % 10 != 0) continue;
        for (const Ref<Transform>& ref : all) {
            Transform* n = ref.Get();
            if (!n) continue;
            // The kept values must be read before the cache is switched off; the second set of
            // reads composes the reference values from the same unchanged tree.
            const Vector3 p = n->Position(), s = n->LossyScale();
            const Quaternion q = n->Rotation();
            detail::SetTransformCache(false);
            const Vector3 p0 = n->Position(), s0 = n->LossyScale();
            const Quaternion q0 = n->Rotation();
            detail::SetTransformCache(true);
            ++checked;
            if (!same(p, p0) || !same(s, s0) || !(q.x == q0.x && q.y == q0.y && q.z == q0.z && q.w == q0.w))
                ++mismatches;
        }
    }
    // Guards against a run that compared next to nothing: 40 rounds must average more than 37 live
    // transforms.
    EXPECT_GT(checked, 1500);
    EXPECT_EQ(mismatches, 0);
}
