// The game scene's HUD on a landscape window and a portrait phone: the status row stays on the
// screen with its texts inside their chips, the game-over table's labels and numbers never share
// space, and the crosshair is drawn under every panel.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/Scenes.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/render/Font.h"
#include "engine/scene/Transform.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerState.h"
#include "game/ui/UILeft.h"
#include "tests/support/GameSceneOnScreen.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/ScreenLayout.h"

using namespace engine;
using engine::test::GameScreen;
using engine::test::LoadGameScene;
using engine::test::Overlap;
using engine::test::ScreenRect;

namespace {

// Width in pixels of `text` as `label` draws it.
float DrawnWidth(const Text& label, const std::string& text) {
    auto font = Font::Get(label.bold ? Font::boldPath : Font::regularPath);
    const Canvas* canvas = nullptr;
    for (Transform* t = label.transform(); t && !canvas; t = t->parent()) canvas = t->GetComponent<Canvas>();
    return font && canvas ? font->MeasureWidth(text, float(label.fontSize) * canvas->ScaleFactor()) : 0;
}

// The clock's widest text: hours, minutes, seconds and the seven fraction digits it shows while the
// clock runs, every digit the font's widest, so no time of day draws wider.
std::string WidestClock(const Text& label) {
    char widest = '0';
    for (char d = '1'; d <= '9'; ++d)
        if (DrawnWidth(label, std::string(1, d)) > DrawnWidth(label, std::string(1, widest))) widest = d;
    std::string text = "00:00:00.0000000";
    for (char& c : text)
        if (c == '0') c = widest;
    return text;
}

}  // namespace

TEST(HudLayout, FitsLandscapeAndPortraitScreensWithoutOverlaps) {
    for (GameScreen size : {GameScreen{1920, 1080}, GameScreen{1280, 720}, GameScreen{360, 740}}) {
        SCOPED_TRACE(size.Name());
        test::SceneHarness h;
        LoadGameScene(h, size);
        game::PlayerState* state = game::PlayerState::_instance.Get();
        ASSERT_TRUE(state);
        const Rect screen{0, 0, float(size.width), float(size.height)};

        // The status row: every chip on the screen, each value's widest text inside its chip.
        struct Value {
            Ref<Text> label;
            std::string widest;
        };
        ASSERT_TRUE(state->timeText);
        for (const Value& v :
             {Value{state->dayText, "99"}, Value{state->timeText, WidestClock(*state->timeText)},
              Value{state->hpText, "200"}, Value{state->foodText, "100%"}, Value{state->waterText, "100%"}}) {
            ASSERT_TRUE(v.label);
            Rect chip = v.label->transform()->parent()->GetComponent<RectTransform>()->GetScreenRect();
            Rect box = v.label->rectTransform()->GetScreenRect();
            EXPECT_GE(chip.x, 0) << v.widest;
            EXPECT_LE(chip.xMax(), screen.xMax()) << v.widest << ": the chip runs off the screen";
            EXPECT_LE(chip.yMax(), screen.yMax()) << v.widest;
            EXPECT_LE(DrawnWidth(*v.label, v.widest), box.width) << "'" << v.widest << "' overflows its chip";
        }

        // The game-over table: no caption shares space with any number.
        state->over->SetActive(true);
        std::vector<Text*> captions, numbers;
        for (int i = 0; i < state->over->transform()->childCount(); ++i) {
            GameObject* child = state->over->transform()->GetChild(i)->gameObject();
            if (Text* t = child->GetComponent<Text>())
                (child->name.rfind("Caption", 0) == 0 ? captions : numbers).push_back(t);
        }
        ASSERT_EQ(captions.size(), 4u);
        for (Ref<Text> value : {state->overText1, state->overText2, state->overText3, state->overText4}) {
            ASSERT_TRUE(value);
            value->text = "1234";
            Rect number = value->rectTransform()->GetScreenRect();
            EXPECT_TRUE(screen.Contains({number.x, number.y}) && number.xMax() <= screen.xMax());
            for (Text* caption : captions) {
                Rect c = caption->rectTransform()->GetScreenRect();
                EXPECT_FALSE(Overlap(c, number)) << caption->text << " and its number share space";
                EXPECT_LE(DrawnWidth(*caption, caption->text), c.width) << caption->text;
            }
        }

        // The crosshair is drawn before (under) every panel on its canvas.
        GameObject* reticle = game::PlayerCamera::_instance ? game::PlayerCamera::_instance->reticle.Get() : nullptr;
        ASSERT_TRUE(reticle);
        std::vector<Graphic*> order;
        for (Canvas* canvas : Canvas::AllCanvases()) canvas->CollectGraphics(order);
        auto at = [&](const GameObject* g) {
            return std::find_if(order.begin(), order.end(), [&](Graphic* x) { return x->gameObject() == g; }) -
                   order.begin();
        };
        ASSERT_LT(size_t(at(reticle)), order.size());
        EXPECT_LT(at(reticle), at(state->over.Get())) << "the game-over panel covers the crosshair";
        EXPECT_LT(at(reticle), at(state->dayText->transform()->parent()->gameObject())) << "so do the status chips";

        // The video button is under the game-over summary and under the pause sheet: each draws
        // over it and takes the touches on it while shown.
        GameObject* video = h.scene().Find("AdButton");
        auto* settings = h.scene().FindObjectOfType<game::UILeft>(true);
        ASSERT_TRUE(video && settings && settings->setObj);
        for (GameObject* cover : {state->over.Get(), settings->setObj.Get()}) {
            SCOPED_TRACE(cover->name);
            state->over->SetActive(cover == state->over.Get());
            settings->setObj->SetActive(cover == settings->setObj.Get());
            order.clear();
            for (Canvas* canvas : Canvas::AllCanvases()) canvas->CollectGraphics(order);
            EXPECT_LT(at(video), at(cover)) << "the video button draws over it";
            GameObject* hit = EventSystem::TopmostAt(ScreenRect(*video).Center());
            EXPECT_TRUE(hit && !hit->transform()->IsChildOf(video->transform())) << "a touch reaches the video button";
        }
        settings->setObj->SetActive(false);
    }
}

// A button's caption keeps a margin inside its button, so no caption runs edge to edge: every
// button of the game scene with a caption, shown or not, on a desktop window and a dense phone.
TEST(HudLayout, ButtonCaptionsKeepAMarginInsideTheirButtons) {
    for (GameScreen size : {GameScreen{1280, 720}, GameScreen{2400, 1080, 400}}) {
        SCOPED_TRACE(size.Name());
        test::SceneHarness h;
        LoadGameScene(h, size);
        int captions = 0;
        for (Button* button : h.scene().FindObjectsOfType<Button>(true)) {
            Transform* caption = button->transform()->Find("Caption");
            Text* text = caption ? caption->gameObject()->GetComponent<Text>() : nullptr;
            if (!text || text->text.empty()) continue;
            ++captions;
            const Canvas* canvas = button->GetComponentInParent<Canvas>();
            const float margin = 12 * (canvas ? canvas->ScaleFactor() : 1);
            const float room = button->GetComponent<RectTransform>()->GetScreenRect().width;
            EXPECT_LE(DrawnWidth(*text, text->text) + 2 * margin, room)
                << "'" << text->text << "' on " << button->gameObject()->name << " runs to its button's edges";
        }
        EXPECT_GT(captions, 8);
    }
}
