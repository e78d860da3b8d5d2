// The on-screen controls under the inventory view and the catalogue: while a part is shown over a
// control, nothing of the control is drawn and a touch there lands on the part; a control the parts
// leave clear stays drawn and pressable; which controls the item in hand shows is untouched, and
// closing the view brings back exactly those. On desktop windows and phones, 16:9, 4:3 and short.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/gui/Canvas.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Graphic.h"
#include "engine/scene/Transform.h"
#include "engine/screen/Screen.h"
#include "game/inventory/UIBackpack.h"
#include "game/inventory/UICreativeInfo.h"
#include "game/inventory/UIQuick.h"
#include "game/inventory/UISpoilsInfo.h"
#include "game/items/UIOperation.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIItemInfo.h"
#include "tests/support/GameSceneOnScreen.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/ScreenLayout.h"

using namespace engine;
using engine::test::DpiRestore;
using engine::test::GameScreen;
using engine::test::LoadGameScene;
using engine::test::Overlap;
using engine::test::ScreenRect;
using namespace game;

namespace {

int DrawnGraphics(GameObject& control) {
    int drawn = 0;
    for (Graphic* g : control.GetComponentsInChildren<Graphic>(true)) drawn += g->IsShown();
    return drawn;
}

bool TouchLandsOn(GameObject& control) {
    for (GameObject* hit = EventSystem::TopmostAt(ScreenRect(control).Center()); hit;
         hit = hit->transform()->parent() ? hit->transform()->parent()->gameObject() : nullptr)
        if (hit == &control) return true;
    return false;
}

// Takes the item in quick-bar slot `slot` in hand with a touch, as a player does.
void TouchSlot(test::SceneHarness& h, int slot) {
    Vector2 at = ScreenRect(*UIQuick::_instance->quicktemsParent->GetChild(slot)->GetChild(0)).Center();
    h.TouchDown(0, at);
    h.Step();
    h.TouchUp(0, at);
    h.Step(2);
}

}  // namespace

TEST(CoveredControls, TheViewHidesTheControlsUnderItAndGivesThemBackOnClosing) {
    DpiRestore restore;
    for (GameScreen size : {GameScreen{1280, 720, 96}, GameScreen{1024, 768, 96}, GameScreen{740, 360, 96},
                            GameScreen{2400, 1080, 400}, GameScreen{720, 1280, 96, true}}) {
        SCOPED_TRACE(size.Name());
        test::SceneHarness h;
        LoadGameScene(h, size);
        UIOperation* op = UIOperation::_instance.Get();
        ASSERT_TRUE(op && UIQuick::_instance && UIInfo::_instance && UICreativeInfo::_instance);

        // The starting gun and walls on the quick bar, the gun in hand: every control shows.
        Item* glock = UIBackpack::GetBackpackItems()[0].Get();
        Item* walls = UIBackpack::GetBackpackItems()[3].Get();
        ASSERT_TRUE(glock && glock->itemType == ItemType::Gun && walls && walls->itemType == ItemType::Build);
        UIBackpack::Pop(0);
        UIBackpack::Pop(3);
        UIQuick::Push(glock, 0);
        UIQuick::Push(walls, 1);
        TouchSlot(h, 0);
        ASSERT_EQ(UIQuick::CurrentItem(), glock);
        const std::vector<std::pair<const char*, GameObject*>> controls = {
            {"fire", op->fire1Btn->gameObject()},       {"left fire", op->fire2Btn->gameObject()},
            {"reload", op->btn1->gameObject()},         {"aim", op->btn2->gameObject()},
            {"jump", op->jumpBtn->gameObject()},        {"use", op->useBtn->gameObject()},
            {"ammunition", op->gunBullet->gameObject()}};
        for (auto [name, c] : controls) {
            ASSERT_TRUE(c->ActiveInHierarchy()) << name;
            EXPECT_GT(DrawnGraphics(*c), 0) << name << " is not drawn with the view closed";
        }

        // Checks every control against the parts shown now; returns how many they cover.
        auto expectCoveredHidden = [&](const std::vector<GameObject*>& parts) {
            int covered = 0;
            for (auto [name, c] : controls) {
                if (!c->ActiveInHierarchy()) continue;  // the item in hand has no use for it
                bool under = false;
                for (GameObject* part : parts) under = under || Overlap(ScreenRect(*c), ScreenRect(*part));
                covered += under;
                if (under) {
                    EXPECT_EQ(DrawnGraphics(*c), 0) << name << " shows through the view";
                    EXPECT_FALSE(TouchLandsOn(*c)) << name << " takes touches under the view";
                } else {
                    EXPECT_GT(DrawnGraphics(*c), 0) << name << " is hidden though the view leaves it clear";
                    if (c != op->gunBullet->gameObject()) {  // a label: touches pass through it
                        EXPECT_TRUE(TouchLandsOn(*c)) << name << " cannot be pressed though the view leaves it clear";
                    }
                }
            }
            return covered;
        };

        // A crate's spoils in the view.
        UIInfo::SetInfoState(true);
        UISpoilsInfo::Show(nullptr);
        h.Step();
        GameObject* bag = UIInfo::_instance->info1.Get();
        GameObject* found = UIInfo::_instance->info2.Get();
        ASSERT_TRUE(bag->ActiveInHierarchy() && found->ActiveInHierarchy());
        EXPECT_GT(expectCoveredHidden({bag, found}), 0) << "no control lies under the view: nothing was tested";
        EXPECT_TRUE(op->itemOperation->ActiveSelf() && op->fire2Btn->gameObject()->ActiveSelf())
            << "the gun's controls stay shown while covered";

        // The walls taken in hand under the open view: the controls switch to the building set
        // (no aim) and what they show is still kept off the view.
        TouchSlot(h, 1);
        ASSERT_EQ(UIQuick::CurrentItem(), walls);
        ASSERT_TRUE(UIInfo::_instance->gameObject()->ActiveSelf()) << "a quick-bar touch closed the view";
        EXPECT_FALSE(op->btn2->gameObject()->ActiveSelf());
        expectCoveredHidden({bag, found});

        // The catalogue over the view: it covers what it covers too.
        GameObject* sheet = UICreativeInfo::_instance->gameObject();
        UICreativeInfo::_instance->Enable();
        h.Step(2);
        ASSERT_TRUE(sheet->ActiveInHierarchy());
        expectCoveredHidden({bag, found, sheet});
        sheet->SetActive(false);

        // Closed: the building set's controls are drawn and pressable again, and so is the gun's
        // aim, switched off while it was covered, when the gun is back in hand.
        UIInfo::SetInfoState(false);
        h.Step();
        EXPECT_EQ(expectCoveredHidden({}), 0);
        TouchSlot(h, 0);
        ASSERT_TRUE(op->btn2->gameObject()->ActiveInHierarchy());
        EXPECT_EQ(expectCoveredHidden({}), 0);
        for (auto& line : h.problems()) ADD_FAILURE() << line;
    }
}

// The walking thumb, by contrast, is never covered: with the view, a crate's spoils, the card and
// the catalogue open, a thumb landing anywhere on the left half the view leaves free has its ring
// and knob drawn whole over any part they reach (the free room there is narrower than the ring).
TEST(CoveredControls, TheWalkingThumbsRingDrawsOverTheView) {
    DpiRestore restore;
    for (GameScreen size : {GameScreen{1280, 720, 96}, GameScreen{740, 360, 96}, GameScreen{2400, 1080, 400}}) {
        SCOPED_TRACE(size.Name());
        test::SceneHarness h;
        LoadGameScene(h, size);
        ASSERT_TRUE(UIInfo::_instance && UICreativeInfo::_instance && UIItemInfo::_instance);
        UIInfo::SetInfoState(true);
        UISpoilsInfo::Show(nullptr);
        UIBackpack::GetBackpackItems()[0]->ShowInfo();
        h.Step();
        GameObject* card = UIItemInfo::_instance->info1.Get();
        std::vector<GameObject*> parts = {UIInfo::_instance->info1.Get(), UIInfo::_instance->info2.Get(), card};
        for (bool catalogue : {false, true}) {
            if (catalogue) {
                UICreativeInfo::_instance->Enable();
                h.Step(2);
                parts.push_back(UICreativeInfo::_instance->gameObject());
            }
            int reached = 0;
            const float w = float(Screen::width()), hgt = float(Screen::height());
            for (float y = hgt * 0.1f; y < hgt * 0.9f; y += hgt / 12)
                for (float x = w * 0.05f; x < w * 0.5f; x += w / 24) {
                    if (EventSystem::TopmostAt({x, y})) continue;  // on a part or a control
                    h.TouchDown(7, {x, y});
                    h.Step(2);
                    GameObject* ring = h.scene().Find("Ring");
                    ASSERT_TRUE(ring && ring->ActiveInHierarchy()) << "no ring for a thumb at " << x << ", " << y;
                    std::vector<Graphic*> order;
                    for (Canvas* canvas : Canvas::AllCanvases()) canvas->CollectGraphics(order);
                    auto at = [&](const GameObject* g) {
                        return std::find_if(order.begin(), order.end(),
                                            [&](Graphic* x) { return x->gameObject() == g; }) -
                               order.begin();
                    };
                    for (GameObject* part : parts) {
                        if (!Overlap(ScreenRect(*ring), ScreenRect(*part))) continue;
                        ++reached;
                        EXPECT_GT(at(ring), at(part))
                            << "the " << part->name << " hides the ring of a thumb at " << x << ", " << y;
                    }
                    h.TouchUp(7, {x, y});
                    h.Step(2);
                }
            EXPECT_GT(reached, 0) << "no free spot puts the ring over a part: nothing was tested";
        }
        for (auto& line : h.problems()) ADD_FAILURE() << line;
    }
}
