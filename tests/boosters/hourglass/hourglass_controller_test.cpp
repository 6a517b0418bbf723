/*
 * Checks when and how often the hourglass booster grants its extra seconds. Bonuses are observed
 * as signals on the bus, and the fixture stores each with its arrival time. A test first calls
 * Install, which binds the controllers and builds the container, and then starts the booster
 * through a controller or a tapped item. With a trail template the grant waits for the flight to
 * end; without one it comes at once.
 */
#include "boosters/hourglass/hourglass_controller.h"

#include <gtest/gtest.h>

#include "boosters/hourglass/hourglass_installer.h"
#include "boosters/hourglass/hourglass_item.h"
#include "boosters/power_up_fixture.h"
#include "boosters/pre_level/menu_play_installers.h"
#include "boosters/pre_level/menu_play_power_up_controllers.h"
#include "platform/engine/game_object.h"

namespace pev {
namespace {

class HourglassTest : public ::testing::Test, public poweruptest::PowerUpFixture {
  protected:
    static constexpr float kMove = 1.0f;

    HourglassTest() {
        // The settings are loaded before the trail template, which refers to them by this path.
        // They fix the flight at kMove, so arrival times can be predicted.
        Load("tests/boosters/TrailSettings",
             {{"type", "HourglassTrailVisualSettings"}, {"fields", {{"MoveDuration", kMove}}}});
        Load("tests/boosters/Trail",
             {{"type", "ObjectTemplate"},
              {"root",
               {{"name", "Trail"},
                {"components",
                 {{{"type", "HourglassTrail"},
                   {"fields",
                    {{"_visualSettings", {{"asset", "tests/boosters/TrailSettings"}}}}}}}}}}});
        bonus = container->Resolve<di::SignalBus>()
                    ->Subscribe<IPevSignalCrownItemsEvents::HourglassMoveDone>(
                        [this](const IPevSignalCrownItemsEvents::HourglassMoveDone& s) {
                            added.push_back({s.IncreaseTimeCount, engine::Time::time()});
                        });
    }

    void Install(bool withTrail) {
        auto* go = engine::GameObject::Create("Installers");
        auto* installer = go->AddComponent<HourglassInstaller>();
        // Leaving the prefab unset selects the path without a trail.
        if (withTrail) {
            installer->_hourglassTrailPrefab = engine::Ref<const engine::ObjectTemplate>(
                engine::AssetLibrary::Instance().LoadTemplate("tests/boosters/Trail"));
        }
        installer->InstallBindings(*container);
        go->AddComponent<MenuPlayHourglassControllerInstaller>()->InstallBindings(*container);
        container->Build();
    }

    struct Added {
        int seconds;
        float at;
    };
    std::vector<Added> added;
    Subscription bonus;
};

TEST_F(HourglassTest, PreLevelHourglassAddsTenTwiceEachOnArrival) {
    Install(true);
    const float start = engine::Time::time();
    container->Resolve<MenuPlayHourglassController>()->CreateHourglass();
    // Both trails are in flight; nothing is granted before they land.
    world.RunSeconds(kMove * 0.5);
    EXPECT_TRUE(added.empty());
    ASSERT_TRUE(world.RunUntil([&] { return added.size() == 2; }, 200));
    for (const Added& a : added) {
        EXPECT_EQ(a.seconds, 10);
        // Half a frame of tolerance is allowed, since arrival is noticed on a frame and not at the
        // exact second.
        EXPECT_NEAR(a.at - start, kMove, kDelta * 0.5);
    }
    world.RunSeconds(1.0);
    EXPECT_EQ(added.size(), 2u);
}

TEST_F(HourglassTest, TappedCrownHourglassAddsExactlyTenAndGoesAtOnce) {
    Install(true);
    auto* go = engine::GameObject::Create("CrownHourglass");
    container->InstantiateComponent<HourglassItem>(*go)->OnSelect();
    // The reference turns false once the object is destroyed, so the item's removal can be tested
    // without touching a dead pointer.
    engine::Ref<engine::GameObject> alive(go);
    world.RunFrame();
    EXPECT_FALSE(alive);
    world.RunSeconds(kMove + 0.5);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].seconds, 10);
}

TEST_F(HourglassTest, WithoutTrailTemplateTheBonusIsGrantedOncePerCall) {
    Install(false);
    // A count of 2 still grants a single bonus of ten when there is no trail, and it is there
    // before any frame runs.
    container->Resolve<HourglassController>()->CreateHourglass({0, 0, 0}, 2);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].seconds, 10);
    world.RunSeconds(2.0);
    EXPECT_EQ(added.size(), 1u);
}

}  // namespace
}  // namespace pev
