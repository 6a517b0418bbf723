/*
 * Checks four small QA helpers: listing an enum's values, finding the renderers that use a
 * material, moving consumables in and out of the player data, and clearing a saved test user when
 * the panel is not built. The tests share no fixture, so each one sets up the world, log capture
 * or container it needs. The two scene tools are added as components and called directly, then
 * judged by their results, the data they changed and their exact log lines.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/models/player_data_synchronizer.h"
#include "foundation/player_data/consumable_data.h"
#include "foundation/player_data/consumable_item.h"
#include "foundation/time/test_user_time_option.h"
#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/rendering/renderer.h"
#include "qa/installers/test_user_guard_installer.h"
#include "qa/utilities/enum_extensions.h"
#include "qa/utilities/player_data_editor_only.h"
#include "qa/utilities/sprite_renderer_material_finder.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

TEST(QaEnumExtensionsTest, ElementsAscendByValue) {
    EXPECT_EQ(EnumExtensions::Elements<TestUserTimeOption>(),
              (std::vector<TestUserTimeOption>{TestUserTimeOption::NetworkTime,
                                               TestUserTimeOption::DeviceTime,
                                               TestUserTimeOption::DeviceTimeAsNetworkTime}));
    EXPECT_EQ(EnumExtensions::AsInt(TestUserTimeOption::DeviceTimeAsNetworkTime), 2);
}

// A renderer that holds the target itself counts as a reference match only, although its
// material's name matches too. Same and SameAgain give 2, Twin gives 1 through a different
// material with the same name, and Other gives nothing, so the total is 3 and not 5.
TEST(QaSpriteRendererMaterialFinderTest, CountsReferenceAndNameMatchesApart) {
    test::EngineWorld world;
    test::LogCapture log;
    auto target = std::make_unique<engine::Material>();
    target->SetName("Glow");
    auto twin = std::make_unique<engine::Material>();
    twin->SetName("Glow");
    auto other = std::make_unique<engine::Material>();
    other->SetName("Matte");
    auto renderer = [&](const char* name, engine::Material* material, bool active) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::SpriteRenderer>()->SetSharedMaterial(material);
        go->SetActive(active);
        return go;
    };
    renderer("Same", target.get(), true);
    renderer("Twin", twin.get(), false);  // inactive objects are searched too
    renderer("Other", other.get(), true);
    renderer("SameAgain", target.get(), true);

    auto* finder =
        engine::GameObject::Create("Finder")->AddComponent<SpriteRendererMaterialFinder>();
    finder->targetMaterial = engine::Ref<engine::Material>(target.get());
    finder->FindInScene();
    EXPECT_EQ(finder->searchResult.size(), 3u);
    EXPECT_EQ(finder->ReferenceMatches(), 2);
    EXPECT_EQ(finder->NameMatches(), 1);
    EXPECT_TRUE(log.ContainsExact("Found 3 (ref:2 + name:1) results."));
}

TEST(QaPlayerDataEditorOnlyTest, ARefusedRemovalChangesNothing) {
    test::EngineWorld world;
    test::LogCapture log;
    auto container = di::Container::Create();
    auto model = std::make_shared<PlayerData>();
    auto display = std::make_shared<PlayerData>();
    // Returns -1 when the item is missing, which keeps a lost entry apart from an amount of 0.
    auto coin = [](const PlayerData& d) {
        auto item = d.ConsumableData()["VirtualCurrency"];
        return item ? item->Amount() : -1;
    };
    model->ConsumableData().Add(ConsumableData{ConsumableItem("VirtualCurrency", 100)});
    container->Bind<PlayerData>().FromInstance(model);
    // Two models of the same type share the container, and only the id tells the display copy from
    // the real one.
    container->Bind<PlayerData>().WithId("UIPlayerData").FromInstance(display);
    container->Bind<PlayerDataSynchronizer>().AsSingle();
    auto* tool = engine::GameObject::Create("Tool")->AddComponent<PlayerDataEditorOnly>(
        [&](PlayerDataEditorOnly& t) { container->Inject(t); });

    // 150 is more than the 100 held, so the whole removal is refused and no part of it is taken.
    const ConsumableData tooMuch{ConsumableItem("VirtualCurrency", 150)};
    EXPECT_FALSE(tool->CreateTransactionAndRemove(tooMuch, true));
    EXPECT_TRUE(log.ContainsExact("PlayerDataEditorOnly | Transaction failed."));
    EXPECT_EQ(coin(*model), 100);
    // The display copy follows the model all the same.
    EXPECT_EQ(coin(*display), 100);

    const ConsumableData some{ConsumableItem("VirtualCurrency", 40)};
    // With false the display copy is not updated: the model drops to 60 while the display still
    // shows 100.
    EXPECT_TRUE(tool->CreateTransactionAndRemove(some, false));
    EXPECT_TRUE(log.ContainsExact("PlayerDataEditorOnly | Transaction successful."));
    EXPECT_EQ(coin(*model), 60);
    EXPECT_EQ(coin(*display), 100);
    // Adding the 40 back takes the model from 60 to 100, and with true the display copy is brought
    // in line with it.
    EXPECT_TRUE(tool->CreateTransactionAndAdd(some, true));
    EXPECT_EQ(coin(*display), 100);
}

// The return value says whether a flag was actually cleared. A build with the panel keeps the test
// user, the first call without it clears the flag and logs the warning, and a repeated call
// returns false because nothing is left to clear.
TEST(QaTestUserGuardTest, ABuildWithoutThePanelClearsASavedTestUser) {
    test::LogCapture log;
    CoreDataModel model;
    model.SetIsTestUser(true);
    EXPECT_FALSE(TestUserGuard::ClearUnlessPanelBuilt(model, true));
    EXPECT_TRUE(model.IsTestUser());
    EXPECT_TRUE(TestUserGuard::ClearUnlessPanelBuilt(model, false));
    EXPECT_FALSE(model.IsTestUser());
    EXPECT_TRUE(log.ContainsExact(TestUserGuard::kClearedWarning));
    EXPECT_FALSE(TestUserGuard::ClearUnlessPanelBuilt(model, false));
}

}  // namespace
}  // namespace pev
