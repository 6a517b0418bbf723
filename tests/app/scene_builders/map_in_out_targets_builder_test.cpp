/*
 * Composes the project context and the map scene, then flies 25 coins from the map's start point
 * to the coin counter. The flying item is created through the scene's container, its landing
 * callback credits the displayed player data, and the counter's text shows whether the sum
 * arrived.
 */
#include "app/scene_builders/map_in_out_targets_builder.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/installers/installer_fixture.h"
#include "app/scene_builders/main_scene_builder.h"
#include "app/scene_builders/map_scene_builder.h"
#include "app/scene_builders/project_context_builder.h"
#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "economy/inout/items/currency_in_out.h"
#include "economy/inout/targets/in_out_map_target_reference_holder.h"
#include "economy/inout/targets/in_out_targets.h"
#include "foundation/models/player_data.h"
#include "foundation/routines/coroutine_runner.h"
#include "platform/di/container.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/object_template.h"
#include "startup/contexts/pev_project_context.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_names.h"

namespace pev {
namespace {

// The project context and the map scene as the game composes them.
class MapInOutTest : public test::InstallerFixture {
  protected:
    // The order matters: the scene builders are registered before a scene is loaded by name, and
    // the project context is built before the map. The frame at the end lets the load finish,
    // since Scene() needs the map's context to exist.
    MapInOutTest() {
        auto& scenes = world->Scenes();
        scenes.RegisterScene(SceneNames::Main, &MainSceneBuilder::Build);
        scenes.RegisterScene(SceneNames::Map, &MapSceneBuilder::Build);
        project = BuildProjectContext(world->App().Loop(), world->Runtime());
        scenes.LoadScene(SceneNames::Map);
        world->RunFrame();
    }
    di::Container& Scene() {
        return *world->Runtime().FindFirstObjectOfType<PevSceneContext>()->GetContainer();
    }

    PevProjectContext* project = nullptr;
};

TEST_F(MapInOutTest, ACoinFlightFromTheMapsStartPointLandsOnTheCoinCounter) {
    auto holder = Scene().Resolve<InOutMapTargetReferenceHolder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder.get(),
              world->Runtime().FindFirstObjectOfType<InOutMapTargetReferenceHolder>());
    auto button = Scene().Resolve<BossterInOutTarget>();
    ASSERT_NE(button, nullptr);
    // The interface and the concrete type must resolve to one object, so the button's pointer is
    // converted to the interface before comparing.
    EXPECT_EQ(Scene().Resolve<IInOutTarget>().get(), static_cast<IInOutTarget*>(button.get()));

    auto* catalogue = engine::AssetLibrary::Instance().Load<ConsumableItemUIHelper>(
        ConsumableItemUIHelper::kAssetKey);
    ASSERT_NE(catalogue, nullptr);
    auto* entry = catalogue->Find("VirtualCurrency");
    ASSERT_NE(entry, nullptr);
    auto uiData = project->GetContainer()->ResolveId<PlayerData>("UIPlayerData");
    // Read before the flight, so the expected text holds for any starting amount.
    const auto before = uiData->ConsumableData().Item("VirtualCurrency")->Amount();

    auto* start = holder->mapCurrencyInOutStartPosition.Get();
    // Created through the container so that the item's components are injected; its target is
    // checked a few lines below.
    auto* root =
        Scene().InstantiatePrefab(*entry->inOutObject, start->position(),
                                  engine::Quaternion::identity(), holder->inoutParent.Get());
    auto* item = root->GetComponent<CurrencyInOut>();
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(root->activeSelf()) << "kept disabled until its flight";
    EXPECT_EQ(item->InOutTarget(), static_cast<IInOutTarget*>(holder->currencyInOutTarget.Get()));
    item->amount = 25;
    int landed = 0;
    // The coroutine runs on a separate object because the item's own object is inactive before the
    // flight and gone after it.
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
    runner->TryStartCoroutine(item->PlayDefaultAnimation(
        [&] {
            // This callback is what credits the coins. The item carries 25 as well, so if it also
            // paid by itself the counter would end at 50 above the start instead of 25.
            ++landed;
            uiData->ConsumableData().Add(catalogue->GetConsumableDataFromDictionary(entry, 25));
        },
        nullptr));
    world->RunSeconds(4.0);
    EXPECT_EQ(landed, 1);
    auto* counter = dynamic_cast<CurrencyInOutTarget*>(holder->currencyInOutTarget.Get());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->coinCountText->text(), std::to_string(before + 25));
    // Inactive objects are included in this search, so null means the item was destroyed and not
    // just switched off again.
    EXPECT_EQ(world->Runtime().FindFirstObjectOfType<CurrencyInOut>(true), nullptr)
        << "removed after its flight";
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0)
        << ::testing::PrintToString(log.Messages());
}

}  // namespace
}  // namespace pev
