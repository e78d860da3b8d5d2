// Touch targets of the game scene's HUD keep a thumb's size on phones: every control the player
// can press measures at least 7 mm on both sides at the screen's density, on a large phone, a
// small dense one and a small low-density one, in landscape and portrait; with the inventory view,
// a crate's spoils and the catalogue open, so the slots, tiles, tabs and their buttons count too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/Scenes.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/PointerHandlers.h"
#include "engine/gui/RectTransform.h"
#include "engine/screen/Screen.h"
#include "game/inventory/UIBackpack.h"
#include "game/inventory/UICreativeInfo.h"
#include "game/inventory/UIQuick.h"
#include "game/inventory/UISpoilsInfo.h"
#include "game/ui/UIInfo.h"
#include "tests/support/GameSceneOnScreen.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/ScreenLayout.h"

using namespace engine;
using engine::test::DpiRestore;
using engine::test::GameScreen;
using engine::test::LoadGameScene;

namespace {

bool IsPressable(GameObject& g) {
    // Slot icons and catalogue tiles: their panels take the touch and ask which one is under it.
    for (const char* target : {game::UIQuick::SLOT_NAME, game::UIBackpack::SLOT_NAME, game::UISpoilsInfo::SLOT_NAME,
                               game::UICreativeInfo::TILE_NAME})
        if (g.name == target) return true;
    for (auto& c : g.Components())
        if (dynamic_cast<Button*>(c.get()) || dynamic_cast<IPointerDownHandler*>(c.get()) ||
            dynamic_cast<IPointerClickHandler*>(c.get()))
            return true;
    return false;
}

}  // namespace

TEST(HudTouchTargets, EveryPressableControlIsAtLeastSevenMillimetres) {
    DpiRestore restore;
    for (GameScreen phone : {GameScreen{2400, 1080, 400}, GameScreen{1280, 720, 320}, GameScreen{720, 1280, 320},
                             GameScreen{740, 360, 160}, GameScreen{360, 740, 160}}) {
        SCOPED_TRACE(phone.Name());
        test::SceneHarness h;
        LoadGameScene(h, phone);
        game::UIInfo::SetInfoState(true);
        game::UISpoilsInfo::Show(nullptr);
        ASSERT_TRUE(game::UICreativeInfo::_instance);
        game::UICreativeInfo::_instance->Enable();
        h.Step(2);
        const float pxPerMm = phone.dpi / 25.4f;
        int checked = 0;
        for (Canvas* canvas : Canvas::AllCanvases()) {
            std::vector<Graphic*> graphics;
            canvas->CollectGraphics(graphics);
            for (Graphic* g : graphics) {
                if (!g->raycastTarget || !IsPressable(*g->gameObject())) continue;
                const Rect r = g->rectTransform()->GetScreenRect();
                const float mm = std::min(r.width, r.height) / pxPerMm;
                EXPECT_GE(mm, 7.0f) << g->gameObject()->name << " is " << r.width / pxPerMm << " x "
                                    << r.height / pxPerMm << " mm";
                ++checked;
            }
        }
        EXPECT_GE(checked, 2 + game::UIQuick::SLOT_COUNT + game::UIBackpack::SLOT_COUNT + 12)
            << "the HUD's controls, slots and tiles were not found";
    }
}
