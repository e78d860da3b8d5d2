/*
 * Builds a house ad as a tree of UI objects on its own canvas and runs it until it is taken down.
 * Open stores the creatives, settings and callbacks, builds the layout for the format and stops
 * the game's time for videos. From then on Update advances an unscaled clock and animates the
 * picture, while buttons lead to the skip, close, click and dislike methods, which report through
 * whichever callbacks are set. Finish ends the view: it marks it finished, gives the game its time
 * back and destroys the root object, and the button handlers do nothing afterwards. A splash
 * reports its skip, timeout and close but stays up until Remove is called.
 */
#include "engine/ads/HouseAdView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/ads/AdSlot.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine::ads {

namespace {

// Anchors as fractions of the parent, with y up. The element's pivot sits at the same fraction, so
// at TR an offset of {-24, -24} insets its top right corner by 24.
constexpr Vector2 BL{0, 0}, BR{1, 0}, TL{0, 1}, TR{1, 1}, MID{0.5f, 0.5f}, BOTTOM{0.5f, 0}, TOP{0.5f, 1}, LEFT{0, 0.5f},
    RIGHT{1, 0.5f};
constexpr Color INK{0.96f, 0.97f, 0.95f, 1};
constexpr Color INK_DIM{0.74f, 0.78f, 0.80f, 1};
constexpr Color DARK_INK{0.08f, 0.09f, 0.11f, 1};
constexpr Color SHADE{0, 0, 0, 0.55f};
// Canvases above every game canvas: banners, then interstitials, videos, splash on top.
constexpr int SORT_BANNER = 900, SORT_INTERSTITIAL = 950, SORT_VIDEO = 1000, SORT_SPLASH = 1100;

// Eases from 0 at `a` to 1 at `b` and holds outside that range; a quarter of the way gives about
// 0.16, half gives 0.5. The two bounds must differ.
float Smooth(float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

RectTransform* El(const char* name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    RectTransform* r = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    r->Place(anchor, pos, size);
    return r;
}

// An element covering the fraction (x0, y0)-(x1, y1) of its parent: it scales with the parent.
RectTransform* Frac(const char* name, Transform* parent, float x0, float y0, float x1, float y1) {
    RectTransform* r = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    r->SetAnchors({x0, y0}, {x1, y1});
    // With no extra size or offset the rectangle follows from the anchors alone, which is what
    // lets SetFrac move and resize it later by changing only those.
    r->sizeDelta = {};
    r->anchoredPosition = {};
    return r;
}

void SetFrac(RectTransform* r, float x0, float y0, float x1, float y1) { r->SetAnchors({x0, y0}, {x1, y1}); }

Image* Picture(RectTransform* r, SpritePtr sprite, Color color = Color::White(), bool touchable = false) {
    Image* i = r->gameObject()->AddComponent<Image>(std::move(sprite), color);
    // Decoration lets touches through by default, so a picture laid over a button or a clickable
    // card does not swallow them. Surfaces that must catch touches pass true.
    i->raycastTarget = touchable;
    return i;
}

Text* Label(const char* name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size, const std::string& text,
            int fontSize, Color color = INK, bool bold = false, TextAnchor align = TextAnchor::MiddleCenter) {
    Text* t = El(name, parent, anchor, pos, size)->gameObject()->AddComponent<Text>(text, fontSize, align);
    t->color = color;
    t->bold = bold;
    return t;
}

Button* Press(const char* name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size, Color color,
              const std::string& caption, int fontSize, Text** captionOut = nullptr, Color ink = INK) {
    RectTransform* r = El(name, parent, anchor, pos, size);
    Picture(r, nullptr, color, true);
    Text* t = Label("Caption", r->transform(), MID, {}, size, caption, fontSize, ink, true);
    if (captionOut) *captionOut = t;
    return r->gameObject()->AddComponent<Button>();
}

Button* CrossButton(const char* name, Transform* parent, Vector2 anchor, Vector2 pos, float size,
                    const HouseAdArt& art) {
    RectTransform* r = El(name, parent, anchor, pos, {size, size});
    Picture(r, art.cross, Color::White(), true);
    return r->gameObject()->AddComponent<Button>();
}

// "Ad" in a small badge: every house ad says it is one.
void AdBadge(Transform* parent, Vector2 anchor, Vector2 pos, float scale, Color accent) {
    RectTransform* r = El("AdBadge", parent, anchor, pos, {64 * scale, 36 * scale});
    Picture(r, nullptr, Color(0, 0, 0, 0.6f));
    Label("Text", r->transform(), MID, {}, {64 * scale, 36 * scale}, "Ad", int(26 * scale), accent, true);
}

// Five stars and the rating figure, from `pos` (left end, centre line).
void Rating(Transform* parent, Vector2 anchor, Vector2 pos, float size, const HouseAdArt& art, float rating,
            Color ink) {
    // A star lights when the rating reaches its middle: 4.8 lights all five, as 4.5 <= 4.8, while
    // 4.4 would light four. There are no half stars.
    for (int i = 0; i < 5; ++i)
        Picture(El("Star", parent, anchor, {pos.x + i * size * 1.05f, pos.y}, {size, size}), art.star,
                i + 0.5f <= rating ? Color::White() : Color(1, 1, 1, 0.3f));
    char figure[16];
    std::snprintf(figure, sizeof figure, "%.1f", double(rating));
    // Elements sit with their pivot at the anchor: line the figure's left edge up after the stars.
    const float width = size * 2.4f, left = pos.x - anchor.x * size + 5.35f * size;
    // On the end card, pos.x = -130 with anchor 0.5 and size 44 puts the stars' left edge at -152
    // and the figure's at 83.4. Its width is 105.6, so its pivot goes to 136.2.
    Label("Rating", parent, anchor, {left + anchor.x * width, pos.y}, {width, size}, figure, int(size * 0.9f), ink,
          true, TextAnchor::MiddleLeft);
}

}  // namespace

HouseAdView* HouseAdView::Open(HouseAdFormat format, std::vector<Creative> creatives, const LocalAdSettings& settings,
                               float widthDp, float heightDp, HouseAdCallbacks callbacks) {
    // Returns null when there is no scene to build in or nothing painted to show, so callers must
    // check. Only the first creative's art is tested here; a banner reads the art of the later
    // ones as it turns to them.
    if (!Scene::Current() || creatives.empty() || !creatives.front().art) return nullptr;
    // Buttons need an event system to receive touches. One made here is not a child of the ad, so
    // it stays in the scene after the ad is gone.
    if (!EventSystem::current()) GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* root = GameObject::Create("HouseAd");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = format == HouseAdFormat::Banner         ? SORT_BANNER
                           : format == HouseAdFormat::Interstitial ? SORT_INTERSTITIAL
                           : format == HouseAdFormat::Splash       ? SORT_SPLASH
                                                                   : SORT_VIDEO;
    auto* view = root->AddComponent<HouseAdView>();
    // Fields are filled before Build, which reads the format, the creatives and the settings'
    // neighbours in this object while laying out.
    view->_format = format;
    view->_creatives = std::move(creatives);
    view->_settings = settings;
    view->_callbacks = std::move(callbacks);
    view->Build(widthDp, heightDp);
    if (format == HouseAdFormat::RewardedVideo || format == HouseAdFormat::FullScreenVideo) {
        view->_pausesGame = true;
        // Remembers the game's own speed, so a game that was already paused at 0 goes back to 0
        // when the video ends.
        view->_savedTimeScale = Time::timeScale();
        Time::SetTimeScale(0);
    }
    return view;
}

void HouseAdView::Build(float widthDp, float heightDp) {
    // Videos and splashes fill the screen and ignore the requested size, a banner uses only the
    // width, and an interstitial uses both.
    switch (_format) {
        case HouseAdFormat::RewardedVideo:
        case HouseAdFormat::FullScreenVideo: BuildVideo(); break;
        case HouseAdFormat::Splash: BuildSplash(); break;
        case HouseAdFormat::Banner: BuildBanner(widthDp); break;
        case HouseAdFormat::Interstitial: BuildInterstitial(widthDp, heightDp); break;
    }
}

// The stage: a night falling on the island while the horde comes out of the dark. `u` runs 0..1.
HouseAdView::Stage HouseAdView::BuildStage(RectTransform* parent, const Creative& c, bool captions, bool contained) {
    const HouseAdArt& a = *c.art;
    Transform* p = parent->transform();
    Stage s;
    Picture(Frac("Sky", p, 0, 0, 1, 1), a.sky);
    s.stars = Picture(Frac("Stars", p, 0, 0.2f, 1, 1), a.stars);
    s.dusk = Picture(Frac("Dusk", p, 0, 0.15f, 1, 0.8f), a.dusk);
    // Created without any area; AnimateStage gives the moon its place and size, so it has to run
    // before the stage looks right.
    s.moon = Picture(Frac("Moon", p, 0, 0, 0, 0), a.moon);
    s.sea0 = Picture(Frac("Sea", p, 0, 0, 1, 0.24f), a.sea);
    // A second copy of the sea waits one stage width to the right, ready to fill the gap as the
    // first one scrolls left.
    s.sea1 = Picture(Frac("Sea", p, 1, 0, 2, 0.24f), a.sea);
    // Nothing clips UI: a stage inside a card keeps every picture within its frame and still.
    s.sea1->gameObject()->SetActive(!contained);
    float overhang = contained ? 0 : 0.05f;
    Picture(Frac("Island", p, -overhang, 0.15f, 1 + overhang, 0.60f), a.island, Color(0.75f, 0.8f, 1, 1));
    Picture(Frac("Shore", p, 0, 0.15f, 1, 0.235f), nullptr, Color(0.02f, 0.03f, 0.05f, 1));
    s.barricade = Picture(Frac("Barricade", p, 0.365f, 0.225f, 0.48f, 0.37f), a.barricade);
    s.survivor = Picture(Frac("Survivor", p, 0.27f, 0.225f, 0.37f, 0.447f), a.survivor);
    s.flash = Picture(Frac("Flash", p, 0.33f, 0.33f, 0.38f, 0.42f), a.flash);
    // Walkers wait beyond the right edge until AnimateStage brings them in.
    for (auto& z : s.zombies) z = Picture(Frac("Walker", p, 1.1f, 0.225f, 1.2f, 0.447f), a.zombieA);
    // The caption fields are set only here, so AnimateStage may be asked for captions only on a
    // stage built with them.
    if (captions) {
        s.caption = Label("Caption", p, TOP, {0, -150}, {1800, 110}, "", 92, INK, true);
        s.subCaption = Label("SubCaption", p, TOP, {0, -250}, {1800, 70}, "", 46, INK_DIM);
    }
    return s;
}

void HouseAdView::AnimateStage(Stage& s, float u, bool captions) {
    // Two clocks are at work: `u` is the position in the story, while the elapsed seconds drive
    // the loops of waves, footsteps and flicker, which go on at their own pace however long the ad
    // is.
    const float t = _elapsed;
    s.dusk->color.a = 1 - Smooth(0.0f, 0.45f, u);
    s.stars->color.a = Smooth(0.12f, 0.5f, u);
    // The moon climbs from (0.80, 0.30) to (0.66, 0.78) of the stage, drifting left evenly while
    // its rise is eased.
    float mx = 0.80f - 0.14f * u, my = 0.30f + 0.48f * Smooth(0, 1, u);
    SetFrac(s.moon->rectTransform(), mx, my, mx + 0.104f, my + 0.185f);
    if (s.sea1->gameObject()->ActiveSelf()) {
        // The sea moves 0.03 of the stage width a second, about 33 seconds for a full loop. At an
        // offset of 0.25 the copies cover -0.25 to 0.75 and 0.75 to 1.75; the jump back to 0 does
        // not show because both carry the same picture.
        float off = std::fmod(t * 0.03f, 1.0f);
        SetFrac(s.sea0->rectTransform(), -off, 0, 1 - off, 0.24f);
        SetFrac(s.sea1->rectTransform(), 1 - off, 0, 2 - off, 0.24f);
    }
    s.barricade->color.a = Smooth(0.22f, 0.28f, u);
    bool flash = false;
    for (int i = 0; i < 4; ++i) {
        // Each walker is shot before it would reach the wall. Walker 0 sets out at 0.30 and would
        // arrive at 0.62, but falls at 0.50 with 0.625 of the way done, at x = 0.68; walker 3 gets
        // to about 0.63. The barricade ends at 0.48, so later shots or faster walks must keep that
        // gap.
        float spawn = 0.30f + 0.07f * i, reach = 0.62f + 0.07f * i, shot = 0.50f + 0.08f * i;
        float walk = std::clamp((u - spawn) / (reach - spawn), 0.0f, 1.0f);
        float x = 1.05f + (0.46f - 1.05f) * walk, fall = Smooth(shot, shot + 0.04f, u);
        SetFrac(s.zombies[i]->rectTransform(), x, 0.225f - 0.08f * fall, x + 0.1f, 0.447f - 0.08f * fall);
        // As it falls, a walker sinks, turns greener and fades out; once `fall` reaches 1 it is
        // fully transparent but its object stays, ready for another position of `u`.
        s.zombies[i]->color = Color(0.6f + 0.4f * (1 - fall), 1, 0.6f + 0.4f * (1 - fall), 1 - fall);
        // Changes frame four times a second; adding `i` keeps neighbouring walkers out of step.
        s.zombies[i]->sprite = int(t * 4 + i) % 2 ? creative().art->zombieB : creative().art->zombieA;
        // The flash belongs to the short stretch just before each hit, 0.485 to 0.50 for the first
        // walker, and flickers within it.
        flash = flash || (u >= shot - 0.015f && u < shot);
    }
    s.flash->color.a = flash && int(t * 20) % 2 ? 1.0f : 0.0f;
    if (!captions) return;
    const HouseCampaign& c = creative().campaign;
    static const char* const LINES[3][2] = {{"NIGHT FALLS AT 19:00", "Gather, eat, drink before the dark"},
                                            {"BUILD YOUR WALLS", "Walls, traps and power grids"},
                                            {"HOLD THE LINE", "How many nights can you survive?"}};
    // Four equal scenes; the cap keeps u = 1 in the last one instead of opening a fifth. The first
    // three use the fixed lines and the last shows the campaign.
    int scene = std::min(int(u * 4), 3);
    s.caption->text = scene < 3 ? LINES[scene][0] : c.title;
    s.subCaption->text = scene < 3 ? LINES[scene][1] : c.tagline;
    float inScene = u * 4 - float(scene);
    // Text fades in over the first 15% of a scene and out over the last 15%, except in the final
    // scene, where the title stays. At u = 0.3 the second scene is 0.2 through and its text is
    // fully visible.
    s.caption->color.a = s.subCaption->color.a =
        Smooth(0, 0.15f, inScene) * (scene < 3 ? 1 - Smooth(0.85f, 1, inScene) : 1);
}

void HouseAdView::BuildVideo() {
    const Creative& c = creative();
    const HouseAdArt& a = *c.art;
    Transform* root = transform();
    RectTransform* back = Frac("Backdrop", root, 0, 0, 1, 1);
    Picture(back, nullptr, Color::Black(), true);  // nothing below the video takes touches
    _stage = BuildStage(Frac("Stage", root, 0, 0.1f, 1, 1), c, true, false);

    // Holds what belongs to the running video, so that UpdateVideo can put it all away at once
    // when the end card appears.
    GameObject* chrome = El("Chrome", root, MID, {}, {1920, 1080})->gameObject();
    chrome->GetComponent<RectTransform>()->Stretch();
    _chrome = chrome;
    Transform* ch = chrome->transform();
    AdBadge(ch, TL, {24, -24}, 1.2f, c.campaign.accent);
    Picture(El("Pill", ch, TR, {-24, -24}, {330, 72}), nullptr, SHADE);
    // The countdown and the skip button take the same place on the pill; UpdateVideo shows at most
    // one of them. The cross sits to their left, since a rewarded video shows it together with the
    // countdown.
    _countdown = Label("Countdown", ch, TR, {-24, -24}, {330, 72}, "", 34, INK, true);
    _skip = Press("Skip", ch, TR, {-24, -24}, {330, 72}, Color(0, 0, 0, 0.75f), "Skip video  >>", 34);
    _skip->onClick.AddListener([this] { Skip(); });
    _skip->gameObject()->SetActive(false);
    _close = CrossButton("Close", ch, TR, {-370, -20}, 80, a);
    _close->onClick.AddListener([this] { Close(); });
    _close->gameObject()->SetActive(false);

    // The call-to-action bar and the progress line above it.
    RectTransform* bar = El("Bar", ch, BOTTOM, {}, {1920, 140});
    Picture(bar, nullptr, Color(0.03f, 0.04f, 0.06f, 0.86f), true);
    // The whole bar counts as a click on the ad, as does the button on it.
    bar->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { Click(); });
    _icon = Picture(El("Icon", bar->transform(), LEFT, {24, 0}, {108, 108}), a.icon);
    Label("Title", bar->transform(), TL, {152, -14}, {900, 60}, c.campaign.title, 44, INK, true,
          TextAnchor::MiddleLeft);
    Rating(bar->transform(), BL, {152, 40}, 34, a, c.campaign.rating, INK_DIM);
    Button* cta = Press("CallToAction", bar->transform(), RIGHT, {-32, 0}, {400, 96}, c.campaign.accent,
                        c.campaign.callToAction, 40, nullptr, DARK_INK);
    // Kept so that UpdateCallToAction can replace the caption with the progress of a download.
    _ctaText = cta->GetComponentInChildren<Text>();
    cta->onClick.AddListener([this] { Click(); });
    RectTransform* line = El("Progress", ch, BOTTOM, {0, 140}, {1920, 10});
    Picture(line, nullptr, Color(1, 1, 1, 0.2f));
    _progress = Picture(Frac("Fill", line->transform(), 0, 0, 1, 1), nullptr, c.campaign.accent);
    _progress->fillAmount = 0;

    // The end card: the game's icon, name and button, and the close cross.
    RectTransform* end = Frac("EndCard", root, 0, 0, 1, 1);
    Picture(end, nullptr, Color(0.02f, 0.03f, 0.05f, 0.9f), true);
    Transform* e = end->transform();
    Picture(El("Icon", e, MID, {0, 190}, {300, 300}), a.icon);
    Label("Title", e, MID, {0, -20}, {1600, 100}, c.campaign.title, 84, INK, true);
    Label("Tagline", e, MID, {0, -100}, {1600, 60}, c.campaign.tagline, 42, INK_DIM);
    Rating(e, MID, {-130, -170}, 44, a, c.campaign.rating, INK_DIM);
    Button* endCta = Press("CallToAction", e, MID, {0, -290}, {600, 124}, c.campaign.accent, c.campaign.callToAction,
                           48, nullptr, DARK_INK);
    _endCtaText = endCta->GetComponentInChildren<Text>();
    endCta->onClick.AddListener([this] { Click(); });
    _endClose = CrossButton("Close", e, TR, {-36, -36}, 100, a);
    _endClose->onClick.AddListener([this] { Close(); });
    _endCard = end->gameObject();
    _endCard->SetActive(false);
}

void HouseAdView::BuildSplash() {
    const Creative& c = creative();
    const HouseAdArt& a = *c.art;
    Transform* root = transform();
    RectTransform* art = Frac("Art", root, 0, 0, 1, 1);
    Picture(art, nullptr, Color::Black(), true);
    art->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { Click(); });
    // The stage starts at 0.17 of the height to leave room for the brand strip: 184 of 1080 units.
    _stage = BuildStage(Frac("Stage", art->transform(), 0, 0.17f, 1, 1), c, false, false);
    std::string upper = c.campaign.title;
    // The cast matters: std::toupper is undefined for a negative char, which bytes outside ASCII
    // can be. Letters are converted byte by byte.
    for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    // Long titles get the smaller font: the 10 characters of NIGHTSHORE are set at 150, the 21 of
    // NIGHTSHORE: TIDEBREAK at 110.
    _title =
        Label("Title", art->transform(), TOP, {0, -230}, {1840, 170}, upper, upper.size() > 12 ? 110 : 150, INK, true);
    _tagline = Label("Tagline", art->transform(), TOP, {0, -360}, {1800, 70}, c.campaign.tagline, 50, INK_DIM);

    RectTransform* brand = El("Brand", art->transform(), BOTTOM, {}, {1920, 184});
    Picture(brand, nullptr, Color(0.95f, 0.95f, 0.93f, 1));
    Picture(El("Icon", brand->transform(), LEFT, {40, 0}, {140, 140}), a.icon);
    Label("Name", brand->transform(), LEFT, {210, 26}, {900, 70}, c.campaign.title, 56, DARK_INK, true,
          TextAnchor::MiddleLeft);
    Rating(brand->transform(), LEFT, {210, -34}, 38, a, c.campaign.rating, DARK_INK);
    Button* cta = Press("CallToAction", brand->transform(), RIGHT, {-48, 0}, {440, 110}, c.campaign.accent,
                        c.campaign.callToAction, 44, nullptr, DARK_INK);
    cta->onClick.AddListener([this] { Click(); });
    _ctaText = cta->GetComponentInChildren<Text>();
    AdBadge(art->transform(), TL, {28, -28}, 1.2f, c.campaign.accent);
    Text* caption = nullptr;
    // Parented to the root and not to the clickable art, so that skipping is kept apart from a
    // click on the ad. Its caption doubles as the countdown, which UpdateSplash rewrites.
    _skip = Press("Skip", root, TR, {-28, -28}, {260, 80}, Color(0, 0, 0, 0.6f), "Skip", 36, &caption);
    _skip->onClick.AddListener([this] { Skip(); });
    _countdown = caption;
}

void HouseAdView::BuildBanner(float widthDp) {
    // A strip: as wide as the slot's width allows a text line, one icon high.
    float w = std::clamp(widthDp > 0 ? widthDp * DP_TO_CANVAS * 1.35f : 1000.0f, 760.0f, 1300.0f), h = 132;
    RectTransform* strip = El("Banner", transform(), BOTTOM, {0, 10}, {w, h});
    Picture(strip, nullptr, Color(0.04f, 0.05f, 0.07f, 0.95f), true);
    strip->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { Click(); });
    Transform* s = strip->transform();
    Picture(Frac("Sky", s, 0, 0, 1, 1), creative().art->sky, Color(1, 1, 1, 0.55f));
    _icon = Picture(El("Icon", s, LEFT, {12, 0}, {108, 108}), creative().art->icon);
    _title = Label("Title", s, TL, {136, -10}, {w - 420, 54}, "", 40, INK, true, TextAnchor::MiddleLeft);
    _tagline = Label("Tagline", s, TL, {136, -62}, {w - 420, 40}, "", 28, INK_DIM, false, TextAnchor::MiddleLeft);
    Button* cta =
        Press("CallToAction", s, RIGHT, {-64, 0}, {230, 80}, creative().campaign.accent, "", 32, nullptr, DARK_INK);
    cta->onClick.AddListener([this] { Click(); });
    _ctaText = cta->GetComponentInChildren<Text>();
    // The button's background is kept as well, because each slide brings its own accent colour.
    _ctaBack = cta->GetComponent<Image>();
    AdBadge(s, BL, {136, 6}, 0.8f, creative().campaign.accent);
    _dislike = CrossButton("Dislike", s, TR, {-4, -4}, 48, *creative().art);
    _dislike->onClick.AddListener([this] { OpenDislike(); });
    // The sheet has to come after the strip so that it covers it. ShowSlide comes last, as it
    // writes into the icon, texts and button made above, which start out empty.
    BuildDislikeSheet();
    ShowSlide(0);
}

void HouseAdView::BuildInterstitial(float widthDp, float heightDp) {
    // Missing sizes fall back to 1200 by 800, and the limits keep the text and the button usable
    // on very small or very large slots.
    float w = std::clamp(widthDp > 0 ? widthDp * DP_TO_CANVAS : 1200.0f, 700.0f, 1600.0f);
    float h = std::clamp(heightDp > 0 ? heightDp * DP_TO_CANVAS : 800.0f, 460.0f, 960.0f);
    const Creative& c = creative();
    Transform* root = transform();
    // Catches touches beside the card so they do not reach the game. It has no button, so tapping
    // there does not close the ad.
    Picture(Frac("Shade", root, 0, 0, 1, 1), nullptr, Color(0, 0, 0, 0.62f), true);
    RectTransform* card = El("Card", root, MID, {}, {w, h});
    Picture(card, nullptr, Color(0.05f, 0.06f, 0.08f, 1), true);
    card->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { Click(); });
    _stage = BuildStage(Frac("Art", card->transform(), 0, 0.34f, 1, 1), c, false, true);
    Transform* k = card->transform();
    _icon = Picture(El("Icon", k, BL, {24, 24}, {h * 0.26f, h * 0.26f}), c.art->icon);
    // The text gets what the icon and the button leave. For a card of 1200 by 800 the icon takes
    // 208, the text starts at 256, the button is 340 wide and 548 remain for the text.
    float textX = 48 + h * 0.26f, ctaWidth = std::min(340.0f, w * 0.3f), textWidth = w - textX - ctaWidth - 56;
    Label("Title", k, BL, {textX, h * 0.17f}, {textWidth, 70}, c.campaign.title, int(std::min(56.0f, h * 0.075f)), INK,
          true, TextAnchor::MiddleLeft);
    Label("Tagline", k, BL, {textX, h * 0.06f}, {textWidth, 50}, c.campaign.tagline, int(std::min(34.0f, h * 0.05f)),
          INK_DIM, false, TextAnchor::MiddleLeft);
    Button* cta = Press("CallToAction", k, BR, {-28, 28}, {ctaWidth, h * 0.14f}, c.campaign.accent,
                        c.campaign.callToAction, int(std::min(40.0f, w * 0.045f)), nullptr, DARK_INK);
    cta->onClick.AddListener([this] { Click(); });
    _ctaText = cta->GetComponentInChildren<Text>();
    AdBadge(k, TL, {16, -16}, 1, c.campaign.accent);
    // The positive offset pushes the cross 28 units out over the card's corner, which works
    // because nothing clips it.
    _close = CrossButton("Close", k, TR, {28, 28}, 84, *c.art);
    _close->onClick.AddListener([this] { Close(); });
    // Called once, since Update does not animate this format. At 0.72 the first three walkers have
    // already faded out and the fourth stands at about 0.66, with no flash lit.
    AnimateStage(_stage, 0.72f, false);  // a still from the night, the horde at the wall
}

void HouseAdView::BuildDislikeSheet() {
    // Covers the whole screen and not just the strip, so nothing else can be touched while the
    // question is open. It closes through an option or through Cancel.
    RectTransform* sheet = Frac("Dislike", transform(), 0, 0, 1, 1);
    Picture(sheet, nullptr, Color(0, 0, 0, 0.5f), true);
    RectTransform* box = El("Box", sheet->transform(), MID, {}, {760, 520});
    Picture(box, nullptr, Color(0.95f, 0.95f, 0.93f, 1), true);
    Label("Question", box->transform(), TOP, {0, -30}, {700, 60}, "Why hide this ad?", 40, DARK_INK, true);
    // ChooseDislike holds the same texts in the same order and reports them by index, so a change
    // here has to be made there too.
    static const char* const OPTIONS[3] = {"Not interested", "Seen it too often", "Not relevant to me"};
    for (int i = 0; i < 3; ++i) {
        Button* b = Press("Option", box->transform(), TOP, {0, -110 - i * 96.0f}, {640, 80},
                          Color(0.86f, 0.87f, 0.86f, 1), OPTIONS[i], 34, nullptr, DARK_INK);
        b->onClick.AddListener([this, i] { ChooseDislike(i); });
    }
    Button* cancel =
        Press("Cancel", box->transform(), BOTTOM, {0, 24}, {300, 70}, Color(0.3f, 0.32f, 0.35f, 1), "Cancel", 32);
    cancel->onClick.AddListener([this] { CancelDislike(); });
    _dislikeSheet = sheet->gameObject();
    _dislikeSheet->SetActive(false);
}

void HouseAdView::ShowSlide(int index) {
    // Wraps around to the first creative after the last, and restarts the clock that times the
    // slide.
    _slide = index % int(_creatives.size());
    _slideElapsed = 0;
    const Creative& c = creative();
    _icon->sprite = c.art->icon;
    _title->text = c.campaign.title;
    _tagline->text = c.campaign.tagline;
    _ctaText->text = c.campaign.callToAction;
    _ctaBack->color = c.campaign.accent;
}

void HouseAdView::Update() {
    if (_finished) return;
    // Unscaled time is essential: a video sets the time scale to 0, and scaled time would leave it
    // standing on its first frame.
    float dt = Time::unscaledDeltaTime();
    if (!_shownSent) {
        // Set before the callback runs so that it is sent once. Sending it from the first update
        // and not from Open means the caller already has the view in hand.
        _shownSent = true;
        dt = 0;  // time on screen counts from the first frame shown
        if (_callbacks.shown) _callbacks.shown();
    }
    _elapsed += dt;
    switch (_format) {
        case HouseAdFormat::RewardedVideo:
        case HouseAdFormat::FullScreenVideo: UpdateVideo(); break;
        case HouseAdFormat::Splash: UpdateSplash(); break;
        case HouseAdFormat::Banner:
            _slideElapsed += dt;
            // Rotation needs a positive interval and at least two creatives. With 30000 ms the
            // next slide comes at the first frame on or after 30 seconds, and any overshoot is
            // dropped by the reset in ShowSlide.
            if (slideIntervalMs > 0 && _creatives.size() > 1 && _slideElapsed * 1000 >= float(slideIntervalMs))
                ShowSlide(_slide + 1);
            break;
        case HouseAdFormat::Interstitial: break;
    }
    // Runs after the slide change, which writes the campaign's caption, so that a download in
    // progress shows its state again in the same frame.
    UpdateCallToAction();
}

void HouseAdView::UpdateVideo() {
    // The lower bound keeps the division below valid when the setting is 0.
    const float length = std::max(_settings.videoSeconds, 0.1f);
    float u = std::min(_elapsed / length, 1.0f);
    if (!_ended) AnimateStage(_stage, u, true);
    _progress->fillAmount = u;
    bool rewarded = _format == HouseAdFormat::RewardedVideo;
    bool skippable = _elapsed >= _settings.skipAfterSeconds;
    // A rewarded video counts down to its end, a full-screen one to the moment it may be skipped.
    // Rounding up shows whole seconds still to wait: 4.2 seconds into a 15-second rewarded video
    // it reads 11.
    int left = int(std::ceil((rewarded ? length : _settings.skipAfterSeconds) - _elapsed));
    char text[48];
    std::snprintf(text, sizeof text, rewarded ? "Reward in %d s" : "Skip in %d", std::max(left, 0));
    _countdown->text = text;
    // Once skipping is allowed, a full-screen video swaps the countdown for the skip button, while
    // a rewarded one keeps counting and gains the cross. All of them go when the video has ended.
    _skip->gameObject()->SetActive(!rewarded && skippable && !_ended);
    _countdown->gameObject()->SetActive(!(!rewarded && skippable) && !_ended);
    _close->gameObject()->SetActive(rewarded && skippable && !_ended);
    // Happens once, guarded by `_ended`. The end card is already up when `completed` runs, and the
    // ad remains until the player closes it or it is removed.
    if (!_ended && _elapsed >= length) {
        _ended = true;
        _chrome->SetActive(false);
        _endCard->SetActive(true);
        if (_callbacks.completed) _callbacks.completed();
    }
}

void HouseAdView::UpdateSplash() {
    const float length = std::max(_settings.splashSeconds, 0.1f);
    // Plays only a slice of the story, from 0.55 to 0.65, where the fight is under way, and then
    // holds there while the splash waits.
    AnimateStage(_stage, 0.55f + 0.1f * std::min(_elapsed / length, 1.0f), false);
    int left = std::max(int(std::ceil(length - _elapsed)), 0);
    // Only the caption counts down; the button works from the start, as Skip puts no time limit on
    // a splash.
    _countdown->text = left > 0 ? "Skip " + std::to_string(left) : "Skip";
    if (!_timeOverSent && _elapsed >= length) {
        _timeOverSent = true;
        if (_callbacks.timeOver) _callbacks.timeOver();
    }
    // The back key dismisses a splash as the system would.
    if (Input::GetKeyDown(KeyCode::Escape)) Close();
}

void HouseAdView::UpdateCallToAction() {
    if (!_callbacks.download || !_ctaText) return;
    // Below 0 there is nothing to report and the caption stays as it is. From 0 up to 1 the value
    // is a fraction, so 0.374 reads as 37%; from 1 it is installing, and from 2 it can be opened.
    float d = _callbacks.download();
    if (d < 0) return;
    char text[48];
    if (d >= 2) std::snprintf(text, sizeof text, "Open");
    else if (d >= 1) std::snprintf(text, sizeof text, "Installing...");
    else std::snprintf(text, sizeof text, "Downloading %d%%", int(d * 100));
    _ctaText->text = text;
    // Only videos have an end card, so this stays null for the other formats.
    if (_endCtaText) _endCtaText->text = text;
}

Button* HouseAdView::WayOut() const {
    // Returns the first of these the player can actually see. Testing the hierarchy matters after
    // a video ends: its buttons sit under the hidden chrome, and the end card's cross is found
    // instead. Null means there is no way out yet, as early in a rewarded video.
    for (const Ref<Button>& b : {_skip, _close, _endClose, _dislike})
        if (b && b->gameObject()->ActiveInHierarchy()) return b.Get();
    return nullptr;
}

void HouseAdView::Skip() {
    if (_finished) return;
    // Checks the time again even though the button is hidden until then, so a call from elsewhere
    // cannot skip too early.
    if (_format == HouseAdFormat::FullScreenVideo && _elapsed < _settings.skipAfterSeconds) return;
    if (_callbacks.skipped) _callbacks.skipped();
    // A skipped video closes; a splash waits for the game to take it down.
    if (_format == HouseAdFormat::FullScreenVideo) Close();
}

void HouseAdView::Close() {
    if (_finished) return;
    if (_format == HouseAdFormat::Splash) {
        if (_callbacks.closed) _callbacks.closed();
        return;  // the game takes the splash down
    }
    // The callback runs before Finish, so during it the view still exists and a video still holds
    // the game's time at 0.
    if (_callbacks.closed) _callbacks.closed();
    Finish();
}

void HouseAdView::Click() {
    // A click is ignored while the dislike sheet is open. It leaves the ad on screen, so it can be
    // reported more than once.
    if (_finished || (_dislikeSheet && _dislikeSheet->ActiveSelf())) return;
    if (_callbacks.clicked) _callbacks.clicked();
}

void HouseAdView::OpenDislike() {
    // Only banners build the sheet; for other formats there is nothing to open.
    if (_finished || !_dislikeSheet) return;
    if (!_callbacks.disliked) return Close();  // shown without a dislike callback: the cross closes
    _dislikeSheet->SetActive(true);
    if (_callbacks.dislikeShown) _callbacks.dislikeShown();
}

void HouseAdView::ChooseDislike(int option) {
    if (_finished || !_dislikeSheet) return;
    static const char* const OPTIONS[3] = {"Not interested", "Seen it too often", "Not relevant to me"};
    _dislikeSheet->SetActive(false);
    // The clamp protects only the lookup of the text; the option number is passed on as given. The
    // banner itself stays up, so taking it down is left to whoever receives the callback.
    if (_callbacks.disliked) _callbacks.disliked(option, OPTIONS[std::clamp(option, 0, 2)]);
}

void HouseAdView::CancelDislike() {
    if (_finished || !_dislikeSheet) return;
    _dislikeSheet->SetActive(false);
    if (_callbacks.dislikeCancelled) _callbacks.dislikeCancelled();
}

void HouseAdView::Remove() {
    // Marks an ad taken down from outside. Unlike Close, this path calls no callback.
    _removed = true;
    Finish();
}

void HouseAdView::Finish() {
    if (_finished) return;
    _finished = true;
    // Restores the speed only if time is still stopped; if the game has set a speed of its own
    // meanwhile, that one stands.
    if (_pausesGame && Time::timeScale() == 0) Time::SetTimeScale(_savedTimeScale);
    // Cleared so that OnDestroy, which follows, does not restore the time scale a second time over
    // a later pause by the game.
    _pausesGame = false;
    Destroy(gameObject());
}

// Does nothing after a normal Finish, which has already cleared the flag; it matters when the
// object is destroyed without passing through there.
void HouseAdView::OnDestroy() {
    // Gone with its scene: the game's time must not stay stopped by a video nobody can see.
    if (_pausesGame && Time::timeScale() == 0) Time::SetTimeScale(_savedTimeScale);
    _pausesGame = false;
}

}  // namespace engine::ads
