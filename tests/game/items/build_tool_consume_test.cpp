/*
 * Puts build pieces, an axe and a stack of food in the player's hand and checks what using them
 * does to the scene, the quick bar and the player's gauges. Each test makes an inactive template,
 * copies it and works the copy, either by calling its methods or by holding a key, while the
 * harness advances the frames. Counters and sounds are compared with a baseline taken just before
 * the action. Items that may be destroyed are watched through a Ref, which turns false when the
 * object goes, where a raw pointer would dangle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "game/inventory/UIQuick.h"
#include "game/items/AxeTool.h"
#include "game/items/BuildItem.h"
#include "game/items/ConsumeItem.h"
#include "game/items/ItemManager.h"
#include "game/player/PlayerState.h"
#include "game/ui/UIWait.h"
#include "tests/game/items/CombatFixture.h"
#include "tests/support/MathAsserts.h"

using namespace engine;
using combat_test::CombatFixture;

namespace {

struct ItemsFixture : CombatFixture {
    // A wall piece template (collider disabled) with `hp` health and `count` pieces, copied and
    // taken in hand.
    // A floor-tile template (collider disabled) with `hp` health and `count` pieces, copied and
    // taken in hand: from quick-bar slot `slot`, or straight into the hand with -1.
    game::BuildItem* TakePiece(int hp, int count, int slot = -1) {
        GameObject* t = GameObject::Create("FloorPiece");
        t->AddComponent<MeshRenderer>(Primitives::Box({1, 0.2f, 1}), nullptr);
        t->AddComponent<BoxCollider>()->size = {1, 0.2f, 1};
        t->SetActive(false);
        game::BuildItem* templ = content::AddBuildPiece(*t, hp, count);
        // The cast is unchecked and relies on the template being a BuildItem. The copy is what the
        // tests work with; the template stays inactive in the scene.
        auto* piece = static_cast<game::BuildItem*>(templ->InstantiateItem());
        // With -1 the stack is in hand but in no slot, which is enough for preview checks. A test
        // that looks at the bar after the stack runs out needs a real slot.
        if (slot >= 0) Hold(piece, slot);
        else piece->SelectItem(hand.Get());
        return piece;
    }
};

}  // namespace

TEST(BuildItem, SnapRoundsHalvesToTheEvenNeighbour) {
    // Ties go to the even whole number, so 2.5 gives 2 but 3.5 gives 4; rounding halves away from
    // zero would fail on 2.5, -2.5 and 0.5. The values 2.49, 2.51 and -0.6 are no ties and go to
    // the nearest.
    const std::pair<float, float> cases[] = {{2.5f, 2},  {3.5f, 4},  {-3.5f, -4}, {-2.5f, -2}, {0.5f, 0},
                                             {2.49f, 2}, {2.51f, 3}, {-0.6f, -1}, {7, 7}};
    for (auto [in, out] : cases) EXPECT_EQ(game::BuildItem::SnapCoordinate(in), out) << in;
}

TEST(BuildItem, PreviewFollowsTheSnappedPointTurnsInQuarterTurnsAndStartsAtHeadingZero) {
    ItemsFixture fx;
    game::BuildItem* piece = fx.TakePiece(100, 5);
    fx.h.Step();
    // Both horizontal coordinates are ties, 2.5 to 2 and -3.5 to -4, while the height of 1.2 must
    // come through unsnapped.
    piece->StartBuildItem({2.5f, 1.2f, -3.5f});
    GameObject* preview = piece->_instantiateWorldtem.Get();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->ActiveSelf());
    test::ExpectNear(preview->transform()->Position(), {2, 1.2f, -4}, 1e-5f);
    EXPECT_FALSE(preview->GetComponent<Collider>()->Enabled()) << "the preview never blocks the aim ray";
    EXPECT_FALSE(preview->GetComponent<NavMeshObstacle>()->Enabled()) << "nor an enemy's path";

    for (int turn = 1; turn <= 4; ++turn) {
        piece->RotaItem();
        // Comparing rotations avoids reading a raw angle that could be written in several ways.
        // The expected headings are 90, 180, 270 and then 0, since 4 % 4 is 0.
        float heading =
            Quaternion::Angle(preview->transform()->Rotation(), Quaternion::Euler(0, 90.0f * float(turn % 4), 0));
        EXPECT_NEAR(heading, 0, 0.01f) << "turn " << turn;
    }
    // A fifth turn leaves the heading at 90, so the check for index 0 after taking the piece in
    // hand again proves a reset rather than a full circle.
    piece->RotaItem();
    piece->HiddenItem();
    EXPECT_FALSE(preview->ActiveSelf());
    piece->SelectItem(fx.hand.Get());
    EXPECT_EQ(piece->_rotaIndex, 0);
    piece->StartBuildItem({0, 1, 0});
    EXPECT_NEAR(Quaternion::Angle(preview->transform()->Rotation(), Quaternion::Identity()), 0, 0.01f);

    // A ghost: tinted as allowed while it follows the ground, as refused once the ray leaves it.
    fx.h.Step();
    EXPECT_TRUE(piece->previewAllowedNow());
    // No StartBuildItem call comes before these two frames. One frame after a call the preview is
    // still allowed, so the aim has to renew it continually.
    fx.h.Step(2);
    EXPECT_FALSE(piece->previewAllowedNow());
    piece->StartBuildItem({0, 1, 0});
    fx.h.Step();
    EXPECT_TRUE(piece->previewAllowedNow());
    piece->StopBuildItem();
    EXPECT_FALSE(preview->ActiveSelf());
}

TEST(BuildItem, HeldFireKeyPlacesOnePieceEveryThreeTenthsOnTheGroundUntilTheStackIsUsedUp) {
    ItemsFixture fx;
    // Slot 0 rather than the bare hand, because the end of the test checks that the emptied stack
    // has left the bar.
    game::BuildItem* piece = fx.TakePiece(100, 3, /*slot*/ 0);
    Ref<game::BuildItem> inHand = piece;
    game::PlayerCamera::SetLimitX(-50);  // looking down at the ground within reach
    fx.h.Step(2);
    int built = game::PlayerState::buildNum;
    int placeSounds = fx.h.audio().CountOf("place");
    std::vector<int> placedAtFrame;
    fx.h.Key(KeyCode::E, true);
    // At 1/60 s a frame this is 1.5 s. Three pieces need only about 0.6 s, at 0, 0.3 and 0.6, so
    // the rest of the loop shows that a used-up stack places nothing more.
    for (int frame = 0; frame < 90; ++frame) {
        size_t before = fx.catalogue->buildItemList.size();
        fx.h.Step();
        if (fx.catalogue->buildItemList.size() > before) {
            placedAtFrame.push_back(frame);
            game::PlayerCamera::SetLimitY(90);  // turn to fresh ground: the aim ray now meets the piece
        }
    }
    fx.h.Key(KeyCode::E, false);
    ASSERT_EQ(placedAtFrame.size(), 3u);
    EXPECT_EQ(placedAtFrame[0], 0) << "the first press places at once";
    // Eighteen frames of 1/60 s are 0.3 s, and the small allowance absorbs float rounding in that
    // product.
    for (size_t i = 1; i < placedAtFrame.size(); ++i)
        EXPECT_GE(float(placedAtFrame[i] - placedAtFrame[i - 1]) * fx.h.frameSeconds(), 0.3f - 1e-4f);
    EXPECT_EQ(game::PlayerState::buildNum, built + 3);
    EXPECT_EQ(fx.h.audio().CountOf("place"), placeSounds + 3);
    EXPECT_FALSE(inHand) << "the last piece used the stack up";
    EXPECT_FALSE(game::UIQuick::GetQuickItems()[0]);
    EXPECT_EQ(game::UIQuick::CurrentItem(), nullptr);
    for (const Ref<game::BuildItem>& placed : fx.catalogue->buildItemList) {
        ASSERT_TRUE(placed);
        // The template's collider and the preview's obstacle were off, so a placed copy must have
        // both switched on, and be active although its template is not.
        EXPECT_TRUE(placed->GetComponent<Collider>()->Enabled());
        ASSERT_NE(placed->GetComponent<NavMeshObstacle>(), nullptr);
        EXPECT_TRUE(placed->GetComponent<NavMeshObstacle>()->Enabled());
        EXPECT_TRUE(placed->gameObject()->ActiveInHierarchy());
        Vector3 p = placed->transform()->Position();
        // A coordinate equal to its own rounding is a whole number, so this checks the snapping
        // without knowing where the ray met the ground.
        EXPECT_EQ(p.x, std::nearbyint(p.x));
        EXPECT_EQ(p.z, std::nearbyint(p.z));
        // Solid again: the ghost's translucent material stays with the preview.
        for (auto* mr : placed->gameObject()->GetComponentsInChildren<MeshRenderer>(true))
            for (auto& m : mr->materials) EXPECT_FALSE(m && m->transparent);
    }
}

TEST(BuildItem, PlacedPieceWithTwentyFiveHealthLosesToThirtyAndSurvivesTwenty) {
    ItemsFixture fx;
    game::BuildItem* piece = fx.TakePiece(25, 5, 0);
    fx.h.Step();
    piece->StartBuildItem({0, 0.5f, 4});
    piece->FireBtnEvent();
    // Longer than the 0.3 s between placements; a shorter wait would drop the second press and
    // leave one piece in the list.
    fx.h.RunSeconds(0.4f);
    piece->StartBuildItem({3, 0.5f, 4});
    piece->FireBtnEvent();
    ASSERT_EQ(fx.catalogue->buildItemList.size(), 2u);
    // The list keeps the order of placing, so index 0 is the first piece. 25 - 30 falls below zero
    // and destroys it, while 25 - 20 leaves 5.
    Ref<game::BuildItem> weak = fx.catalogue->buildItemList[0], strong = fx.catalogue->buildItemList[1];
    weak->Injured(-30);
    strong->Injured(-20);
    fx.h.Step();
    EXPECT_FALSE(weak);
    ASSERT_TRUE(strong);
    EXPECT_EQ(strong->curHP, 5);
    ASSERT_EQ(fx.catalogue->buildItemList.size(), 1u);
    EXPECT_EQ(fx.catalogue->buildItemList[0], strong);
}

TEST(AxeTool, HeldFireStrikesOnceASecondWithAnimationAndSoundAndTouchesNothing) {
    CombatFixture fx;
    GameObject* t = GameObject::Create("Axe");
    GameObject::Create("Head", t->transform())
        ->AddComponent<MeshRenderer>(Primitives::Box({0.1f, 0.1f, 0.5f}), nullptr);
    t->SetActive(false);
    auto* axe = static_cast<game::AxeTool*>(content::AddAxe(*t)->InstantiateItem());
    axe->SelectItem(fx.hand.Get());
    test::ExpectNear(axe->transform()->LocalPosition(), {-0.37f, 0.1f, 0}, 1e-6f);
    fx.h.Step();
    auto* animator = axe->GetComponent<Animator>();
    game::Enemy& enemy = fx.EnemyInPlay();  // right ahead, within an axe's reach
    fx.h.Step();
    int health = enemy.curHP();
    size_t sounds = fx.h.audio().plays().size();
    int strikes = 0, started = animator->StatesStarted();
    // Counted after the axe and the enemy exist and have had their first frames, so any object a
    // strike left behind would show as a difference.
    size_t objects = ObjectRegistry::LiveCount();
    std::string lastState;
    for (int frame = 0; frame < 150; ++frame) {  // 2.5 s
        axe->FireBtnEvent();
        // Read between the pull and the step: a strike started by this very call still has state
        // time 0, so each strike is counted once however long it lasts.
        if (animator->CurrentState() == game::AxeTool::STRIKE_STATE && animator->StateTime() == 0) ++strikes;
        fx.h.Step();
    }
    EXPECT_EQ(strikes, 3);  // at 0, 1 and 2 s
    EXPECT_EQ(fx.h.audio().plays().size(), sounds + 3);
    // Only a lower bound, because the count isn't limited to the strike state.
    EXPECT_GE(animator->StatesStarted() - started, 3);
    EXPECT_EQ(ObjectRegistry::LiveCount(), objects);
    EXPECT_EQ(enemy.curHP(), health);
}

TEST(ConsumeItem, UseAfterTheOneSecondWaitRestoresTheGaugesAndCountsTheStackDown) {
    CombatFixture fx;
    GameObject* t = GameObject::Create("Tin");
    GameObject::Create("Can", t->transform())
        ->AddComponent<MeshRenderer>(Primitives::Box({0.1f, 0.14f, 0.1f}), nullptr);
    t->SetActive(false);
    auto* food = static_cast<game::ConsumeItem*>(content::AddConsumable(*t, 20, 0.3f, 0, false, 2)->InstantiateItem());
    fx.Hold(food, 0);
    fx.h.Step();
    // The baselines below are read after these calls. With health already at its maximum, min(hp +
    // 20, maxhp) would equal hp and the check would pass without any healing.
    game::PlayerState::SetHp(-50);
    game::PlayerState::SetFood(-0.5f);
    auto* state = game::PlayerState::_instance.Get();
    int hp = state->curhp();
    float f = state->food(), water = state->water();

    food->FireBtnEvent();
    food->FireBtnEvent();  // a second press during the wait does nothing
    EXPECT_EQ(fx.h.audio().CountOf("eat"), 1);
    // 0.9 s and then 0.2 s more bracket the one second wait, so both an early and a missing effect
    // are caught.
    fx.h.RunSeconds(0.9f);
    EXPECT_EQ(state->curhp(), hp) << "nothing before the wait is over";
    fx.h.RunSeconds(0.2f);
    EXPECT_EQ(state->curhp(), std::min(hp + 20, state->maxhp()));
    EXPECT_NEAR(state->food(), std::min(f + 0.3f, 1.0f), 1e-6f);
    EXPECT_EQ(state->water(), water);
    EXPECT_EQ(food->curCount, 1);

    // Another slot chosen during the wait hides the bar: nothing is added, nothing is taken.
    food->FireBtnEvent();
    fx.h.RunSeconds(0.5f);
    // Half way through the wait. The full second that follows goes well past the moment when the
    // use would have taken effect.
    game::UIQuick::SelectItem(1);
    fx.h.RunSeconds(1);
    EXPECT_EQ(food->curCount, 1);
    EXPECT_EQ(state->curhp(), std::min(hp + 20, state->maxhp()));

    // The last use removes the stack from the bar and from the hand.
    game::UIQuick::SelectItem(0);
    fx.h.RunSeconds(0.6f);  // the interval runs only in hand: the dropped press left half of it
    Ref<game::ConsumeItem> last = food;
    food->FireBtnEvent();
    fx.h.RunSeconds(1.1f);
    EXPECT_FALSE(last);
    EXPECT_FALSE(game::UIQuick::GetQuickItems()[0]);
    EXPECT_EQ(game::UIQuick::CurrentItem(), nullptr);
}
