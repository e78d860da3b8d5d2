// The quick bar, the backpack and the ammunition draw between them, on a small fixture.
#include <gtest/gtest.h>

#include "tests/game/items/InventoryFixture.h"

using namespace engine;
using namespace game;
using engine::test::AmmoTemplate;

namespace {

// Builds an inactive object carrying a bare Item, with a 1x1 white icon and a description derived
// from the name. Tests recognise the entry later by that name, either on the object or on the info
// card.
Item* PlainTemplate(const std::string& name, ItemType type) {
    GameObject* g = GameObject::Create(name);
    g->SetActive(false);
    Item* item = g->AddComponent<Item>();
    item->itemType = type;
    item->itemName = name;
    item->itemDescribe = "About " + name;
    item->icon = Sprite::Create(name, 1, 1, {1, 1, 1, 255});
    return item;
}

// Each test starts from a fresh scene whose backpack already holds the starting loadout in slots 0
// to 3, so tests put their own stacks elsewhere or clear slots first. The quick bar starts empty.
class QuickBackpackTest : public testing::Test {
protected:
    // The catalogue has to be filled while the fixture loads, because the first Step hands out the
    // loadout from it by position.
    void SetUp() override {
        h.LoadFixture([this](Scene&) {
            f.Build([this](ItemManager& m) {
                ammo9 = AmmoTemplate("Ammo9", BulletType::Bullet9, 30);
                ammo762 = AmmoTemplate("Ammo762", BulletType::Bullet762, 30);
                m.gunItems.push_back(ammo9);
                // Seven fillers take indices 1 to 7 behind the ammunition at 0, which puts
                // StarterGun at index 8, the entry the loadout gives out. Adding or removing one
                // changes the gun in slot 0.
                for (int i = 1; i < 8; ++i)
                    m.gunItems.push_back(PlainTemplate("Gun" + std::to_string(i), ItemType::Gun));
                m.gunItems.push_back(PlainTemplate("StarterGun", ItemType::Gun));
                m.gunItems.push_back(ammo762);
                m.buildItems.push_back(PlainTemplate("Wall", ItemType::Build));
                m.toolItems.push_back(PlainTemplate("Axe", ItemType::Tool));
            });
        });
        h.Step();  // first runs: the starting loadout
    }
    // Press and release each get their own Step, so the UI sees them in separate frames. The touch
    // always uses id 0, leaving other ids free for a finger that is held down.
    void Tap(Vector2 at) {
        h.TouchDown(0, at);
        h.Step();
        h.TouchUp(0, at);
        h.Step();
    }
    // Copies the template, then overwrites the count. This is needed because the loadout leaves
    // 200 on the ammo9 template, which later copies would otherwise carry.
    BulletItem* Stack(BulletItem* templ, int count) {
        auto* b = static_cast<BulletItem*>(templ->InstantiateItem());
        b->curCount = count;
        return b;
    }
    // Reads the text on one child of the first info panel; the tests use child 0 for the item's
    // name. The child must have a Text component.
    std::string Card(int child) const {
        return UIItemInfo::_instance->info1->transform()->GetChild(child)->gameObject()->GetComponent<Text>()->text;
    }
    // Members are destroyed in reverse order, so the inventory fixture goes before the harness
    // that it was loaded into.
    test::SceneHarness h;
    test::InventoryFixture f;
    BulletItem *ammo9 = nullptr, *ammo762 = nullptr;
};

}  // namespace

TEST_F(QuickBackpackTest, ANewGameStartsWithTheLoadoutInTheBackpack) {
    auto& bag = UIBackpack::GetBackpackItems();
    ASSERT_TRUE(bag[0]);
    EXPECT_EQ(bag[0]->gameObject()->name, "StarterGun") << "the ninth gun entry";
    EXPECT_EQ(test::InventoryFixture::ShownCount(f.BagBox(0)), "-") << "guns carry no count";
    for (int slot : {1, 2}) {
        // The cast gives null for an empty slot as well as for an item that is not ammunition, so
        // one assertion covers both.
        auto* stack = dynamic_cast<BulletItem*>(bag[size_t(slot)].Get());
        ASSERT_NE(stack, nullptr);
        EXPECT_EQ(stack->curCount, 200);
        EXPECT_EQ(test::InventoryFixture::ShownCount(f.BagBox(slot)), "200");
        EXPECT_FALSE(stack->gameObject()->ActiveSelf());
    }
    // The two stacks must be separate objects, or spending rounds from one would also lower the
    // other.
    EXPECT_NE(bag[1].Get(), bag[2].Get());
    EXPECT_EQ(ammo9->curCount, 200) << "the template keeps the loadout count for later copies";
    ASSERT_TRUE(bag[3]);
    EXPECT_EQ(bag[3]->gameObject()->name, "Wall");
    for (int slot = 4; slot < UIBackpack::SLOT_COUNT; ++slot) EXPECT_FALSE(bag[size_t(slot)]) << slot;
    for (auto& slot : UIQuick::GetQuickItems()) EXPECT_FALSE(slot) << "the quick bar starts empty";
    EXPECT_TRUE(h.problems().empty()) << (h.problems().empty() ? "" : h.problems()[0]);
}

TEST_F(QuickBackpackTest, TouchingSlotsSelectsTheHandAndAbandonsAWait) {
    Item* axe = ItemManager::instance->toolItems[0]->InstantiateItem();
    BulletItem* stack = Stack(ammo9, 12);
    UIQuick::Push(axe, 0);
    UIQuick::Push(stack, 2);
    EXPECT_EQ(test::InventoryFixture::ShownCount(f.QuickBox(0)), "-");
    EXPECT_EQ(test::InventoryFixture::ShownCount(f.QuickBox(2)), "12");

    bool finished = false;
    // The wait lasts 1 second and is still running when the slot is touched, so its callback must
    // never fire.
    UIWait::Show(
        1, [&] { finished = true; }, "Eating");
    Tap(test::InventoryFixture::Center(*f.QuickIcon(0)));
    EXPECT_FALSE(UIWait::_instance->gameObject()->ActiveSelf()) << "a slot touch abandons the timed action";
    EXPECT_EQ(UIQuick::CurrentItem(), axe);
    EXPECT_EQ(UIOperation::_instance->curItem(), axe);
    EXPECT_TRUE(UIOperation::_instance->itemOperation->ActiveSelf());
    EXPECT_EQ(f.QuickBox(0)->GetComponent<Image>()->color, SlotBoxes::SELECTED);
    EXPECT_EQ(Card(0), "Axe");

    // The same slot again keeps the item in hand; another slot moves the highlight.
    Tap(test::InventoryFixture::Center(*f.QuickIcon(0)));
    EXPECT_EQ(UIQuick::CurrentItem(), axe);
    Tap(test::InventoryFixture::Center(*f.QuickIcon(2)));
    EXPECT_EQ(UIQuick::CurrentItem(), stack);
    EXPECT_FALSE(axe->gameObject()->ActiveSelf()) << "the axe is put away";
    EXPECT_FALSE(stack->gameObject()->ActiveSelf()) << "a stack in hand stays hidden";
    EXPECT_EQ(f.QuickBox(0)->GetComponent<Image>()->color, SlotBoxes::UNSELECTED);

    // An empty slot empties the hand and hides the controls.
    Tap(test::InventoryFixture::Center(*f.QuickIcon(5)));
    EXPECT_EQ(UIQuick::CurrentItem(), nullptr);
    EXPECT_EQ(UIOperation::_instance->curItem(), nullptr);
    EXPECT_FALSE(UIOperation::_instance->itemOperation->ActiveSelf());
    EXPECT_FALSE(UIOperation::_instance->fire2Btn->gameObject()->ActiveSelf());
    // The index stays on the touched slot although the hand is empty, so the selected index alone
    // does not tell whether something is held.
    EXPECT_EQ(UIQuick::SelectedIndex(), 5);
    // Running 1.5 seconds goes past the 1 second wait, so an action that was only hidden and not
    // cancelled would show up here.
    h.RunSeconds(1.5f);
    EXPECT_FALSE(finished);
}

TEST_F(QuickBackpackTest, ASlotChosenWhileAnotherThumbHoldsTheJoystick) {
    Item* axe = ItemManager::instance->toolItems[0]->InstantiateItem();
    UIQuick::Push(axe, 3);
    // Touch 1 is never lifted, so the tap that follows arrives as a second simultaneous touch with
    // id 0.
    h.TouchDown(1, {1500, 900});  // a thumb resting on the screen away from any control
    h.Step();
    Tap(test::InventoryFixture::Center(*f.QuickIcon(3)));
    EXPECT_EQ(UIQuick::CurrentItem(), axe);
}

TEST_F(QuickBackpackTest, StacksCountDownAndPopFreesTheHand) {
    BulletItem* stack = Stack(ammo9, 10);
    UIQuick::Push(stack, 1);
    // The stack is selected before it is used up, so that the later Pop also has a hand to clear.
    UIQuick::SelectItem(1);
    UIQuick::Use(1, 4);
    EXPECT_EQ(stack->curCount, 6);
    EXPECT_EQ(test::InventoryFixture::ShownCount(f.QuickBox(1)), "6");
    UIQuick::Use(1, 6);
    EXPECT_EQ(UIQuick::GetQuickItems()[1].Get(), stack) << "an ammunition stack stays in its slot at 0";

    // This stack is never pushed to a slot, so Pop and Use by item find no match and must neither
    // destroy it nor lower its 3 rounds.
    Item* stranger = Stack(ammo9, 3);
    UIQuick::Pop(stranger);
    UIQuick::Use(stranger, 1);
    EXPECT_EQ(stranger->gameObject()->scene(), &h.scene());
    EXPECT_EQ(static_cast<BulletItem*>(stranger)->curCount, 3) << "an item in no slot is left alone";

    // A Ref turns false once its object is destroyed, which lets the test observe the destruction
    // after the next Step; a raw pointer could not show it.
    Ref<Item> held(stack);
    UIQuick::Pop(stack);
    EXPECT_FALSE(UIQuick::GetQuickItems()[1]);
    EXPECT_EQ(UIQuick::CurrentItem(), nullptr);
    EXPECT_FALSE(UIOperation::_instance->itemOperation->ActiveSelf());
    EXPECT_EQ(UIQuick::SelectedIndex(), 1) << "the box stays highlighted";
    EXPECT_EQ(test::InventoryFixture::ShownCount(f.QuickBox(1)), "-");
    EXPECT_EQ(f.QuickIcon(1)->GetComponent<Image>()->sprite, f.quick->nullBox);
    h.Step();
    EXPECT_FALSE(held) << "Pop(item) destroys it";
}

TEST_F(QuickBackpackTest, TheDrawWalksBackpackThenQuickBarFromTheLastSlot) {
    // The reference stays bound to the live slots, so the checks below see what each draw changes.
    auto& bag = UIBackpack::GetBackpackItems();
    for (int slot : {1, 2}) UIBackpack::DestoryPop(slot);  // the loadout's stacks out of the way
    UIBackpack::Push(Stack(ammo9, 30), 2);
    UIBackpack::Push(Stack(ammo9, 15), 10);
    UIBackpack::Push(Stack(ammo762, 50), 12);
    EXPECT_EQ(UIOperation::CountReserve(BulletType::Bullet9), 45);

    // Starting at -1 proves that the draw writes the reserve itself, even when the result is 0.
    int reserve = -1;
    // Slot 10 gives its 15 rounds first, then slot 2 gives the remaining 5 and keeps 25, which is
    // also the reserve reported.
    EXPECT_EQ(UIOperation::DrawBullets(BulletType::Bullet9, 20, reserve), 20);
    EXPECT_EQ(reserve, 25);
    EXPECT_FALSE(bag[10]) << "the last stack is emptied first and leaves its slot";
    ASSERT_TRUE(bag[2]);
    EXPECT_EQ(static_cast<BulletItem*>(bag[2].Get())->curCount, 25);
    EXPECT_EQ(test::InventoryFixture::ShownCount(f.BagBox(2)), "25");

    // A reserve smaller than the need: everything matching goes, the quick bar last.
    BulletItem* onBar = Stack(ammo9, 9);
    UIQuick::Push(onBar, 6);
    // Slot 2 still has 25 and the quick bar adds 9, so a request for 100 returns 34. The return
    // value is what was really taken, not what was asked for.
    EXPECT_EQ(UIOperation::DrawBullets(BulletType::Bullet9, 100, reserve), 34);
    EXPECT_EQ(reserve, 0);
    EXPECT_FALSE(bag[2]);
    EXPECT_FALSE(UIQuick::GetQuickItems()[6]);
    EXPECT_EQ(onBar->curCount, 0);
    ASSERT_TRUE(bag[12]) << "another calibre is never drawn";
    EXPECT_EQ(static_cast<BulletItem*>(bag[12].Get())->curCount, 50);
    EXPECT_EQ(UIOperation::CountReserve(BulletType::Bullet762), 50);
    EXPECT_EQ(UIOperation::DrawBullets(BulletType::Bullet9, 5, reserve), 0) << "nothing left to take";
    EXPECT_TRUE(h.problems().empty()) << (h.problems().empty() ? "" : h.problems()[0]);
}

TEST_F(QuickBackpackTest, BackpackTouchesHighlightWithoutChangingTheHandAndAFullBackpackSaysSo) {
    Item* axe = ItemManager::instance->toolItems[0]->InstantiateItem();
    UIQuick::Push(axe, 0);
    UIQuick::SelectItem(0);
    Tap(test::InventoryFixture::Center(*f.BagBox(1)->transform()->GetChild(0)->gameObject()));
    EXPECT_EQ(UIBackpack::SelectedIndex(), 1);
    EXPECT_EQ(f.BagBox(1)->GetComponent<Image>()->color, SlotBoxes::SELECTED);
    EXPECT_EQ(Card(0), "Ammo9");
    EXPECT_EQ(UIQuick::CurrentItem(), axe) << "the backpack never changes the hand";
    EXPECT_EQ(UIOperation::_instance->curItem(), axe);

    Tap(test::InventoryFixture::Center(*f.BagBox(7)->transform()->GetChild(0)->gameObject()));
    // Unlike the quick bar, which keeps the index of an empty slot, the backpack goes back to -1.
    EXPECT_EQ(UIBackpack::SelectedIndex(), -1) << "an empty slot only takes the highlight away";
    EXPECT_EQ(f.BagBox(1)->GetComponent<Image>()->color, SlotBoxes::UNSELECTED);

    EXPECT_TRUE(UIBackpack::Push(axe));
    for (int slot = 4; slot < UIBackpack::SLOT_COUNT; ++slot)
        EXPECT_FALSE(UIBackpack::GetBackpackItems()[size_t(slot)]);
    // The loadout occupies slots 0 to 3, so filling from 4 up leaves no free slot and the next
    // Push has to refuse and show the hint.
    for (int slot = 4; slot < UIBackpack::SLOT_COUNT; ++slot) UIBackpack::CreatePush(ammo762, slot);
    EXPECT_FALSE(UIBackpack::Push(axe));
    EXPECT_TRUE(UIHint::_instance->show2->ActiveSelf());
    EXPECT_EQ(UIHint::_instance->content2->text, f.backpack->fullText);
}
