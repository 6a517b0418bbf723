// The remove-ads step in the composed level scene, its popups and the campaign's map button.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/interstitial/interstitial_shown_model.h"
#include "app/ticks/lose/lose_fixture.h"
#include "foundation/models/core_data_model.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "platform/sdk/store_local.h"
#include "platform/tasks/task.h"
#include "purchases/fixed_interstitial_gate.h"
#include "purchases/remove_ads/remove_ads.h"
#include "purchases/remove_ads/remove_ads_campaign_views.h"
#include "purchases/remove_ads/remove_ads_data_model.h"
#include "purchases/remove_ads/tick_remove_ads.h"
#include "purchases/store/iap_controller.h"

namespace pev {
namespace {

using FixedGate = test::FixedInterstitialGate;

constexpr const char* kCampaignPopup = "Popup_RemoveAdsCampaign";
constexpr const char* kRetryPopup = "Popup_RetryLevel";

// Runs the remove-ads step, its popups and the map button against the project's shared models. The
// shown count, the campaign flag and the balances carry over from one table row to the next, so
// each row sets again what it depends on.
class RemoveAdsComposedTest : public losetest::LoseTicksFixture {
  protected:
    std::shared_ptr<InterstitialShownModel> Shown() {
        return Project().Resolve<InterstitialShownModel>();
    }
    std::shared_ptr<RemoveAdsDataModel> Campaign() {
        return Project().Resolve<RemoveAdsDataModel>();
    }
    // A step of this level at `level`, the shown count moved to `count`, by an interstitial of
    // this level or before the level.
    TickRemoveAds* StepAfter(int level, int count, bool shownInThisLevel) {
        auto core = std::make_shared<CoreDataModel>();
        core->SetCurrentLevel(level);
        cores.push_back(core);
        // Set before the step exists, the count belongs to an earlier level and the step must not
        // react to it.
        if (!shownInThisLevel) Shown()->SetShownInterstitialCount(count);
        auto* tick = Make<TickRemoveAds>(std::shared_ptr<CoreDataModel>(core));
        if (shownInThisLevel) {
            // Moving to count - 2 first makes the next line a real change even if the count
            // already stood there. The second row of the table, for example, wants 6 just after
            // the first row has left 6 behind.
            Shown()->SetShownInterstitialCount(count - 2);
            Shown()->SetShownInterstitialCount(count);
        }
        return tick;
    }
    void CloseCampaign() {
        Popups()->ClosePopup(kCampaignPopup);
        Settle();
    }
    // Waits until the popup is on top, lets it settle for half a second and taps the object at
    // `path`, which is relative to the popup's own root. Both lookups are asserted, so a renamed
    // button is reported with its popup and path.
    void TapIn(const std::string& popup, const std::string& path) {
        ASSERT_TRUE(world->RunUntil([&] { return TopIs(popup); }, 300)) << popup;
        world->RunSeconds(0.5);
        auto* object = Popups()->ActivePopupObjectInScene();
        ASSERT_NE(object, nullptr);
        auto* found = object->transform()->Find(path);
        ASSERT_NE(found, nullptr) << popup << " has no " << path;
        ASSERT_TRUE(engine::UiTestDriver::Tap(PathOf(found))) << popup << " " << path;
        world->RunFrames(2);
    }

    // Holds the level models made by StepAfter until the end of the test.
    std::vector<std::shared_ptr<CoreDataModel>> cores;
};

TEST_F(RemoveAdsComposedTest, TheStepOpensTheCampaignByTheThreeOrFiveRule) {
    Start();
    struct Row {
        const char* what;
        int level;
        int count;
        bool shownInThisLevel;
        bool owned;
        int remoteEvery;
        bool popup;
        int frequency;
    };
    // Below level 200 the interval is 3 and from 200 on it is 5, and the popup is due when the
    // count is a multiple of it. Count 6 is due at level 150 but not at 250, where 10 is. Count 9
    // on both sides of the limit gives a popup at 199 and none at 200. The last three rows keep
    // level 150 and count 6 and change one condition each.
    const std::vector<Row> rows = {
        {"level 150, the third interstitial", 150, 6, true, false, 6, true, 3},
        {"level 250, count 6", 250, 6, true, false, 6, false, 5},
        {"level 250, count 10", 250, 10, true, false, 6, true, 5},
        {"level 199 uses 3", 199, 9, true, false, 6, true, 3},
        {"level 200 uses 5", 200, 9, true, false, 6, false, 5},
        {"no interstitial in this level", 150, 6, false, false, 6, false, 3},
        {"the entitlement is owned", 150, 6, true, true, 6, false, 3},
        {"a remote interval of 7 is ignored", 150, 6, true, false, 7, true, 3},
    };
    auto removeAds = Project().Resolve<RemoveAds>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Cleared for each row, because the check below takes the flag as proof that this row's
        // step opened the popup.
        Campaign()->SetFirstTimePopupShown(false);
        // Written in both directions: the row that owns the entitlement would otherwise pass it on
        // to the row after it.
        OwnInBothCopies(ConsumableNames::RemoveAds, row.owned ? 1 : 0);
        removeAds->Initializer()->SetShowAfterEveryXInterstitialShown(row.remoteEvery);
        auto* tick = StepAfter(row.level, row.count, row.shownInThisLevel);
        Run(*tick);
        Settle();
        EXPECT_EQ(tick->frequency(), row.frequency);
        // The row put 6 or 7 here just before. Reading back 3 or 5 shows that the step replaced
        // the remote value.
        EXPECT_EQ(removeAds->CurrentData()->showAfterEveryXInterstitialShown, row.frequency);
        EXPECT_EQ(TopIs(kCampaignPopup), row.popup);
        EXPECT_EQ(Campaign()->FirstTimePopupShown(), row.popup);
        EXPECT_EQ(tick->canPass(), !row.popup) << "it waits exactly while its popup is open";
        if (row.popup) {
            CloseCampaign();
            EXPECT_TRUE(tick->canPass());
        }
        EXPECT_TRUE(NoPopup());
        // The step goes before the next row moves the shared count, so that only one step at a
        // time can react to it.
        engine::Object::Destroy(tick->gameObject());
        world->RunFrame();
    }
}

TEST_F(RemoveAdsComposedTest, ALostLevelReachesTheRetryPopupWithOrWithoutTheOffer) {
    for (bool offer : {false, true}) {
        SCOPED_TRACE(offer ? "with the campaign popup" : "without it");
        // The probe sits between the remove-ads step and the retry popup. Its log line therefore
        // tells whether the chain got past the first of them.
        Start({{"loops", {}},
               {"lose",
                {Step("TickRemoveAds"), Probe(kLoseProbe), Step("TickShowRetryLevelPopup")}}});
        OwnInBothCopies(ConsumableNames::RemoveAds, 0);
        // Level 1: every third interstitial. Shown during this level, so the step saw it.
        Shown()->SetShownInterstitialCount(offer ? 4 : 2);
        // From 2 to 4 ends on no multiple of 3, so no offer comes; from 4 to 6 ends on one. Both
        // moves come after Start, when the step is already there to see them.
        Shown()->SetShownInterstitialCount(offer ? 6 : 4);
        Find<GameLooperManager>()->StartLoseActions();
        Settle();
        if (offer) {
            EXPECT_TRUE(TopIs(kCampaignPopup));
            EXPECT_EQ(Logged(kLoseProbe), 0) << "the chain waits for the campaign popup";
            TapOn(kCampaignPopup, "CloseButton");
            Settle();
        }
        EXPECT_EQ(Logged(kLoseProbe), 1);
        EXPECT_TRUE(TopIs(kRetryPopup));
        // The probe is counted in the log. Its line from the first pass would break the expected 0
        // and 1 of the second.
        log.Clear();
    }
}

TEST_F(RemoveAdsComposedTest, TheCampaignPopupShowsTheStageAndItsCountdown) {
    Start();
    auto campaign = Campaign();
    Popups()->OpenPopup(kCampaignPopup, true);
    Settle();
    ASSERT_TRUE(TopIs(kCampaignPopup));
    auto* view = Popups()->ActivePopupObjectInScene();
    auto* controller = view->GetComponentInChildren<RemoveAdsCampaignPopupController>(true);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(campaign->CampaignIndex(), 0);
    ASSERT_NE(controller->GetRemoveAdsCampaign(), nullptr);
    EXPECT_EQ(controller->GetRemoveAdsCampaign()->ProductID(), "kestro_502_removeads_stage0");
    ASSERT_NE(controller->Decoration(), nullptr);
    EXPECT_EQ(controller->Decoration()->name(), "RemoveAdsCampaignDecoration_0(Clone)");
    auto* timer = view->transform()->Find("Popup_Container/Panel/Timer/TimerText");
    ASSERT_NE(timer, nullptr);
    const std::string shown = timer->gameObject()->GetComponent<engine::Text>()->text();
    // Five days remain at the start, and one second later the text has already dropped to 04d 23h.
    EXPECT_TRUE(shown == "05d 00h" || shown == "04d 23h") << shown;
    // The first popup is closed so that the next one is opened anew, for the last stage.
    CloseCampaign();

    // The last stage: its own product and no countdown.
    Project().Resolve<RemoveAdsCampaignController>()->TestPopup4(Popups().get());
    Settle();
    ASSERT_TRUE(TopIs(kCampaignPopup));
    // The view and its controller are fetched again, as the earlier pointers belong to the popup
    // that was closed.
    view = Popups()->ActivePopupObjectInScene();
    controller = view->GetComponentInChildren<RemoveAdsCampaignPopupController>(true);
    EXPECT_EQ(controller->GetRemoveAdsCampaign()->ProductID(), "kestro_505_removeads_stage3");
    // The whole timer panel must be off, not just its text empty.
    EXPECT_FALSE(
        view->transform()->Find("Popup_Container/Panel/Timer")->gameObject()->activeSelf());
}

TEST_F(RemoveAdsComposedTest, TheRemoveAdsBuyButtonEndsAtTheRetryPopup) {
    Start();
    auto store = Project().Resolve<IAPController<PlayerData>>();
    // The store starts up over several frames, and the purchase is made only once it is ready.
    ASSERT_TRUE(world->RunUntil([&] { return store->IsInitialized(); }, 600));
    const std::int64_t before = Owned(ConsumableNames::RemoveAds);
    Popups()->OpenPopup("Popup_RemoveAds", true);
    TapOn("Popup_RemoveAds", "BuyButton");
    ASSERT_TRUE(world->RunUntil([&] { return TopIs("Popup_PurchaseCompleteSingle_Simple"); }, 600));
    // Compared with the balance before the purchase, so the test does not depend on what the
    // player starts with.
    EXPECT_GE(Owned(ConsumableNames::RemoveAds), before + 1);
    // The purchase popup has to be confirmed before the retry popup can be on top.
    TapIn("Popup_PurchaseCompleteSingle_Simple", "ConfirmButton");
    EXPECT_TRUE(world->RunUntil([&] { return TopIs(kRetryPopup); }, 300))
        << (Popups()->ActivePopup() ? Popups()->ActivePopup()->name() : std::string("none"));
}

TEST_F(RemoveAdsComposedTest, AFailedRemoveAdsPurchaseShowsTheFailurePopup) {
    Start();
    auto store = Project().Resolve<IAPController<PlayerData>>();
    ASSERT_TRUE(world->RunUntil([&] { return store->IsInitialized(); }, 600));
    // Only the local store has controls for its answers. With any other store the cast gives null
    // and the test stops here.
    auto local = std::dynamic_pointer_cast<sdk::LocalStore>(sdk::IStore::Instance());
    ASSERT_NE(local, nullptr);
    // Set before the tap, so that the purchase it starts is the one declined.
    local->Controls().answer = sdk::PurchaseAnswer::Decline;
    Popups()->OpenPopup("Popup_RemoveAds", true);
    TapOn("Popup_RemoveAds", "BuyButton");
    EXPECT_TRUE(
        world->RunUntil([&] { return log.ContainsExact("Remove ads purchase failed"); }, 600));
    EXPECT_TRUE(world->RunUntil([&] { return TopIs("Popup_PurchaseFailed"); }, 300));
}

TEST_F(RemoveAdsComposedTest, TheMapButtonShowsForNonBuyersUpToLevel200AfterTheFirstPopup) {
    Start();
    struct Row {
        const char* what;
        int level;
        bool buyer;
        bool firstPopupShown;
        bool gateOn;
        bool shown;
    };
    // The first row meets every condition at the highest level allowed, and each later row breaks
    // exactly one of them: the level by one step, then the buyer flag, the first popup and the
    // gate.
    const std::vector<Row> rows = {
        {"level 200", 200, false, true, true, true},
        {"level 201", 201, false, true, true, false},
        {"a buyer", 100, true, true, true, false},
        {"before the first popup", 100, false, false, true, false},
        {"the gate refuses", 100, false, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto core = std::make_shared<CoreDataModel>();
        core->SetCurrentLevel(row.level);
        core->SetIsBuyer(row.buyer);
        auto gate = std::make_shared<FixedGate>();
        gate->interstitialsOn = row.gateOn;
        Campaign()->SetFirstTimePopupShown(row.firstPopupShown);
        // The controller gets the row's own level model and gate, so the project's player does not
        // affect the result. The campaign model is the shared one, hence the flag set above.
        auto* controller = Make<RemoveAdsCampaignMapButtonController>(
            std::shared_ptr<CoreDataModel>(core),
            std::shared_ptr<IInterstitialShowCondition>(gate));
        auto* button = engine::GameObject::Create("MapButton");
        controller->mapButton = button;
        // The button is assigned only after the controller was made, so it is switched off and on
        // to decide again with the button in place.
        controller->gameObject()->SetActive(false);
        controller->gameObject()->SetActive(true);
        EXPECT_EQ(button->activeSelf(), row.shown);
        // The rule's answer is checked next to the button's state, which tells a wrong rule from a
        // button that was not updated.
        EXPECT_EQ(controller->ShouldShow(), row.shown);
        engine::Object::Destroy(controller->gameObject());
        engine::Object::Destroy(button);
        world->RunFrame();
    }
}

TEST_F(RemoveAdsComposedTest, AnyPurchaseHidesTheMapButtonAtOnce) {
    Start();
    auto store = Project().Resolve<IAPController<PlayerData>>();
    ASSERT_TRUE(world->RunUntil([&] { return store->IsInitialized(); }, 600));
    Campaign()->SetFirstTimePopupShown(true);
    auto core = std::make_shared<CoreDataModel>();
    auto* controller = Make<RemoveAdsCampaignMapButtonController>(
        std::shared_ptr<CoreDataModel>(core),
        std::shared_ptr<IInterstitialShowCondition>(std::make_shared<FixedGate>()));
    auto* button = engine::GameObject::Create("MapButton");
    controller->mapButton = button;
    controller->gameObject()->SetActive(false);
    controller->gameObject()->SetActive(true);
    ASSERT_TRUE(button->activeSelf());
    // A coin pack, not a remove-ads product: any purchase must hide the button. The controller is
    // not switched off and on this time, so it has to react to the purchase by itself.
    store->OnPurchaseClicked(std::string("kestro_101_coins"));
    EXPECT_TRUE(world->RunUntil([&] { return !button->activeSelf(); }, 600));
}

}  // namespace
}  // namespace pev
