// The rewarded campaign's elements in the composed map scene: the places of the two lists hold
// the campaign's own elements.

#include <gtest/gtest.h>

#include <memory>

#include "app/sequence/map_sequence_fixture.h"
#include "live_features/rewarded_campaign/rewarded_campaign_sequence_controllers_new.h"

namespace pev {
namespace {

class RewardedCampaignElementsComposedTest : public test::MapSequenceFixture {};

TEST_F(RewardedCampaignElementsComposedTest, TheListPlacesHoldTheCampaignsElements) {
    Boot();
    ASSERT_TRUE(RunUntilCompleted());
    auto controller = Controller();
    ASSERT_NE(controller, nullptr);
    auto session = Scene().Resolve<RewardedCampaignSessionSequenceControllerNew>();
    auto map = Scene().Resolve<RewardedCampaignMapSequenceControllerNew>();
    bool inSession = false;
    for (const auto& e : controller->SessionSequenceElementsList())
        inSession = inSession || e.get() == session.get();
    bool inMap = false;
    for (const auto& e : controller->SequenceElementsList()) inMap = inMap || e.get() == map.get();
    EXPECT_TRUE(inSession);
    EXPECT_TRUE(inMap);
    EXPECT_FALSE(session->HasAction()) << "a player on level 1 is offered nothing";
}

}  // namespace
}  // namespace pev
