// The hint shown as each game starts: its box of controls, the two zone labels and the controls a
// player can already press share no space, on desktop windows and landscape phones.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/Scenes.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/screen/Screen.h"
#include "game/inventory/UICreativeInfo.h"
#include "game/player/PlayerState.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UILeft.h"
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

TEST(StartHintLayout, BoxZoneLabelsAndControlsKeepClearOfEachOther) {
    DpiRestore restore;
    for (GameScreen size : {GameScreen{1280, 720, 96}, GameScreen{1920, 1080, 96}, GameScreen{2400, 1080, 400},
                            GameScreen{740, 360, 96}}) {
        SCOPED_TRACE(size.Name());
        test::SceneHarness h;
        LoadGameScene(h, size);
        auto hints = h.scene().FindObjectsOfType<game::UIStartHint>();
        ASSERT_EQ(hints.size(), 1u);
        ASSERT_TRUE(hints[0]->shown() && hints[0]->touchZones && hints[0]->touchZones->ActiveInHierarchy());
        GameObject* box = hints[0]->dismiss->transform()->parent()->gameObject();
        const Rect boxRect = ScreenRect(*box);
        // Every control a player can press now but the hint's own button.
        auto expectClear = [&](const Rect& r, const std::string& what) {
            for (Button* b : h.scene().FindObjectsOfType<Button>()) {
                if (b == hints[0]->dismiss.Get()) continue;
                EXPECT_FALSE(Overlap(r, ScreenRect(*b->gameObject()))) << what << " covers " << b->gameObject()->name;
            }
        };
        expectClear(boxRect, "the box of controls");
        for (const char* zone : {"WalkZone", "LookZone"}) {
            GameObject* z = h.scene().Find(zone);
            ASSERT_TRUE(z) << zone;
            const Rect label = ScreenRect(*z->transform()->Find("Label")->gameObject());
            EXPECT_FALSE(Overlap(label, boxRect)) << zone << "'s label lies under the box of controls";
            expectClear(label, std::string(zone) + "'s label");
        }
    }
}

// The inventory view, the catalogue, the pause sheet and the game-over summary are translucent and
// take the screen's middle: opened before "Got it", they put the hint aside (nothing of it is drawn
// through them) and hold its time, and closing them brings it back for the rest of its time.
TEST(StartHint, StepsAsideWhileAPanelTakesTheScreensMiddle) {
    test::SceneHarness h;
    LoadGameScene(h, GameScreen{1280, 720, 96});
    auto* hint = h.scene().FindObjectOfType<game::UIStartHint>();
    auto* creative = h.scene().FindObjectOfType<game::UICreativeInfo>(true);
    auto* settings = h.scene().FindObjectOfType<game::UILeft>(true);
    auto* state = game::PlayerState::_instance.Get();
    ASSERT_TRUE(hint && hint->box && hint->touchZones && creative && settings && settings->set && state && state->over);
    auto drawn = [&] {
        int graphics = 0;
        for (Graphic* g : hint->gameObject()->GetComponentsInChildren<Graphic>(true))
            if (g->gameObject()->ActiveInHierarchy()) ++graphics;
        return graphics;
    };
    ASSERT_TRUE(hint->inView() && drawn() > 0);
    const float seconds = hint->showSeconds;
    const int frames = int(seconds * 60);
    // The pause button opens and closes the sheet, as a touch on it does; the summary is shown as
    // the game's end shows it, and hidden again only so that the test goes on.
    const std::function<void(bool)> opens[4] = {
        [](bool on) { game::UIInfo::SetInfoState(on); }, [creative](bool) { creative->Enable(); },
        [settings](bool) { settings->set->Click(); }, [state](bool on) { state->over->SetActive(on); }};
    for (const auto& open : opens) {
        open(true);
        h.Step(frames / 3);
        EXPECT_TRUE(hint->shown()) << "the hint's time ran on while covered";
        EXPECT_FALSE(hint->inView());
        EXPECT_EQ(drawn(), 0) << "the hint shows through the panel";
        open(false);
        h.Step();
        EXPECT_TRUE(hint->inView());
        EXPECT_TRUE(hint->box->ActiveInHierarchy() && hint->touchZones->ActiveInHierarchy());
    }
    // Its time in view ran only in the few frames uncovered: it goes after the rest of it.
    h.Step(frames - 10);
    EXPECT_TRUE(hint->shown());
    h.Step(10);
    EXPECT_FALSE(hint->shown());
    for (auto& line : h.problems()) ADD_FAILURE() << line;
}
