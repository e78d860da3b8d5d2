#include <gtest/gtest.h>

#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/UiPainter.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/StaticGuard.h"

using namespace engine;
using engine::test::Frame;

namespace {

// A black screen of 320×180 with a canvas whose reference resolution is the screen's, so canvas
// units are pixels.
struct UiFixture {
    test::SceneHarness h;
    test::ScopedRenderer renderer{320, 180};

    explicit UiFixture(std::function<void(GameObject* canvas)> build) {
        h.LoadFixture([&](Scene&) {
            GameObject::Create("camera")->AddComponent<Camera>()->backgroundColor = Color::Black();
            GameObject* canvas = GameObject::Create("canvas");
            canvas->AddComponent<RectTransform>();
            canvas->AddComponent<Canvas>()->referenceResolution = {320, 180};
            build(canvas);
        });
    }
    Frame Draw() {
        h.Step();
        Frame f;
        EXPECT_TRUE(f.Read(*renderer));
        if (const char* dir = std::getenv("NIGHTSHORE_TEST_PNG_DIR"))
            renderer->SavePng(std::string(dir) + "/ui_" +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
        return f;
    }
};

template <class T>
T* Element(GameObject* parent, const char* name, Vector2 lowerLeft, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent->transform());
    g->AddComponent<RectTransform>()->Place({0, 0}, lowerLeft, size);
    return g->AddComponent<T>();
}

const uint8_t BLACK[3] = {0, 0, 0};

}  // namespace

TEST(UiRender, ImagesDrawInCanvasOrderWithTheirSpriteColourAndFill) {
    REQUIRE_GL();
    UiFixture fx([](GameObject* canvas) {
        Element<Image>(canvas, "bar", {20, 20}, {200, 40})->fillAmount = 0.5f;
        Image* under = Element<Image>(canvas, "under", {20, 100}, {60, 60});
        under->color = Color::Red();
        Image* over = Element<Image>(canvas, "over", {50, 100}, {60, 60});  // later sibling: on top
        over->color = Color::Green();
        // A 2×2 sprite: top row blue, bottom row yellow.
        std::vector<uint8_t> px = {0, 0, 255, 255, 0, 0, 255, 255, 255, 255, 0, 255, 255, 255, 0, 255};
        Element<Image>(canvas, "sprite", {200, 100}, {40, 40})->sprite = Sprite::Create("flag", 2, 2, px);
    });
    Frame f = fx.Draw();

    // Fill 0.5 covers the left half of the bar's rectangle and nothing of the right half.
    EXPECT_NEAR(f.ShareDifferentFrom(20, 20, 120, 60, BLACK), 1.0, 0.02);
    EXPECT_NEAR(f.ShareDifferentFrom(120, 20, 220, 60, BLACK), 0.0, 0.02);
    EXPECT_NEAR(f.ShareDifferentFrom(20, 20, 220, 60, BLACK), 0.5, 0.02);
    // The later sibling covers the earlier one where they overlap.
    EXPECT_GT(f.At(30, 130)[0], 200);
    EXPECT_LT(f.At(70, 130)[0], 50);
    EXPECT_GT(f.At(70, 130)[1], 200);
    // The sprite keeps its rows the right way up.
    const uint8_t* top = f.At(220, 135);
    const uint8_t* bottom = f.At(220, 105);
    EXPECT_GT(top[2], 200);
    EXPECT_LT(top[0], 60);
    EXPECT_GT(bottom[0], 200);
    EXPECT_LT(bottom[2], 60);
}

TEST(UiRender, TextDrawsInsideItsRectangleAsAligned) {
    REQUIRE_GL();
    Text* left = nullptr;
    UiFixture fx([&](GameObject* canvas) {
        left = Element<Text>(canvas, "left", {10, 100}, {300, 60});
        left->text = "Day 3  07:00";
        left->fontSize = 28;
        left->alignment = TextAnchor::MiddleLeft;
        Text* wrapped = Element<Text>(canvas, "wrapped", {10, 10}, {90, 80});
        wrapped->text = "one two three four five six";
        wrapped->fontSize = 16;
        wrapped->alignment = TextAnchor::UpperLeft;
    });
    Frame f = fx.Draw();
    double inLeft = f.ShareDifferentFrom(10, 100, 160, 160, BLACK);
    EXPECT_GT(inLeft, 0.05) << "glyphs cover part of the text's left half";
    EXPECT_LT(inLeft, 0.6);
    EXPECT_EQ(f.ShareDifferentFrom(0, 165, 320, 180, BLACK), 0.0) << "nothing above the rectangle";
    EXPECT_EQ(f.ShareDifferentFrom(200, 100, 320, 160, BLACK), 0.0) << "left-aligned: the right end stays empty";
    // Wrapped to 90 wide: ink on three lines inside the box, none to its right.
    EXPECT_GT(f.ShareDifferentFrom(10, 10, 100, 90, BLACK), 0.05);
    EXPECT_EQ(f.ShareDifferentFrom(102, 10, 200, 90, BLACK), 0.0);
    int inkRows = 0;
    for (int y = 10; y < 90; ++y) inkRows += f.ShareDifferentFrom(10, y, 100, y + 1, BLACK) > 0;
    EXPECT_GT(inkRows, 30) << "three or more lines of 16 px text";
}

// Titles are drawn several times larger than the glyphs were baked; their outlines must stay as
// sharp as small text's (a bitmap atlas scaled up four times leaves edges four pixels wide).
TEST(UiRender, LargeTextKeepsSharpEdges) {
    REQUIRE_GL();
    UiFixture fx([&](GameObject* canvas) {
        Text* title = Element<Text>(canvas, "title", {10, 0}, {300, 180});
        title->text = "IH";
        title->fontSize = 170;  // far above the bake size
        title->alignment = TextAnchor::MiddleLeft;
    });
    Frame f = fx.Draw();
    int partial = 0, full = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            int v = f.At(x, y)[0];
            if (v > 230) ++full;
            else if (v > 25) ++partial;
        }
    ASSERT_GT(full, 2000) << "the glyphs are drawn";
    EXPECT_LT(double(partial) / full, 0.3) << "antialiased edge pixels stay a thin rim (a bitmap atlas gives 0.65)";
}

TEST(UiRender, MissingFontLogsTheFileAndSkipsTextWithoutStopping) {
    REQUIRE_GL();
    UiFixture fx([](GameObject* canvas) {
        Element<Text>(canvas, "label", {10, 10}, {300, 60})->text = "hello";
        Element<Image>(canvas, "box", {10, 100}, {50, 50});
    });
    // After the harness's reset, which puts the default font back.
    test::StaticGuard font(Font::regularPath, "/nonexistent/NoSuchFont.ttf");
    Frame f = fx.Draw();
    fx.Draw();
    EXPECT_TRUE(fx.h.Logged("/nonexistent/NoSuchFont.ttf"));
    int lines = 0;
    for (auto& l : fx.h.problems()) lines += l.find("NoSuchFont") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(f.ShareDifferentFrom(10, 10, 310, 70, BLACK), 0.0) << "no text";
    EXPECT_GT(f.ShareDifferentFrom(10, 100, 60, 150, BLACK), 0.95) << "the rest of the UI still draws";
}

TEST(Font, DecodesUtf8AndMeasuresLatinText) {
    std::string s = "a\xC3\xA9\xE2\x82\xAC\xFF";  // a, é, €, a stray byte
    size_t i = 0;
    EXPECT_EQ(Font::NextCodepoint(s, i), uint32_t('a'));
    EXPECT_EQ(Font::NextCodepoint(s, i), 0xE9u);
    EXPECT_EQ(Font::NextCodepoint(s, i), 0x20ACu);
    EXPECT_EQ(Font::NextCodepoint(s, i), 0xFFFDu);
    EXPECT_EQ(i, s.size());
    auto font = Font::Get(Font::regularPath);
    ASSERT_NE(font, nullptr) << "fonts-dejavu-core provides " << Font::regularPath;
    EXPECT_NEAR(font->MeasureWidth("ii", 20), 2 * font->MeasureWidth("i", 20), 1e-4);
    EXPECT_GT(font->MeasureWidth("WWW", 20), font->MeasureWidth("iii", 20));
    EXPECT_NEAR(font->MeasureWidth("abc", 40), 2 * font->MeasureWidth("abc", 20), 1e-3);
}

// Labels a few pixels tall keep every stroke: each thin stem of "iiii llll" at 9 pixels reaches a
// strong coverage (one distance-field sample per pixel left some at under 60 %: "T me" for "Time").
TEST(UiRender, SmallTextKeepsItsThinStrokes) {
    REQUIRE_GL();
    const std::string text = "iiiiiiii llllllll";
    const int pixelHeight = 9;
    UiFixture fx([&](GameObject* canvas) {
        Text* label = Element<Text>(canvas, "label", {10, 10}, {300, 20});
        label->text = text;
        label->fontSize = pixelHeight;
        label->alignment = TextAnchor::MiddleLeft;
    });
    Frame f = fx.Draw();
    auto font = Font::Get(Font::regularPath);
    ASSERT_TRUE(font);
    const float k = float(pixelHeight) / Font::BAKE_PIXEL_HEIGHT;
    float pen = 10;
    double weakest = 255, sum = 0;
    int stems = 0;
    for (char ch : text) {
        const Font::Glyph& g = font->GlyphFor(uint32_t(ch));
        if (ch != ' ') {
            const int centre = int(pen + (g.left + g.right) * 0.5f * k);
            int peak = 0;
            for (int x = centre - 1; x <= centre + 1; ++x)
                for (int y = 10; y < 30; ++y) peak = std::max(peak, int(f.At(x, y)[0]));
            weakest = std::min(weakest, double(peak));
            sum += peak;
            ++stems;
        }
        pen += g.advance * k;
    }
    EXPECT_GT(sum / stems, 175) << "mean peak coverage of the stems, 0..255";
    EXPECT_GT(weakest, 120) << "no stem fades out";
}

// The painter keeps one texture per sprite it has drawn; a sprite that is gone must take its entry
// (and GL texture) with it, or a game that makes icons as it goes leaks one texture per icon.
TEST(UiRender, SpriteCacheForgetsSpritesThatAreGone) {
    REQUIRE_GL();
    Image* icon = nullptr;
    UiFixture fx([&](GameObject* canvas) {
        icon = Element<Image>(canvas, "icon", {20, 20}, {40, 40});
        icon->sprite = Sprite::Create("dot", 2, 2, std::vector<uint8_t>(16, 200));
    });
    fx.Draw();
    UiPainter painter;
    painter.Draw(fx.h.scene(), 320, 180);
    EXPECT_EQ(painter.CachedSpriteCount(), 1u);
    std::weak_ptr<Sprite> gone = icon->sprite;
    icon->sprite = Sprite::Create("other", 2, 2, std::vector<uint8_t>(16, 90));
    ASSERT_TRUE(gone.expired());
    painter.Draw(fx.h.scene(), 320, 180);
    EXPECT_EQ(painter.CachedSpriteCount(), 1u) << "the old sprite's entry went, the new one's came";
    icon->sprite.reset();
    painter.Draw(fx.h.scene(), 320, 180);
    EXPECT_EQ(painter.CachedSpriteCount(), 0u);
}

// The painter draws pieces of one texture together when nothing drawn between them overlaps them,
// and keeps apart those that something between covers. The fixture interleaves panels, labels of
// two fonts and a sprite, with labels on panels, a panel over a label and overlapping
// see-through panels: the merged frame must have fewer draws and the same pixels, bit for bit, as
// a draw per change of texture in hierarchy order, uploaded once a frame or once a draw.
TEST(UiRender, MergedDrawsGiveTheSamePixelsAsDrawingInHierarchyOrder) {
    REQUIRE_GL();
    UiFixture fx([](GameObject* canvas) {
        auto panel = [&](const char* name, Vector2 at, Vector2 size, Color c) {
            Element<Image>(canvas, name, at, size)->color = c;
        };
        auto label = [&](const char* name, Vector2 at, const char* s, bool bold) {
            Text* t = Element<Text>(canvas, name, at, {90, 30});
            t->text = s;
            t->fontSize = 20;
            t->bold = bold;
        };
        panel("panelA", {10, 10}, {100, 60}, Color(0.8f, 0.2f, 0.2f, 0.8f));
        label("textA", {15, 25}, "Ash 12", false);
        std::vector<uint8_t> px = {0, 0, 255, 200, 0, 255, 0, 255, 255, 255, 0, 128, 255, 0, 255, 255};
        Element<Image>(canvas, "icon", {250, 10}, {40, 40})->sprite = Sprite::Create("icon", 2, 2, px);
        panel("panelB", {130, 10}, {100, 60}, Color(0.2f, 0.3f, 0.8f, 0.7f));
        label("textB", {135, 25}, "Bold 7", true);
        label("textC", {135, 100}, "Cove", false);
        panel("cover", {40, 20}, {30, 30}, Color(0.1f, 0.9f, 0.4f, 0.6f));  // over textA
        panel("glassA", {10, 90}, {80, 60}, Color(1, 1, 1, 0.3f));
        panel("glassB", {50, 120}, {80, 50}, Color(0.9f, 0.8f, 0.1f, 0.5f));  // over glassA
        label("textD", {20, 110}, "Dune", true);
    });
    std::vector<uint8_t> pixels[3];
    UiPainter::FrameStats stats[3];
    const UiPainter::Batching ways[3] = {UiPainter::Batching::Merged, UiPainter::Batching::Streamed,
                                         UiPainter::Batching::PerDraw};
    for (int w = 0; w < 3; ++w) {
        test::StaticGuard batching(UiPainter::batching, ways[w]);
        pixels[w] = fx.Draw().rgba;
        UiPainter painter;
        painter.Draw(fx.h.scene(), 320, 180);
        stats[w] = painter.LastFrame();
    }
    EXPECT_TRUE(pixels[0] == pixels[2]) << "merged against a draw per change, each uploaded";
    EXPECT_TRUE(pixels[1] == pixels[2]) << "one upload against one per draw";
    EXPECT_EQ(stats[0].quads, stats[2].quads);
    EXPECT_EQ(stats[1].draws, stats[2].draws);
    EXPECT_LT(stats[0].draws, stats[1].draws);
    EXPECT_GE(stats[0].draws, 5u) << "four textures, and the cover stays above its label";
    EXPECT_EQ(stats[0].uploads, 1u);
    EXPECT_EQ(stats[1].uploads, 1u);
    EXPECT_EQ(stats[2].uploads, stats[2].draws);
    // The cover is on top of the label under it, and the yellow glass over the white.
    const Frame& f = fx.Draw();
    EXPECT_GT(f.At(55, 35)[1], 150);
    EXPECT_GT(f.At(70, 130)[0], 130);
    EXPECT_LT(f.At(70, 130)[2], 60) << "white over yellow would leave 85 of blue";
}
