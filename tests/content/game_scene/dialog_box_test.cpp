// A question asked over the pause sheet ("Leave this game?") reads on its own: nothing of the
// sheet under it, sliders or buttons, shows through its box. Drawn, and compared with the same
// question asked over the bare game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/gui/Button.h"
#include "engine/scene/Transform.h"
#include "game/ui/UIHint.h"
#include "game/ui/UILeft.h"
#include "tests/support/GameSceneOnScreen.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/ScreenLayout.h"

using namespace engine;

TEST(DialogBox, TheLeaveQuestionHidesThePauseSheetUnderIt) {
    REQUIRE_GL();
    test::SceneHarness h;
    test::ScopedRenderer r(640, 360);
    ASSERT_TRUE(r.ok());
    test::LoadGameScene(h, test::GameScreen{640, 360, 96});
    auto* left = h.scene().FindObjectOfType<game::UILeft>(true);
    ASSERT_TRUE(left && left->set && left->back && game::UIHint::_instance);
    GameObject* box = game::UIHint::_instance->show1
                          ? game::UIHint::_instance->show1->transform()->Find("Box")->gameObject()
                          : nullptr;
    ASSERT_TRUE(box);

    // Over the sheet: pause, then the sheet's leave button asks.
    left->set->Click();
    h.Step(2);
    left->back->Click();
    h.Step(2);
    ASSERT_TRUE(box->ActiveInHierarchy() && left->setObj->ActiveInHierarchy());
    std::vector<uint8_t> over, bare;
    int w = 0, hgt = 0;
    ASSERT_TRUE(r->ReadPixels(over, w, hgt));
    const std::string question = game::UIHint::_instance->content1->text;
    // The same question over the bare game.
    game::UIHint::_instance->cancel1->Click();  // "No"
    left->set->Click();
    h.Step(2);
    game::UIHint::Show1(question, [] {});
    h.Step(2);
    ASSERT_FALSE(left->setObj->ActiveInHierarchy());
    ASSERT_TRUE(r->ReadPixels(bare, w, hgt));
    ASSERT_EQ(over.size(), bare.size());

    // The box is centred on the screen, so its rows are the same read either way up.
    const Rect b = test::ScreenRect(*box);
    int worst = 0;
    for (int y = int(b.y) + 2; y < int(b.yMax()) - 2; ++y)
        for (int x = int(b.x) + 2; x < int(b.xMax()) - 2; ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4 + size_t(c);
                worst = std::max(worst, std::abs(int(over[i]) - int(bare[i])));
            }
    EXPECT_LE(worst, 4) << "what is under the question's box shows through it";
    game::UIHint::_instance->cancel1->Click();  // "No"
    for (auto& line : h.problems()) ADD_FAILURE() << line;
}
