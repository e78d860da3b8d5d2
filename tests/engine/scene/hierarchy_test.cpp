// Transforms, lookups and cloning.
#include <gtest/gtest.h>

#include "tests/support/MathAsserts.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using engine::test::ExpectNear;

namespace {

class Linker final : public Component {
    ENGINE_COMPONENT(Linker)
public:
    Ref<GameObject> inside;   // an object inside the same hierarchy
    Ref<GameObject> outside;  // an object elsewhere in the scene
    Ref<Linker> self;
    std::vector<Ref<Component>> parts;
    int value = 0;
};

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
    ExpectNear(other->transform()->Forward(), {1, 0, 0});

    EXPECT_EQ(parent->transform()->childCount(), 2);
    EXPECT_EQ(parent->transform()->GetChild(1), other->transform());
    other->transform()->SetSiblingIndex(0);
    EXPECT_EQ(parent->transform()->GetChild(0), other->transform());
    EXPECT_EQ(child->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(parent->transform()->GetChild(5), nullptr);
    EXPECT_FALSE(h.problems().empty()) << "an index out of range is reported";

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
    EXPECT_EQ(names(h.scene().FindObjectsOfType<Marker>()), (std::vector<std::string>{"a1", "c1"}));
    EXPECT_EQ(names(h.scene().FindObjectsOfType<Marker>(true)), (std::vector<std::string>{"a1", "b1", "d1", "c1"}));
    GameObject* a = h.scene().Find("a");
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
    ASSERT_EQ(copy->transform()->childCount(), 2);
    GameObject* copyHand = copy->transform()->GetChild(0)->gameObject();
    EXPECT_NE(copyHand, hand);
    EXPECT_FALSE(copy->transform()->GetChild(1)->gameObject()->ActiveSelf()) << "inactive children stay inactive";

    Linker* copyLink = copy->GetComponent<Linker>();
    ASSERT_NE(copyLink, nullptr);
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
    EXPECT_EQ(viaComponent->inside->transform()->parent(), viaComponent->transform());
}
