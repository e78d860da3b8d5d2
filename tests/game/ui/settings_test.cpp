// The settings panel in the real game scene: pausing (button, Esc, focus loss, suspension), the
// two remembered values, and leaving for the menu.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "engine/gui/RectTransform.h"
#include "game/core/AudioManager.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerState.h"
#include "game/ui/UIHint.h"
#include "game/ui/UILeft.h"
#include "game/ui/UIMenu.h"
#include "game/ui/UIWait.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using namespace game;

namespace {

// Works the settings sheet in the loaded game scene through taps, drags, keys and application
// events, then reads the effect on game time, the view and the sound. Opening the sheet sets the
// time scale to 0 and clears PlayerCamera::canRota, and closing it undoes both. The `set` button
// both opens and closes, so a test must keep track of which state the sheet is in before tapping
// it. SetUp registers the scenes before loading one, and steps a frame so that first runs are over
// before a test starts.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        content::RegisterScenes();
        h.Load(content::GAME_SCENE);
        h.Step();  // first runs
        ASSERT_TRUE(UILeft::_instance);
    }
    // Taps are aimed at the control's place on the screen instead of calling its handler, so the
    // layout is tested along with the action.
    Vector2 CentreOf(Component& c) { return c.GetComponent<RectTransform>()->GetScreenRect().Center(); }
    void Tap(Component& c) { TapAt(CentreOf(c)); }
    void TapAt(Vector2 at) { h.Tap(at); }
    // Drags a finger across a slider to `fraction` of its width.
    void DragSlider(Slider& slider, float fraction) {
        // The finger goes down in the middle and ends at mid-height: for a slider at x 100 and 200
        // wide, a fraction of 0.25 ends at x 150. Press, move and release get a frame each so the
        // slider sees them as separate events.
        Rect r = slider.GetComponent<RectTransform>()->GetScreenRect();
        Vector2 from = r.Center(), to{r.x + r.width * fraction, r.y + r.height / 2};
        h.TouchDown(1, from);
        h.Step();
        h.TouchMove(1, to);
        h.Step();
        h.TouchUp(1, to);
        h.Step();
    }
    // Looked up anew on each call, so it stays valid after a test loads the scene again.
    AudioSource& Source() { return *AudioManager::_instance->source(); }
    test::SceneHarness h;
};

}  // namespace

TEST_F(SettingsTest, TheSheetStopsEverythingThatRunsOnGameTimeAndClosingResumesIt) {
    PlayerMovement::useKeyboard = true;  // W walks without a finger on the joystick
    UIHint::Show2("toast");
    UIWait::Show(
        1, [] {}, "Searching");
    // W stays down through the whole pause, so standing still can come only from the stopped time,
    // and walking goes on without a new press.
    h.Key(KeyCode::W, true);
    h.RunSeconds(0.2f);
    const Transform& player = *PlayerMovement::_instance->transform();

    Tap(*UILeft::_instance->set);
    ASSERT_TRUE(UILeft::IsOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    // Values are read once the sheet is open and compared exactly later: with game time stopped
    // not even a rounding step may be added.
    const double clock = PlayerState::_instance->time();
    const double gameTime = Time::time();
    const Vector3 at = player.Position();
    const float fill = UIWait::_instance->waitImage->fillAmount;
    h.RunSeconds(3);  // longer than the toast's 2 s and the wait's 1 s
    EXPECT_EQ(PlayerState::_instance->time(), clock);
    EXPECT_EQ(Time::time(), gameTime);
    EXPECT_EQ(player.Position(), at) << "no walking and no gravity";
    EXPECT_EQ(UIWait::_instance->waitImage->fillAmount, fill);
    EXPECT_TRUE(UIHint::_instance->show2->ActiveSelf()) << "the toast's hide timer waits";
    EXPECT_TRUE(UIWait::_instance->gameObject()->ActiveSelf());

    Tap(*UILeft::_instance->set);
    EXPECT_FALSE(UILeft::IsOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // 2.2 s is longer than both the toast's 2 s and what is left of the 1 s wait.
    h.RunSeconds(2.2f);
    EXPECT_GT(PlayerState::_instance->time(), clock);
    EXPECT_NE(player.Position(), at);
    EXPECT_FALSE(UIHint::_instance->show2->ActiveSelf());
    EXPECT_FALSE(UIWait::_instance->gameObject()->ActiveSelf()) << "the wait completed";
    h.Key(KeyCode::W, false);
    // The message after << is evaluated only if the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}

TEST_F(SettingsTest, WhileOpenADragDoesNotTurnTheView) {
    Tap(*UILeft::_instance->set);
    const float yaw = PlayerCamera::_instance->limitY();
    // A drag on the right half, where the look works, lands on the sheet's dimmer.
    h.TouchDown(2, {1500, 500});
    h.Step();
    h.TouchMove(2, {1700, 520});
    h.Step(3);
    h.TouchUp(2, {1700, 520});
    h.Step();
    EXPECT_EQ(PlayerCamera::_instance->limitY(), yaw);
    EXPECT_FALSE(PlayerCamera::canRota);
    Tap(*UILeft::_instance->set);
    EXPECT_TRUE(PlayerCamera::canRota);
}

TEST_F(SettingsTest, EscTogglesAndLosingFocusOrBeingSuspendedPausesWithoutResumingByItself) {
    h.PressKey(KeyCode::Escape);
    EXPECT_TRUE(UILeft::IsOpen());
    h.PressKey(KeyCode::Escape);
    EXPECT_FALSE(UILeft::IsOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);

    App::SetApplicationFocus(false);
    // Read without stepping a frame first: the pause must take hold within the focus call itself.
    EXPECT_TRUE(UILeft::IsOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    App::SetApplicationFocus(true);
    h.Step();
    EXPECT_TRUE(UILeft::IsOpen()) << "the player resumes, not the window";
    // Closes the sheet again so that the suspension below starts from a running game.
    Tap(*UILeft::_instance->set);

    App::SetApplicationSuspended(true);
    App::SetApplicationFocus(false);  // a phone sends both; the sheet stays open, not toggled shut
    EXPECT_TRUE(UILeft::IsOpen());
    App::SetApplicationSuspended(false);
    App::SetApplicationFocus(true);
    h.Step();
    EXPECT_TRUE(UILeft::IsOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
}

TEST_F(SettingsTest, SlidersTakeEffectAtOnceAndAreRememberedIntoTheNextGame) {
    EXPECT_FLOAT_EQ(Source().volume, 1) << "never changed: full volume";
    EXPECT_FLOAT_EQ(PlayerCamera::rotaSpeed, 1);
    Tap(*UILeft::_instance->set);
    DragSlider(*UILeft::_instance->volumeSlider, 0.25f);
    DragSlider(*UILeft::_instance->fovSlider, 1.0f);
    // The finger's landing point allows the volume a small error, while a drag to the right edge
    // must give exactly the slider's end value, 3.
    EXPECT_NEAR(Source().volume, 0.25f, 0.02f);
    EXPECT_FLOAT_EQ(PlayerCamera::rotaSpeed, 3);
    // The volume actually reached is kept, so the check after reloading is not blurred by the
    // drag's tolerance.
    const float volume = Source().volume;

    // Leave through the question, with the sheet still open.
    Tap(*UILeft::_instance->back);
    ASSERT_TRUE(UIHint::_instance->show1->ActiveSelf()) << "the question shows above the sheet";
    Tap(*UIHint::_instance->confirm1);
    ASSERT_EQ(h.scene().name(), content::MENU_SCENE);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the menu runs";

    // The time scale, canRota and rotaSpeed are static and outlive a scene. Leaving with the sheet
    // open must therefore not carry the pause or the locked view into the next game, while the two
    // slider values must return.
    h.Load(content::GAME_SCENE);
    h.Step();
    EXPECT_FLOAT_EQ(Source().volume, volume);
    EXPECT_FLOAT_EQ(PlayerCamera::rotaSpeed, 3);
    EXPECT_FLOAT_EQ(UILeft::_instance->volumeSlider->value(), volume) << "the slider shows the value in force";
    EXPECT_FALSE(UILeft::IsOpen());
    EXPECT_TRUE(PlayerCamera::canRota);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}

TEST_F(SettingsTest, CancellingTheLeaveQuestionChangesNothing) {
    Tap(*UILeft::_instance->set);
    Tap(*UILeft::_instance->back);
    // Cancelling dismisses just the question; the sheet beneath it stays open and the game stays
    // stopped.
    Tap(*UIHint::_instance->cancel1);
    EXPECT_EQ(h.scene().name(), content::GAME_SCENE);
    EXPECT_TRUE(UILeft::IsOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
}
