// The theme campaign in the older callback chain: the session element's rule (the same level
// 14 threshold as the "Session" list's) and its one report.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "live_features/campaign_theme/campaign_theme_opening_cases.h"
#include "live_features/campaign_theme/campaign_theme_sequence_controller.h"
#include "platform/engine/game_object.h"
#include "support/log_capture.h"
#include "ui/buttons/button_rig.h"

namespace pev {
namespace {

// Both models are bound as shared instances, so a test that changes `model` or `core` later
// changes what the element's rule reads. The start state is active at level 14, exactly on the
// threshold.
class CampaignThemeChainTest : public ::testing::Test {
  protected:
    CampaignThemeChainTest() {
        rig.container->Bind<CampaignThemeDataModel>().FromInstance(model);
        rig.container->Bind<CoreDataModel>().FromInstance(core);
        model->SetIsActive(true);
        core->SetCurrentLevel(14);
    }
    template <class T>
    T* Element() {
        auto* go = engine::GameObject::Create("CampaignThemeChain");
        auto* element = rig.container->InstantiateComponent<T>(*go);
        // Attached before the caller starts the sequence, so a report sent straight from
        // StartElementSequence also lands in reports.
        element->SetReportListener([this](SequenceActions a) { reports.push_back(a); });
        return element;
    }
    bool ThemeOpen() const {
        return rig.manager->IsPopupInStack(
            rig.manager->GetPopupWithGiveName("Popup_CampaignTheme"));
    }

    // Naming the popup here is what lets this rig open it; on the default rig used further down,
    // the same start ends with "did not open".
    test::ButtonRig rig{false, {"Popup_CampaignTheme"}};
    test::LogCapture log;
    std::shared_ptr<CampaignThemeDataModel> model = std::make_shared<CampaignThemeDataModel>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::vector<SequenceActions> reports;
};

TEST_F(CampaignThemeChainTest, TheSessionElementOpensFromLevelFourteenOncePerPeriodUnlessBought) {
    for (const auto& c : test::kCampaignThemeOpeningCases) {
        SCOPED_TRACE(c.level);
        reports.clear();
        // Apply overwrites level, active, shown and bought together, so the shown mark left by the
        // level 14 row is back to false for the next row, {30, false, false, false, false}.
        c.Apply(*core, *model);
        auto* element = Element<CampaignThemeSessionSequenceController>();
        element->StartElementSequence();
        rig.Settle();
        EXPECT_EQ(ThemeOpen(), c.opens);
        if (!c.opens) {
            // Whole vectors are compared, so a second report would fail the test just as a wrong
            // one would.
            EXPECT_EQ(reports, std::vector{SequenceActions::NoAction});
            continue;
        }
        EXPECT_TRUE(reports.empty()) << "waits for its popup";
        // A true CanPopupShow means the popup has already been shown: the case table passes
        // `shown` through SetCanPopupShow, and its row with shown set stays closed.
        EXPECT_TRUE(model->CanPopupShow()) << "the period is shown";
        rig.manager->OpenPopupAdditively("Popup_A");
        rig.Settle();
        rig.manager->ClosePopup(rig.manager->GetPopupWithGiveName("Popup_A"));
        rig.Settle();
        EXPECT_TRUE(reports.empty()) << "another popup's close is not its own";
        rig.manager->ClosePopup("Popup_CampaignTheme");
        rig.Settle();
        EXPECT_EQ(reports, std::vector{SequenceActions::Complete});
    }
}

TEST(CampaignThemeChain, APopupThatCannotOpenIsNoActionAndThePeriodStaysUnshown) {
    test::ButtonRig bare;
    test::LogCapture log;
    auto model = std::make_shared<CampaignThemeDataModel>();
    model->SetIsActive(true);
    auto core = std::make_shared<CoreDataModel>();
    // Level and active flag satisfy the rule, so the NoAction below comes from the failed open and
    // not from the rule.
    core->SetCurrentLevel(14);
    bare.container->Bind<CampaignThemeDataModel>().FromInstance(model);
    bare.container->Bind<CoreDataModel>().FromInstance(core);
    auto* element = bare.container->InstantiateComponent<CampaignThemeSessionSequenceController>(
        *engine::GameObject::Create("CampaignThemeChain"));
    std::vector<SequenceActions> reports;
    element->SetReportListener([&](SequenceActions a) { reports.push_back(a); });
    element->StartElementSequence();
    bare.Settle();
    EXPECT_EQ(reports, std::vector{SequenceActions::NoAction});
    EXPECT_TRUE(log.Contains("Popup_CampaignTheme did not open"));
    EXPECT_FALSE(model->CanPopupShow());
}

TEST_F(CampaignThemeChainTest, TheBaseOnlyListensAndCompletesWhenThePopupCloses) {
    auto* element = Element<CampaignThemeSequenceController>();
    element->StartElementSequence();
    rig.Settle();
    EXPECT_FALSE(ThemeOpen()) << "the base opens nothing by itself";
    // The test has to open the popup itself. The base element was started earlier and is already
    // listening, so the close that follows still gives its one Complete.
    rig.manager->OpenPopup("Popup_CampaignTheme");
    rig.Settle();
    rig.manager->ClosePopup("Popup_CampaignTheme");
    rig.Settle();
    EXPECT_EQ(reports, std::vector{SequenceActions::Complete});
}

}  // namespace
}  // namespace pev
