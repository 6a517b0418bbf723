/*
 * Checks in which order and at which moment behaviours get their callbacks. Recorder appends
 * "object:callback" to a global list, the tests build small object trees and run frames of an
 * EngineWorld, and the list is compared with an exact expectation. Function members of Recorder
 * let a test act from inside a callback, for example to destroy, disable or throw. Take() empties
 * the list as it returns it, so tests call it between steps to leave setup callbacks out of the
 * next comparison.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev::engine {
namespace {

// Global rather than a member, since entries must outlive the recorder that wrote them: OnDisable
// and OnDestroy are logged while it is being taken down.
std::vector<std::string> g_log;

class Recorder : public Behaviour {
  public:
    // Each of these runs after its callback has been logged, so the entry is there even if the
    // function throws or disables the component.
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onStart;
    // Turning this off silences Update and LateUpdate in the log only; onUpdate is still called.
    bool logUpdates = true;

  protected:
    // Only the object's name goes in, so two recorders on one object can't be told apart in the
    // log.
    void Rec(const char* what) { g_log.push_back(name() + ":" + what); }
    void Awake() override {
        Rec("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override {
        Rec("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        if (logUpdates) Rec("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        if (logUpdates) Rec("LateUpdate");
    }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
  protected:
    // Drops whatever the objects of an earlier test logged after its last Take().
    void SetUp() override { g_log.clear(); }
    std::vector<std::string> Take() { return std::exchange(g_log, {}); }
    test::EngineWorld world;
};

using Log = std::vector<std::string>;

TEST_F(LifecycleTest, CallbackOrderTable) {
    struct Case {
        const char* title;
        std::function<void()> act;  // runs before one frame
        Log expected;
    };
    std::vector<Case> cases = {
        {"created active: awake, enable at once; start before the first update",
         [] { GameObject::Create("a")->AddComponent<Recorder>(); },
         {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}},
        {"created inactive: nothing until activated",
         [] {
             // Switched off before the component is added; on an active object, Awake would run
             // within AddComponent.
             auto* go = GameObject::Create("b");
             go->SetActive(false);
             go->AddComponent<Recorder>();
         },
         {}},
        {"disabled behaviour on an active object: awake only",
         [] {
             auto* go = GameObject::Create("c");
             // The function passed to AddComponent runs before Awake. Disabling the component
             // after the call returned would be too late, as OnEnable would already be in the log.
             auto* r = go->AddComponent<Recorder>([](Recorder& x) { x.SetEnabled(false); });
             (void)r;
         },
         {"c:Awake"}},
        {"a child follows its parent's activation, parent first",
         [] {
             auto* p = GameObject::Create("p");
             p->SetActive(false);
             p->AddComponent<Recorder>();
             // The child's own flag is on, but under an inactive parent it counts as inactive, so
             // its recorder stays silent until the parent is switched on.
             auto* c = GameObject::Create("ch", p->transform());
             c->AddComponent<Recorder>();
             p->SetActive(true);
         },
         {"p:Awake", "p:OnEnable", "ch:Awake", "ch:OnEnable", "p:Start", "ch:Start", "p:Update",
          "ch:Update", "p:LateUpdate", "ch:LateUpdate"}},
        {"a child with its own flag off stays asleep when the parent activates",
         [] {
             auto* p = GameObject::Create("q");
             p->SetActive(false);
             auto* c = GameObject::Create("qc", p->transform());
             c->SetActive(false);
             c->AddComponent<Recorder>();
             p->SetActive(true);
         },
         {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.title);
        g_log.clear();
        c.act();
        world.RunFrame();
        EXPECT_EQ(Take(), c.expected);
        // Quiet the objects of this case for the next one.
        for (auto* go : world.Scenes().GetActiveScene().GetRootGameObjects()) Object::Destroy(go);
        // Destroy only takes effect in a frame, so one more is run here and the OnDisable and
        // OnDestroy entries it causes are thrown away.
        world.RunFrame();
        g_log.clear();
    }
}

TEST_F(LifecycleTest, InactiveObjectAwakesAtFirstActivationOnly) {
    auto* go = GameObject::Create("w");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->logUpdates = false;
    world.RunFrame();
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (Log{"w:Awake", "w:OnEnable"}));
    // This frame delivers Start. Switching off and on afterwards repeats OnDisable and OnEnable,
    // but neither Awake nor Start.
    world.RunFrame();
    go->SetActive(false);
    go->SetActive(true);
    world.RunFrame();
    EXPECT_EQ(Take(), (Log{"w:Start", "w:OnDisable", "w:OnEnable"}));
}

TEST_F(LifecycleTest, StartRunsOnceInEnableOrderAfterAllAwakes) {
    auto* go = GameObject::Create("x");
    auto* a = go->AddComponent<Recorder>();
    auto* b = go->AddComponent<Recorder>();
    a->logUpdates = b->logUpdates = false;
    int starts = 0;
    // Both recorders log as "x", so a counter on the first one is needed to show that its own
    // Start ran once.
    a->onStart = [&](Recorder&) { ++starts; };
    world.RunFrames(3);
    a->SetEnabled(false);
    a->SetEnabled(true);
    world.RunFrame();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Take(), (Log{"x:Awake", "x:OnEnable", "x:Awake", "x:OnEnable", "x:Start", "x:Start",
                           "x:OnDisable", "x:OnEnable"}));
}

// Destroy marks the victim while updates are running. The victim and its grandchild still get
// LateUpdate in that frame; then both get OnDisable before either gets OnDestroy, parent first
// each time.
TEST_F(LifecycleTest, DestroyDuringUpdateTakesEffectAfterTheUpdates) {
    auto* parent = GameObject::Create("parent");
    auto* victim = GameObject::Create("victim", parent->transform());
    auto* vr = victim->AddComponent<Recorder>();
    GameObject::Create("grandchild", victim->transform())->AddComponent<Recorder>();
    auto* killer = GameObject::Create("killer")->AddComponent<Recorder>();
    // These handles turn false once their target is gone, which is how the test tells a marked
    // object from a destroyed one.
    Ref<GameObject> ref(victim);
    Ref<Recorder> compRef(vr);
    // Gets Awake, OnEnable and Start out of the way, so that the next Take() holds only the frame
    // with the destruction.
    world.RunFrame();
    Take();
    bool sawAliveInLate = false;
    // Muted so that the log holds only the victim's side of the tree.
    killer->logUpdates = false;
    killer->onUpdate = [&](Recorder& self) {
        if (!ref) return;
        Object::Destroy(ref.Get());
        // Still there, with its index, until the end of the frame.
        sawAliveInLate = ref && parent->transform()->childCount() == 1;
        self.onUpdate = nullptr;
    };
    world.RunFrame();
    EXPECT_TRUE(sawAliveInLate);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(parent->transform()->childCount(), 0u);
    EXPECT_EQ(Take(), (Log{"victim:Update", "grandchild:Update", "victim:LateUpdate",
                           "grandchild:LateUpdate", "victim:OnDisable", "grandchild:OnDisable",
                           "victim:OnDestroy", "grandchild:OnDestroy"}));
}

// Both are destroyed before their first frame. The component on the active object still gets its
// Start in that frame, ahead of OnDisable and OnDestroy.
TEST_F(LifecycleTest, DestroyComponentAndNeverAwokenObject) {
    auto* go = GameObject::Create("k");
    auto* r = go->AddComponent<Recorder>();
    r->logUpdates = false;
    auto* sleeping = GameObject::Create("s");
    sleeping->SetActive(false);
    sleeping->AddComponent<Recorder>();
    Ref<Recorder> rr(r);
    Object::Destroy(r);
    Object::Destroy(sleeping);
    EXPECT_TRUE(rr);
    world.RunFrame();
    EXPECT_FALSE(rr);
    EXPECT_NE(go->transform(), nullptr);
    // Only the transform is left on the object.
    EXPECT_EQ(go->ComponentCount(), 1u);
    // The sleeping object never woke, so it gets no OnDestroy.
    EXPECT_EQ(Take(), (Log{"k:Awake", "k:OnEnable", "k:Start", "k:OnDisable", "k:OnDestroy"}));
}

// The delay runs on game time: 0.4 s pass, then a second at scale 0 adds nothing, then 0.2 s more
// make 0.6 s, which is past the 0.5 s asked for.
TEST_F(LifecycleTest, DestroyAfterDelayUsesScaledTime) {
    auto* go = GameObject::Create("d");
    Ref<GameObject> ref(go);
    Object::Destroy(go, 0.5f);
    world.RunSeconds(0.4);
    EXPECT_TRUE(ref);
    world.App().Time().SetTimeScale(0.0f);
    world.RunSeconds(1.0);
    EXPECT_TRUE(ref);
    world.App().Time().SetTimeScale(1.0f);
    world.RunSeconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, TransformCannotBeDestroyedAlone) {
    test::LogCapture logs;
    auto* go = GameObject::Create("t");
    Object::Destroy(go->transform());
    // The frame is needed because destruction is deferred; without it the transform would still be
    // there even if the request had been accepted.
    world.RunFrame();
    EXPECT_NE(go->transform(), nullptr);
    EXPECT_TRUE(logs.Contains("Can't destroy the transform of 't'"));
}

// The throwing behaviour isn't switched off: it throws again in the second frame, giving two
// logged exceptions, and the other one gets its update both times.
TEST_F(LifecycleTest, ThrowingCallbackIsLoggedAndOthersRun) {
    test::LogCapture logs;
    auto* a = GameObject::Create("a")->AddComponent<Recorder>();
    auto* b = GameObject::Create("b")->AddComponent<Recorder>();
    a->logUpdates = b->logUpdates = false;
    a->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    int bUpdates = 0;
    b->onUpdate = [&](Recorder&) { ++bUpdates; };
    world.RunFrames(2);
    EXPECT_EQ(bUpdates, 2);
    EXPECT_EQ(logs.Count(LogType::Exception), 2);
}

TEST_F(LifecycleTest, DisableInsideAwakeSkipsEnable) {
    auto* go = GameObject::Create("e");
    // onAwake has to be set in the pre-Awake function, since Awake has already run when
    // AddComponent returns. No frame is run either, so the result holds right away.
    auto* r = go->AddComponent<Recorder>(
        [](Recorder& x) { x.onAwake = [](Recorder& y) { y.SetEnabled(false); }; });
    EXPECT_FALSE(r->isActiveAndEnabled());
    EXPECT_EQ(Take(), (Log{"e:Awake"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndReactivationReEnables) {
    auto* p = GameObject::Create("p");
    auto* c = GameObject::Create("c", p->transform());
    auto* pr = p->AddComponent<Recorder>();
    auto* cr = c->AddComponent<Recorder>();
    pr->logUpdates = cr->logUpdates = false;
    world.RunFrame();
    Take();
    p->SetActive(false);
    // activeSelf is the object's own flag, which the parent doesn't touch; activeInHierarchy also
    // depends on the ancestors.
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    p->SetActive(true);
    EXPECT_EQ(Take(), (Log{"p:OnDisable", "c:OnDisable", "p:OnEnable", "c:OnEnable"}));
}

}  // namespace
}  // namespace pev::engine
