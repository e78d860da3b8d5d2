// Drag and drop between the quick bar, the backpack and the spoils panel by fingers through the
// event system; loot containers drawn, opened, closed and re-armed.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "game/ui/UIItemInfo.h"
#include "tests/game/inventory/LootFixture.h"

using namespace engine;
using namespace game;
using engine::test::LootFixture;

namespace {

class DragLootTest : public testing::Test {
protected:
    void SetUp() override { f.BuildLoot(h); }
    Vector2 Quick(int slot) const { return LootFixture::Center(*f.QuickIcon(slot)); }
    Vector2 Bag(int slot) const { return LootFixture::Center(*f.BagIcon(slot)); }
    Vector2 Spoils(int slot) const { return LootFixture::Center(*f.SpoilsIcon(slot)); }
    void Drag(Vector2 from, Vector2 to) { LootFixture::Drag(h, from, to); }
    bool DialogUp() const { return UIHint::_instance->show1->ActiveSelf(); }
    UseItem* OpenCrate(int count, std::vector<ItemType> types) {
        UseItem* c = f.Crate(count, count, std::move(types));
        c->Use();
        c->GetItem();
        UISpoilsInfo::Show(c);
        UIInfo::SetInfoState(true);
        return c;
    }
    test::SceneHarness h;
    LootFixture f;
};

}  // namespace

TEST_F(DragLootTest, DropsMoveAndSwapAsTheTargetAndSourceSay) {
    auto& bag = UIBackpack::GetBackpackItems();
    auto& quick = UIQuick::GetQuickItems();
    Ref<Item> gun = bag[0], ammoA = bag[1], ammoB = bag[2], wall = bag[3];

    Drag(Bag(0), Bag(0));  // onto itself
    EXPECT_EQ(bag[0], gun.Get());
    Drag(Bag(0), Bag(7));  // to an empty slot
    EXPECT_FALSE(bag[0]);
    EXPECT_EQ(bag[7], gun.Get());
    Drag(Bag(7), Bag(1));  // onto a filled one: a swap
    EXPECT_EQ(bag[1], gun.Get());
    EXPECT_EQ(bag[7], ammoA.Get());
    EXPECT_EQ(f.ShownCount(f.BagBox(7)), "200");
    EXPECT_TRUE(PlayerCamera::canRota) << "the view turns again after every drop";

    // Backpack onto the empty quick bar: placed, not taken in hand.
    Drag(Bag(1), Quick(0));
    EXPECT_EQ(quick[0], gun.Get());
    EXPECT_FALSE(bag[1]);
    EXPECT_EQ(UIQuick::CurrentItem(), nullptr);

    // A tap on the filled slot takes it in hand and moves nothing; the view may turn afterwards.
    LootFixture::Tap(h, Quick(0));
    EXPECT_EQ(UIQuick::CurrentItem(), gun.Get());
    EXPECT_EQ(quick[0], gun.Get());
    EXPECT_TRUE(PlayerCamera::canRota);
    EXPECT_FALSE(DragItem::IsDragging());

    // The item in hand to another quick slot stays in hand; then swapped with a backpack stack.
    Drag(Quick(0), Quick(4));
    EXPECT_FALSE(quick[0]);
    EXPECT_EQ(quick[4], gun.Get());
    EXPECT_EQ(UIQuick::CurrentItem(), gun.Get());
    EXPECT_EQ(UIQuick::SelectedIndex(), 4) << "selected again in its new slot";
    Drag(Bag(2), Quick(4));
    EXPECT_EQ(quick[4], ammoB.Get());
    EXPECT_EQ(bag[2], gun.Get());
    EXPECT_EQ(UIQuick::CurrentItem(), ammoB.Get()) << "a backpack item swapped onto the bar is put in hand";
    EXPECT_FALSE(DragItem::IsDragging()) << "the selection's own drag ended with the drop";
    // The next touch is an ordinary one: no drop is resolved and the view turns.
    LootFixture::Tap(h, LootFixture::WORLD);
    EXPECT_FALSE(DialogUp());
    EXPECT_TRUE(PlayerCamera::canRota);

    // The item in hand onto a filled backpack slot: swapped, and the displaced one now in hand.
    Drag(Quick(4), Bag(3));
    EXPECT_EQ(bag[3], ammoB.Get());
    EXPECT_EQ(quick[4], wall.Get());
    EXPECT_EQ(UIQuick::CurrentItem(), wall.Get());
    // And into an empty backpack slot: the hand empties and the controls hide.
    Drag(Quick(4), Bag(15));
    EXPECT_EQ(bag[15], wall.Get());
    EXPECT_FALSE(quick[4]);
    EXPECT_EQ(UIQuick::CurrentItem(), nullptr);
    EXPECT_FALSE(UIOperation::_instance->itemOperation->ActiveSelf());

    // Over a button that is not a slot: nothing, and no question.
    Drag(Bag(15), LootFixture::Center(*UIQuick::_instance->infoBtn->gameObject()));
    EXPECT_EQ(bag[15], wall.Get());
    EXPECT_FALSE(DialogUp());
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}

TEST_F(DragLootTest, ReleasingOverTheWorldAsksAndOnlyAConfirmedDiscardRemoves) {
    auto& bag = UIBackpack::GetBackpackItems();
    Ref<Item> gun = bag[0];
    Drag(Bag(0), LootFixture::WORLD);
    ASSERT_TRUE(DialogUp());
    LootFixture::Press(h, UIHint::_instance->cancel1.Get());
    EXPECT_FALSE(DialogUp());
    EXPECT_EQ(bag[0], gun.Get()) << "cancelled";

    Drag(Bag(0), LootFixture::WORLD);
    LootFixture::Press(h, UIHint::_instance->confirm1.Get());
    EXPECT_FALSE(bag[0]);
    EXPECT_FALSE(gun) << "thrown away for good, not left as a hidden object";

    // The item in hand, from the quick bar.
    Ref<Item> stack = bag[1];
    Drag(Bag(1), Quick(2));
    LootFixture::Tap(h, Quick(2));
    ASSERT_EQ(UIQuick::CurrentItem(), stack.Get());
    Drag(Quick(2), LootFixture::WORLD);
    LootFixture::Press(h, UIHint::_instance->confirm1.Get());
    EXPECT_FALSE(UIQuick::GetQuickItems()[2]);
    EXPECT_EQ(UIQuick::CurrentItem(), nullptr);
    EXPECT_FALSE(UIOperation::_instance->itemOperation->ActiveSelf());
    EXPECT_FALSE(stack);

    // Spoils are not thrown away from the panel.
    UseItem* crate = OpenCrate(2, {ItemType::Tool});
    Ref<Item> spoil = (*crate->items())[0];
    Drag(Spoils(0), LootFixture::WORLD);
    LootFixture::Press(h, UIHint::_instance->confirm1.Get());
    EXPECT_EQ((*crate->items())[0], spoil.Get());
    EXPECT_TRUE(spoil);
}

TEST_F(DragLootTest, SpoilsGoOnlyToEmptyBackpackSlotsAndTheRestGoWithTheCrate) {
    UseItem* crate = OpenCrate(3, {ItemType::Consume});
    auto& bag = UIBackpack::GetBackpackItems();
    auto& items = *crate->items();
    Ref<Item> a = items[0], b = items[1], c = items[2];
    ASSERT_TRUE(a && b && c);
    EXPECT_FALSE(items[3]);
    EXPECT_EQ(f.ShownCount(f.SpoilsBox(0)), "-") << "consumables show no count in the spoils";

    Drag(Spoils(0), Bag(0));  // filled: stays
    EXPECT_EQ(items[0], a.Get());
    Drag(Spoils(0), Quick(0));  // the quick bar takes nothing from the spoils
    EXPECT_EQ(items[0], a.Get());
    EXPECT_FALSE(UIQuick::GetQuickItems()[0]);
    Drag(Spoils(0), Bag(9));
    EXPECT_FALSE(items[0]) << "taken out of the crate itself";
    EXPECT_EQ(bag[9], a.Get());
    int count = static_cast<ConsumeItem*>(a.Get())->curCount;
    EXPECT_EQ(f.ShownCount(f.BagBox(9)), std::to_string(count)) << "and shows its count in the backpack";

    LootFixture::Press(h, UISpoilsInfo::_instance->closeBtn.Get());
    h.Step();
    EXPECT_TRUE(a) << "what was dragged out survives";
    EXPECT_FALSE(b);
    EXPECT_FALSE(c);
    EXPECT_FALSE(crate->gameObject()->ActiveSelf());
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}

TEST_F(DragLootTest, DrawsFollowTheCountRangesAndCategories) {
    // Equal bounds give exactly that many, plus four with the bonus; zero gives twelve empty slots.
    for (auto [count, bonus] : {std::pair{3, 0}, {3, 4}, {0, 0}}) {
        UseItem* c = f.Crate(count, count, {ItemType::Tool});
        c->Use();
        c->targetCount += bonus;
        c->GetItem();
        int filled = 0;
        for (auto& slot : *c->items()) filled += slot ? 1 : 0;
        EXPECT_EQ(filled, count + bonus);
        EXPECT_EQ(UISpoilsInfo::_instance->items(), c->items());
    }
    // Bullet alone draws from the gun catalogue: guns come too. Stack sizes by kind, ends inclusive.
    std::set<std::string> names;
    std::map<std::string, std::pair<int, int>> ranges;
    for (int round = 0; round < 120; ++round) {
        UseItem* c = f.Crate(
            12, 12, round % 2 ? std::vector{ItemType::Bullet} : std::vector{ItemType::Build, ItemType::Consume});
        c->Use();
        c->GetItem();
        for (auto& slot : *c->items()) {
            Item* item = slot.Get();
            ASSERT_NE(item, nullptr);
            EXPECT_FALSE(item->gameObject()->ActiveSelf());
            names.insert(item->gameObject()->name);
            std::string kind = item->GetComponent<Trap>() ? "trap" : item->gameObject()->name;
            if (int* n = SlotBoxes::StackCount(*item)) {
                auto [it, fresh] = ranges.try_emplace(kind, *n, *n);
                it->second = {std::min(it->second.first, *n), std::max(it->second.second, *n)};
            }
        }
        c->DesTroy();
    }
    EXPECT_TRUE(names.count("Gun3")) << "guns from a Bullet-only crate";
    EXPECT_TRUE(names.count("Ammo9"));
    std::map<std::string, std::pair<int, int>> expected{
        {"trap", {1, 3}}, {"Wall", {5, 19}}, {"Ammo9", {200, 500}}, {"Food", {2, 4}}};
    for (auto& [kind, range] : expected) {
        EXPECT_GE(ranges[kind].first, range.first) << kind;
        EXPECT_LE(ranges[kind].second, range.second) << kind;
    }
    EXPECT_EQ(ranges["trap"], (std::pair{1, 3})) << "both ends reached over many draws";
    EXPECT_EQ(ranges["Food"], (std::pair{2, 4}));
}

TEST_F(DragLootTest, ACloseLaterThanTheFirstLeavesEveryCrateAlone) {
    UseItem* crate = f.Crate(2, 2, {ItemType::Tool});
    f.drop->useItems = {crate};
    f.drop->Init();
    crate->Use();
    crate->GetItem();
    UISpoilsInfo::Show(crate);
    Drag(Spoils(1), Bag(10));
    UIInfo::SetInfoState(false);  // closing the view closes the spoils: the crate goes
    EXPECT_FALSE(crate->gameObject()->ActiveSelf());
    EXPECT_TRUE(UIBackpack::GetBackpackItems()[10]);

    // The morning puts it back in the sky, unopened and empty.
    f.drop->Init();
    Vector3 p = crate->transform()->Position();
    EXPECT_TRUE(crate->gameObject()->ActiveSelf());
    EXPECT_FALSE(crate->isUse);
    EXPECT_EQ(p.y, Drop::HEIGHT);
    EXPECT_TRUE(p.x >= -300 && p.x <= 299 && p.z >= -300 && p.z <= 299);
    for (auto& slot : *crate->items()) EXPECT_FALSE(slot);
    // A later close (the look-at ray leaving, the view shut again) must not take it away unseen.
    UISpoilsInfo::Close();
    UIInfo::SetInfoState(false);
    EXPECT_TRUE(crate->gameObject()->ActiveSelf());

    // Re-armed while on show: the panel closes as on looking away, and the crate is back up.
    crate->Use();
    crate->GetItem();
    UISpoilsInfo::Show(crate);
    Ref<Item> seen = (*crate->items())[0];
    f.drop->Init();
    h.Step();
    EXPECT_FALSE(seen);
    EXPECT_FALSE(f.spoils->gameObject()->ActiveSelf());
    EXPECT_TRUE(crate->gameObject()->ActiveSelf());
    EXPECT_FALSE(crate->isUse);
    UISpoilsInfo::Close();
    EXPECT_TRUE(crate->gameObject()->ActiveSelf());
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}

TEST_F(DragLootTest, DropSpreadsCratesOverTheSquareAtHeight) {
    std::vector<Ref<UseItem>> crates;
    for (int i = 0; i < 40; ++i) crates.push_back(f.Crate(1, 3, {ItemType::Tool}));
    f.drop->useItems = crates;
    f.drop->Init();
    float minX = 1e9f, maxX = -1e9f;
    for (auto& c : crates) {
        Vector3 p = c->transform()->Position();
        EXPECT_EQ(p.x, std::floor(p.x)) << "whole units";
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        EXPECT_TRUE(p.z >= -300 && p.z < 300);
    }
    EXPECT_GE(minX, -300);
    EXPECT_LT(maxX, 300);
    EXPECT_GT(maxX - minX, 200) << "spread over the square, not bunched";
}

TEST_F(DragLootTest, TheCatalogueTabsShowTheirPagesAndItsTilesNeverRunOut) {
    UICreativeInfo* c = f.creative;
    EXPECT_EQ(c->shownPage(), c->buildObj.Get()) << "the building page first";
    EXPECT_EQ(c->button1->GetComponent<Image>()->color, UICreativeInfo::TAB_SELECTED);
    for (auto [tab, page, tiles] : {std::tuple{c->button3.Get(), c->gunObj.Get(), 9},
                                    {c->button3.Get(), c->gunObj.Get(), 9},
                                    {c->button4.Get(), c->consumeObj.Get(), 1},
                                    {c->button2.Get(), c->toolObj.Get(), 1},
                                    {c->button1.Get(), c->buildObj.Get(), 2}}) {
        Button* previous = c->selectedTab();
        LootFixture::Press(h, tab);
        EXPECT_EQ(c->shownPage(), page);
        for (GameObject* p : {c->buildObj.Get(), c->toolObj.Get(), c->gunObj.Get(), c->consumeObj.Get()})
            EXPECT_EQ(p->ActiveSelf(), p == page) << "only its own page";
        if (previous != tab) {
            EXPECT_EQ(previous->GetComponent<Image>()->color, UICreativeInfo::TAB_UNSELECTED);
        }
        EXPECT_EQ(tab->GetComponent<Image>()->color, UICreativeInfo::TAB_SELECTED);
        EXPECT_EQ(page->transform()->GetChild(0)->childCount(), tiles);
    }
    LootFixture::Press(h, c->button3.Get());
    EXPECT_FALSE(f.Tile(4)->transform()->GetChild(1)->gameObject()->ActiveSelf()) << "gun tiles carry no label";

    // A tile dropped on the world: highlighted and its card shown, nothing else.
    Drag(LootFixture::Center(*f.Tile(0)), LootFixture::WORLD);
    EXPECT_EQ(c->highlightedTile(), f.Tile(0));
    EXPECT_EQ(f.Tile(0)->GetComponent<Image>()->color, UICreativeInfo::TILE_SELECTED);
    EXPECT_TRUE(UIItemInfo::_instance->info1->ActiveSelf());
    LootFixture::Press(h, UIHint::_instance->confirm1.Get());

    auto& bag = UIBackpack::GetBackpackItems();
    Ref<Item> before = bag[0];
    Drag(LootFixture::Center(*f.Tile(0)), Bag(0));  // filled: nothing
    EXPECT_EQ(bag[0], before.Get());
    Drag(LootFixture::Center(*f.Tile(0)), Quick(0));  // the quick bar takes nothing from it
    EXPECT_FALSE(UIQuick::GetQuickItems()[0]);
    Drag(LootFixture::Center(*f.Tile(0)), Bag(11));
    Drag(LootFixture::Center(*f.Tile(0)), Bag(12));
    auto* one = dynamic_cast<BulletItem*>(bag[11].Get());
    auto* two = dynamic_cast<BulletItem*>(bag[12].Get());
    ASSERT_TRUE(one && two);
    EXPECT_NE(one, two);
    EXPECT_NE(one, f.ammo);
    EXPECT_EQ(one->curCount, 200) << "the count the loadout left on the template";
    one->curCount = 7;
    EXPECT_EQ(two->curCount, 200) << "independent copies";
    EXPECT_EQ(ItemManager::instance->gunItems[0], f.ammo) << "the catalogue still offers it";
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}

TEST_F(DragLootTest, TheFingerThatPressedCarriesTheIconWhileAnotherHoldsTheJoystick) {
    auto& bag = UIBackpack::GetBackpackItems();
    Ref<Item> gun = bag[0];
    h.TouchDown(3, LootFixture::WORLD);  // the joystick thumb, down first
    h.Step();
    h.TouchDown(7, Bag(0));
    h.Step();
    h.TouchMove(7, Bag(6));
    h.TouchUp(3, LootFixture::WORLD);  // the joystick thumb lifts mid-drag: the drag goes on
    h.Step();
    EXPECT_TRUE(DragItem::IsDragging());
    EXPECT_FALSE(DialogUp());
    EXPECT_EQ(f.drag->hoveredSlot(), f.BagIcon(6)) << "the slot under the carrying finger";
    h.TouchUp(7, Bag(6));
    h.Step();
    EXPECT_EQ(bag[6], gun.Get());
    EXPECT_FALSE(bag[0]);
    EXPECT_FALSE(DragItem::IsDragging());
}

// Two thumbs landing in one frame, the slot's first: the drag is the slot's finger's, so lifting the
// other one over the world neither drops nor asks to throw the item away.
TEST_F(DragLootTest, TwoThumbsDownInOneFrameTheSlotsFingerCarriesTheIcon) {
    auto& bag = UIBackpack::GetBackpackItems();
    Ref<Item> gun = bag[0];
    h.TouchDown(4, Bag(0));
    h.TouchDown(9, LootFixture::WORLD);
    h.Step();
    ASSERT_TRUE(DragItem::IsDragging());
    h.TouchMove(4, Bag(6));
    h.TouchUp(9, LootFixture::WORLD);
    h.Step();
    EXPECT_TRUE(DragItem::IsDragging()) << "the other thumb's lift ends nothing";
    EXPECT_FALSE(DialogUp());
    EXPECT_EQ(f.drag->hoveredSlot(), f.BagIcon(6));
    h.TouchUp(4, Bag(6));
    h.Step();
    EXPECT_EQ(bag[6], gun.Get());
    EXPECT_FALSE(DialogUp());
}

// A tap down and up between two frames, then the same finger down on another slot before the next:
// in that frame the finger's ended touch and its new one are both reported, and the drag that the
// new press starts follows the new touch to its drop instead of ending with the tap.
TEST_F(DragLootTest, ATapThenADragInTheNextFrameDropsWhereTheDragEnds) {
    auto& bag = UIBackpack::GetBackpackItems();
    Ref<Item> gun = bag[0], ammo = bag[1];
    h.TouchDown(0, Bag(0));
    h.TouchUp(0, Bag(0));
    h.Step();
    h.TouchDown(0, Bag(1));
    h.Step();
    ASSERT_TRUE(DragItem::IsDragging()) << "the drag ended with the tap's touch";
    EXPECT_EQ(f.drag->item(), ammo.Get());
    EXPECT_EQ(bag[0], gun.Get());
    h.TouchMove(0, Bag(8));
    h.Step();
    EXPECT_EQ(f.drag->hoveredSlot(), f.BagIcon(8));
    h.TouchUp(0, Bag(8));
    h.Step();
    EXPECT_EQ(bag[8], ammo.Get());
    EXPECT_FALSE(bag[1]);
    EXPECT_EQ(bag[0], gun.Get());
    EXPECT_FALSE(DragItem::IsDragging());
    EXPECT_FALSE(DialogUp());
}

TEST_F(DragLootTest, TheIconRidesAboveTheFingerTheTargetIsFramedAndASwapFliesBack) {
    auto& bag = UIBackpack::GetBackpackItems();
    auto& quick = UIQuick::GetQuickItems();
    UIQuick::Push(f.wall->InstantiateItem(), 6);
    UIQuick::Push(f.axe->InstantiateItem(), 7);
    GameObject* icon = f.drag->gameObject();
    GameObject* frame = f.drag->hoverFrame->gameObject();
    SlotFlight* flight = f.drag->swapFlight.Get();
    auto screenRect = [](const GameObject* g) { return g->GetComponent<RectTransform>()->GetScreenRect(); };

    // Held over another filled slot: the icon is in sight above the thumb, the frame on that slot.
    h.TouchDown(0, Bag(0));
    h.Step();
    h.TouchMove(0, Bag(1) + Vector2{20, -10});
    h.Step();
    ASSERT_TRUE(icon->ActiveSelf());
    Rect carried = screenRect(icon);
    EXPECT_FALSE(carried.Contains(Bag(1) + Vector2{20, -10})) << "the icon is not under the thumb";
    EXPECT_NEAR(carried.Center().y - (Bag(1).y - 10), LootFixture::FINGER_LIFT, 1) << "it rides above the finger";
    EXPECT_NEAR(carried.Center().x, Bag(1).x + 20, 1);
    ASSERT_TRUE(frame->ActiveSelf());
    EXPECT_LT(Vector2::Distance(screenRect(frame).Center(), LootFixture::Center(*f.BagBox(1))), 1)
        << "the frame marks the slot under the finger";
    // Over the world nothing is framed; let go there and keep it.
    h.TouchMove(0, LootFixture::WORLD);
    h.Step();
    EXPECT_FALSE(frame->ActiveSelf());
    h.TouchUp(0, LootFixture::WORLD);
    h.Step();
    ASSERT_TRUE(UIHint::_instance->show1->ActiveSelf());
    LootFixture::Press(h, UIHint::_instance->cancel1.Get());
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_FALSE(frame->ActiveSelf());

    // The four swaps: the displaced item flies from the target slot to the drag's origin, whose own
    // icon shows again once it lands.
    struct Swap {
        const char* what;
        bool fromBag, toBag;
        int from, to;
    };
    for (Swap sw : {Swap{"backpack onto backpack", true, true, 0, 1}, Swap{"backpack onto the bar", true, false, 2, 6},
                    Swap{"bar onto the bar", false, false, 6, 7}, Swap{"bar onto the backpack", false, true, 7, 3}}) {
        SCOPED_TRACE(sw.what);
        auto slotIcon = [&](bool inBag, int k) { return inBag ? f.BagIcon(k) : f.QuickIcon(k); };
        auto at = [&](bool inBag, int k) -> Item* { return inBag ? bag[size_t(k)].Get() : quick[size_t(k)].Get(); };
        Ref<Item> moved = at(sw.fromBag, sw.from), displaced = at(sw.toBag, sw.to);
        ASSERT_TRUE(moved && displaced);
        const Vector2 from = LootFixture::Center(*slotIcon(sw.fromBag, sw.from));
        const Vector2 to = LootFixture::Center(*slotIcon(sw.toBag, sw.to));
        Drag(from, to);
        EXPECT_EQ(at(sw.toBag, sw.to), moved.Get());
        EXPECT_EQ(at(sw.fromBag, sw.from), displaced.Get());
        ASSERT_TRUE(flight->Flying()) << "the displaced item is seen on its way";
        EXPECT_EQ(flight->GetComponent<Image>()->sprite, displaced->icon);
        Image* landing = slotIcon(sw.fromBag, sw.from)->GetComponent<Image>();
        EXPECT_EQ(landing->color.a, 0) << "its slot waits for it";
        Vector2 start = flight->ScreenPosition();
        EXPECT_LT(Vector2::Distance(start, to), Vector2::Distance(start, from)) << "it sets off from the target";
        h.Step(3);
        Vector2 later = flight->ScreenPosition();
        EXPECT_LT(Vector2::Distance(later, from), Vector2::Distance(start, from)) << "and flies on to the origin";
        EXPECT_LT(Vector2::Distance(screenRect(flight->gameObject()).Center(), later), 1) << "drawn where it is";
        h.RunSeconds(flight->seconds + 0.05f);
        EXPECT_FALSE(flight->Flying());
        EXPECT_EQ(landing->color.a, 1) << "landed: the slot shows it again";
    }
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}
