/*
 * Runs the win streak's map and session elements as components that report through a listener
 * instead of a task. The fixture binds the popup manager, rules, schedule and model, and Make
 * injects them into a new object. Tests then compare the collected reports with the popups on top.
 * The map element reports once its popups are done, while the session element may report early and
 * leave a screen open.
 */
#include "live_events/win_streak/sequence/win_streak_sequence_controllers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "live_events/win_streak/win_streak_run_fixture.h"
#include "platform/engine/game_object.h"

namespace pev {
namespace {

// The win streak's elements of the older callback chain, driven directly.
class WinStreakChainElementsTest : public test::WinStreakRunFixture {
  public:
    WinStreakChainElementsTest() {
        container->Bind<PopupManager>().FromInstance(rig.manager);
        container->Bind<WinStreakSystemController>().FromInstance(rules);
        container->Bind<WinStreakDataController>().FromInstance(schedule);
        container->Bind<WinStreakDataModel>().FromInstance(model);
    }
    // Injection comes first and the listener is attached before the caller starts the element,
    // because a report can arrive during the start itself.
    template <class Element>
    Element* Make() {
        auto* object = engine::GameObject::Create("WinStreakChain");
        auto* element = object->AddComponent<Element>();
        container->InjectGameObject(*object);
        element->SetReportListener([this](SequenceActions a) { reports.push_back(a); });
        return element;
    }
    void Start(AbstractSequenceElement* element) {
        element->StartElementSequence();
        rig.Settle();
    }

    std::vector<SequenceActions> reports;
};

using Reports = std::vector<SequenceActions>;

TEST_F(WinStreakChainElementsTest, TheMapElementWaitsForTheLadderAfterTheInfoScreen) {
    Win();
    Start(Make<WinStreakMapSequenceController>());
    EXPECT_EQ(Top(), "Screen_WinStreak_Info");
    EXPECT_TRUE(reports.empty());
    Close("Screen_WinStreak_Info");
    EXPECT_EQ(Top(), "Popup_WinStreak");
    EXPECT_TRUE(reports.empty());
    Close("Popup_WinStreak");
    EXPECT_EQ(reports, Reports{SequenceActions::Complete});
}

// With no win there is nothing to show, but the element still has to report, or the chain would
// wait for it.
TEST_F(WinStreakChainElementsTest, TheMapElementReportsNoActionWhenNothingIsDue) {
    Start(Make<WinStreakMapSequenceController>());
    EXPECT_EQ(reports, Reports{SequenceActions::NoAction});
    EXPECT_TRUE(opened.empty());
}

TEST_F(WinStreakChainElementsTest, TheSessionElementGoesOnAtOnceAndReportsOnlyOnce) {
    Win();
    Start(Make<WinStreakSessionSequenceController>());
    EXPECT_EQ(Top(), "Screen_WinStreak_Info");
    // NoAction arrives while the info screen is still open. Closing that screen and then the
    // ladder must not add a second report.
    EXPECT_EQ(reports, Reports{SequenceActions::NoAction});
    Close("Screen_WinStreak_Info");
    Close("Popup_WinStreak");
    EXPECT_EQ(reports, Reports{SequenceActions::NoAction});
}

TEST_F(WinStreakChainElementsTest, TheSessionElementOffersUnclaimedRewardsAndRelaysAnExpiredRun) {
    // Four wins followed by the finished flag leave a reached reward unclaimed, and here the
    // element does wait for its screen to close.
    for (int i = 0; i < 4; ++i) Win();
    model->SetIsInfoPopupShown(true);
    model->SetIsPopupShownFirstTime(true);
    model->SetIsFinished(true);
    Start(Make<WinStreakSessionSequenceController>());
    EXPECT_EQ(Top(), "Screen_WinStreak_UnclaimedRewards");
    EXPECT_TRUE(reports.empty());
    Close("Screen_WinStreak_UnclaimedRewards");
    EXPECT_EQ(reports, Reports{SequenceActions::Complete});

    // The second half reuses the fixture, and the first element still reports into the same list.
    // A single Complete at the end therefore also shows that the earlier element stayed silent.
    reports.clear();
    model->SetIsFinished(false);
    model->SetIsAllAvailableRewardsClaimed(true);
    clock->now = test::Anchor().AddDays(5);
    int relayed = 0;
    auto relay =
        rules->OnSequenceControlWinStreakMapButtonStateAction.Subscribe([&] { ++relayed; });
    Start(Make<WinStreakSessionSequenceController>());
    EXPECT_EQ(relayed, 1);
    EXPECT_EQ(reports, Reports{SequenceActions::Complete});
}

}  // namespace
}  // namespace pev
