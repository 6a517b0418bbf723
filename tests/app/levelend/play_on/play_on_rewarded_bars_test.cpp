/*
 * Opens the rewarded play-on bars by asset name and counts the components under each window. Open
 * closes the bar before it and returns the scene object of the new one, Count searches that
 * object, and the single test joins four base names with three suffixes, twelve bars in all. They
 * share one fixture run and one log, which is read once at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ticks/lose/lose_fixture.h"
#include "levelend/play_on/play_on_bar_ui.h"
#include "levelend/play_on/play_on_continue_button.h"
#include "levelend/play_on/play_on_rewarded_buttons.h"
#include "platform/engine/game_object.h"

namespace pev {
namespace {

// Every edition of the shipped rewarded and step-two bars, opened in the level scene: each
// holds the bar component or buttons of its kind of loss.
class PlayOnRewardedBarsTest : public losetest::LoseTicksFixture {
  protected:
    void SetUp() override { Start(); }
    // The first Settle lets the close finish before the next open, so that TopIs and the returned
    // object speak of the new bar. A wrong top popup is only an EXPECT, so callers still get a
    // pointer and check it for null.
    engine::GameObject* Open(const std::string& name) {
        Popups()->CloseAllPopups();
        Settle();
        Popups()->OpenPopup(name, true);
        Settle();
        EXPECT_TRUE(TopIs(name));
        return Popups()->ActivePopupObjectInScene();
    }
    template <class T>
    int Count(engine::GameObject* window) {
        return static_cast<int>(window->GetComponentsInChildren<T>(true).size());
    }
};

TEST_F(PlayOnRewardedBarsTest, EveryEditionHoldsTheComponentsOfItsKind) {
    // The suffix goes last, after _StepTwo where there is one: the third pass asks for
    // Bar_PlayOn_OutOfMove_Rewarded_StepTwo_SuperHard.
    for (const char* edition : {"", "_Hard", "_SuperHard"}) {
        SCOPED_TRACE(edition);
        {
            auto* bar = Open(std::string("Bar_PlayOn_OutOfMove_Rewarded") + edition);
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(Count<PlayOnOutOfSpaceBarUI>(bar), 1);
            EXPECT_EQ(Count<PlayOnRewardedOutOfSpaceButton>(bar), 1);
            EXPECT_EQ(Count<PlayOnContinueButtonListener>(bar), 1);
            EXPECT_EQ(Count<PlayOnTimeoutBarUI>(bar), 0);
        }
        {
            auto* bar = Open(std::string("Bar_PlayOn_TimeOut_Rewarded") + edition);
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(Count<PlayOnTimeoutBarUI>(bar), 1);
            EXPECT_EQ(Count<PlayOnRewardedTimeoutButton>(bar), 1);
            EXPECT_EQ(Count<PlayOnContinueButtonListener>(bar), 1);
            EXPECT_EQ(Count<PlayOnOutOfSpaceBarUI>(bar), 0);
        }
        {
            auto* bar = Open(std::string("Bar_PlayOn_OutOfMove_Rewarded_StepTwo") + edition);
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(Count<PlayOnRewardedOutOfSpaceButton>(bar), 1);
            EXPECT_EQ(Count<PlayOnRewardedOutOfSpacePlayButton>(bar), 1);
            EXPECT_EQ(Count<PlayOnBaseBarUI>(bar), 0) << "step two cannot be declined";
        }
        {
            auto* bar = Open(std::string("Bar_PlayOn_TimeOut_Rewarded_StepTwo") + edition);
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(Count<PlayOnRewardedTimeoutButton>(bar), 1);
            EXPECT_EQ(Count<PlayOnRewardedTimeoutPlayButton>(bar), 1);
            EXPECT_EQ(Count<PlayOnBaseBarUI>(bar), 0);
        }
    }
    // Read after the loop, so the traces no longer name the edition; the printed messages have to
    // tell which bar failed.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << ::testing::PrintToString(log.Messages());
}

}  // namespace
}  // namespace pev
