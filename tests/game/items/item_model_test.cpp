// The item base class, the ammunition stack and the catalogue, on a small fixture scene.
#include <gtest/gtest.h>

#include "engine/gui/Text.h"
#include "game/items/BulletItem.h"
#include "game/items/ItemManager.h"
#include "game/ui/UIItemInfo.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using namespace game;

namespace {

// A template as the scene configuration holds it: an inactive object with one item component.
template <class T = Item>
T* Template(const std::string& name, Transform* parent = nullptr) {
    // The object is switched off before its component is added, so the component never sits on an
    // active object.
    GameObject* g = GameObject::Create(name, parent);
    g->SetActive(false);
    T* item = g->AddComponent<T>();
    // Display name and description are built from the object name but differ from it, so a test
    // can tell which one was used: "Rifle" displays as "Rifle display".
    item->itemName = name + " display";
    item->itemDescribe = "About " + name;
    return item;
}

// Each test calls Load first, which builds a scene with an info card and an item manager. The test
// then works through the template pointers it captured and the static instances.
class ItemModelTest : public testing::Test {
protected:
    // The callback fills the manager only after AddComponent has returned, yet still during the
    // load. The manager's maps have to be built later than that, or they would miss the arrays set
    // here.
    void Load(std::function<void(ItemManager&)> fill) {
        h.LoadFixture([&](Scene&) {
            GameObject* card = GameObject::Create("Card");
            card->SetActive(false);
            // Creation order fixes the child indices that CardText uses: name is child 0,
            // description is child 1.
            GameObject::Create("Name", card->transform())->AddComponent<Text>();
            GameObject::Create("Describe", card->transform())->AddComponent<Text>();
            UIItemInfo* info = GameObject::Create("UIItemInfo")->AddComponent<UIItemInfo>();
            info->info1 = card;
            info->Init();
            fill(*GameObject::Create("ItemManager")->AddComponent<ItemManager>());
        });
    }
    // Reads through the static card instance, so Load must have run before.
    std::string CardText(int child) const {
        return UIItemInfo::_instance->info1->transform()->GetChild(child)->gameObject()->GetComponent<Text>()->text;
    }
    test::SceneHarness h;
};

}  // namespace

TEST_F(ItemModelTest, CopiesAreInactiveNamedLikeTheTemplateAndIndependent) {
    BulletItem* ammo = nullptr;
    Load([&](ItemManager& m) {
        ammo = Template<BulletItem>("Ammo556");
        ammo->bulletType = BulletType::Bullet556;
        ammo->curCount = 30;
        ammo->selectScale = {2, 2, 2};
        ammo->icon = Sprite::Create("ammo", 1, 1, {1, 2, 3, 4});
        ammo->transform()->SetPosition({4, 5, 6});
        m.gunItems = {ammo};
    });
    EXPECT_EQ(ammo->itemType, ItemType::Bullet);
    // InstantiateItem hands back the base type. The cast gives null if the copy was made as a
    // plain Item, which the assertion below catches.
    auto* a = dynamic_cast<BulletItem*>(ammo->InstantiateItem());
    auto* b = dynamic_cast<BulletItem*>(ammo->InstantiateItem());
    ASSERT_TRUE(a && b) << "the copy's component keeps its class";
    ASSERT_NE(a, b);
    for (BulletItem* copy : {a, b}) {
        EXPECT_FALSE(copy->gameObject()->ActiveSelf());
        EXPECT_EQ(copy->gameObject()->name, "Ammo556") << "no suffix";
        EXPECT_EQ(copy->transform()->parent(), nullptr);
        EXPECT_EQ(copy->transform()->Position(), (Vector3{4, 5, 6}));
        EXPECT_EQ(copy->itemName, "Ammo556 display");
        EXPECT_EQ(copy->icon, ammo->icon);
        EXPECT_EQ(copy->selectScale, (Vector3{2, 2, 2}));
        EXPECT_EQ(copy->bulletType, BulletType::Bullet556);
    }
    // Taking 12 from one copy leaves 30 - 12 = 18 there. The other copy and the template stay at
    // 30, so the count is held per object.
    a->curCount -= 12;
    EXPECT_EQ(a->curCount, 18);
    EXPECT_EQ(b->curCount, 30);
    EXPECT_EQ(ammo->curCount, 30) << "the template is untouched";
    // A changed template count reaches every later copy.
    ammo->curCount = 200;
    // The copy takes the template's fields as they are at the call, hence 200, while the copy made
    // earlier keeps its 30.
    EXPECT_EQ(static_cast<BulletItem*>(ammo->InstantiateItem())->curCount, 200);
    EXPECT_EQ(b->curCount, 30);
}

TEST_F(ItemModelTest, BaseOperationsHideShowTheCardAndDestroy) {
    BulletItem* ammo = nullptr;
    Load([&](ItemManager& m) {
        ammo = Template<BulletItem>("Ammo9");
        m.gunItems = {ammo};
    });
    h.Step();
    Item* copy = ammo->InstantiateItem();
    GameObject* hand = GameObject::Create("Hand");
    // A stack in hand stays hidden and does nothing.
    copy->SelectItem(hand->transform());
    copy->FireBtnEvent();
    copy->StartBuildItem({1, 0, 1});
    copy->StopBuildItem();
    // A frame passes before the checks, so an effect that only shows on the next update would be
    // caught too.
    h.Step();
    EXPECT_FALSE(copy->gameObject()->ActiveSelf());
    EXPECT_EQ(copy->transform()->parent(), nullptr);

    copy->ShowInfo();
    EXPECT_TRUE(UIItemInfo::_instance->info1->ActiveSelf());
    EXPECT_EQ(CardText(0), "Ammo9 display");
    EXPECT_EQ(CardText(1), "About Ammo9");

    // Copies start inactive, so the object is switched on first; otherwise the check after
    // HiddenItem would pass even if it did nothing.
    copy->gameObject()->SetActive(true);
    copy->HiddenItem();
    EXPECT_FALSE(copy->gameObject()->ActiveSelf());

    // The Ref is taken while the item is alive and is what gets tested afterwards; the raw pointer
    // must not be used once the item is destroyed.
    Ref<Item> ref(copy);
    copy->Destroy();
    h.Step();
    EXPECT_FALSE(ref) << "a destroyed item reads as empty";
    EXPECT_TRUE(Ref<Item>(ammo)) << "the template stays";
    EXPECT_TRUE(h.problems().empty());
}

TEST_F(ItemModelTest, CatalogueMapsFollowArrayOrderAndRefuseADuplicateName) {
    // A static counter can be used by the lambda without a capture. It is reset on entry so that a
    // repeated run in the same process starts from 0.
    static int clears = 0;
    clears = 0;
    // Set before Load because the manager calls the hook while it is being created.
    ItemManager::clearGunEffectPools = [] { ++clears; };
    Item *ammo = nullptr, *rifle = nullptr, *pistol = nullptr, *dupe = nullptr, *wall = nullptr;
    Load([&](ItemManager& m) {
        ammo = Template<BulletItem>("Ammo");
        rifle = Template("Rifle");
        pistol = Template("Pistol");
        dupe = Template("Rifle");
        wall = Template("Wall");
        // The duplicate sits in the middle on purpose: skipping it must leave no gap, so the
        // pistol moves from array index 3 to map index 2.
        m.gunItems = {ammo, rifle, dupe, pistol};
        m.buildItems = {wall};
        // toolItems and consumetems stay empty
    });
    // The hook is static and would otherwise still be called by managers that later tests create.
    ItemManager::clearGunEffectPools = nullptr;
    ItemManager& m = *ItemManager::instance;
    EXPECT_EQ(clears, 1) << "pools left from an earlier scene are emptied at creation";
    ASSERT_EQ(m.gunItemsDic.Count(), 3);
    EXPECT_EQ(m.gunItemsDic.ValueAt(0), ammo);
    EXPECT_EQ(m.gunItemsDic.ValueAt(1), rifle) << "the first of two equal names wins";
    EXPECT_EQ(m.gunItemsDic.ValueAt(2), pistol);
    EXPECT_EQ(m.gunItemsDic.Get("Rifle"), rifle);
    EXPECT_EQ(m.gunItemsDic.Get("Rifle display"), nullptr) << "keyed by object name, not display name";
    EXPECT_EQ(m.gunItems.size(), 4u) << "the array itself is configuration and stays";
    // Asserted rather than expected, because the next line reads the first element.
    ASSERT_EQ(h.problems().size(), 1u);
    EXPECT_NE(h.problems()[0].find("Rifle"), std::string::npos);

    EXPECT_EQ(m.toolItemsDic.Count(), 0);
    EXPECT_EQ(m.consumeItemsDic.Count(), 0);
    EXPECT_EQ(m.buildItemsDic.Count(), 1) << "an empty category leaves the others alone";
    EXPECT_EQ(m.buildItemsDic.Get("Wall"), wall);
    EXPECT_TRUE(m.buildItemList.empty());
}

TEST_F(ItemModelTest, ANewSceneReplacesTheCatalogue) {
    Load([](ItemManager& m) { m.toolItems = {Template("Axe")}; });
    ItemManager* first = ItemManager::instance.Get();
    EXPECT_EQ(first->toolItemsDic.Count(), 1);
    Load([](ItemManager& m) { m.toolItems = {Template("Hammer"), Template("Saw")}; });
    ASSERT_NE(ItemManager::instance.Get(), nullptr);
    EXPECT_EQ(ItemManager::instance->toolItemsDic.Count(), 2);
    // Index 1 is the second array entry, so order is kept in the new scene as well.
    EXPECT_EQ(ItemManager::instance->toolItemsDic.KeyAt(1), "Saw");
    // The maps start afresh with the new manager; entries of the earlier scene do not pile up.
    EXPECT_EQ(ItemManager::instance->toolItemsDic.Get("Axe"), nullptr);
}
