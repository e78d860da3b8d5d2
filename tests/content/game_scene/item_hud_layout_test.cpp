// The item HUD's rectangles on desktop windows and landscape phones at their densities: no two
// controls of the top row, the quick bar and the item in hand share space, the item card holds every
// catalogue item's text without running onto any of them or under the walking thumb, the gun in hand
// stays clear of the quick bar and the bag button, and with the inventory view open the card covers
// none of its slots, buttons and hint, the view covers neither the quick bar nor the top row, and no
// top-row button sits over the view; the catalogue opened over it covers no backpack slot and holds
// its tabs and tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "content/Scenes.h"
#include "content/game_scene/ItemCardPlace.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/screen/Screen.h"
#include "game/inventory/UIBackpack.h"
#include "game/inventory/UICreativeInfo.h"
#include "game/inventory/UIQuick.h"
#include "game/inventory/UISpoilsInfo.h"
#include "game/items/ItemManager.h"
#include "game/items/UIOperation.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/UIHint.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIItemInfo.h"
#include "game/ui/UIStartHint.h"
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

std::string Describe(const Rect& r) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f x %.0f)", r.x, r.y, r.width, r.height);
    return text;
}

struct Named {
    std::string name;
    Rect rect;
};

const Canvas* CanvasOf(const Component& c) {
    const Canvas* canvas = nullptr;
    for (Transform* t = c.transform(); t && !canvas; t = t->parent()) canvas = t->GetComponent<Canvas>();
    return canvas;
}

float ScaleOf(const Component& c) {  // pixels per canvas unit
    const Canvas* canvas = CanvasOf(c);
    return canvas ? canvas->ScaleFactor() : 1;
}

// The height in pixels `label`'s text takes as drawn: its wrapped lines times the line height.
float DrawnHeight(const Text& label) {
    auto font = Font::Get(label.bold ? Font::boldPath : Font::regularPath);
    const Canvas* canvas = CanvasOf(label);
    if (!font || !canvas) return 1e9f;
    float px = float(label.fontSize) * canvas->ScaleFactor();
    std::vector<std::pair<size_t, size_t>> lines;
    font->WrapLines(label.text, px, label.rectTransform()->GetScreenRect().width, lines);
    return font->LineHeightAt(px) * float(lines.size());
}

// The screen rectangle the meshes under `root` cover in the first-person pass (pixels).
Rect FirstPersonScreenRect(const Transform& root, const Camera& camera) {
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    const float tanHalf = std::tan(camera.firstPersonFieldOfView * 0.5f * 0.0174532925f);
    const float w = float(Screen::width()), h = float(Screen::height()), aspect = w / h;
    for (MeshRenderer* r : root.gameObject()->GetComponentsInChildren<MeshRenderer>()) {
        if (!r->mesh) continue;
        Vector3 a = r->mesh->boundsMin(), b = r->mesh->boundsMax();
        for (int corner = 0; corner < 8; ++corner) {
            Vector3 local{corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z};
            Vector3 v = camera.ViewMatrix().MultiplyPoint3x4(r->transform()->TransformPoint(local));
            if (v.z <= 0.001f) continue;
            float x = (v.x / (v.z * tanHalf * aspect) + 1) * 0.5f * w, y = (v.y / (v.z * tanHalf) + 1) * 0.5f * h;
            lo[0] = std::min(lo[0], x), lo[1] = std::min(lo[1], y);
            hi[0] = std::max(hi[0], x), hi[1] = std::max(hi[1], y);
        }
    }
    if (hi[0] < lo[0]) return {};
    return {lo[0], lo[1], hi[0] - lo[0], hi[1] - lo[1]};
}

}  // namespace

TEST(ItemHudLayout, ControlsCardAndGunInHandKeepClearOfEachOther) {
    DpiRestore restore;
    // Desktop windows at a desktop's density (one of them tall), then phones at a phone's. Small
    // 16:9 phones keep their controls a thumb's size on a canvas only 816 units tall and 1451 to
    // 1678 wide, where the view and the card take their short arrangement and the gun at the hip
    // moves right of the quick bar.
    // (The tall one is a desktop window dragged taller than wide: the game's screen is the 16:9 band
    // across its middle.)
    for (GameScreen size : {GameScreen{1920, 1080, 96}, GameScreen{1280, 720, 96}, GameScreen{2400, 1080, 96},
                            GameScreen{740, 360, 96}, GameScreen{1280, 800, 96}, GameScreen{1024, 768, 96},
                            GameScreen{720, 1280, 96, true}, GameScreen{2400, 1080, 400}, GameScreen{2340, 1080, 400},
                            GameScreen{2520, 1080, 400}, GameScreen{1280, 720, 320}, GameScreen{740, 360, 160}}) {
        SCOPED_TRACE(size.Name());
        test::SceneHarness h;
        LoadGameScene(h, size);
        const Rect screen{0, 0, float(Screen::width()), float(Screen::height())};
        if (size.letterboxed) {
            ASSERT_LT(screen.height, screen.width) << "a tall frame is not letterboxed";
        }
        UIQuick* quick = UIQuick::_instance.Get();
        UIOperation* op = UIOperation::_instance.Get();
        ASSERT_TRUE(quick && op && UIItemInfo::_instance && UIBackpack::_instance && UISpoilsInfo::_instance);

        // The gun of the starting loadout on the quick bar, taken in hand by a touch on its slot:
        // every control shows.
        Item* glock = UIBackpack::GetBackpackItems()[0].Get();
        ASSERT_TRUE(glock && glock->itemType == ItemType::Gun);
        UIBackpack::Pop(0);
        UIQuick::Push(glock, 0);
        Transform* slots = quick->quicktemsParent.Get();
        Vector2 slot0 = ScreenRect(*slots->GetChild(0)->GetChild(0)).Center();
        h.TouchDown(0, slot0);
        h.Step();
        h.TouchUp(0, slot0);
        h.Step(3);
        ASSERT_TRUE(UIQuick::CurrentItem() && UIQuick::CurrentItem()->itemType == ItemType::Gun);

        std::vector<Named> controls, strip;  // strip: the quick bar and its bag button
        for (int i = 0; i < slots->childCount(); ++i)
            strip.push_back({"quick slot " + std::to_string(i), ScreenRect(*slots->GetChild(i))});
        strip.push_back({"bag button", ScreenRect(*quick->infoBtn)});
        controls = strip;
        for (auto [name, c] :
             std::initializer_list<std::pair<const char*, Component*>>{{"fire", op->fire1Btn.Get()},
                                                                       {"left fire", op->fire2Btn.Get()},
                                                                       {"reload", op->btn1.Get()},
                                                                       {"aim", op->btn2.Get()},
                                                                       {"jump", op->jumpBtn.Get()},
                                                                       {"use", op->useBtn.Get()},
                                                                       {"ammunition", op->gunBullet.Get()}}) {
            ASSERT_TRUE(c && c->gameObject()->ActiveInHierarchy()) << name;
            controls.push_back({name, ScreenRect(*c)});
        }
        std::vector<Named> topRow;
        for (const char* name : {"DayChip", "TimeChip", "HealthChip", "FoodChip", "WaterChip", "AdButton", "Pause"}) {
            GameObject* g = h.scene().Find(name);
            ASSERT_TRUE(g && g->ActiveInHierarchy()) << name;
            topRow.push_back({name, ScreenRect(*g)});
        }
        controls.insert(controls.end(), topRow.begin(), topRow.end());

        for (size_t i = 0; i < controls.size(); ++i) {
            const Rect& a = controls[i].rect;
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.xMax() <= screen.xMax() && a.yMax() <= screen.yMax())
                << controls[i].name << " runs off the screen: " << Describe(a);
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(Overlap(a, controls[j].rect))
                    << controls[i].name << " " << Describe(a) << " and " << controls[j].name << " "
                    << Describe(controls[j].rect) << " share space";
        }

        // The gun drawn in hand leaves the quick bar and the bag button in the clear.
        Camera* camera = Camera::main();
        ASSERT_TRUE(camera && quick->selectItemPos);
        Rect gun = FirstPersonScreenRect(*quick->selectItemPos, *camera);
        ASSERT_GT(gun.width, 0) << "no gun drawn in hand";
        for (const Named& c : strip) {
            EXPECT_FALSE(Overlap(gun, c.rect))
                << "the gun in hand " << Describe(gun) << " covers the " << c.name << " " << Describe(c.rect);
        }

        // The card, for every catalogue item: the texts it shows inside it (the name always), it
        // inside the screen, on none of `clear`.
        GameObject* card = UIItemInfo::_instance->info1.Get();
        ASSERT_TRUE(card);
        ItemManager* items = ItemManager::instance.Get();
        ASSERT_TRUE(items);
        int shown = 0;
        auto checkCard = [&](const std::vector<Named>& clear) {
            for (auto* list : {&items->buildItems, &items->toolItems, &items->gunItems, &items->consumetems})
                for (const Ref<Item>& item : *list) {
                    item->ShowInfo();
                    h.Step();  // the card is placed, and sized to its text, in the frame's late step
                    ++shown;
                    SCOPED_TRACE(item->itemName);
                    ASSERT_TRUE(card->ActiveInHierarchy());
                    Rect c = ScreenRect(*card);
                    EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.xMax() <= screen.xMax() && c.yMax() <= screen.yMax());
                    for (int k = 0; k < 2; ++k) {
                        Text* t = card->transform()->GetChild(k)->gameObject()->GetComponent<Text>();
                        if (k == 0) {
                            EXPECT_TRUE(t->gameObject()->ActiveInHierarchy()) << "the card hides the name";
                        }
                        if (!t->gameObject()->ActiveInHierarchy()) continue;
                        Rect box = t->rectTransform()->GetScreenRect();
                        EXPECT_LE(DrawnHeight(*t), box.height + 0.5f) << "'" << t->text << "' runs out of its box";
                        EXPECT_TRUE(box.x >= c.x && box.y >= c.y && box.xMax() <= c.xMax() && box.yMax() <= c.yMax())
                            << "a text box sticks out of the card";
                        if (k == 0) {
                            // The close cross in the corner, on the card and off the name's box.
                            Rect cross = ScreenRect(*card->transform()->GetChild(2));
                            EXPECT_TRUE(cross.x >= c.x && cross.y >= c.y && cross.xMax() <= c.xMax() &&
                                        cross.yMax() <= c.yMax())
                                << "the close cross " << Describe(cross) << " sticks out of the card";
                            EXPECT_FALSE(Overlap(cross, box)) << "the close cross covers the name";
                        }
                        if (k == 1) {
                            // No tall empty box under a short description: the card ends a margin
                            // below its last line.
                            const float margin = content::ItemCardPlace::TOP_PAD * ScaleOf(*t) + 1;
                            EXPECT_LE(box.yMax() - DrawnHeight(*t) - c.y, margin)
                                << "the card " << Describe(c) << " runs on below '" << t->text << "'";
                        }
                    }
                    for (const Named& other : clear)
                        EXPECT_FALSE(Overlap(c, other.rect)) << "the card " << Describe(c) << " covers the "
                                                             << other.name << " " << Describe(other.rect);
                }
        };
        checkCard(controls);
        EXPECT_GT(shown, 20);

        // The walking thumb rests low on the left: its ring, drawn where it lands, stays off the card.
        Rect c = ScreenRect(*card);
        for (Vector2 spot : {Vector2{0.2f, 0.45f}, Vector2{0.15f, 0.32f}, Vector2{0.3f, 0.4f}}) {
            const Vector2 at{spot.x * screen.width, spot.y * screen.height};
            h.TouchDown(3, at);
            h.Step(2);
            GameObject* ring = h.scene().Find("Ring");
            ASSERT_TRUE(ring) << "no joystick ring for a thumb at " << at.x << ", " << at.y;
            EXPECT_FALSE(Overlap(ScreenRect(*ring), c))
                << "the joystick ring " << Describe(ScreenRect(*ring)) << " covers the card " << Describe(c);
            h.TouchUp(3, at);
            h.Step(2);
        }

        // The inventory view with a crate's spoils: the card covers no backpack slot and not the
        // button that leaves the rest of the crate.
        UIInfo::SetInfoState(true);
        UISpoilsInfo::Show(nullptr);
        h.Step();
        items->gunItems[0]->ShowInfo();
        std::vector<Named> view;
        Transform* bag = UIBackpack::_instance->backpackItemsParent.Get();
        ASSERT_TRUE(bag && bag->gameObject()->ActiveInHierarchy());
        for (int i = 0; i < bag->childCount(); ++i)
            view.push_back({"backpack slot " + std::to_string(i), ScreenRect(*bag->GetChild(i))});
        ASSERT_TRUE(UISpoilsInfo::_instance->closeBtn->gameObject()->ActiveInHierarchy());
        view.push_back({"leave-the-rest button", ScreenRect(*UISpoilsInfo::_instance->closeBtn)});
        GameObject* hint = h.scene().Find("Hint");
        ASSERT_TRUE(hint && hint->ActiveInHierarchy());
        view.push_back({"spoils hint", ScreenRect(*hint)});
        UIHint::Show4("Supply crate");  // the name of the crate looked at, under the crosshair
        GameObject* crateName = h.scene().Find("ContainerLabel");
        ASSERT_TRUE(crateName);
        view.push_back({"crate's name", ScreenRect(*crateName)});
        GameObject* catalogue = h.scene().Find("CatalogueButton");
        ASSERT_TRUE(catalogue && catalogue->ActiveInHierarchy()) << "the catalogue button shows with the view";
        view.push_back({"catalogue button", ScreenRect(*catalogue)});
        for (GameObject* panel : {UIInfo::_instance->info1.Get(), UIInfo::_instance->info2.Get()})
            for (int k = 0; k < panel->transform()->childCount(); ++k)
                if (panel->transform()->GetChild(k)->gameObject()->name == "Title")
                    view.push_back({panel->name + " title", ScreenRect(*panel->transform()->GetChild(k))});
        // The view also leaves the quick bar open to drops and the top row in view, the card clears
        // the spoils slots, and every button of the view is on the screen and pressable.
        Transform* spoilsSlots = UISpoilsInfo::_instance->spoilsItemsParent.Get();
        for (int i = 0; i < spoilsSlots->childCount(); ++i)
            view.push_back({"spoils slot " + std::to_string(i), ScreenRect(*spoilsSlots->GetChild(i))});
        for (GameObject* panel : {UIInfo::_instance->info1.Get(), UIInfo::_instance->info2.Get(), catalogue})
            for (const std::vector<Named>* row : {&strip, &topRow}) {
                for (const Named& s : *row)
                    EXPECT_FALSE(Overlap(ScreenRect(*panel), s.rect))
                        << panel->name << " " << Describe(ScreenRect(*panel)) << " and the " << s.name << " "
                        << Describe(s.rect) << " share space";
            }
        for (const Named& v : view)
            EXPECT_TRUE(v.rect.x >= 0 && v.rect.y >= 0 && v.rect.xMax() <= screen.xMax() &&
                        v.rect.yMax() <= screen.yMax())
                << "the " << v.name << " runs off the screen: " << Describe(v.rect);
        for (GameObject* button : {catalogue, UISpoilsInfo::_instance->closeBtn->gameObject(), h.scene().Find("Pause"),
                                   h.scene().Find("AdButton")}) {
            ASSERT_TRUE(button);
            const std::string name = button->name;
            GameObject* hit = EventSystem::TopmostAt(ScreenRect(*button).Center());
            while (hit && hit != button)
                hit = hit->transform()->parent() ? hit->transform()->parent()->gameObject() : nullptr;
            EXPECT_EQ(hit, button) << name << " is covered";
        }
        // With the view open the card shows the description as well.
        checkCard(view);
        EXPECT_TRUE(card->transform()->GetChild(1)->gameObject()->ActiveInHierarchy());

        // The catalogue opened over the view leaves every backpack slot open to its drops and the
        // top row in view, and its tabs and every tile of each page are inside it.
        auto* creative = UICreativeInfo::_instance.Get();
        ASSERT_TRUE(creative);
        creative->Enable();
        h.Step(2);
        ASSERT_TRUE(creative->gameObject()->ActiveInHierarchy());
        const Rect sheet = ScreenRect(*creative);
        for (int i = 0; i < bag->childCount(); ++i)
            EXPECT_FALSE(Overlap(sheet, ScreenRect(*bag->GetChild(i))))
                << "the catalogue " << Describe(sheet) << " covers backpack slot " << i;
        for (const std::vector<Named>* row : {&strip, &topRow})
            for (const Named& n : *row) EXPECT_FALSE(Overlap(sheet, n.rect)) << "the catalogue covers the " << n.name;
        auto inside = [&](const Rect& r) {
            return r.x >= sheet.x && r.y >= sheet.y && r.xMax() <= sheet.xMax() && r.yMax() <= sheet.yMax();
        };
        int tiles = 0;
        for (Button* tab :
             {creative->button1.Get(), creative->button2.Get(), creative->button3.Get(), creative->button4.Get()}) {
            ASSERT_TRUE(tab);
            EXPECT_TRUE(inside(ScreenRect(*tab))) << tab->gameObject()->name << " sticks out of the catalogue";
        }
        for (Transform* content : {creative->buildContent.Get(), creative->toolContent.Get(),
                                   creative->gunContent.Get(), creative->consumeContent.Get()})
            for (int i = 0; content && i < content->childCount(); ++i, ++tiles)
                EXPECT_TRUE(inside(ScreenRect(*content->GetChild(i))))
                    << "tile " << i << " of " << content->parent()->gameObject()->name
                    << " sticks out of the catalogue";
        EXPECT_GT(tiles, 20);

        // A touched tile's card draws over the opaque sheet (the found items under it do not show
        // through), beside its tiles, tabs and close button or over its title, which then steps
        // aside, and off the backpack; the dialogs and toasts also draw over the sheet.
        Transform* canvas = creative->transform()->parent();
        EXPECT_EQ(creative->GetComponent<Image>()->color.a, 1.0f) << "the found items show through the catalogue";
        for (const char* above : {"UIItemInfo", "UIHint"}) {
            Transform* t = canvas->Find(above);
            ASSERT_TRUE(t);
            EXPECT_GT(t->GetSiblingIndex(), creative->transform()->GetSiblingIndex()) << above << " is drawn under it";
        }
        std::vector<Named> sheetParts = strip;
        sheetParts.insert(sheetParts.end(), topRow.begin(), topRow.end());
        for (int i = 0; i < bag->childCount(); ++i)
            sheetParts.push_back({"backpack slot " + std::to_string(i), ScreenRect(*bag->GetChild(i))});
        for (Button* b : creative->gameObject()->GetComponentsInChildren<Button>())
            sheetParts.push_back({"catalogue " + b->gameObject()->name, ScreenRect(*b)});
        for (Transform* content : {creative->buildContent.Get(), creative->toolContent.Get(),
                                   creative->gunContent.Get(), creative->consumeContent.Get()})
            for (int i = 0; content && i < content->childCount(); ++i)
                sheetParts.push_back({"catalogue tile " + std::to_string(i), ScreenRect(*content->GetChild(i))});
        items->buildItems[0]->ShowInfo();
        h.Step();
        checkCard(sheetParts);
        Transform* sheetTitle = creative->transform()->Find("Title");
        ASSERT_TRUE(sheetTitle);
        if (sheetTitle->gameObject()->ActiveInHierarchy()) {
            EXPECT_FALSE(Overlap(ScreenRect(*card), ScreenRect(*sheetTitle)))
                << "the card covers the catalogue's title";
        }
        creative->Enable();
        h.Step();
        EXPECT_TRUE(sheetTitle->gameObject()->ActiveSelf()) << "the catalogue's title stays hidden once it is closed";
        for (auto& line : h.problems()) ADD_FAILURE() << line;
    }
    Screen::SetSize(1280, 720);
}

// The card stays up until another item is touched, so a tap on it puts it away; that tap neither
// walks nor turns the view, and the next item touched shows it again. While the start hint is in
// view the closed view's card, which stands where the hint's box does, waits to be drawn.
TEST(ItemHudLayout, ATapOnTheCardPutsItAwayAndItWaitsForTheStartHint) {
    test::SceneHarness h;
    LoadGameScene(h, GameScreen{1280, 720, 96});
    ASSERT_TRUE(UIItemInfo::_instance && UIBackpack::_instance && PlayerMovement::_instance);
    GameObject* card = UIItemInfo::_instance->info1.Get();
    Item* glock = UIBackpack::GetBackpackItems()[0].Get();
    auto* hint = h.scene().FindObjectOfType<UIStartHint>();
    ASSERT_TRUE(card && glock && hint && hint->inView() && hint->dismiss);
    auto drawn = [&] {
        int graphics = 0;
        for (Graphic* g : card->GetComponentsInChildren<Graphic>(true)) graphics += g->IsShown();
        return graphics;
    };
    glock->ShowInfo();
    h.Step();
    ASSERT_TRUE(card->ActiveInHierarchy());
    EXPECT_TRUE(Overlap(ScreenRect(*card), ScreenRect(*hint->box))) << "the two no longer share space";
    EXPECT_EQ(drawn(), 0) << "the card is drawn over the start hint";
    hint->dismiss->Click();
    h.Step();
    EXPECT_GE(drawn(), 3) << "the card does not show once the hint has gone";
    for (bool viewOpen : {false, true}) {
        SCOPED_TRACE(viewOpen ? "view open" : "view closed");
        UIInfo::SetInfoState(viewOpen);
        glock->ShowInfo();
        h.Step();
        ASSERT_TRUE(card->ActiveInHierarchy());
        const Vector2 at = ScreenRect(*card).Center();
        h.TouchDown(4, at);
        h.Step();
        EXPECT_EQ(PlayerMovement::_instance->touchID(), -1) << "a touch on the card takes the joystick";
        h.TouchUp(4, at);
        h.Step();
        EXPECT_FALSE(card->ActiveInHierarchy()) << "the tap left the card up";
        glock->ShowInfo();
        h.Step();
        EXPECT_TRUE(card->ActiveInHierarchy()) << "the next item's card does not show";
    }
    for (auto& line : h.problems()) ADD_FAILURE() << line;
}
