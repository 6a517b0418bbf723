/*
 * Resolves from the project container the contracts that the end of a level depends on, and uses
 * each one instead of only checking that it exists. Where a contract has a concrete model or
 * controller behind it, the test acts through the contract and looks at the concrete object, which
 * shows that both are the same state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ads_analytics/mediation/mediation_ads_controller.h"
#include "app/installers/installer_fixture.h"
#include "app/scene_builders/project_context_builder.h"
#include "levelend/play_on/play_on_common_data_model.h"
#include "levelend/results/level_result_data_model.h"
#include "platform/di/container.h"
#include "startup/ads/i_ads_controller.h"
#include "startup/contexts/pev_project_context.h"
#include "ticks/level_end/i_level_end_services.h"

namespace pev {
namespace {

class LevelEndContractsTest : public test::InstallerFixture {};

// The level chains reach ads, the saved results, the play-on state and the daily event only
// through these contracts; the project context must serve each of them.
TEST_F(LevelEndContractsTest, TheProjectServesEveryContractTheLevelChainsAsk) {
    auto* project = BuildProjectContext(world->App().Loop(), world->Runtime());
    auto& container = *project->GetContainer();

    auto ads = container.Resolve<IAdsController>();
    ASSERT_NE(ads, nullptr);
    // Two counters tell a refusal from a show, and would also reveal a callback that ran twice.
    int failed = 0;
    int succeeded = 0;
    ads->ShowInterstitialAds([&] { ++succeeded; }, [&] { ++failed; }, "", "GameWin");
    // No frame runs between the call and this check, so a failure reported later would leave the
    // count at 0.
    EXPECT_EQ(failed, 1) << "the gate refuses a new player: the failure runs during the call";
    EXPECT_EQ(succeeded, 0);
    auto mediation = container.Resolve<MediationAdsController>();
    EXPECT_EQ(mediation, std::dynamic_pointer_cast<MediationAdsController>(ads));
    EXPECT_NE(ads->InterstitialShowCondition(), nullptr);

    auto results = container.Resolve<ILevelResultRecorder>();
    // Both results are for level 4. The history must keep them as two entries, oldest first, and
    // not replace the loss with the win.
    results->RecordLose(4);
    results->RecordWin(4);
    auto history = container.Resolve<LevelResultDataModel>();
    ASSERT_EQ(history->LevelResults().size(), 2u);
    EXPECT_EQ(history->LevelResults()[0], LevelResult::Lose);
    EXPECT_EQ(history->LevelResults()[1], LevelResult::Win);

    auto playOn = container.Resolve<IPlayOnCommonState>();
    playOn->SetGameFailCount(3);
    // Written through the contract and read from the model: a 3 here shows that both lookups reach
    // one object.
    EXPECT_EQ(container.Resolve<PlayOnCommonDataModel>()->GameFailCount(), 3);
    EXPECT_FALSE(playOn->HasPlayerGetFreePlayOn());

    auto* daily = container.Resolve<IDailyEventManager>()->Controller();
    // Fatal, because the controller is a raw pointer that the next line dereferences.
    ASSERT_NE(daily, nullptr);
    EXPECT_FALSE(daily->IsEventAvailable()) << "a new player is below the opening level";
}

}  // namespace
}  // namespace pev
