// The panel registry and the hint, wait and info panels in the real game scene.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "engine/gui/RectTransform.h"
#include "game/core/UIManager.h"
#include "game/inventory/UISpoilsInfo.h"
#include "game/inventory/UseItem.h"
#include "game/ui/UIHint.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIItemInfo.h"
#include "game/ui/UIWait.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using namespace game;

namespace {

// Calls the panels' static show and hide functions in the loaded game scene, taps their buttons,
// and checks what is visible and which callbacks ran. Panels are reached through their
// `_instance`, or by name through UIManager. SetUp loads the scene without stepping it, so that
// the registry test can look at the state before any first run; the tests that tap step a frame
// themselves first. Toasts and waits run on game time, so their tests control the frame length or
// time scale and then count seconds or frames.
class PanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        content::RegisterScenes();
        h.Load(content::GAME_SCENE);
    }
    void Tap(Button& b) { h.Tap(b.GetComponent<RectTransform>()->GetScreenRect().Center()); }
    // Makes a container whose item count is drawn between the two bounds. Tests pass equal bounds
    // to make the count predictable.
    UseItem* Crate(int minCount, int maxCount) {
        UseItem* c = GameObject::Create("Crate")->AddComponent<UseItem>();
        c->minCount = minCount;
        c->maxCount = maxCount;
        return c;
    }
    test::SceneHarness h;
};

}  // namespace

TEST_F(PanelsTest, EveryPanelIsInitialisedAndRegisteredEvenWhileInactive) {
    // Before any first run: creation hooks alone registered them.
    ASSERT_TRUE(UIWait::_instance);
    EXPECT_FALSE(UIWait::_instance->gameObject()->ActiveSelf());
    ASSERT_TRUE(UIInfo::_instance);
    EXPECT_FALSE(UIInfo::IsShown());
    EXPECT_TRUE(UIItemInfo::_instance);
    EXPECT_TRUE(UISpoilsInfo::_instance);
    ASSERT_TRUE(UIHint::_instance);
    EXPECT_FALSE(UIHint::_instance->show1->ActiveSelf()) << "Init hides the dialogs";
    EXPECT_EQ(UIManager::GetUI("UIWait"), UIWait::_instance.Get());

    UIManager::Disable("UIHint");
    EXPECT_FALSE(UIHint::_instance->gameObject()->ActiveSelf());
    UIManager::Enable("UIHint");
    EXPECT_TRUE(UIHint::_instance->gameObject()->ActiveSelf());
    // Checked before the unknown name is looked up, because that lookup logs a problem of its own
    // and the count after it must be exactly 1.
    EXPECT_TRUE(h.problems().empty());
    EXPECT_EQ(UIManager::GetUI("NoSuchPanel"), nullptr);
    EXPECT_EQ(h.problems().size(), 1u) << "an unknown name is one logged line";
}

TEST_F(PanelsTest, ToastRestartsItsTwoSecondsAndFreezesWithTime) {
    GameObject& toast = *UIHint::_instance->show2;
    UIHint::Show2("Backpack is full");
    h.RunSeconds(1.5f);
    UIHint::Show2("No network");
    // Now 3.4 s after the first toast but 1.9 s after the second. If the first timer were still
    // running, it would have hidden the panel at 2 s.
    h.RunSeconds(1.9f);
    EXPECT_TRUE(toast.ActiveSelf()) << "the second toast gets its own full 2 s";
    EXPECT_EQ(UIHint::_instance->content2->text, "No network");
    h.RunSeconds(0.2f);
    EXPECT_FALSE(toast.ActiveSelf());

    Time::SetTimeScale(0);
    UIHint::Show2("Paused");
    // The 5 s with time stopped must not count: after it the toast still lasts 1.9 s and is gone
    // by 2.1 s.
    h.RunSeconds(5);
    EXPECT_TRUE(toast.ActiveSelf());
    Time::SetTimeScale(1);
    h.RunSeconds(1.9f);
    EXPECT_TRUE(toast.ActiveSelf());
    h.RunSeconds(0.2f);
    EXPECT_FALSE(toast.ActiveSelf());
}

TEST_F(PanelsTest, WaitBarRunsItsActionOnceInTheRightFrame) {
    // A quarter second is exact in binary, so four frames add up to exactly 1 s and the fill can
    // be checked at each step.
    h.SetFrameSeconds(0.25f);
    GameObject& bar = *UIWait::_instance->gameObject();
    Image& fill = *UIWait::_instance->waitImage;
    int eaten = 0, ranAtFrame = -1;
    UIWait::Show(
        1, [&] { ++eaten, ranAtFrame = int(Time::frameCount()); }, "Eating...");
    EXPECT_EQ(UIWait::_instance->waitText->text, "Eating...");
    EXPECT_EQ(fill.fillAmount, 0);
    // No frame has passed since Show, so this is the frame the wait began in, and the action is
    // due four frames later.
    int64_t start = Time::frameCount();
    for (float expected : {0.25f, 0.5f, 0.75f}) {
        h.Step();
        EXPECT_FLOAT_EQ(fill.fillAmount, expected);
        EXPECT_TRUE(bar.ActiveSelf());
    }
    h.Step();
    EXPECT_EQ(eaten, 1);
    EXPECT_EQ(ranAtFrame, start + 4);
    EXPECT_FALSE(bar.ActiveSelf()) << "hidden in the frame the action ran";
    // Two more seconds prove that the finished action was dropped and does not run again.
    h.RunSeconds(2);
    EXPECT_EQ(eaten, 1);

    // A newer Show replaces the wait; only its action runs, after its own length.
    int first = 0, second = 0;
    UIWait::Show(
        1, [&] { ++first; }, "Reloading...");
    h.RunSeconds(0.5f);
    UIWait::Show(
        2, [&] { ++second; }, "Searching...");
    // 1.75 s is past the end of the replaced 1 s wait but short of the new one's 2 s. The next
    // quarter second completes it, counted from its own Show.
    h.RunSeconds(1.75f);
    EXPECT_EQ(second, 0);
    h.RunSeconds(0.25f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // Hidden drops the action; the next wait starts from an empty bar.
    UIWait::Show(
        1, [&] { ++first; }, "Eating...");
    h.RunSeconds(0.5f);
    UIWait::Hidden();
    h.RunSeconds(2);
    EXPECT_EQ(first, 0);
    UIWait::Show(
        1,
        [&] {
            // This runs inside the completion of the outer wait. Completing must not hide the bar
            // or drop the stored action after the call, or the wait started here would be lost.
            // The outer wait takes the first second and this one the next, bringing `second` from
            // 1 to 2.
            UIWait::Show(
                1, [&] { ++second; }, "Again");  // an action that starts a new wait keeps the bar
        },
        "Eating...");
    EXPECT_EQ(fill.fillAmount, 0);
    h.RunSeconds(1);
    EXPECT_TRUE(bar.ActiveSelf());
    h.RunSeconds(1);
    EXPECT_EQ(second, 2);
    EXPECT_FALSE(bar.ActiveSelf());
}

TEST_F(PanelsTest, WaitBarCompletesInTheFrameItsLengthIsReachedAt60Fps) {
    // Unlike a quarter second, 1/60 has no exact binary form, so a running sum can land slightly
    // beside the full length. The wait must still end on frame 60 for 1 s and frame 120 for 2 s,
    // neither one early nor one late.
    h.SetFrameSeconds(1.0f / 60.0f);
    for (auto [seconds, frames] : {std::pair{1.0f, 60}, std::pair{2.0f, 120}}) {
        int64_t ranAtFrame = -1;
        UIWait::Show(
            seconds, [&] { ranAtFrame = Time::frameCount(); }, "Reloading...");
        const int64_t start = Time::frameCount();
        h.Step(frames - 1);
        EXPECT_EQ(ranAtFrame, -1) << seconds << " s: not before frame " << frames;
        // One frame before the end of the 1 s wait the bar stands at about 59/60, or 0.983.
        EXPECT_LT(UIWait::_instance->waitImage->fillAmount, 1.0f);
        h.Step();
        EXPECT_EQ(ranAtFrame, start + frames) << seconds << " s";
    }
}

TEST_F(PanelsTest, ConfirmRunsOnlyTheLatestActionAndHides) {
    h.Step();
    int discard = 0, leave = 0;
    UIHint::Show1("Throw this away?", [&] { ++discard; });
    // Shown while the first question is still up: both text and action are replaced, so confirming
    // must not throw anything away.
    UIHint::Show1("Leave the game?", [&] { ++leave; });
    EXPECT_EQ(UIHint::_instance->content1->text, "Leave the game?");
    Tap(*UIHint::_instance->confirm1);
    EXPECT_EQ(discard, 0);
    EXPECT_EQ(leave, 1);
    EXPECT_FALSE(UIHint::_instance->show1->ActiveSelf());

    // `leave` is already 1 from the confirmed question, so it must still be 1 after cancelling
    // this one.
    UIHint::Show1("Leave the game?", [&] { ++leave; });
    Tap(*UIHint::_instance->cancel1);
    EXPECT_EQ(leave, 1);
    EXPECT_FALSE(UIHint::_instance->show1->ActiveSelf());
}

TEST_F(PanelsTest, OpenDialogOpensPlainlyWithBonusOrNotAtAll) {
    h.Step();
    UseItem* crate = Crate(3, 3);
    UIHint::Show3(crate);
    EXPECT_TRUE(UIHint::_instance->show3->ActiveSelf());
    Tap(*UIHint::_instance->cancel3);
    EXPECT_FALSE(UIHint::_instance->show3->ActiveSelf());
    EXPECT_FALSE(crate->isUse) << "cancelling leaves it searchable";

    UIHint::Show3(crate);
    Tap(*UIHint::_instance->ads3);
    EXPECT_TRUE(crate->isUse);
    // The drawn count is 3 and the `ads3` button adds 4, giving 7. The plain `confirm3` button
    // below leaves the second crate at its drawn 2.
    EXPECT_EQ(crate->targetCount, 7) << "equal bounds give the lower one, plus the bonus of 4";
    EXPECT_EQ(UISpoilsInfo::_instance->curUseItem(), crate);
    EXPECT_EQ(UISpoilsInfo::_instance->items(), crate->items()) << "the panel shows the crate's own array";
    EXPECT_TRUE(UISpoilsInfo::_instance->gameObject()->ActiveSelf());
    EXPECT_TRUE(UIInfo::IsShown());
    EXPECT_TRUE(UIInfo::_instance->info1->ActiveSelf());

    // Opened while the first crate is still the panel's current one. The panel must move on to
    // this crate, since it is the one put away on closing.
    UseItem* other = Crate(2, 2);
    UIHint::Show3(other);
    Tap(*UIHint::_instance->confirm3);
    EXPECT_EQ(other->targetCount, 2);

    // Closing the inventory view closes the spoils panel and puts the container away.
    UIInfo::SetInfoState(false);
    EXPECT_FALSE(UIInfo::_instance->info2->ActiveSelf());
    EXPECT_FALSE(UISpoilsInfo::_instance->gameObject()->ActiveSelf());
    EXPECT_FALSE(other->gameObject()->ActiveSelf());
    UIInfo::SetInfoState(true);
    EXPECT_FALSE(UISpoilsInfo::_instance->gameObject()->ActiveSelf()) << "opening does not open the spoils";
}

TEST_F(PanelsTest, OpeningACrateThatWentWhileItsDialogWasUpIsNoFault) {
    h.Step();
    UseItem* crate = Crate(3, 3);
    UIHint::Show3(crate);
    Destroy(crate->gameObject());
    // A frame passes so the destruction has taken effect before the button is tapped. The dialog
    // is still up then, and it must notice that its crate is gone.
    h.Step();
    Tap(*UIHint::_instance->confirm3);
    EXPECT_FALSE(UIHint::_instance->show3->ActiveSelf());
    EXPECT_FALSE(UIInfo::IsShown()) << "nothing to show";
    EXPECT_TRUE(h.problems().empty()) << "an error line would stop the game: " << h.problems().front();
}

TEST_F(PanelsTest, LabelNoticeAndItemCard) {
    h.Step();
    UIHint::Show4("Supply crate");
    EXPECT_TRUE(UIHint::_instance->show4->gameObject()->ActiveSelf());
    EXPECT_EQ(UIHint::_instance->show4->text, "Supply crate");
    UIHint::Hidden4();
    EXPECT_FALSE(UIHint::_instance->show4->gameObject()->ActiveSelf());

    UIHint::LoadSave();
    h.RunSeconds(1);
    UIHint::LoadSave();  // not kept: the first timer still hides it 2 s after the first call
    // 2.05 s after the first call but 1.05 s after the second, so a restarted timer would still be
    // showing the notice.
    h.RunSeconds(1.05f);
    EXPECT_FALSE(UIHint::_instance->loadSave->ActiveSelf());

    UIItemInfo::ShowInfo1("Axe", "Chops wood and enemies.");
    // The second call must overwrite the open card. The checks rely on the order of its children:
    // the name is child 0 and the description child 1.
    UIItemInfo::ShowInfo1("Water", "Quenches thirst.");
    GameObject& card = *UIItemInfo::_instance->info1;
    EXPECT_TRUE(card.ActiveSelf());
    EXPECT_EQ(card.transform()->GetChild(0)->gameObject()->GetComponent<Text>()->text, "Water");
    EXPECT_EQ(card.transform()->GetChild(1)->gameObject()->GetComponent<Text>()->text, "Quenches thirst.");
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}
