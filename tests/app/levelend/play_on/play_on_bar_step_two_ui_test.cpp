/*
 * Checks which of four offer groups the step-two play-on bar activates, and when its close button
 * is visible. The fixture builds the bar in code under an inactive root, fills its public fields
 * and then activates the root, so the enable logic runs on a complete object. The choice depends
 * on the kind of manager handed to the bar and on the shared play-on data model, so a test sets
 * the model before it opens a bar. Results are read back from the active flags of the groups and
 * the button.
 */
#include "levelend/play_on/play_on_bar_step_two_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ticks/lose/lose_fixture.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"

namespace pev {
namespace {

// A manager of neither kind of loss.
struct OtherManager : PlayOnRewardedManagerVared3ABase {
    OtherManager()
        : PlayOnRewardedManagerVared3ABase("a", "b", nullptr, nullptr, nullptr, nullptr) {}
    void FirePlayOnSuccessEvent(int) override {}

  protected:
    int FullContinue() const override { return 0; }
    int SmallContinue() const override { return 0; }
    std::string StepTwoPopupName() override { return ""; }
};

class PlayOnBarStepTwoUITest : public losetest::LoseTicksFixture {
  protected:
    void SetUp() override { Start(); }
    std::shared_ptr<PlayOnCommonDataModel> Common() {
        return Project().Resolve<PlayOnCommonDataModel>();
    }
    engine::GameObject* Child(engine::GameObject* parent, const char* name) {
        auto* child = engine::GameObject::Create(name);
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }
    // The four groups start active, so the bar's choice shows.
    PlayOnBarStepTwoUI* Open(std::shared_ptr<PlayOnRewardedManagerVared3ABase> manager) {
        auto* root = engine::GameObject::Create("StepTwo");
        // The root stays inactive while it is built, so the bar is not enabled before its button
        // and groups are assigned below.
        root->SetActive(false);
        close = Child(root, "CloseButton")->AddComponent<engine::Button>();
        groups.clear();
        // This order fixes the indexes used for the fields below and in the expected lists: 0
        // space standard, 1 space rewarded, 2 time standard, 3 time rewarded.
        for (const char* name : {"SpaceStandard", "SpaceRewarded", "TimeStandard", "TimeRewarded"})
            groups.push_back(Child(root, name));
        auto* bar = Scene().InstantiateComponent<PlayOnBarStepTwoUI>(
            *root, std::move(manager),
            std::shared_ptr<PlayOnExtraItemsHolder>(std::make_shared<PlayOnExtraItemsHolder>()));
        bar->closeButton = close;
        bar->outOfMovesStandardPlayOnGroup = groups[0];
        bar->outOfMovesRewardedPlayOnGroup = groups[1];
        bar->timeoutStandardPlayOnGroup = groups[2];
        bar->timeoutRewardedPlayOnGroup = groups[3];
        root->SetActive(true);
        // Work that the bar spreads over frames gets two of them before a test reads the flags.
        world->RunFrames(2);
        return bar;
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (auto* group : groups) shown.push_back(group->activeSelf());
        return shown;
    }

    engine::Button* close = nullptr;
    std::vector<engine::GameObject*> groups;
};

TEST_F(PlayOnBarStepTwoUITest, EnablingShowsOneGroupOfItsManagersKind) {
    auto space = Scene().Resolve<PlayOnRewardedManagerVared3AOutOfSpace>();
    auto time = Scene().Resolve<PlayOnRewardedManagerVared3ATimeout>();
    struct Case {
        const char* name;
        std::shared_ptr<PlayOnRewardedManagerVared3ABase> manager;
        int failCount;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {"space, counter 1: rewarded", space, 1, {false, true, false, false}},
        {"space, counter 2: standard", space, 2, {true, false, false, false}},
        {"space, counter 0: standard", space, 0, {true, false, false, false}},
        {"time, counter 1: rewarded", time, 1, {false, false, false, true}},
        {"time, counter 2: standard", time, 2, {false, false, true, false}},
        {"another manager: none",
         std::make_shared<OtherManager>(),
         1,
         {false, false, false, false}},
    };
    // The free play-on counts as taken here, so the cases differ just in manager and counter.
    Common()->SetHasPlayerGetFreePlayOn(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Common()->SetGameFailCount(c.failCount);
        // Open clears the group list first, so Shown reads the four groups of this case and not
        // those of an earlier bar.
        Open(c.manager);
        EXPECT_EQ(Shown(), c.shown);
    }
    // Each enable chooses again.
    Common()->SetGameFailCount(1);
    // With counter 1 this bar has opened on the rewarded group. The counter then moves to 2 while
    // the bar is open, and switching the object off and on must give the standard group at index
    // 0.
    auto* bar = Open(space);
    Common()->SetGameFailCount(2);
    bar->gameObject()->SetActive(false);
    bar->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(PlayOnBarStepTwoUITest, TheCloseButtonHidesOnlyDuringTheFreePlayOn) {
    auto space = Scene().Resolve<PlayOnRewardedManagerVared3AOutOfSpace>();
    // False means that the free play-on has not been taken. Together with counter 1 this is the
    // state in which the bar hides its close button.
    Common()->SetHasPlayerGetFreePlayOn(false);
    Common()->SetGameFailCount(1);
    Open(space);
    EXPECT_FALSE(close->gameObject()->activeSelf());

    Common()->SetHasPlayerGetFreePlayOn(true);
    Open(space);
    EXPECT_TRUE(close->gameObject()->activeSelf());
    // Presses restart the routine; none of them declines or hides anything.
    close->onClick.Invoke();
    // No frame runs between the two presses, so the second one meets whatever the first has just
    // started.
    close->onClick.Invoke();
    world->RunFrames(2);
    EXPECT_TRUE(close->gameObject()->activeSelf());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace pev
