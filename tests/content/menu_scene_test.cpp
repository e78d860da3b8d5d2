#include <gtest/gtest.h>

#include <algorithm>

#include "content/Scenes.h"
#include "content/game_scene/GameScene.h"
#include "content/menu_scene/MenuScene.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "game/ocean/WavesGenerator.h"
#include "game/player/PlayerState.h"
#include "game/ui/UIMenu.h"
#include "tests/engine/gpu/GpuTestSupport.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

namespace {

// Presses and lifts a finger on the named object, one frame each.
void Tap(test::SceneHarness& h, const char* name) {
    GameObject* target = h.scene().Find(name);
    ASSERT_NE(target, nullptr) << name;
    h.Tap(target->GetComponent<RectTransform>()->GetScreenRect().Center());
}

// A stand-in game scene whose start-up is `steps` load steps.
void RegisterSteppedGame(int steps) {
    App::RegisterScene(content::GAME_SCENE, [steps](Scene& scene) {
        GameObject::Create("GameMarker");
        for (int i = 0; i < steps; ++i) scene.AddLoadStep("step " + std::to_string(i), [] {});
    });
}

// Records the bar as each frame draws it (the frame that allows the switch draws too, before the
// scene changes at its end).
class BarRecorder final : public FrameRenderer {
public:
    std::vector<Vector2> sizes;
    std::vector<std::string> texts;  // the loading screen's status line
    void RenderFrame(Scene&) override {
        game::UIMenu* menu = game::UIMenu::_instance.Get();
        if (!menu || !menu->load->ActiveInHierarchy()) return;
        sizes.push_back(menu->progres->sizeDelta);
        texts.push_back(menu->loadText->text);
    }
};

}  // namespace

TEST(MenuScene, ShowsTheVersionAndLoadsTheGameBehindABarThatGrowsWithTheLoadSteps) {
    test::SceneHarness h;
    App::RegisterScene(content::MENU_SCENE, content::BuildMenuScene);
    RegisterSteppedGame(6);
    h.Load(content::MENU_SCENE);
    game::UIMenu* menu = game::UIMenu::_instance.Get();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->version->text, App::version());
    EXPECT_FALSE(menu->load->ActiveSelf());

    Tap(h, "Start");  // the click runs in the second frame; the builder at its end
    ASSERT_TRUE(menu->loading());
    EXPECT_TRUE(menu->load->ActiveInHierarchy());
    BarRecorder drawn;
    App::SetFrameRenderer(&drawn);
    for (int i = 0; i < 20 && h.scene().name() == content::MENU_SCENE; ++i) h.Step();
    App::SetFrameRenderer(nullptr);
    ASSERT_EQ(h.scene().name(), content::GAME_SCENE);
    // The builder, then six steps of the same weight, one a frame: 1/7 ... 6/7 of nine tenths;
    // then the full bar in the frame that allows the switch (the scene changes at its end).
    ASSERT_EQ(drawn.sizes.size(), 7u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(drawn.sizes[i].x, 1920 * 0.9f * float(i + 1) / 7, 0.01f) << "frame " << i;
    EXPECT_FLOAT_EQ(drawn.sizes[6].x, game::UIMenu::BAR_WIDTH);
    for (Vector2 size : drawn.sizes) EXPECT_FLOAT_EQ(size.y, game::UIMenu::BAR_HEIGHT);
    EXPECT_NE(h.scene().Find("GameMarker"), nullptr);
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}

TEST(MenuScene, ALoadReadyAtOnceShowsAFullBarInTheNextFrameAndSwitches) {
    test::SceneHarness h;
    App::RegisterScene(content::MENU_SCENE, content::BuildMenuScene);
    RegisterSteppedGame(0);
    h.Load(content::MENU_SCENE);
    Tap(h, "Start");
    EXPECT_EQ(h.scene().name(), content::MENU_SCENE);
    BarRecorder drawn;
    App::SetFrameRenderer(&drawn);
    h.Step();
    App::SetFrameRenderer(nullptr);
    EXPECT_EQ(h.scene().name(), content::GAME_SCENE);
    ASSERT_EQ(drawn.sizes.size(), 1u);
    EXPECT_FLOAT_EQ(drawn.sizes[0].x, game::UIMenu::BAR_WIDTH);
}

TEST(MenuScene, QuitEndsTheApplicationWhileALoadRuns) {
    test::SceneHarness h;
    App::RegisterScene(content::MENU_SCENE, content::BuildMenuScene);
    RegisterSteppedGame(50);
    h.Load(content::MENU_SCENE);
    Tap(h, "Start");
    EXPECT_FALSE(App::quitRequested());
    game::UIMenu::_instance->btn1->Click();  // the loading screen covers it for fingers
    EXPECT_TRUE(App::quitRequested());
}

TEST(MenuScene, AFailedLoadReturnsTheMenuToIdle) {
    test::SceneHarness h;
    App::RegisterScene(content::MENU_SCENE, content::BuildMenuScene);
    h.Load(content::MENU_SCENE);  // no game scene registered
    game::UIMenu* menu = game::UIMenu::_instance.Get();
    Tap(h, "Start");
    h.Step();
    EXPECT_FALSE(menu->loading());
    EXPECT_FALSE(menu->load->ActiveSelf()) << "the start button is reachable again";
    EXPECT_EQ(h.scene().name(), content::MENU_SCENE);
}

TEST(MenuScene, StartsTheRealGameWithTimeRunning) {
    test::SceneHarness h;
    content::RegisterScenes();
    Time::SetTimeScale(0);  // as a game left with its settings sheet open leaves it
    h.Load(content::MENU_SCENE);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    Tap(h, "Start");
    for (int i = 0; i < 10 && h.scene().name() != content::GAME_SCENE; ++i) h.Step();
    ASSERT_EQ(h.scene().name(), content::GAME_SCENE);
    h.Step();
    EXPECT_TRUE(game::PlayerState::_instance);
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}

TEST(MenuScene, TheRealGameLoadsItsNavigationMeshAndSeaBehindTheBar) {
    REQUIRE_GL();
    test::SceneHarness h;
    content::RegisterScenes();
    content::GameSceneSettings::ocean = true;
    h.Load(content::MENU_SCENE);
    Tap(h, "Start");
    BarRecorder drawn;
    App::SetFrameRenderer(&drawn);
    for (int i = 0; i < 20 && h.scene().name() != content::GAME_SCENE; ++i) h.Step();
    App::SetFrameRenderer(nullptr);
    content::GameSceneSettings::ocean = false;
    ASSERT_EQ(h.scene().name(), content::GAME_SCENE);
    auto saw = [&](const std::string& step) {
        return std::any_of(drawn.texts.begin(), drawn.texts.end(),
                           [&](const std::string& t) { return t.rfind(step, 0) == 0; });
    };
    EXPECT_TRUE(saw("Laying the paths"));
    EXPECT_TRUE(saw("Compiling the sea"));
    EXPECT_TRUE(saw("Raising the sea"));
    ASSERT_GE(drawn.sizes.size(), 4u);
    for (size_t i = 1; i < drawn.sizes.size(); ++i) EXPECT_GT(drawn.sizes[i].x, drawn.sizes[i - 1].x) << "frame " << i;
    auto* sea = h.scene().FindObjectOfType<game::WavesGenerator>();
    ASSERT_NE(sea, nullptr);
    EXPECT_TRUE(sea->cascade0);
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}
