// Timed sequences: first step at once, waits in game time, owner rules, chains of handles.
#include <gtest/gtest.h>

#include "game/core/CoroutineManager.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

namespace {

class Stepper final : public Component {
    ENGINE_COMPONENT(Stepper)
public:
    std::vector<std::pair<int, int64_t>> steps;  // (step, frame in which it ran)
    SequenceHandle latest;

    Sequence Steps(float waitSeconds, int count) {
        for (int i = 0; i < count; ++i) {
            steps.emplace_back(i, Time::frameCount());
            co_await Wait(waitSeconds);
        }
        steps.emplace_back(count, Time::frameCount());
    }
    // A chain: each step starts the next and ends, keeping the handle of the latest.
    Sequence Chain(int n) {
        steps.emplace_back(n, Time::frameCount());
        co_await Wait(0.1f);
        latest = StartSequence(Chain(n + 1));
    }
};

// A free-standing sequence: it must not touch whoever started it.
Sequence Countdown(int* counter, float seconds) {
    co_await Wait(seconds);
    ++*counter;
}

class Sequences : public testing::Test {
protected:
    Stepper* Make() {
        h.LoadFixture([this](Scene&) { stepper = GameObject::Create("stepper")->AddComponent<Stepper>(); });
        h.Step();
        return stepper;
    }
    test::SceneHarness h;
    Stepper* stepper = nullptr;
};

}  // namespace

TEST_F(Sequences, FirstStepRunsAtOnceAndWaitsCountGameTime) {
    Stepper* s = Make();
    int64_t start = Time::frameCount();
    SequenceHandle handle = s->StartSequence(s->Steps(0.1f, 2));
    ASSERT_EQ(s->steps.size(), 1u) << "the first step runs inside StartSequence";
    EXPECT_EQ(s->steps[0].second, start);
    h.Step(5);
    EXPECT_EQ(s->steps.size(), 1u) << "5 frames of 1/60 s are less than 0.1 s";
    h.Step();
    ASSERT_EQ(s->steps.size(), 2u) << "resumes in the first frame with 0.1 s elapsed";
    EXPECT_EQ(s->steps[1].second, start + 6);
    h.Step(6);
    EXPECT_EQ(s->steps.size(), 3u);
    EXPECT_FALSE(s->IsSequenceRunning(handle));
    s->StopSequence(handle);  // finished: nothing happens
    s->StopSequence({});      // empty: nothing happens
    EXPECT_TRUE(h.problems().empty());
}

TEST_F(Sequences, TimeScaleZeroFreezesWaits) {
    Stepper* s = Make();
    s->StartSequence(s->Steps(0.1f, 1));
    Time::SetTimeScale(0);
    h.Step(600);
    EXPECT_EQ(s->steps.size(), 1u);
    Time::SetTimeScale(1);
    h.Step(6);
    EXPECT_EQ(s->steps.size(), 2u);
    // Double speed halves the real time a wait takes.
    Time::SetTimeScale(2);
    s->steps.clear();
    s->StartSequence(s->Steps(0.1f, 1));
    h.Step(3);
    EXPECT_EQ(s->steps.size(), 2u);
}

TEST_F(Sequences, DeactivatingTheOwnerStopsItButDisablingTheComponentDoesNot) {
    Stepper* s = Make();
    SequenceHandle a = s->StartSequence(s->Steps(0.1f, 3));
    s->SetEnabled(false);
    h.Step(6);
    EXPECT_EQ(s->steps.size(), 2u) << "a disabled component's sequences go on";
    EXPECT_TRUE(s->IsSequenceRunning(a));
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->IsSequenceRunning(a));
    s->gameObject()->SetActive(true);
    h.Step(30);
    EXPECT_EQ(s->steps.size(), 2u) << "reactivation does not bring it back";
    // Destroying the owner stops it as well.
    s->StartSequence(s->Steps(0.1f, 3));
    Destroy(s->gameObject());
    h.Step(30);
    EXPECT_EQ(h.scene().Sequences().RunningCount(), 0u);
}

TEST_F(Sequences, StoppingTheLatestHandleOfAChainStopsTheChain) {
    Stepper* s = Make();
    s->latest = s->StartSequence(s->Chain(0));
    h.Step(6 * 3);
    ASSERT_EQ(s->steps.size(), 4u);
    s->StopSequence(s->latest);
    h.Step(60);
    EXPECT_EQ(s->steps.size(), 4u);
    EXPECT_EQ(h.scene().Sequences().RunningCount(), 0u);
}

TEST_F(Sequences, HostedSequenceFinishesAfterItsStarterIsDestroyed) {
    int counter = 0;
    h.LoadFixture([](Scene&) {
        GameObject::Create("host")->AddComponent<game::CoroutineManager>();
        GameObject::Create("starter")->AddComponent<Stepper>();
    });
    h.Step();
    game::CoroutineManager::Coroutine(Countdown(&counter, 0.5f));
    Destroy(h.scene().Find("starter"));
    h.RunSeconds(0.6f);
    EXPECT_EQ(counter, 1);
    // The host going away ends what it runs.
    game::CoroutineManager::Coroutine(Countdown(&counter, 0.5f));
    game::CoroutineManager::_instance->gameObject()->SetActive(false);
    h.RunSeconds(1);
    EXPECT_EQ(counter, 1);
}

TEST_F(Sequences, SequencesStartedOverAndOverReuseTheirFramesOnceWarm) {
    Stepper* s = Make();
    int counter = 0;
    // Warm: as many running at once as the steady pattern below keeps in flight.
    for (int i = 0; i < 4; ++i) s->StartSequence(Countdown(&counter, 0.05f));
    h.RunSeconds(0.1f);
    size_t warm = Sequence::FramesAllocated();
    for (int i = 0; i < 200; ++i) {
        s->StartSequence(Countdown(&counter, 0.05f));
        h.Step();
    }
    h.RunSeconds(0.1f);
    EXPECT_EQ(counter, 204);
    EXPECT_EQ(Sequence::FramesAllocated(), warm) << "finished frames are reused, not allocated again";
}
