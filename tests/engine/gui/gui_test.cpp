#include <gtest/gtest.h>

#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

namespace {

GameObject* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<RectTransform>();
    g->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return g;
}

// An image placed with its lower-left corner at `pos` (canvas units) of its parent.
GameObject* MakeImage(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent->transform());
    g->AddComponent<RectTransform>()->Place({0, 0}, pos, size);
    g->AddComponent<Image>();
    return g;
}

// Counts the pointer events it receives.
class Probe final : public Component, public IPointerDownHandler, public IPointerUpHandler {
    ENGINE_COMPONENT(Probe)
public:
    int downs = 0, ups = 0;
    void OnPointerDown(PointerEventData&) override { ++downs; }
    void OnPointerUp(PointerEventData&) override { ++ups; }
};

void Tap(test::SceneHarness& h, int finger, Vector2 down, Vector2 up) {
    h.TouchDown(finger, down);
    h.Step();
    h.TouchUp(finger, up);
    h.Step();
    h.Step();
}

}  // namespace

TEST(RectTransformLayout, AnchorsPivotAndSizeGiveTheScreenRectangle) {
    test::SceneHarness h;
    Screen::SetSize(960, 540);  // half the reference resolution: scale 0.5
    RectTransform *pinned = nullptr, *stretched = nullptr, *child = nullptr;
    h.LoadFixture([&](Scene&) {
        GameObject* c = MakeCanvas();
        GameObject* a = GameObject::Create("pinned", c->transform());
        pinned = a->AddComponent<RectTransform>();
        pinned->anchorMin = pinned->anchorMax = {1, 1};  // top-right corner
        pinned->pivot = {1, 1};
        pinned->anchoredPosition = {-20, -40};
        pinned->sizeDelta = {200, 100};
        GameObject* b = GameObject::Create("stretched", c->transform());
        stretched = b->AddComponent<RectTransform>();
        stretched->Stretch(100);
        GameObject* d = GameObject::Create("child", b->transform());
        child = d->AddComponent<RectTransform>();
        child->Place({0.5f, 0}, {0, 10}, {50, 50});
    });
    EXPECT_FLOAT_EQ(h.scene().FindObjectOfType<Canvas>()->ScaleFactor(), 0.5f);
    EXPECT_EQ(pinned->CanvasSpaceRect(), Rect(1700, 940, 200, 100));
    EXPECT_EQ(pinned->GetScreenRect(), Rect(850, 470, 100, 50));
    EXPECT_EQ(stretched->CanvasSpaceRect(), Rect(100, 100, 1720, 880));
    EXPECT_EQ(child->CanvasSpaceRect(), Rect(935, 110, 50, 50));  // centre-bottom of its parent

    Vector2 local;
    ASSERT_TRUE(pinned->ScreenPointToLocalPoint({900, 500}, local));
    EXPECT_EQ(local, Vector2(1800 - 1900, 1000 - 1040));  // relative to the top-right pivot
}

TEST(RectTransformLayout, WideScreenBlendsWidthAndHeightScales) {
    test::SceneHarness h;
    Screen::SetSize(2400, 1080);
    h.LoadFixture([](Scene&) { MakeCanvas(); });
    Canvas* canvas = h.scene().FindObjectOfType<Canvas>();
    EXPECT_NEAR(canvas->ScaleFactor(), std::sqrt(1.25f), 1e-5f);  // geometric mean of 1.25 and 1
    EXPECT_NEAR(canvas->CanvasRect().width * canvas->ScaleFactor(), 2400, 1e-3f);
}

// The density floor holds a canvas unit at its least physical length where the size alone would
// make it shorter, and leaves large or low-density screens to the size.
TEST(RectTransformLayout, DensityFloorKeepsUnitsFromShrinkingBelowTheirLength) {
    test::SceneHarness h;
    const float savedDpi = Screen::dpi();
    h.LoadFixture([](Scene&) { MakeCanvas(); });
    Canvas* canvas = h.scene().FindObjectOfType<Canvas>();
    canvas->minimumUnitMillimetres = 0.07f;
    struct Case {
        int width, height;
        float dpi, scale;
    };
    for (Case c : {Case{1280, 720, 320, 0.07f * 320 / 25.4f},   // small and dense: the floor
                   Case{1280, 720, 96, 2.0f / 3.0f},            // the same pixels on a desktop: size
                   Case{2400, 1080, 400, std::sqrt(1.25f)}}) {  // large phone: the size is enough
        Screen::SetSize(c.width, c.height);
        Screen::SetDpi(c.dpi);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height << " at " << c.dpi;
        EXPECT_NEAR(canvas->CanvasRect().height * canvas->ScaleFactor(), float(c.height), 1e-2f);
    }
    canvas->minimumUnitMillimetres = 0;
    Screen::SetSize(1280, 720);
    Screen::SetDpi(320);
    EXPECT_NEAR(canvas->ScaleFactor(), 2.0f / 3.0f, 1e-4f) << "no floor: the size alone";
    Screen::SetDpi(savedDpi);
}

TEST(UiRaycast, TopmostFirstAcrossSiblingsCanvasesAndRaycastFlag) {
    test::SceneHarness h;
    GameObject *back = nullptr, *front = nullptr, *hidden = nullptr, *overlay = nullptr;
    h.LoadFixture([&](Scene&) {
        GameObject* low = MakeCanvas("Low", 0);
        back = MakeImage("back", low, {0, 0}, {1000, 1000});
        front = MakeImage("front", back, {100, 100}, {200, 200});  // child: drawn after its parent
        hidden = MakeImage("hidden", low, {0, 0}, {1000, 1000});
        hidden->SetActive(false);
        GameObject* high = MakeCanvas("High", 5);  // created later but sorted above by order
        overlay = MakeImage("overlay", high, {150, 150}, {10, 10});
        MakeCanvas("Lowest", -1);
    });
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll({155, 155}, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, overlay);
    EXPECT_EQ(hits[1].gameObject, front);
    EXPECT_EQ(hits[2].gameObject, back);

    front->GetComponent<Image>()->raycastTarget = false;  // drawn, but touches pass through
    EventSystem::RaycastAll({120, 120}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject, back);

    EventSystem::RaycastAll({1500, 120}, hits);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(EventSystem::TopmostAt({1000, 1000}), nullptr);  // upper edges are open
}

TEST(UiRaycast, PointerOverUiIsAskedPerFinger) {
    test::SceneHarness h;
    h.LoadFixture([](Scene&) { MakeImage("control", MakeCanvas(), {0, 0}, {300, 300}); });
    h.TouchDown(3, {100, 100});   // on the control
    h.TouchDown(7, {1500, 800});  // on the world
    h.Step();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(3));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(7));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(9));  // no such touch
}

TEST(UiPointerEvents, ClicksAndHandlersBubbleFromTheTouchedElement) {
    test::SceneHarness h;
    Button* button = nullptr;
    Probe* probe = nullptr;
    GameObject* icon = nullptr;
    h.LoadFixture([&](Scene&) {
        GameObject* canvas = MakeCanvas();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* panel = MakeImage("panel", canvas, {0, 0}, {1000, 1000});
        probe = panel->AddComponent<Probe>();
        GameObject* b = MakeImage("button", panel, {0, 0}, {200, 100});
        button = b->AddComponent<Button>();
        icon = MakeImage("icon", b, {10, 10}, {50, 50});
        icon->GetComponent<Image>()->raycastTarget = false;  // the button's own image takes it
    });
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Tap(h, 1, {30, 30}, {40, 40});  // down and up on the button's picture
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->downs, 0) << "the button takes the press; the panel above it does not see it";

    Tap(h, 1, {30, 30}, {600, 600});  // slid off the button before lifting: no click
    EXPECT_EQ(clicks, 1);

    Tap(h, 1, {600, 600}, {30, 30});  // pressed on the panel, lifted on the button
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->ups, 1) << "the up goes to the object that took the press";

    icon->GetComponent<Image>()->raycastTarget = true;  // a child hit still clicks its button
    Tap(h, 2, {30, 30}, {30, 30});
    EXPECT_EQ(clicks, 2);

    int replaced = 0;
    button->onClick = ActionList<>();  // replace the whole list
    button->onClick.AddListener([&] { ++replaced; });
    button->Click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(replaced, 1);
    button->onClick.RemoveAllListeners();
    button->Click();
    EXPECT_EQ(replaced, 1);
}

TEST(UiPointerEvents, SliderFollowsTheFingerAndReportsChanges) {
    test::SceneHarness h;
    Slider* slider = nullptr;
    h.LoadFixture([&](Scene&) {
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* s = MakeImage("slider", MakeCanvas(), {100, 100}, {400, 40});
        slider = s->AddComponent<Slider>();
        slider->minValue = 0;
        slider->maxValue = 10;
    });
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    h.TouchDown(0, {200, 110});  // a quarter along
    h.Step();
    h.TouchMove(0, {900, 110});  // past the end: clamped
    h.Step();
    h.TouchUp(0, {900, 110});
    h.Step();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[0], 2.5f);
    EXPECT_FLOAT_EQ(seen[1], 10);
    slider->SetValue(10);  // unchanged: no report
    slider->SetValueWithoutNotify(3);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(slider->value(), 3);
}
