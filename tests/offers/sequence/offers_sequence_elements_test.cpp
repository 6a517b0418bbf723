#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "offers/core/offer_system_controller.h"
#include "offers/core/offers_popup_names.h"
#include "offers/offers_test_support.h"
#include "offers/sequence/offers_availability_control_sequence_new.h"
#include "offers/sequence/offers_sequence_controller_new.h"
#include "platform/engine/asset_library.h"
#include "ui/popup/popup_rig.h"

namespace pev {
namespace {

class OffersSequenceElementsTest : public test::OffersWorld {
  protected:
    OffersSequenceElementsTest() {
        // The bare subscript creates an empty state for each name, so these kinds have no dates
        // until a test gives them some.
        for (const char* name : OfferKindNames::InPriority) probes[name];
        // Replaces the long default range with one that began an hour ago, so the twelve-hour mark
        // lies eleven hours ahead of the test clock.
        WriteTraditionalResource(test::TraditionalDocument(1, {Today()}));
        // Each offer popup is a plain window here; the kinds' own popups are tested with them.
        for (const std::string& name :
             {std::string(OffersPopupNames::OffersTraditionalPopupName),
              std::string("Popup_GrowingController"), std::string("Popup_PickOneBuyAllController"),
              std::string("Popup_Other")}) {
            // The asset library is shared by the whole process, so each key is remembered and
            // unloaded in the destructor.
            const std::string key = "popups/" + name;
            engine::AssetLibrary::Instance().LoadFromJson(
                key,
                {{"type", "Popup"}, {"fields", {{"prefab", {{"asset", "tests/popup/View_A"}}}}}});
            keys_.push_back(key);
        }
    }
    // The elements and the hub go first because they refer to objects of the run, which the base
    // destructor shuts down afterwards.
    ~OffersSequenceElementsTest() override {
        elements_.clear();
        hub.reset();
        for (const auto& key : keys_) engine::AssetLibrary::Instance().Unload(key);
    }
    // Spans 25 hours around the current clock. Moving the clock by 13 hours stays inside it,
    // moving it by two days leaves it.
    test::Range Today() const {
        return {clock->now - TimeSpan::FromHours(1), clock->now + TimeSpan::FromDays(1)};
    }
    // The hub needs the handler that Boot creates, and both elements need the hub, so this order
    // is fixed.
    void BootAll() {
        Boot();
        hub = std::make_shared<OfferSystemController>(nullptr, tierManager, handler, odm->Model);
        availability = std::make_shared<OffersAvailabilityControlSequenceNew>(hub);
        NewMapVisit();
    }
    // One element instance serves one visit of the map.
    void NewMapVisit() {
        if (popups) popups->subscriptions.Clear();
        element = std::make_shared<OffersSequenceControllerNew>(
            osdm->Model, hub, popups->manager, core,
            std::static_pointer_cast<IDateTimeNowProvider>(clock));
        // Earlier elements are kept until the destructor, because `element` is overwritten at each
        // visit and an older one would otherwise be destroyed in the middle of a test.
        elements_.push_back(element);
        // Listens to the offer that is active now. With none active nothing new is recorded, and
        // an offer chosen later is heard only after the next call.
        if (auto* active = dynamic_cast<OfferController*>(hub->GetActiveOfferController()))
            opened_ = active->OnOfferPopupOpenAction(
                [this](const std::string& source, const std::string& item) {
                    sources.push_back(source + (item.empty() ? "" : "/" + item));
                });
    }
    // A return from a level: both elements in their order. Answers the opened popup's name,
    // or "none", and leaves the wait running.
    std::string Return() {
        // Runs before the show element, so an offer chosen here can be shown on the same return.
        static_cast<void>(availability->StartTaskAsync({}));
        wait = element->StartTaskAsync({});
        popups->Settle();
        Popup* top = popups->manager->ActivePopup();
        // A finished wait means that nothing is left to close. Otherwise the popup on top is taken
        // as the one just opened.
        return wait.IsCompleted() ? "none" : (top ? top->name() : "waiting, none open");
    }
    void CloseTop() {
        Popup* top = popups->manager->ActivePopup();
        ASSERT_NE(top, nullptr);
        popups->manager->ClosePopup(top);
        popups->Settle();
    }
    // One letter per flag in a fixed order: first showing, twelve hours, lose. "FT-" means that
    // the first two are set.
    std::string Flags() const {
        return std::string(osdm->Model->IsPopupShownForAFirstTime() ? "F" : "-") +
               (osdm->Model->IsPopupShownForAtFirst12Hours() ? "T" : "-") +
               (osdm->Model->IsPopupShownForFirstLoseInCurrentSession() ? "L" : "-");
    }

    std::unique_ptr<test::PopupRig> popups = std::make_unique<test::PopupRig>();
    std::shared_ptr<OfferSystemController> hub;
    std::shared_ptr<OffersAvailabilityControlSequenceNew> availability;
    std::shared_ptr<OffersSequenceControllerNew> element;
    tasks::FrameTask<> wait;
    std::vector<std::string> sources;

  private:
    std::vector<std::string> keys_;
    std::vector<std::shared_ptr<OffersSequenceControllerNew>> elements_;
    Subscription opened_;
};

TEST_F(OffersSequenceElementsTest, TheShowDecisionFollowsTheFlagsTheTwelveHoursAndTheFailCount) {
    struct Row {
        bool first, twelve, lose;
        std::int64_t r;  // seconds left of the first twelve hours
        int failCount;
        std::string expected;
    };
    // The rows pin the precedence: the first showing wins over everything, then a due reminder
    // wins over a lose, and each reason is used up by its own flag.
    const Row rows[] = {
        {false, false, false, 0, 0, "start"}, {false, true, true, -1, 1, "start"},
        {true, false, false, 0, 0, "none"},   {true, false, false, -1, 0, "reminder"},
        {true, false, false, 0, 1, "lose"},   {true, false, false, -1, 1, "reminder"},
        {true, true, false, -1, 0, "none"},   {true, true, false, -1, 1, "lose"},
        {true, true, true, -1, 1, "none"},    {true, false, true, 0, 1, "none"},
    };
    BootAll();
    ASSERT_EQ(ActiveName(), OfferKindNames::Traditional);
    // Read once before the loop, since each row sets the clock relative to it.
    const DateTime start = traditional->StartDate();
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<int>{
            row.first, row.twelve, row.lose, static_cast<int>(row.r), row.failCount}));
        osdm->Model->SetIsPopupShownForAFirstTime(row.first);
        osdm->Model->SetIsPopupShownForAtFirst12Hours(row.twelve);
        osdm->Model->SetIsPopupShownForFirstLoseInCurrentSession(row.lose);
        core->SetLevelFailCount(row.failCount);
        // 43200 seconds are twelve hours. With r = 0 the clock stands exactly on the mark, which
        // still counts as inside, and with r = -1 it is one second past, so the reminder becomes
        // due.
        clock->now = start + TimeSpan::FromSeconds(43200 - row.r);
        NewMapVisit();
        sources.clear();
        const std::string opened = Return();
        if (row.expected == "none") {
            EXPECT_EQ(opened, "none");
            EXPECT_TRUE(sources.empty());
            continue;
        }
        EXPECT_EQ(opened, OffersPopupNames::OffersTraditionalPopupName);
        // The reported source joins the kind and the reason, as in "traditional_start", while the
        // controller's own Source holds the reason alone.
        EXPECT_EQ(sources, std::vector<std::string>{"traditional_" + row.expected});
        EXPECT_EQ(traditional->Source(), row.expected);
        // Closed in each row, so that the next one starts without an open popup.
        CloseTop();
        EXPECT_TRUE(wait.IsCompleted());
    }
}

TEST_F(OffersSequenceElementsTest, AFirstShowingLateGivesStartThenReminderAndLoseOncePerSession) {
    BootAll();
    // The offer began an hour before the clock, so this is 14 hours in: past the twelve-hour mark
    // but still in range. The first showing is reported as a start all the same, and the reminder
    // waits for the next visit.
    clock->now += TimeSpan::FromHours(13);
    EXPECT_EQ(Return(), OffersPopupNames::OffersTraditionalPopupName);
    CloseTop();
    NewMapVisit();
    EXPECT_EQ(Return(), OffersPopupNames::OffersTraditionalPopupName);
    CloseTop();
    core->SetLevelFailCount(1);
    NewMapVisit();
    EXPECT_EQ(Return(), OffersPopupNames::OffersTraditionalPopupName);
    CloseTop();
    NewMapVisit();
    EXPECT_EQ(Return(), "none");
    EXPECT_EQ(sources, (std::vector<std::string>{"traditional_start", "traditional_reminder",
                                                 "traditional_lose"}));
    EXPECT_EQ(Flags(), "FTL");

    // A new app run clears the lose flag only.
    Restart();
    // Restart replaced the tier manager, the handler and the offers model, so the hub and the
    // elements must be rebuilt on the new ones.
    hub = std::make_shared<OfferSystemController>(nullptr, tierManager, handler, odm->Model);
    availability = std::make_shared<OffersAvailabilityControlSequenceNew>(hub);
    EXPECT_EQ(Flags(), "FT-");
    NewMapVisit();
    sources.clear();
    // The fail count is still 1, since the core model outlives the restart, so the cleared flag
    // alone brings the lose showing back.
    EXPECT_EQ(Return(), OffersPopupNames::OffersTraditionalPopupName);
    EXPECT_EQ(sources, std::vector<std::string>{"traditional_lose"});
}

TEST_F(OffersSequenceElementsTest, ABoughtOfferShowsNothingWhateverTheFlags) {
    BootAll();
    core->SetLevelFailCount(1);
    // "trad_v1_t1" is the tier 1 product of the version 1 document written in the constructor.
    hub->OnPurchaseSucceeded(
        IAPOffersProduct::CreateInstance(ProductID{"trad_v1_t1", "trad_v1_t1", "trad_v1_t1"}, 1.99f,
                                         {}, ConsumableData{}),
        1.99, "USD");
    ASSERT_TRUE(tradm->Model->Purchased());
    EXPECT_FALSE(element->HasAction());
    EXPECT_EQ(Return(), "none");
    // The purchase came before the first showing, so no flag was ever set.
    EXPECT_EQ(Flags(), "---");
}

TEST_F(OffersSequenceElementsTest, OnlyTheClosingOfItsOwnPopupEndsTheWait) {
    BootAll();
    EXPECT_EQ(Return(), OffersPopupNames::OffersTraditionalPopupName);
    // Another popup on top, closed: still waiting.
    popups->manager->OpenPopup("Popup_Other", true);
    popups->Settle();
    CloseTop();
    EXPECT_FALSE(wait.IsCompleted());
    EXPECT_TRUE(element->IsWaiting());

    // The offer ends while its popup is open: that popup's close still ends the wait.
    clock->now += TimeSpan::FromDays(2);
    ASSERT_TRUE(hub->OnTimerFinished());
    ASSERT_EQ(ActiveName(), "none");
    // The offer's popup is still on top, although its offer is no longer active.
    CloseTop();
    EXPECT_TRUE(wait.IsCompleted());
    EXPECT_FALSE(element->IsWaiting());
}

TEST_F(OffersSequenceElementsTest, AnUnloadablePopupEndsTheElementAtOnceAndMarksNothing) {
    // The constructor has already loaded this popup, so it is taken out again before the first
    // return tries to open it.
    engine::AssetLibrary::Instance().Unload(std::string("popups/") +
                                            OffersPopupNames::OffersTraditionalPopupName);
    BootAll();
    EXPECT_EQ(Return(), "none");
    EXPECT_TRUE(sources.empty());
    EXPECT_EQ(Flags(), "---");
    EXPECT_TRUE(log.Contains("OffersSequenceControllerNew | Popup_LiveOpsOffers_Traditional"));
}

TEST_F(OffersSequenceElementsTest, TheAvailabilityControlChoosesAnOfferTheNextStepShows) {
    // Nothing in range at the app's start.
    WriteTraditionalResource(test::TraditionalDocument(1, {}));
    BootAll();
    ASSERT_EQ(ActiveName(), "none");
    EXPECT_TRUE(availability->HasAction());
    EXPECT_FALSE(element->HasAction());

    // Only the file changes here. The running offers pick it up during the return, when the
    // availability element makes its choice.
    WriteTraditionalResource(test::TraditionalDocument(2, {Today()}));
    NewMapVisit();
    EXPECT_EQ(Return(), OffersPopupNames::OffersTraditionalPopupName);
    EXPECT_EQ(ActiveName(), OfferKindNames::Traditional);
    EXPECT_FALSE(availability->HasAction());
}

TEST_F(OffersSequenceElementsTest, TheSourcesNameTheKindAndTheReason) {
    // Set before booting, because the first selection happens there. Traditional is in range too,
    // and Growing is still the one chosen.
    probes[OfferKindNames::Growing].ranges = {Today()};
    BootAll();
    ASSERT_EQ(ActiveName(), OfferKindNames::Growing);
    osdm->Model->SetIsPopupShownForAFirstTime(true);
    // Puts the clock 13 hours into the offer. With the first showing already marked and no failed
    // level, the reminder is the reason left.
    clock->now += TimeSpan::FromHours(12);
    NewMapVisit();
    EXPECT_EQ(Return(), "Popup_GrowingController");
    EXPECT_EQ(sources, std::vector<std::string>{"growingoffer_reminder"});
}

TEST_F(OffersSequenceElementsTest, ALoseShowingOfAPickOneBuyAllOfferHasItsSource) {
    probes[OfferKindNames::PickOneBuyAll].ranges = {Today()};
    BootAll();
    ASSERT_EQ(ActiveName(), OfferKindNames::PickOneBuyAll);
    osdm->Model->SetIsPopupShownForAFirstTime(true);
    // The clock stays one hour into the offer, so no reminder is due and the failed level decides.
    core->SetLevelFailCount(1);
    NewMapVisit();
    EXPECT_EQ(Return(), "Popup_PickOneBuyAllController");
    EXPECT_EQ(sources, std::vector<std::string>{"pickonebuyall_lose"});
}

}  // namespace
}  // namespace pev
