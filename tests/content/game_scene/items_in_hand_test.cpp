// Items taken in hand in the real game scene, by fingers on the HUD: a gun fired dry and reloaded
// from stacks in the backpack and the quick bar, a consumable eaten to the last, a building piece
// placed on the ground.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "engine/gui/RectTransform.h"
#include "game/inventory/UIBackpack.h"
#include "game/inventory/UIQuick.h"
#include "game/items/BuildItem.h"
#include "game/items/BulletItem.h"
#include "game/items/ConsumeItem.h"
#include "game/items/GunItem.h"
#include "game/items/ItemManager.h"
#include "game/items/UIOperation.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerState.h"
#include "game/ui/UIWait.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using namespace game;

namespace {

// Each test gets its own loaded game scene, held by the harness, and plays it through touches at
// the centres of the HUD's own rectangles. The helpers read what the screen shows, so the tests
// compare labels and ammunition text with the counts kept by the items.
class ItemsInHand : public testing::Test {
protected:
    // The scene must be registered before it is loaded by name, and the tests index the backpack
    // straight away, so the frame that fills it has to run here.
    void SetUp() override {
        content::RegisterScenes();
        h.Load(content::GAME_SCENE);
        h.Step();  // first runs: the starting loadout
    }
    // The component must sit on an object that has a RectTransform itself; there is no search
    // upwards and no null check.
    static Vector2 At(const Component& c) { return c.GetComponent<RectTransform>()->GetScreenRect().Center(); }
    GameObject* QuickBox(int slot) const { return UIQuick::_instance->quicktemsParent->GetChild(slot)->gameObject(); }
    GameObject* BagBox(int slot) const {
        return UIBackpack::_instance->backpackItemsParent->GetChild(slot)->gameObject();
    }
    // The count label is the box's second child. A hidden label reads as "-", so an empty slot can
    // be told from one whose text is stale.
    static std::string Label(GameObject* box) {
        GameObject* label = box->transform()->GetChild(1)->gameObject();
        return label->ActiveSelf() ? label->GetComponent<Text>()->text : "-";
    }
    // A frame runs after the press and another after the release, so each is seen by the game
    // before the next line checks the result.
    void Tap(Vector2 at) {
        h.TouchDown(0, at);
        h.Step();
        h.TouchUp(0, at);
        h.Step();
    }
    void TapSlot(int slot) { Tap(At(*QuickBox(slot)->transform()->GetChild(0))); }
    std::string AmmoText() const { return UIOperation::_instance->gunBullet->text; }
    // Makes a loose stack of the first gun catalogue entry, which has to be a bullet item because
    // the cast is unchecked. It lies in no slot until the caller pushes it.
    BulletItem* Rounds(int count) {
        auto* stack = static_cast<BulletItem*>(ItemManager::instance->gunItems[0]->InstantiateItem());
        stack->curCount = count;
        return stack;
    }
    test::SceneHarness h;
};

}  // namespace

TEST_F(ItemsInHand, AGunFiredDryReloadsFromTheBackpackFirstThenTheQuickBar) {
    // A reference to the live slots, so later checks through bag see what the reload has taken
    // out.
    auto& bag = UIBackpack::GetBackpackItems();
    auto* gun = dynamic_cast<GunItem*>(bag[0].Get());
    ASSERT_NE(gun, nullptr);
    // The pistol onto the quick bar; 15 rounds left in the backpack and 20 on the bar.
    UIBackpack::Pop(0);
    UIQuick::Push(gun, 0);
    UIBackpack::DestoryPop(2);
    // The stack in slot 1 starts at 200, so using 185 leaves 15. The other stack, in slot 2, was
    // dropped just before so that it cannot add to the reserve.
    UIBackpack::Use(1, 185);
    EXPECT_EQ(Label(BagBox(1)), "15");
    UIQuick::Push(Rounds(20), 5);
    int shots = PlayerState::fireNum, magazine = gun->maxBullet;
    // The shot count below is compared with a whole magazine, so the gun has to start full.
    ASSERT_EQ(gun->curBullet, magazine);

    TapSlot(0);
    EXPECT_EQ(UIQuick::CurrentItem(), gun);
    EXPECT_TRUE(gun->gameObject()->ActiveInHierarchy()) << "the gun is in hand";
    EXPECT_TRUE(UIOperation::_instance->btn1->gameObject()->ActiveSelf()) << "reload";
    EXPECT_TRUE(UIOperation::_instance->btn2->gameObject()->ActiveSelf()) << "aim";
    // The reserve adds both places: 15 in the backpack and 20 on the bar make 35.
    EXPECT_EQ(AmmoText(), std::to_string(magazine) + " / 35");
    const char* ammoStorage = UIOperation::_instance->gunBullet->text.data();

    // Hold the fire button until the magazine runs dry; the next pull asks for the reload.
    Vector2 fire = At(*UIOperation::_instance->fire1Btn);
    // Finger 3 holds the trigger, apart from finger 0, which Tap uses.
    h.TouchDown(3, fire);
    int moved = 0;  // frames after which the ammunition text sat in other storage
    // The loop ends when the reload wait begins. The cap of 600 frames keeps a gun that never runs
    // dry from hanging the test; the assertion on replacing() then fails instead.
    for (int frame = 0; frame < 600 && !UIOperation::_instance->replacing(); ++frame) {
        h.Step();
        moved += UIOperation::_instance->gunBullet->text.data() != ammoStorage;
    }
    h.TouchUp(3, fire);
    h.Step();
    EXPECT_EQ(gun->curBullet, 0);
    EXPECT_EQ(PlayerState::fireNum - shots, magazine);
    EXPECT_EQ(AmmoText(), "0 / 35");
    EXPECT_EQ(moved, 0) << "the ammunition text is rewritten in its own storage, not allocated anew each shot";
    ASSERT_TRUE(UIOperation::_instance->replacing());
    EXPECT_TRUE(UIWait::_instance->gameObject()->ActiveSelf());

    h.RunSeconds(gun->replaceBulletTime + 0.1f);
    EXPECT_FALSE(UIOperation::_instance->replacing());
    EXPECT_EQ(gun->curBullet, magazine);
    // With a magazine of 20, say, the reload takes all 15 from the backpack and 5 from the bar,
    // leaving 15 there. The checks below need a magazine of at least 15, to empty the first stack,
    // and under 35, to leave some of the second.
    int left = 35 - magazine;
    EXPECT_FALSE(bag[1]) << "the backpack's stack went first and is gone";
    ASSERT_TRUE(UIQuick::GetQuickItems()[5]);
    EXPECT_EQ(Label(QuickBox(5)), std::to_string(left));
    EXPECT_EQ(AmmoText(), std::to_string(magazine) + " / " + std::to_string(left));

    // A few shots, then the reload button; switching slots in the wait abandons it untouched.
    h.TouchDown(3, fire);
    h.RunSeconds(0.5f);
    h.TouchUp(3, fire);
    h.Step();
    // How many shots fit in half a second depends on the gun, so the number is read back from the
    // magazine.
    int fired = magazine - gun->curBullet;
    ASSERT_GT(fired, 0);
    Tap(At(*UIOperation::_instance->btn1));
    EXPECT_TRUE(UIOperation::_instance->replacing());
    // Slot 7 is empty, so choosing it leaves nothing in hand and must end the wait.
    TapSlot(7);
    EXPECT_FALSE(UIWait::_instance->gameObject()->ActiveSelf());
    EXPECT_EQ(UIQuick::CurrentItem(), nullptr);
    // Runs past the full reload time, so a wait that was only hidden would still finish and show
    // up in the counts.
    h.RunSeconds(gun->replaceBulletTime + 0.5f);
    EXPECT_EQ(gun->curBullet, magazine - fired) << "no bullets moved";
    EXPECT_EQ(Label(QuickBox(5)), std::to_string(left));

    TapSlot(0);
    Tap(At(*UIOperation::_instance->btn1));
    h.RunSeconds(gun->replaceBulletTime + 0.1f);
    EXPECT_EQ(gun->curBullet, magazine);
    // The backpack has no rounds left, so the whole refill comes off the bar's stack.
    EXPECT_EQ(Label(QuickBox(5)), std::to_string(left - fired));
    EXPECT_EQ(AmmoText(), std::to_string(magazine) + " / " + std::to_string(left - fired));
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}

TEST_F(ItemsInHand, TheLastUseOfAStackEmptiesTheHandAndAPieceGoesOnTheGround) {
    auto* food = static_cast<ConsumeItem*>(ItemManager::instance->consumetems[0]->InstantiateItem());
    food->curCount = 1;
    UIQuick::Push(food, 2);
    // Watches the stack without relying on the raw pointer, which must not be followed once the
    // item is destroyed; the reference then tests false.
    Ref<Item> held(food);
    float before = PlayerState::_instance->food();
    // Lowers the food level first so that eating has room to raise it. The check below wants a
    // rise of more than 0.01 above the lowered level.
    PlayerState::SetFood(-0.5f);
    TapSlot(2);
    EXPECT_EQ(UIQuick::CurrentItem(), food);
    Vector2 fire = At(*UIOperation::_instance->fire1Btn);
    h.TouchDown(3, fire);
    h.Step();
    h.TouchUp(3, fire);
    // The finger is already up, so a single tap has to carry the use through its whole duration.
    h.RunSeconds(ConsumeItem::USE_SECONDS + 0.1f);
    EXPECT_GT(PlayerState::_instance->food(), before - 0.5f + 0.01f) << "eaten";
    h.Step();
    EXPECT_FALSE(held) << "the used-up stack is gone";
    EXPECT_FALSE(UIQuick::GetQuickItems()[2]);
    EXPECT_EQ(UIQuick::CurrentItem(), nullptr);
    EXPECT_EQ(UIOperation::_instance->curItem(), nullptr);
    EXPECT_FALSE(UIOperation::_instance->itemOperation->ActiveSelf()) << "the controls see an empty hand";
    EXPECT_EQ(Label(QuickBox(2)), "-");

    // The starting wooden walls: look down at the ground in reach and place one.
    auto& bag = UIBackpack::GetBackpackItems();
    auto* walls = dynamic_cast<BuildItem*>(bag[3].Get());
    ASSERT_NE(walls, nullptr);
    EXPECT_EQ(Label(BagBox(3)), "10");
    UIBackpack::Pop(3);
    UIQuick::Push(walls, 1);
    TapSlot(1);
    PlayerCamera::SetLimitX(-70);
    h.Step(2);
    EXPECT_TRUE(UIOperation::_instance->canBuild()) << "the aim ray meets the ground within reach";
    size_t placed = ItemManager::instance->buildItemList.size();
    h.TouchDown(3, fire);
    // The button stays down for three frames, yet just one wall may be placed: the list grows by
    // one and the stack goes from 10 to 9.
    h.Step(3);
    h.TouchUp(3, fire);
    h.Step();
    EXPECT_EQ(ItemManager::instance->buildItemList.size(), placed + 1);
    EXPECT_EQ(walls->curCount, 9);
    EXPECT_EQ(Label(QuickBox(1)), "9");
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}

TEST_F(ItemsInHand, TheReloadTrustsOnlyWhatTheStacksHold) {
    auto& bag = UIBackpack::GetBackpackItems();
    auto* gun = dynamic_cast<GunItem*>(bag[0].Get());
    ASSERT_NE(gun, nullptr);
    UIBackpack::Pop(0);
    UIQuick::Push(gun, 0);
    auto* otherCalibre = static_cast<BulletItem*>(ItemManager::instance->gunItems[1]->InstantiateItem());
    // If both calibres matched, the 99 rounds would rightly count and the test would prove
    // nothing.
    ASSERT_NE(otherCalibre->bulletType, gun->bulletType);
    otherCalibre->curCount = 99;
    UIBackpack::Push(otherCalibre, 9);
    UIBackpack::Use(1, 190);  // 10 left in slot 1, 200 in slot 2
    TapSlot(0);
    EXPECT_EQ(UIOperation::_instance->maxBullet(), 210) << "another calibre is not counted";

    // Slot 2's stack leaves without a recount: the text still promises 210.
    Item* gone = bag[2].Get();
    // The pointer was taken before this, since popping empties the slot and the object still has
    // to be destroyed.
    UIBackpack::Pop(2);
    engine::Destroy(gone->gameObject());
    h.Step();
    gun->curBullet = 0;
    UIOperation::CanReplaceBullet();
    ASSERT_TRUE(UIOperation::_instance->replacing()) << "the shown reserve lets the wait start";
    h.RunSeconds(gun->replaceBulletTime + 0.1f);
    // The reload began on a promise of 210, but slot 1 holds just 10, so 10 are loaded and the
    // reserve is counted again as 0. The 99 of the other calibre stay untouched.
    EXPECT_EQ(gun->curBullet, 10) << "only what the stacks held";
    EXPECT_EQ(UIOperation::_instance->maxBullet(), 0);
    EXPECT_EQ(AmmoText(), "10 / 0");
    EXPECT_EQ(static_cast<BulletItem*>(bag[9].Get())->curCount, 99);

    // Nothing left to load: the dry click, and no wait.
    const std::string click = UIOperation::_instance->notBulletClip->name();
    // Counted before the call because the scene may have played the clip earlier; only the
    // increase of one matters.
    int clicks = h.audio().CountOf(click);
    UIOperation::CanReplaceBullet();
    EXPECT_FALSE(UIOperation::_instance->replacing());
    EXPECT_EQ(h.audio().CountOf(click), clicks + 1);

    // A stack taken in hand after the gun keeps the gun's buttons; firing it does nothing.
    UIQuick::Push(Rounds(5), 4);
    TapSlot(4);
    EXPECT_TRUE(UIOperation::_instance->btn1->gameObject()->ActiveSelf());
    EXPECT_TRUE(UIOperation::_instance->gunBullet->gameObject()->ActiveSelf());
    int shots = PlayerState::fireNum;
    Vector2 fire = At(*UIOperation::_instance->fire1Btn);
    h.TouchDown(3, fire);
    h.RunSeconds(0.5f);
    h.TouchUp(3, fire);
    h.Step();
    EXPECT_EQ(PlayerState::fireNum, shots);
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}
