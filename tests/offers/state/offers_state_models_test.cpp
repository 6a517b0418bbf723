/*
 * Tests the saved offer records by changing models through their data providers and comparing
 * three results: the model in memory, the decrypted save file and the OnChanged events. A raised
 * change is what writes a file, so several tests count writes or show a change that stays in
 * memory until a later one raises. Building a second provider over the same files plays the part
 * of an app restart. The last test adds a small offer kind of its own to check how a kind's reset
 * works together with the running-offer and notification models.
 */
#include "offers/state/offers_state_models.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/save/save_test_support.h"
#include "offers/state/offer_type_data_model.h"

namespace pev {
namespace {

class OffersStateTest : public test::SaveFixture {};

// Building the providers and reading defaults must not save anything; a file appears only once a
// model raises a change.
TEST_F(OffersStateTest, AFreshInstallWritesNoFile) {
    OffersDataProvider offers;
    OffersNotificationDataProvider notifications;
    OffersSequenceDataProvider sequence;
    EXPECT_EQ(offers.Model->CurrentOfferFinishUtcUnixSeconds(), 0);
    EXPECT_EQ(offers.Model->ActiveOfferType(), "");
    EXPECT_FALSE(Exists("odm"));
    EXPECT_FALSE(Exists("ondm"));
    EXPECT_FALSE(Exists("osdm"));
}

// Every SetPurchased(true) adds one to the count, even when the flag is already true, and
// SetPurchased(false) clears the flag but keeps the count. One SetCurrentOffer and three
// SetPurchased calls make the four writes.
TEST_F(OffersStateTest, PurchasesAreCountedPerOfferAndSurviveARestart) {
    {
        OffersDataProvider provider;
        auto& model = *provider.Model;
        model.SetCurrentOffer("TraditionalController", 100, 200, false);
        model.SetPurchased(true);
        model.SetPurchased(true);
        EXPECT_TRUE(model.Purchased());
        EXPECT_EQ(model.PurchasedCount(), 2);
        model.SetPurchased(false);
        EXPECT_EQ(model.PurchasedCount(), 2);
        EXPECT_EQ(Writes("OffersDataHandler"), 4);
    }
    // The text is compared whole, so renaming a field or changing the field order fails here.
    EXPECT_EQ(
        DecryptFile("odm"),
        R"({"_activeOfferType":"TraditionalController","_currentOfferStartUtcUnixSeconds":100,)"
        R"("_currentOfferFinishUtcUnixSeconds":200,"_purchased":false,"_purchasedCount":2})");
    // A new provider reads the file written above, so counting goes on from 2.
    OffersDataProvider restarted;
    EXPECT_EQ(restarted.Model->PurchasedCount(), 2);
    EXPECT_EQ(restarted.Model->ActiveOfferType(), "TraditionalController");
    restarted.Model->SetPurchased(true);
    // The purchase above raised the count to 3; starting another offer sets it back to 0, as the
    // count belongs to one offer.
    restarted.Model->SetCurrentOffer("GrowingController", 300, 400, false);
    EXPECT_EQ(restarted.Model->PurchasedCount(), 0);
    EXPECT_FALSE(restarted.Model->Purchased());
}

// OnOfferReset changes the model without raising OnChanged, so memory and file differ until
// another setter raises. A caller that needs the reset on disk at once can't rely on OnOfferReset
// alone.
TEST_F(OffersStateTest, AnOfferResetReachesTheDiskWithTheNextRaisingChange) {
    OffersNotificationDataProvider provider;
    auto& model = *provider.Model;
    model.SetNotification(7, 1000);
    model.IncreaseNotificationCounter();
    model.OnOfferReset();
    EXPECT_EQ(model.NotificationID(), 0);
    EXPECT_FALSE(model.IsNotificationCounterIncreased());
    // Memory already holds id 0 and a cleared flag, while the file still has 7 and true.
    EXPECT_EQ(DecryptFile("ondm"),
              R"({"_notificationID":7,"_notificationBlockFinishUnixSeconds":0,)"
              R"("_isNotificationCounterIncreased":true,"_notificationCounter":1,)"
              R"("_notificationUnixSeconds":1000})");

    // A save writes the whole record, so the earlier reset goes out along with the 5000. The
    // counter 1 and the time 1000 stay, because the reset doesn't touch them.
    model.SetNotificationBlockFinishUnixSeconds(5000);
    EXPECT_EQ(DecryptFile("ondm"),
              R"({"_notificationID":0,"_notificationBlockFinishUnixSeconds":5000,)"
              R"("_isNotificationCounterIncreased":false,"_notificationCounter":1,)"
              R"("_notificationUnixSeconds":1000})");
}

// The two events come from snapshots taken at different moments. The first has an old state of
// 0/900, taken after the counter was cleared but before the block time was; the second has 2/900,
// the state before the whole reset. A listener that compares old with new therefore sees the
// counter drop only in the second event.
TEST_F(OffersStateTest, ResetCounterRaisesTwiceAndEndsWithTheWholeReset) {
    OffersNotificationDataProvider provider;
    auto& model = *provider.Model;
    model.IncreaseNotificationCounter();
    model.IncreaseNotificationCounter();
    model.SetNotificationBlockFinishUnixSeconds(900);
    std::vector<std::string> seen;
    // Subscribed after the setup calls, so the list holds nothing but the events of ResetCounter.
    auto sub = model.OnChanged(
        [&](OffersNotificationDataModel& now, const OffersNotificationDataModel& old) {
            seen.push_back(std::to_string(now.NotificationCounter()) + "/" +
                           std::to_string(now.NotificationBlockFinishUnixSeconds()) + " was " +
                           std::to_string(old.NotificationCounter()) + "/" +
                           std::to_string(old.NotificationBlockFinishUnixSeconds()));
        });
    // Writes is a running total that already includes the setup, hence the difference.
    const int before = Writes("OffersNotificationDataHandler");
    model.ResetCounter();
    EXPECT_EQ(seen, (std::vector<std::string>{"0/0 was 0/900", "0/0 was 2/900"}));
    EXPECT_EQ(Writes("OffersNotificationDataHandler") - before, 2);
    // ResetCounter leaves this flag as it was; in this suite it is OnOfferReset that clears it.
    EXPECT_TRUE(model.IsNotificationCounterIncreased());
}

// Each flag is cleared with an event of its own, so listeners see the states in between: 011, then
// 001, then 000.
TEST_F(OffersStateTest, SequenceResetClearsTheFlagsInItsOrder) {
    OffersSequenceDataProvider provider;
    auto& model = *provider.Model;
    model.SetIsPopupShownForAFirstTime(true);
    model.SetIsPopupShownForFirstLoseInCurrentSession(true);
    model.SetIsPopupShownForAtFirst12Hours(true);
    EXPECT_EQ(
        DecryptFile("osdm"),
        R"({"_isPopupShownForAFirstTime":true,"_isPopupShownForFirstLoseInCurrentSession":true,)"
        R"("_isPopupShownForAtFirst12Hours":true})");
    std::vector<std::string> seen;
    auto sub = model.OnChanged([&](OffersSequenceDataModel& now, const OffersSequenceDataModel&) {
        // The digits stand for first time, first 12 hours and first lose, which is the order of
        // clearing and not the field order of the file.
        seen.push_back(std::string(now.IsPopupShownForAFirstTime() ? "1" : "0") +
                       (now.IsPopupShownForAtFirst12Hours() ? "1" : "0") +
                       (now.IsPopupShownForFirstLoseInCurrentSession() ? "1" : "0"));
    });
    model.ResetData();
    EXPECT_EQ(seen, (std::vector<std::string>{"011", "001", "000"}));
    OffersSequenceDataProvider restarted;
    EXPECT_FALSE(restarted.Model->IsPopupShownForAtFirst12Hours());
}

// A kind's model as the kinds declare theirs.
class ProbeKindDataModel : public OfferTypeDataModel<ProbeKindDataModel> {
  public:
    ProbeKindDataModel() = default;
    ProbeKindDataModel(const ProbeKindDataModel&) = default;
    // A snapshot by value, taken before a change and handed to listeners as the old state.
    ProbeKindDataModel Copy() const { return *this; }

    void ResetData(OffersDataModel& odm, OffersNotificationDataModel& ondm, std::string_view type,
                   std::int64_t start, std::int64_t finish) override {
        // The snapshot has to come before _step is cleared, or listeners would get 0 as the old
        // step instead of 3.
        const ProbeKindDataModel backup = Copy();
        _step = 0;
        // The base raises the kind's event, so _step must be cleared before this call. The base
        // name is needed because the override above hides the base's overload that also takes the
        // model and its backup.
        OfferTypeDataModel::ResetData(odm, ondm, *this, backup, type, start, finish);
    }
    // Marks only the kind's own record; the purchase count in OffersDataModel isn't touched from
    // here.
    void OnPurchaseSuccess() override {
        const ProbeKindDataModel backup = Copy();
        _purchased = true;
        OnChangedInvoke(*this, backup);
    }
    void SetStep(int step) {
        const ProbeKindDataModel backup = Copy();
        _step = step;
        OnChangedInvoke(*this, backup);
    }
    int Step() const { return _step; }

  private:
    std::int32_t _step = 0;

    using Base = OfferTypeDataModel<ProbeKindDataModel>;

  public:
    // The base's fields come first in the saved text and _step comes last.
    PEV_JSON_FIELDS_DERIVED(ProbeKindDataModel, Base, _step)
};

// The handler template takes the address of this pointer, so it has to be a named object with
// static storage and not a literal.
constexpr const char* kProbeHandlerName = "ProbeKindDataHandler";
using ProbeKindDataHandler = OffersStateDataHandler<ProbeKindDataModel, &kProbeHandlerName>;

// The kind's fields are set first, then the running-offer record raises, and the kind's own event
// comes last, when the notification model is already reset.
TEST_F(OffersStateTest, TheSharedKindResetRunsItsFourStepsInOrder) {
    OffersDataProvider offers;
    OffersNotificationDataProvider notifications;
    // A nonzero id makes the reset to 0 visible in the kind's event.
    notifications.Model->SetNotification(4, 50);
    ProbeKindDataHandler handler("prbdm");
    auto kind = handler.Load();
    kind->SetStep(3);
    kind->OnPurchaseSuccess();
    EXPECT_EQ(DecryptFile("prbdm"), R"({"_purchased":true,"_currentOfferStartUtcUnixSeconds":0,)"
                                    R"("_currentOfferFinishUtcUnixSeconds":0,"_step":3})");

    // Both listeners append to one list, which is what proves their order relative to each other.
    std::vector<std::string> order;
    auto odmSub = offers.Model->OnChanged([&](OffersDataModel& now, const OffersDataModel&) {
        // The kind's fields are already set when the running-offer record is written.
        order.push_back("odm kind purchased=" + std::to_string(kind->Purchased()) +
                        " start=" + std::to_string(kind->CurrentOfferStartUtcUnixSeconds()) +
                        " count=" + std::to_string(now.PurchasedCount()));
    });
    auto kindSub = kind->OnChanged([&](ProbeKindDataModel& now, const ProbeKindDataModel& old) {
        order.push_back("kind step=" + std::to_string(now.Step()) + " was " +
                        std::to_string(old.Step()) +
                        " ondm id=" + std::to_string(notifications.Model->NotificationID()));
    });
    kind->ResetData(*offers.Model, *notifications.Model, "ProbeController", 1000, 2000);
    EXPECT_EQ(order, (std::vector<std::string>{"odm kind purchased=0 start=1000 count=0",
                                               "kind step=0 was 3 ondm id=0"}));
    EXPECT_EQ(offers.Model->ActiveOfferType(), "ProbeController");
    EXPECT_EQ(offers.Model->CurrentOfferFinishUtcUnixSeconds(), 2000);
    // One event of the kind is enough to save the cleared flag, the new times and step 0 together.
    EXPECT_EQ(DecryptFile("prbdm"),
              R"({"_purchased":false,"_currentOfferStartUtcUnixSeconds":1000,)"
              R"("_currentOfferFinishUtcUnixSeconds":2000,"_step":0})");
    // The notification reset is not written by the offer start.
    EXPECT_NE(DecryptFile("ondm").find(R"("_notificationID":4)"), std::string::npos);
}

}  // namespace
}  // namespace pev
