/*
 * Checks the game's object pool from filling to draining. Pushed objects queue up and come back
 * oldest first, untouched; once the queue is empty, Pop copies the template, or gives null when
 * there is none. A place or parent passed to Pop therefore matters just for fresh copies. The
 * fixture builds the template and a parent in a new scene for each test, and objects destroyed by
 * hand or with their scene drop out of the queue.
 */
#include "game/core/Pool.h"

#include <gtest/gtest.h>

#include "tests/support/SceneHarness.h"

using namespace engine;
using game::Pool;

namespace {
// Carries no data; it gives the template a component type to look for on copies and to pool by.
class Effect final : public Component {
    ENGINE_COMPONENT(Effect)
};

class PoolTest : public testing::Test {
protected:
    void SetUp() override {
        h.LoadFixture([this](Scene&) {
            prefab = GameObject::Create("spark");
            prefab->AddComponent<Effect>();
            prefab->transform()->SetPosition({3, 4, 5});
            parent = GameObject::Create("effects");
        });
    }
    test::SceneHarness h;
    GameObject* prefab = nullptr;
    GameObject* parent = nullptr;
};
}  // namespace

TEST_F(PoolTest, QueuesFirstInFirstOutAndReturnsObjectsUnchanged) {
    Pool<GameObject> pool;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->transform()->SetPosition({9, 9, 9});
    pool.Push(a);
    pool.Push(b);
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(pool.Pop(Vector3{0, 0, 0}), a) << "oldest first; a queued object is not moved";
    EXPECT_EQ(a->transform()->Position(), (Vector3{9, 9, 9}));
    EXPECT_TRUE(a->ActiveSelf()) << "the pool never (de)activates what it holds";
    EXPECT_EQ(pool.Pop(parent->transform()), b);
    EXPECT_EQ(b->transform()->parent(), nullptr) << "a queued object is not re-parented";
    EXPECT_EQ(pool.Pop(), nullptr) << "no template: empty gives none";
    pool.Push(a);
    pool.Push(a);
    EXPECT_EQ(pool.Count(), 2) << "no duplicate check";
    pool.Clear();
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_NE(h.scene().Find("a"), nullptr) << "Clear leaves the objects alone";
}

TEST_F(PoolTest, EmptyPoolWithTemplateMakesFreshInactiveCopies) {
    // Two copies are made up front, so the first two pops drain the queue and the third has to
    // copy the template.
    Pool<GameObject> pool(prefab, 2);
    EXPECT_EQ(pool.Count(), 2);
    GameObject* first = pool.Pop();
    GameObject* second = pool.Pop();
    EXPECT_NE(first, second);
    GameObject* fresh = pool.Pop();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_FALSE(fresh->ActiveSelf());
    EXPECT_NE(fresh->GetComponent<Effect>(), nullptr);
    EXPECT_EQ(fresh->transform()->Position(), (Vector3{3, 4, 5})) << "at the template's own place";
    GameObject* child = pool.Pop(parent->transform());
    EXPECT_EQ(child->transform()->parent(), parent->transform());
    GameObject* placed = pool.Pop(Vector3{1, 0, 1});
    EXPECT_EQ(placed->transform()->Position(), (Vector3{1, 0, 1}));
    EXPECT_EQ(placed->transform()->Rotation(), Quaternion::Identity());
}

TEST_F(PoolTest, ComponentPoolsHandOutComponentsAndForgetDestroyedObjects) {
    Pool<Effect> pool(prefab->GetComponent<Effect>(), 0);
    Effect* gone = pool.Pop();
    Effect* kept = pool.Pop();
    ASSERT_NE(gone, nullptr);
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(gone->gameObject()->ActiveSelf());
    pool.Push(gone);
    pool.Push(kept);
    // Destroyed while at the head of the queue, ahead of kept; the step lets the destruction take
    // effect before the count.
    Destroy(gone->gameObject());
    h.Step();
    EXPECT_EQ(pool.Count(), 1) << "an object destroyed meanwhile has left the queue";
    EXPECT_EQ(pool.Pop(), kept) << "the destroyed one ahead of it is skipped, never handed out";
    Effect* fresh = pool.Pop();
    ASSERT_NE(fresh, nullptr) << "with its template the pool still makes copies";
    EXPECT_NE(fresh, kept);
    EXPECT_EQ(pool.Count(), 0);
}

// Owners keep pools in statics, which outlast the scene that filled them: in the next scene the
// pool holds nothing and, its template gone too, makes nothing.
TEST_F(PoolTest, APoolOutlivingItsSceneIsEmptyInTheNext) {
    Pool<GameObject> pool(prefab, 2);
    // Joins the two copies made up front, which gives the count of 3.
    pool.Push(GameObject::Create("pushed"));
    ASSERT_EQ(pool.Count(), 3);
    // The new scene has an object with the template's name, so a pool that found its template by
    // name would show up here.
    h.LoadFixture([](Scene&) { GameObject::Create("spark"); }, "next");
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(pool.Pop(), nullptr);
    EXPECT_EQ(pool.Template(), nullptr);
}
