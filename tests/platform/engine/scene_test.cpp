/*
 * Checks scene loading by recording what happens and comparing it with an expected sequence. SetUp
 * registers three scenes whose builders each create a root object with a Probe, and subscribes to
 * the scene manager's events; builders, probes and subscribers all append to one global list. A
 * test requests a load or unload, runs frames, then calls Take to read and empty the list.
 * Requests take effect in a frame and not in the call, so a frame has to run before results are
 * read.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev::engine {
namespace {

// Global so that the probes can reach it without a pointer to the fixture. It outlives each test,
// which is why SetUp clears it.
std::vector<std::string> g_events;

// Prefixes each callback with the object's name, so that probes in different scenes can be told
// apart in the list.
class Probe : public Behaviour {
  protected:
    void Awake() override { g_events.push_back(name() + ":Awake"); }
    void Start() override { g_events.push_back(name() + ":Start"); }
    void OnDestroy() override { g_events.push_back(name() + ":OnDestroy"); }
};

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_events.clear();
        for (const char* n : {"Main", "Map", "ConceptPreview"}) {
            std::string name = n;
            // The name is captured by value because the builder runs at load time, long after the
            // loop variable is gone.
            world.Scenes().RegisterScene(name, [name](Scene s) {
                g_events.push_back("build " + name);
                GameObject::Create(name + "Root")->AddComponent<Probe>();
            });
        }
        subs.push_back(world.Scenes().SceneLoaded().Subscribe([](Scene s, LoadSceneMode m) {
            g_events.push_back("loaded " + s.name() +
                               (m == LoadSceneMode::Additive ? " additive" : ""));
        }));
        subs.push_back(world.Scenes().SceneUnloaded().Subscribe(
            [](Scene s) { g_events.push_back("unloaded " + s.name()); }));
        subs.push_back(world.Scenes().ActiveSceneChanged().Subscribe(
            [](Scene a, Scene b) { g_events.push_back("active " + a.name() + "->" + b.name()); }));
        subs.push_back(world.Scenes().SceneBuilt().Subscribe(
            [](Scene s) { g_events.push_back("built " + s.name()); }));
    }
    // Empties the list as it returns it, so an expectation covers only what happened since the
    // previous Take.
    std::vector<std::string> Take() { return std::exchange(g_events, {}); }

    test::EngineWorld world;
    // Declared after world and therefore destroyed before it, so the subscriptions are released
    // while the scene manager still exists.
    std::vector<Subscription> subs;
};

// Fixes the whole order of a single load: the old scene goes first, then the new one is built, its
// objects awake, it becomes active, and it is reported as loaded. Start comes after the loaded
// event. Awake follows "built" although the builder adds the component, so it is held back until
// the scene is complete.
TEST_F(SceneTest, DirectSingleLoadReplacesScenesInTheNextFrameInOrder) {
    world.Scenes().LoadScene("Main");
    EXPECT_TRUE(Take().empty());
    world.RunFrame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"unloaded Untitled", "build Main", "built Main",
                                                "MainRoot:Awake", "active Untitled->Main",
                                                "loaded Main", "MainRoot:Start"}));
    // The second load replaces a scene that has a probe, which shows that its objects get
    // OnDestroy before the scene is reported as unloaded.
    world.Scenes().LoadScene("Map");
    world.RunFrame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"MainRoot:OnDestroy", "unloaded Main", "build Map",
                                                "built Map", "MapRoot:Awake", "active Main->Map",
                                                "loaded Map", "MapRoot:Start"}));
    EXPECT_EQ(world.Scenes().GetActiveScene().name(), "Map");
    EXPECT_EQ(world.Scenes().SceneCount(), 1);
    // The build list holds the registered scenes in order of registration, whether or not they are
    // loaded.
    EXPECT_EQ(world.Scenes().BuildList(),
              (std::vector<std::string>{"Main", "Map", "ConceptPreview"}));
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    world.Scenes().LoadScene("Main");
    world.RunFrame();
    // Drops the events from loading Main, so that the empty check below speaks about Map alone.
    Take();
    auto op = world.Scenes().LoadSceneAsync("Map");
    ASSERT_TRUE(op);
    op->SetAllowActivation(false);
    bool completed = false;
    auto sub = op->completed().Subscribe([&](EngineOperation&) { completed = true; });
    // However many frames pass, a held load stops at 0.9 and leaves the old scene untouched:
    // nothing is unloaded or built yet.
    world.RunFrames(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.Scenes().GetActiveScene().name(), "Main");
    EXPECT_TRUE(Take().empty());
    op->SetAllowActivation(true);
    // One frame is enough to activate the scene, raise completed and move progress from 0.9 to 1.
    world.RunFrame();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(world.Scenes().GetActiveScene().name(), "Map");
}

TEST_F(SceneTest, AdditiveLoadAndUnloadLeaveTheActiveScene) {
    world.Scenes().LoadScene("Map");
    world.RunFrame();
    Take();
    auto op = world.Scenes().LoadSceneAsync("ConceptPreview", LoadSceneMode::Additive);
    world.RunFrame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(world.Scenes().SceneCount(), 2);
    EXPECT_EQ(world.Scenes().GetActiveScene().name(), "Map");
    EXPECT_NE(GameObject::Find("ConceptPreviewRoot"), nullptr);
    Take();
    auto un = world.Scenes().UnloadSceneAsync("ConceptPreview");
    world.RunFrame();
    EXPECT_TRUE(un->isDone());
    // There is no "active" entry, because the scene being unloaded was never the active one.
    EXPECT_EQ(Take(), (std::vector<std::string>{"ConceptPreviewRoot:OnDestroy",
                                                "unloaded ConceptPreview"}));
    EXPECT_EQ(GameObject::Find("ConceptPreviewRoot"), nullptr);
    EXPECT_EQ(world.Scenes().GetActiveScene().name(), "Map");
}

TEST_F(SceneTest, KeptObjectsSurviveSingleLoads) {
    world.Scenes().LoadScene("Main");
    world.RunFrame();
    auto* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Probe>();
    Object::KeepAcrossSceneLoads(keeper);
    Ref<GameObject> ref(keeper);
    // Serves as the contrast: an ordinary object of Main, which must be gone after the same load
    // that keeper survives.
    Ref<GameObject> sceneObject(GameObject::Find("MainRoot"));
    world.Scenes().LoadScene("Map");
    world.RunFrame();
    EXPECT_TRUE(ref);
    EXPECT_FALSE(sceneObject);
    // Kept objects are moved to a scene of their own, outside the one being replaced.
    EXPECT_EQ(keeper->scene().name(), SceneManager::KeptSceneName);
    EXPECT_TRUE(keeper->activeInHierarchy());
    EXPECT_NE(world.Runtime().FindFirstObjectOfType<Probe>(), nullptr);
    // One probe is on keeper and one on MapRoot; the one on MainRoot went with its scene.
    EXPECT_EQ(world.Runtime().FindObjectsOfType<Probe>().size(), 2u);
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndLoadsNothing) {
    test::LogCapture logs;
    EXPECT_EQ(world.Scenes().LoadSceneAsync("Nowhere"), nullptr);
    world.RunFrame();
    EXPECT_TRUE(logs.Contains("Scene 'Nowhere' couldn't be loaded"));
    EXPECT_EQ(world.Scenes().GetActiveScene().name(), "Untitled");
    // Untitled is still the active scene here, and a request to unload it is turned down with a
    // null operation.
    EXPECT_EQ(world.Scenes().UnloadSceneAsync("Untitled"), nullptr);
}

// Operations run in the order requested, so the second load waits although nothing holds it
// itself. The order shows in the final count: Main replaces what was there, then ConceptPreview is
// added, giving 2. The other way round, the single load would have removed the additive scene.
TEST_F(SceneTest, HeldLoadHoldsBackLaterOperations) {
    auto first = world.Scenes().LoadSceneAsync("Main");
    first->SetAllowActivation(false);
    auto second = world.Scenes().LoadSceneAsync("ConceptPreview", LoadSceneMode::Additive);
    world.RunFrames(2);
    EXPECT_FALSE(second->isDone());
    first->SetAllowActivation(true);
    world.RunFrame();
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(world.Scenes().SceneCount(), 2);
}

}  // namespace
}  // namespace pev::engine
