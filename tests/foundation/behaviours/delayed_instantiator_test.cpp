/*
 * Steps an engine world in fixed 0.125 s frames and looks at instance() in between, to pin down
 * the frame in which two delayed instantiators, one in pev and one in pev::common, copy their
 * template. Fields are filled in the setup callback of AddComponent, and waiting begins with Start
 * in the next frame run. A delay is thus counted in frames on top of the Start frame.
 */
#include "foundation/behaviours/delayed_instantiator.h"

#include <memory>

#include <gtest/gtest.h>

#include "foundation/legacy_twins/delayed_instantiator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using engine::GameObject;

class DelayedInstantiatorTest : public ::testing::Test {
  protected:
    // An eighth of a second is exact in binary, so summed frame times meet delays of 0.5 and 0.25
    // without rounding that could shift the result by a frame.
    test::EngineWorld world{0.125};
    std::unique_ptr<engine::ObjectTemplate> prefab = engine::ObjectTemplate::Create("Thing");
};

TEST_F(DelayedInstantiatorTest, GameVariantWaitsOnlyForAPositiveDelay) {
    auto* now = GameObject::Create("now")->AddComponent<DelayedInstantiator>(
        [&](DelayedInstantiator& d) { d.prefab = prefab.get(); });
    auto* later =
        GameObject::Create("later")->AddComponent<DelayedInstantiator>([&](DelayedInstantiator& d) {
            d.prefab = prefab.get();
            d.delay = 0.5f;
        });
    world.RunFrame();  // first frame: Starts
    ASSERT_NE(now->instance(), nullptr);
    EXPECT_EQ(now->instance()->name(), "Thing(Clone)");
    EXPECT_EQ(later->instance(), nullptr);
    // Start ran at 0.125 s, so the delay ends at 0.625 s: these three frames reach 0.5 s and the
    // fifth one makes the copy.
    world.RunFrames(3);
    EXPECT_EQ(later->instance(), nullptr);
    world.RunFrame();
    EXPECT_NE(later->instance(), nullptr);
}

TEST_F(DelayedInstantiatorTest, CommonVariantAlwaysWaitsAndMayRemoveItself) {
    engine::Ref<GameObject> host(GameObject::Create("host"));
    auto* d = host->AddComponent<common::DelayedInstantiator>([&](common::DelayedInstantiator& c) {
        c._prefab = prefab.get();
        c._destroyLater = true;
    });
    world.RunFrame();  // Start: waits one frame
    EXPECT_EQ(d->instance(), nullptr);
    world.RunFrame();  // made, and its own object goes at the end of the frame
    EXPECT_FALSE(host);
    // The component went with its host, so d must not be read any more and the copy is looked up
    // by name.
    EXPECT_NE(GameObject::Find("Thing(Clone)"), nullptr);

    auto* timed = GameObject::Create("timed")->AddComponent<common::DelayedInstantiator>(
        [&](common::DelayedInstantiator& c) {
            c._prefab = prefab.get();
            c._delay = 0.25f;
        });
    // The first frame runs Start and the second has waited 0.125 s; the third completes the 0.25
    // s.
    world.RunFrames(2);
    EXPECT_EQ(timed->instance(), nullptr);
    world.RunFrame();
    EXPECT_NE(timed->instance(), nullptr);
}

TEST_F(DelayedInstantiatorTest, WithoutATemplateNothingIsMade) {
    auto* game = GameObject::Create("g")->AddComponent<DelayedInstantiator>();
    engine::Ref<GameObject> host(GameObject::Create("c"));
    host->AddComponent<common::DelayedInstantiator>(
        [](common::DelayedInstantiator& c) { c._destroyLater = true; });
    world.RunFrames(3);
    EXPECT_EQ(game->instance(), nullptr);
    EXPECT_FALSE(host);  // still removes itself
    EXPECT_EQ(GameObject::Find("Thing(Clone)"), nullptr);
}

}  // namespace
}  // namespace pev
