// The loot side of the game scene's HUD: the spoils slots in the inventory view, the drag icon and
// the creative catalogue opened by its button and by a key.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "engine/gui/RectTransform.h"
#include "game/inventory/DragItem.h"
#include "game/inventory/UICreativeInfo.h"
#include "game/inventory/UISpoilsInfo.h"
#include "game/ui/UIInfo.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using namespace game;

// Runs one loaded game scene through a chain of states, so the order of steps matters. The
// catalogue starts hidden, a touch on its button opens it, one press of K closes it, and a second
// press opens it again with the inventory view closed. Input goes in through the harness with
// frames stepped between, and problems it gathered fail the test at the end.
TEST(LootHud, SpoilsSlotsDragIconAndTheCatalogueButtonAndKey) {
    test::SceneHarness h;
    content::RegisterScenes();
    Scene& scene = h.Load(content::GAME_SCENE);
    h.Step();
    ASSERT_TRUE(UISpoilsInfo::_instance);
    Transform* slots = UISpoilsInfo::_instance->spoilsItemsParent.Get();
    ASSERT_NE(slots, nullptr);
    // Ends the test if there are too few slots, since the loop below indexes children 0 to
    // CAPACITY - 1.
    ASSERT_GE(slots->childCount(), UseItem::CAPACITY);
    for (int i = 0; i < UseItem::CAPACITY; ++i) {
        Transform* box = slots->GetChild(i);
        ASSERT_GE(box->childCount(), 2);
        EXPECT_EQ(box->GetChild(0)->gameObject()->name, UISpoilsInfo::SLOT_NAME);
    }
    ASSERT_TRUE(DragItem::_instance);
    EXPECT_FALSE(DragItem::IsDragging());
    EXPECT_TRUE(DragItem::_instance->hoverFrame && DragItem::_instance->swapFlight) << "the one-thumb aids";
    EXPECT_GT(DragItem::_instance->fingerLift, 60) << "the icon rides clear of the thumb";

    // The true argument takes in inactive objects, as the catalogue is still hidden here.
    auto* catalogue = scene.FindObjectOfType<UICreativeInfo>(true);
    ASSERT_NE(catalogue, nullptr);
    EXPECT_FALSE(catalogue->gameObject()->ActiveSelf());
    EXPECT_EQ(scene.Find("CatalogueButton"), nullptr) << "the button shows with the backpack it fills";
    UIInfo::SetInfoState(true);
    h.Step();
    GameObject* button = scene.Find("CatalogueButton");
    ASSERT_NE(button, nullptr);
    Vector2 at = button->GetComponent<RectTransform>()->GetScreenRect().Center();
    h.TouchDown(0, at);
    // A frame runs between finger down and up, so press and release fall in separate frames.
    h.Step();
    h.TouchUp(0, at);
    h.Step(2);
    EXPECT_TRUE(catalogue->gameObject()->ActiveSelf());
    EXPECT_EQ(catalogue->shownPage(), catalogue->buildObj.Get()) << "the building page first";
    h.Key(KeyCode::K, true);
    h.Step();
    // K is let go before its next use, so the later press counts as a new one.
    h.Key(KeyCode::K, false);
    h.Step();
    EXPECT_FALSE(catalogue->gameObject()->ActiveSelf());
    // The key works with the view closed too.
    UIInfo::SetInfoState(false);
    h.Step();
    h.Key(KeyCode::K, true);
    h.Step();
    h.Key(KeyCode::K, false);
    h.Step();
    EXPECT_TRUE(catalogue->gameObject()->ActiveSelf());
    for (auto& line : h.problems()) ADD_FAILURE() << line;
}
