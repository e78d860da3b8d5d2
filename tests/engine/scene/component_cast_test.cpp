// Component type tests and the lookups built on them: the remembered answers must be dynamic_cast's,
// whatever the class layout, and the lookups must return the same components in the same order
// with the tables on as with them off.
#include <gtest/gtest.h>

#include "tests/support/SceneHarness.h"

using namespace engine;

namespace {

struct IPing {
    virtual ~IPing() = default;
    virtual int Ping() const = 0;
};
struct IPingLeft : IPing {};
struct IPingRight : IPing {};

class Base : public Component {
    ENGINE_COMPONENT(Base)
};

class Derived final : public Base {
    ENGINE_COMPONENT(Derived)
};

// The interface comes first, so the component part does not start the object: both casts move the
// pointer.
class PingFirst final : public IPing, public Component {
    ENGINE_COMPONENT(PingFirst)
public:
    int Ping() const override { return 7; }
    int pad[3] = {};
};

// IPing twice (through both sides): dynamic_cast to it is ambiguous and gives null.
class Twice final : public Component, public IPingLeft, public IPingRight {
    ENGINE_COMPONENT(Twice)
public:
    int Ping() const override { return 2; }
};

class Hidden final : public Component, private IPing {
    ENGINE_COMPONENT(Hidden)
    int Ping() const override { return 3; }
};

// Every lookup's answer for one object, with the tables in the given state.
struct Answers {
    Base* base;
    Derived* derived;
    IPing* ping;
    std::vector<Base*> bases;
    Base* baseBelow;
    Base* baseBelowWithInactive;
    std::vector<Base*> basesBelow;
    std::vector<Base*> basesBelowWithInactive;
    IPing* pingAbove;
    bool operator==(const Answers&) const = default;
};

Answers Ask(GameObject& root, GameObject& leaf, bool cache) {
    detail::SetComponentCastCache(cache);
    std::vector<Base*> bases;
    root.GetComponents(bases);
    Answers a{root.GetComponent<Base>(),
              root.GetComponent<Derived>(),
              root.GetComponent<IPing>(),
              bases,
              root.GetComponentInChildren<Base>(),
              root.GetComponentInChildren<Base>(true),
              root.GetComponentsInChildren<Base>(),
              root.GetComponentsInChildren<Base>(true),
              leaf.GetComponentInParent<IPing>()};
    detail::SetComponentCastCache(true);
    return a;
}

}  // namespace

TEST(ComponentCast, AnswersAsDynamicCastForEveryLayout) {
    test::SceneHarness h;
    std::vector<Component*> parts;
    h.LoadFixture([&](Scene&) {
        GameObject* g = GameObject::Create("g");
        parts = {g->transform(),
                 g->AddComponent<Base>(),
                 g->AddComponent<Derived>(),
                 g->AddComponent<PingFirst>(),
                 g->AddComponent<Twice>(),
                 g->AddComponent<Hidden>()};
    });
    Derived loose;  // never attached: it has no class key
    parts.push_back(&loose);
    // Asked twice: the first answer is learnt, the second read from the tables.
    for (int round = 0; round < 2; ++round)
        for (Component* c : parts) {
            SCOPED_TRACE(std::string(c->TypeName()) + " round " + std::to_string(round));
            EXPECT_EQ(ComponentCast<Base>(c), dynamic_cast<Base*>(c));
            EXPECT_EQ(ComponentCast<Derived>(c), dynamic_cast<Derived*>(c));
            EXPECT_EQ(ComponentCast<const Derived>(c), dynamic_cast<const Derived*>(c));
            EXPECT_EQ(ComponentCast<Transform>(c), dynamic_cast<Transform*>(c));
            EXPECT_EQ(ComponentCast<PingFirst>(c), dynamic_cast<PingFirst*>(c));
            EXPECT_EQ(ComponentCast<IPing>(c), dynamic_cast<IPing*>(c));
            EXPECT_EQ(ComponentCast<IPingRight>(c), dynamic_cast<IPingRight*>(c));
            EXPECT_EQ(ComponentCast<Component>(c), c);
        }
    // What dynamic_cast gives here, so that a fault shared with it would still show.
    auto* first = static_cast<PingFirst*>(parts[3]);
    ASSERT_NE(ComponentCast<IPing>(parts[3]), nullptr);
    EXPECT_EQ(ComponentCast<IPing>(parts[3])->Ping(), 7);
    EXPECT_EQ(ComponentCast<PingFirst>(parts[3]), first);
    EXPECT_NE(static_cast<void*>(first), static_cast<void*>(parts[3])) << "the component part is not at the start";
    EXPECT_EQ(ComponentCast<IPing>(parts[4]), nullptr) << "ambiguous";
    EXPECT_EQ(ComponentCast<IPingRight>(parts[4])->Ping(), 2);
    EXPECT_EQ(ComponentCast<IPing>(parts[5]), nullptr) << "private";
    EXPECT_EQ(ComponentCast<Base>(parts[2]), parts[2]) << "a derived class is its base";
    EXPECT_EQ(ComponentCast<Derived>(parts[1]), nullptr);
    EXPECT_EQ(ComponentCast<Base>(static_cast<Component*>(nullptr)), nullptr);
}

TEST(ComponentCast, LookupsReturnTheSameComponentsInTheSameOrderAsWithoutTables) {
    test::SceneHarness h;
    GameObject *root = nullptr, *leaf = nullptr;
    Base *first = nullptr, *doomed = nullptr;
    h.LoadFixture([&](Scene&) {
        root = GameObject::Create("root");
        root->AddComponent<PingFirst>();
        first = root->AddComponent<Derived>();
        doomed = root->AddComponent<Base>();
        root->AddComponent<Derived>();
        GameObject* off = GameObject::Create("off", root->transform());
        off->AddComponent<Base>();
        off->SetActive(false);
        GameObject* mid = GameObject::Create("mid", root->transform());
        mid->AddComponent<Twice>();
        mid->AddComponent<Derived>();
        leaf = GameObject::Create("leaf", mid->transform());
        GameObject::Create("under-off", off->transform())->AddComponent<Derived>();
    });
    const Answers cached = Ask(*root, *leaf, true);
    EXPECT_EQ(cached, Ask(*root, *leaf, false));
    EXPECT_EQ(cached.base, first) << "the first in the object's order, found through its derived class";
    EXPECT_EQ(cached.bases.size(), 3u);
    EXPECT_EQ(cached.basesBelow.size(), 4u) << "the inactive branch is skipped";
    EXPECT_EQ(cached.basesBelowWithInactive.size(), 6u);
    EXPECT_EQ(cached.basesBelowWithInactive[3]->gameObject()->name, "off") << "depth first, in sibling order";
    EXPECT_EQ(cached.pingAbove, ComponentCast<IPing>(root->Components()[1].get())) << "Twice's is ambiguous";

    // A component destroyed this frame is still listed until the frame ends, as without tables.
    Destroy(doomed);
    const Answers pending = Ask(*root, *leaf, true);
    EXPECT_EQ(pending, Ask(*root, *leaf, false));
    EXPECT_EQ(pending.bases.size(), 3u);
    h.Step();
    const Answers after = Ask(*root, *leaf, true);
    EXPECT_EQ(after, Ask(*root, *leaf, false));
    EXPECT_EQ(after.bases.size(), 2u);

    // A copy's components have keys of their own classes' and are found in the copy.
    GameObject* copy = Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<IPing>()->Ping(), 7);
    EXPECT_EQ(copy->GetComponent<Base>()->gameObject(), copy);
    EXPECT_EQ(copy->GetComponentsInChildren<Base>(true).size(), after.basesBelowWithInactive.size());
}
