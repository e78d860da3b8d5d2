// Hook order of the frame loop, recorded by a component that writes every hook it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/SceneHarness.h"

using namespace engine;

namespace {

// Shared by the components and free functions of these tests. It outlives a single test, so the
// fixture clears it.
std::vector<std::string> g_log;

// Writes "label.Hook" for each hook overridden here, so several recorders can share one log and
// still be told apart.
class Recorder final : public Component {
    ENGINE_COMPONENT(Recorder)
public:
    std::string label;
    explicit Recorder(std::string l = "") : label(std::move(l)) {}

protected:
    void Awake() override { g_log.push_back(label + ".Awake"); }
    void OnEnable() override { g_log.push_back(label + ".OnEnable"); }
    void Start() override { g_log.push_back(label + ".Start"); }
    void Update() override { g_log.push_back(label + ".Update"); }
    void LateUpdate() override { g_log.push_back(label + ".LateUpdate"); }
    void FixedUpdate() override { g_log.push_back(label + ".FixedUpdate"); }
    void OnDisable() override { g_log.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(label + ".OnDestroy"); }
};

// Creates an object with a recorder from its Update, once.
class Spawner final : public Component {
    ENGINE_COMPONENT(Spawner)
public:
    // Also serves as the once-only flag: while it refers to a living object, Update returns early.
    Ref<GameObject> spawned;

protected:
    void Update() override {
        if (spawned) return;
        // This entry and the one after the creation bracket it, so the test can see whether the
        // new component's hooks ran inside the calls or later.
        g_log.push_back("spawn");
        GameObject* g = GameObject::Create("spawned");
        g->AddComponent<Recorder>("S");
        spawned = g;
        g_log.push_back("spawned");
    }
};

// Gives the first occurrence, which is what order checks need for hooks that repeat, such as
// Update. The result is -1 when the entry is absent, and tests use that to show a hook has not
// run.
long IndexOf(const std::string& entry) {
    for (size_t i = 0; i < g_log.size(); ++i)
        if (g_log[i] == entry) return long(i);
    return -1;
}

int CountOf(const std::string& entry) { return int(std::count(g_log.begin(), g_log.end(), entry)); }

// googletest builds a new fixture for each test, so each one gets its own harness; only the global
// log has to be reset by hand.
class Lifecycle : public testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    test::SceneHarness h;
};

}  // namespace

TEST_F(Lifecycle, SceneLoadRunsEveryCreationHookBeforeAnyStart) {
    h.LoadFixture([](Scene&) {
        GameObject* a = GameObject::Create("a");
        a->AddComponent<Recorder>("A1");
        a->AddComponent<Recorder>("A2");
        GameObject* child = GameObject::Create("child", a->transform());
        child->AddComponent<Recorder>("C");
        GameObject* hidden = GameObject::Create("hidden");
        hidden->AddComponent<Recorder>("H");
        // Set while the scene is still being built, before creation hooks run, so H gets neither
        // Awake nor OnEnable on load.
        hidden->SetActive(false);
        GameObject* off = GameObject::Create("disabled");
        // A disabled component on an active object still gets Awake, but no OnEnable and no Start.
        off->AddComponent<Recorder>("D")->SetEnabled(false);
    });
    // Loaded: creation hooks ran, no Start yet; the inactive object is not awake.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A1.Awake", "A1.OnEnable", "A2.Awake", "A2.OnEnable", "C.Awake",
                                               "C.OnEnable", "D.Awake"}));
    h.Step();
    // D.Awake is the last creation hook in the list checked above, so a Start after it comes after
    // all of them.
    long lastAwake = IndexOf("D.Awake");
    for (const char* s : {"A1.Start", "A2.Start", "C.Start"}) EXPECT_GT(IndexOf(s), lastAwake) << s;
    // A1 comes before C in the scene. If each component started and updated in turn, A1.Update
    // would be logged ahead of C.Start.
    EXPECT_LT(IndexOf("C.Start"), IndexOf("A1.Update")) << "every Start before any Update";
    EXPECT_EQ(IndexOf("D.Start"), -1) << "a disabled component does not start";
    EXPECT_EQ(IndexOf("H.Awake"), -1);

    g_log.clear();
    h.scene().Find("a");  // still there
    GameObject* hidden = nullptr;
    // Find skips inactive objects, so the hidden one is reached through the type lookup that
    // includes them.
    for (Recorder* r : h.scene().FindObjectsOfType<Recorder>(true))
        if (r->label == "H") hidden = r->gameObject();
    ASSERT_NE(hidden, nullptr);
    // No frame is stepped before the log is checked: both hooks must run inside this call.
    hidden->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"H.Awake", "H.OnEnable"})) << "awakes when first activated";
}

TEST_F(Lifecycle, ObjectCreatedInPlayAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    h.LoadFixture([](Scene&) { GameObject::Create("spawner")->AddComponent<Spawner>(); });
    // The spawner creates its object in an Update; the further frames leave room for the new
    // component to start and update, and would show a second Start.
    h.Step(3);
    long awake = IndexOf("S.Awake");
    ASSERT_GE(awake, 0);
    // The neighbours in the log must read spawn, S.Awake, S.OnEnable, spawned, with nothing in
    // between.
    EXPECT_EQ(g_log[size_t(awake) - 1], "spawn");
    EXPECT_EQ(g_log[size_t(awake) + 1], "S.OnEnable");
    EXPECT_EQ(g_log[size_t(awake) + 2], "spawned") << "creation hooks run inside the creating call";
    EXPECT_LT(IndexOf("S.Start"), IndexOf("S.Update"));
    EXPECT_EQ(CountOf("S.Start"), 1);
}

TEST_F(Lifecycle, FixedStepsFollowAccumulatedGameTime) {
    h.LoadFixture([](Scene&) { GameObject::Create("a")->AddComponent<Recorder>("A"); });
    h.SetFrameSeconds(0.05f);
    h.Step();  // started (fixed steps of the first frame come before any Start)
    // Drops the first frame's entries, so the counts below cover only the frames stepped from here
    // on.
    g_log.clear();
    h.Step(4);  // 0.2 s of game time: ten steps of 0.02 s
    EXPECT_EQ(CountOf("A.FixedUpdate"), 10);
    Time::SetTimeScale(0);
    h.Step(4);
    EXPECT_EQ(CountOf("A.FixedUpdate"), 10) << "no fixed steps while time stands still";
    // Four frames at normal speed and four with time stopped: Update follows frames, not game
    // time.
    EXPECT_EQ(CountOf("A.Update"), 8) << "frames still run";
}

TEST_F(Lifecycle, DeactivatingAParentDisablesChildrenAndReactivationEnablesThem) {
    h.LoadFixture([](Scene&) {
        GameObject* p = GameObject::Create("p");
        GameObject::Create("c", p->transform())->AddComponent<Recorder>("C");
    });
    h.Step();
    // Both pointers are taken while the objects are active; once the parent is off, Find no longer
    // returns the child.
    GameObject* p = h.scene().Find("p");
    GameObject* c = h.scene().Find("c");
    g_log.clear();
    p->SetActive(false);
    EXPECT_FALSE(c->ActiveInHierarchy());
    EXPECT_TRUE(c->ActiveSelf());
    EXPECT_EQ(h.scene().Find("c"), nullptr) << "Find sees active objects only";
    // The child is already inactive through its parent, so clearing its own flag changes nothing
    // in effect and calls no hook.
    c->SetActive(false);
    p->SetActive(true);
    EXPECT_FALSE(c->ActiveInHierarchy()) << "its own flag still holds it off";
    c->SetActive(true);
    // Four flag changes give just one pair of hooks: they fire when the effective state changes,
    // not whenever a flag is set.
    EXPECT_EQ(g_log, (std::vector<std::string>{"C.OnDisable", "C.OnEnable"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    struct Killer final : Component {
        ENGINE_COMPONENT(Killer)
    public:
        Ref<GameObject> target;
        bool sawTargetAfterDestroy = false;

    protected:
        void Update() override {
            if (!target) return;
            // Only marks the target. The next line reads the reference in the same frame, when it
            // must still be valid.
            Destroy(target.Get());
            sawTargetAfterDestroy = bool(target);
        }
    };
    // References, because they are read after their objects are gone and must then test false. The
    // killer survives, so a plain pointer does for it.
    Ref<GameObject> victim, victimChild;
    Ref<Recorder> recorder;
    Killer* killer = nullptr;
    h.LoadFixture([&](Scene&) {
        GameObject* v = GameObject::Create("victim");
        recorder = v->AddComponent<Recorder>("V");
        victimChild = GameObject::Create("victimChild", v->transform());
        victim = v;
        killer = GameObject::Create("killer")->AddComponent<Killer>();
        killer->target = v;
    });
    h.Step();
    EXPECT_TRUE(killer->sawTargetAfterDestroy) << "a destroyed object stays until the end of the frame";
    EXPECT_FALSE(victim);
    EXPECT_FALSE(victimChild) << "children go with their parent";
    EXPECT_FALSE(recorder);
    EXPECT_EQ(CountOf("V.OnDestroy"), 1);
    EXPECT_LT(IndexOf("V.OnDisable"), IndexOf("V.OnDestroy"));
    // Only the killer's root is left; the victim has been taken off the scene's root list as well.
    EXPECT_EQ(h.scene().RootTransforms().size(), 1u);
}

TEST_F(Lifecycle, LoadingAnotherSceneDestroysTheOldOneAndKeepsStatics) {
    // Static, so it belongs to no scene and is not reset by a load. The second scene's builder
    // raises it from 0 to 1, which also shows that the builder ran once.
    static int survivor = 0;
    Ref<Recorder> old;
    h.Register("first", [&](Scene&) { old = GameObject::Create("old")->AddComponent<Recorder>("O"); });
    h.Register("second", [](Scene&) { survivor += 1; });
    h.Load("first");
    h.Step();
    // Only a request: the old recorder is still alive on the next line and goes during the step
    // after it.
    App::LoadScene("second");
    EXPECT_TRUE(old) << "a load replaces the scene at the end of the frame, not at the call";
    h.Step();
    EXPECT_FALSE(old);
    EXPECT_EQ(CountOf("O.OnDestroy"), 1);
    EXPECT_EQ(h.scene().name(), "second");
    EXPECT_EQ(survivor, 1);
}

TEST_F(Lifecycle, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    h.Register("menu", [](Scene&) { GameObject::Create("menuObject"); });
    h.Register("game", [](Scene&) { GameObject::Create("gameObject")->AddComponent<Recorder>("G"); });
    h.Load("menu");
    auto op = App::LoadSceneAsync("game");
    // Must be set before the first step, or the new scene could take over as soon as its loading
    // is done.
    op->allowSceneActivation = false;
    bool completed = false;
    op->completed = [&](AsyncOperation&) { completed = true; };
    EXPECT_FLOAT_EQ(op->progress(), 0);
    // More frames than this small builder needs, so progress has reached its ceiling of 0.9 and
    // stays there. The last tenth comes only with activation.
    h.Step(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(h.scene().name(), "menu") << "the old scene plays on meanwhile";
    EXPECT_EQ(IndexOf("G.Awake"), -1) << "a held-back scene runs no hooks";
    op->allowSceneActivation = true;
    h.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(h.scene().name(), "game");
    EXPECT_EQ(CountOf("G.Awake"), 1);
}

// A scene whose builder defers three pieces of work: weights 1, 2 and 1 beside the builder's own 1.
void BuildSteppedScene(Scene& scene) {
    GameObject::Create("built")->AddComponent<Recorder>("B");
    // No weight is given, so the step counts as 1.
    scene.AddLoadStep("first", [] { g_log.push_back("step1"); });
    // The step captures the scene by reference and runs after the builder has returned, so the
    // scene must stay alive until its queue is empty.
    scene.AddLoadStep(
        "second",
        [&scene] {
            g_log.push_back("step2");
            // Created in a later frame than the builder's objects during an async load, yet it
            // must land in the scene being loaded, not in the one still playing.
            GameObject::Create("madeInStep")->AddComponent<Recorder>("S");
            // A step may find it needs more work; it joins the end of the queue.
            scene.AddLoadStep("late", [] { g_log.push_back("step3"); });
        },
        2);
}

TEST_F(Lifecycle, AsyncLoadRunsOneLoadStepPerFrameAndProgressFollowsTheirWeights) {
    h.Register("menu", [](Scene&) { GameObject::Create("menuObject"); });
    h.Register("game", BuildSteppedScene);
    h.Load("menu");
    auto op = App::LoadSceneAsync("game");
    op->allowSceneActivation = false;
    std::vector<float> progress;
    std::vector<std::string> labels;
    for (int i = 0; i < 5; ++i) {
        h.Step();
        progress.push_back(op->progress());
        // The label names the step that is due next, not the one just run: after the builder's
        // frame it is already "first", and it is empty once the queue is.
        labels.push_back(op->stepLabel());
    }
    // Builder (1 of 4 known), step 1 (2 of 4), step 2 adds "late" (4 of 5), late (5 of 5), held back.
    std::vector<float> expected = {0.9f * 1 / 4, 0.9f * 2 / 4, 0.9f * 4 / 5, 0.9f, 0.9f};
    // The finished share of the known weight is scaled to 0.9. When "late" joins, the total grows
    // from 4 to 5, so the third frame gives 0.9 * 4 / 5 = 0.72.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-6f) << "frame " << i;
    EXPECT_EQ(labels, (std::vector<std::string>{"first", "second", "late", "", ""}));
    EXPECT_EQ(h.scene().name(), "menu");
    EXPECT_EQ(h.scene().Find("madeInStep"), nullptr) << "objects made by a step belong to the loading scene";
    EXPECT_EQ(IndexOf("B.Awake"), -1);
    op->allowSceneActivation = true;
    h.Step();
    ASSERT_EQ(h.scene().name(), "game");
    EXPECT_NE(h.scene().Find("madeInStep"), nullptr);
    // The last step comes before the first creation hook, so components awake in a fully built
    // scene.
    EXPECT_LT(IndexOf("step3"), IndexOf("B.Awake"));
    EXPECT_EQ(CountOf("S.Awake"), 1);
}

TEST_F(Lifecycle, SynchronousLoadRunsEveryLoadStepBeforeAnyCreationHook) {
    h.Register("game", BuildSteppedScene);
    // No frame is stepped here: the builder, its queued steps and then the creation hooks all run
    // within the load.
    h.Load("game");
    EXPECT_LT(IndexOf("step1"), IndexOf("step2"));
    EXPECT_LT(IndexOf("step3"), IndexOf("B.Awake"));
    EXPECT_LT(IndexOf("step3"), IndexOf("S.Awake"));
    // The queue must be empty, including the step that was added while another one was running.
    EXPECT_FALSE(h.scene().HasLoadSteps());
}

TEST_F(Lifecycle, AsyncLoadOfAnUnknownSceneFailsAtOnceAndKeepsTheCurrentOne) {
    h.LoadFixture([](Scene&) { GameObject::Create("stay"); });
    auto op = App::LoadSceneAsync("nowhere");
    // The caller gets an operation object even for an unknown name, and failure shows on it before
    // any frame runs.
    EXPECT_TRUE(op->failed());
    h.Step(2);
    // A failed load never counts as done, so code waiting on it has to look at failed() as well.
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(h.scene().Find("stay"), nullptr);
}

TEST_F(Lifecycle, LoadingAnUnknownSceneLogsAndKeepsTheCurrentOne) {
    h.LoadFixture([](Scene&) { GameObject::Create("stay"); });
    // Unlike the async form, this returns no operation to ask, so the failure shows in the log,
    // which must mention the requested name.
    App::LoadScene("nowhere");
    h.Step();
    EXPECT_NE(h.scene().Find("stay"), nullptr);
    EXPECT_TRUE(h.Logged("nowhere"));
}
