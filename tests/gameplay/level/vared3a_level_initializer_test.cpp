/*
 * Follows the start of a level as a sequence of recorded calls. On its start the initializer
 * publishes the stored level, chooses and builds the game loop, then initialises the ticks and
 * starts the first-time actions. A fake loop starter and the test's own listener write into one
 * shared list, so the order between publishing and loop building can be compared exactly. Failures
 * in the loop step are logged and turned into a false result, and the two steps after it still
 * run.
 */
#include "gameplay/level/vared3a_level_initializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/data_carrier/data_carrier.h"
#include "gameplay/level/match3_level_initializer_middle_man.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using Calls = std::vector<std::string>;
using Level = ScriptableLevelVared3A;

// Records the looper calls in one list with everything else the test watches.
class FakeLoopStarter : public ILevelLoopStarter {
  public:
    // Holds a reference to the caller's list, so that list has to outlive the fake.
    explicit FakeLoopStarter(Calls& calls) : calls_(calls) {}
    void SetGameLoop(GameLoopType mode) override {
        // Recorded before the possible throw, so a failing call still shows in the list.
        calls_.push_back(mode == GameLoopType::Default ? "SetGameLoop(Default)" : "SetGameLoop(?)");
        if (throwOnSet) throw std::runtime_error("no template for Default");
    }
    void BuildGameLoop() override { calls_.push_back("BuildGameLoop"); }
    void InitAllTicks() override { calls_.push_back("InitAllTicks"); }
    void StartFirstTimeActions() override { calls_.push_back("StartFirstTimeActions"); }

    bool throwOnSet = false;

  private:
    Calls& calls_;
};

// An initializer whose template step fails without reaching the looper.
class FailingTemplateInitializer : public Vared3ALevelInitializer {
  public:
    // Overrides the virtual step to return false without an exception, which separates a plain
    // false result from a caught error.
    bool SetGameLooperType() override {
        // The pointer is null until the test sets it after creation.
        if (calls) calls->push_back("SetGameLooperType -> false");
        return false;
    }
    Calls* calls = nullptr;
};

class Vared3ALevelInitializerTest : public ::testing::Test {
  protected:
    template <class T = Vared3ALevelInitializer>
    T* MakeInitializer() {
        auto* initializer = engine::GameObject::Create("LevelInitializer")->AddComponent<T>();
        // The looper is handed over right after creation and before a frame runs, since the start
        // sequence calls it.
        initializer->SetLoopStarter(starter);
        return initializer;
    }

    test::LogCapture log;
    test::EngineWorld world;
    // Declared before the starter, which binds to it; members are initialised in declaration
    // order.
    Calls calls;
    std::shared_ptr<FakeLoopStarter> starter = std::make_shared<FakeLoopStarter>(calls);
    std::shared_ptr<Level> level = std::make_shared<Level>();
};

TEST_F(Vared3ALevelInitializerTest, TheLevelReachesItsListenerOnceBeforeTheTemplateIsPrepared) {
    level->LoadData(4, 2);
    auto* initializer = MakeInitializer();
    // ScriptableLevel returns a callback, and calling that callback is what stores the level in
    // the component.
    initializer->ScriptableLevel()(level);
    auto listener =
        initializer->OnLevelDataLoaded().Subscribe([&](const std::shared_ptr<Level>& loaded) {
            calls.push_back(loaded == level ? "OnLevelDataLoaded(level 4)"
                                            : "OnLevelDataLoaded(?)");
        });
    // One frame is enough for the start. The extra two show that nothing is published or started a
    // second time.
    world.RunFrames(3);
    EXPECT_EQ(calls, (Calls{"OnLevelDataLoaded(level 4)", "SetGameLoop(Default)", "BuildGameLoop",
                            "InitAllTicks", "StartFirstTimeActions"}));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(Vared3ALevelInitializerTest, AFailedTemplateStillStartsTheTicksAndTheFirstTimeChain) {
    auto* initializer = MakeInitializer<FailingTemplateInitializer>();
    initializer->calls = &calls;
    world.RunFrame();
    // A missing BuildGameLoop is expected here, because the overridden step never reaches the
    // looper.
    EXPECT_EQ(calls,
              (Calls{"SetGameLooperType -> false", "InitAllTicks", "StartFirstTimeActions"}));
}

TEST_F(Vared3ALevelInitializerTest, ALooperThatThrowsIsLoggedAndAnsweredWithFalse) {
    starter->throwOnSet = true;
    auto* initializer = MakeInitializer();
    // Called directly, before the component has started, to see the return value that the start
    // sequence keeps to itself.
    EXPECT_FALSE(initializer->SetGameLooperType());
    EXPECT_TRUE(
        log.ContainsExact("Caught exception in SetGameLooperType: no template for Default"));
    // Drops the entry left by the direct call, so the list below holds the start sequence alone.
    calls.clear();
    world.RunFrame();
    // The exception leaves the step before BuildGameLoop, so that call is absent while the two
    // later ones remain.
    EXPECT_EQ(calls, (Calls{"SetGameLoop(Default)", "InitAllTicks", "StartFirstTimeActions"}));
}

TEST_F(Vared3ALevelInitializerTest, EachCallbackStoresTheLevelAndAGoneInitializerIgnoresIt) {
    auto* initializer = MakeInitializer();
    auto first = initializer->ScriptableLevel();
    // A second callback does not disable the first. Whichever is called last decides the stored
    // level.
    auto second = initializer->ScriptableLevel();
    first(level);
    EXPECT_EQ(initializer->scriptableLevel(), level);
    auto other = std::make_shared<Level>();
    second(other);
    EXPECT_EQ(initializer->scriptableLevel(), other);

    engine::Object::Destroy(initializer->gameObject());
    // The destruction needs this frame before the old callback is tried.
    world.RunFrame();
    first(level);  // the component is gone: nothing is touched
}

TEST_F(Vared3ALevelInitializerTest, TheMiddleManHandsOverWhatTheCarrierHolds) {
    auto carrier = std::make_shared<DataCarrier<std::shared_ptr<Level>>>();
    carrier->SetData(level);
    auto* initializer = MakeInitializer();
    Match3LevelInitializerMiddleMan middleMan;
    // Passes the level on at once, inside this call, so the check below needs no frame.
    middleMan.Constructor(carrier, engine::Ref<Vared3ALevelInitializer>(initializer));
    EXPECT_EQ(initializer->scriptableLevel(), level);

    // An empty carrier leaves the initializer without a level, which it does not check.
    carrier->ResetData();
    Match3LevelInitializerMiddleMan{}.Constructor(
        carrier, engine::Ref<Vared3ALevelInitializer>(initializer));
    // The earlier level is replaced by null rather than kept.
    EXPECT_EQ(initializer->scriptableLevel(), nullptr);
    world.RunFrame();
    // The four looper calls, from SetGameLoop to StartFirstTimeActions, are made even with no
    // level stored.
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(Vared3ALevelInitializerTest, WithoutALooperTheStartIsLoggedNotCrashed) {
    auto* initializer =
        engine::GameObject::Create("LevelInitializer")->AddComponent<Vared3ALevelInitializer>();
    // An empty reference stands for a scene without a looper. MakeInitializer is not used, as it
    // would supply the fake.
    initializer->Construct(engine::Ref<GameLooperManager>());
    world.RunFrame();
    EXPECT_TRUE(log.ContainsExact(
        "Caught exception in SetGameLooperType: the scene has no GameLooperManager"));
}

}  // namespace
}  // namespace pev
