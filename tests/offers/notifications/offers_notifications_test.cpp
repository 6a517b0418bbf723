/*
 * Checks when an unfinished offer earns the player a reminder, when that reminder fires, and how
 * ignored reminders lead to a pause. Each kind's notification asks the settings, the player and
 * the offer models whether it may go out, then schedules itself when the app is paused and records
 * its id and time in the ondm model. At the next start LocalNotificationOffersManager reads that
 * record, together with the notification that opened the app, and counts or resets. The last two
 * tests cover how the opening notification is read and the shipped notification texts.
 */
#include "offers/notifications/offers_notification.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "offers/notifications/local_notification_offers_manager.h"
#include "offers/offers_test_support.h"
#include "platform/engine/asset_library.h"
#include "platform/sdk/notifications.h"
#include "support/environment_scope.h"
#include "ui/notifications/recording_notification_center.h"

namespace pev {
namespace {

// What the offers asked of the notification centre (with each fire time as given), and the
// notification that opened the run.
class OfferNotificationCenter : public test::RecordingNotificationCenter {
  public:
    // The base class still records the call; the extra list keeps the DateTime as it was given, so
    // that a test can also check its kind.
    void ScheduleNotificationUtc(int id, const std::string& title, const std::string& body,
                                 DateTime dateTime) override {
        RecordingNotificationCenter::ScheduleNotificationUtc(id, title, body, dateTime);
        fireTimes.push_back({id, dateTime});
    }
    // Answers what the test has put in opened; empty stands for a start that did not come from a
    // notification.
    std::optional<int> OpenedNotificationId() const override { return opened; }

    struct Scheduled {
        int id;
        DateTime at;
    };
    std::vector<Scheduled> fireTimes;
    std::optional<int> opened;
};

class OffersNotificationsTest : public test::OffersWorld {
  protected:
    // Switches notifications on and makes the player a buyer, so a running offer qualifies by
    // default and a test takes away just the condition it looks at.
    OffersNotificationsTest() {
        UseRealKinds();
        WriteTraditionalResource(test::TraditionalDocument(1, {}));
        settings->SetNotification(true);
        core->SetIsBuyer(true);
    }
    // The offer is already an hour old, which leaves 11 of the 12 hours in which it can be
    // notified.
    test::Range Today() const {
        return {clock->now - TimeSpan::FromHours(1), clock->now + TimeSpan::FromDays(1)};
    }
    test::Range Tomorrow() const {
        return {clock->now + TimeSpan::FromDays(1), clock->now + TimeSpan::FromDays(3)};
    }
    // The notification of `kind`, as its installer makes it.
    template <class TNotification, class TController>
    std::unique_ptr<TNotification> Notification(int id, std::shared_ptr<TController> controller) {
        // The notification gets a reference made from a raw pointer, so the fixture owns the
        // content and keeps it alive. Holding it by unique_ptr keeps its address fixed when the
        // vector grows.
        contents.push_back(std::make_unique<LocalNotificationContentBaseSo>());
        contents.back()->NotificationID = id;
        contents.back()->NotificationBases = {{"Title_Key", "Message_Key"}};
        auto notification = std::make_unique<TNotification>(
            engine::Ref<LocalNotificationContentBaseSo>(contents.back().get()));
        // Takes the odm and ondm models as they are now, so it is called after Boot, and a
        // notification has to be made anew after the next one.
        notification->Construct(center, nullptr, settings, odm->Model, ondm->Model, core, clock,
                                controller);
        return notification;
    }
    // The constructor does the whole start-up check and the object is dropped at once, so each
    // call stands for one start of the app.
    void StartManager() { LocalNotificationOffersManager(clock, ondm->Model, center); }

    std::shared_ptr<OfferNotificationCenter> center = std::make_shared<OfferNotificationCenter>();
    std::shared_ptr<SettingsDataModel> settings = std::make_shared<SettingsDataModel>();
    std::vector<std::unique_ptr<LocalNotificationContentBaseSo>> contents;
};

// Each row boots a fresh offer and then makes at most one change to it. Being bought does not
// silence a kind by itself: the enchanted path still has steps to go, and buy one get two waits
// for its claim, so both are still notified.
TEST_F(OffersNotificationsTest, OnlyABuyerLeavingARunningOfferInItsFirst12HoursIsNotified) {
    struct Row {
        const char* name;
        const char* kind;  // the resource put in range today
        // Runs after Boot and after the notifications are made. A nullptr gives an empty function,
        // which the loop skips.
        std::function<void()> arrange;
        bool available;
    };
    // The range began an hour before now, so 12 more hours make 13 and miss the window. A block
    // that ends one second from now still counts as running. The lambdas capture this and so use
    // the handler and models that exist when they run, not those present when the table is built.
    const Row rows[] = {
        {"a running Traditional offer", OfferKindNames::Traditional, nullptr, true},
        {"the switch off", OfferKindNames::Traditional,
         [this] { settings->SetNotification(false); }, false},
        {"never bought", OfferKindNames::Traditional, [this] { core->SetIsBuyer(false); }, false},
        {"13 hours after the start", OfferKindNames::Traditional,
         [this] { clock->now += TimeSpan::FromHours(12); }, false},
        {"a block running", OfferKindNames::Traditional,
         [this] { ondm->Model->SetNotificationBlockFinishUnixSeconds(test::Unix(clock->now) + 1); },
         false},
        {"a bought Traditional offer", OfferKindNames::Traditional,
         [this] { handler->PurchaseSucceeded(); }, false},
        {"a bought enchanted path", OfferKindNames::EnchantedPath,
         [this] { handler->PurchaseSucceeded(); }, true},
        {"an unclaimed buy-one-get-two", OfferKindNames::BuyOneGetTwo,
         [this] { handler->PurchaseSucceeded(); }, true},
        {"a claimed buy-one-get-two", OfferKindNames::BuyOneGetTwo,
         [this] {
             // Both steps are needed: the row above stops after the purchase and is still
             // notified.
             handler->PurchaseSucceeded();
             bogt->OnBuyOneGetTwoFreeConsumableClaimed();
         },
         false},
    };
    const DateTime start = clock->now;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // One row moves the clock 12 hours ahead, so each row starts again from the same moment.
        clock->now = start;
        settings->SetNotification(true);
        core->SetIsBuyer(true);
        UseRealKinds();
        WriteTraditionalResource(test::TraditionalDocument(1, {}));
        const std::string kind = row.kind;
        if (kind == OfferKindNames::Traditional)
            WriteTraditionalResource(test::TraditionalDocument(1, {Today()}));
        else if (kind == OfferKindNames::EnchantedPath)
            WriteResource(OfferConfigPaths::EnchantedPath,
                          test::EnchantedPathDocument(1, {Today()}, test::TenStepPath()));
        else
            WriteResource(OfferConfigPaths::BuyOneGetTwo, test::BuyOneGetTwoDocument(1, {Today()}));
        // Pending writes go out first; then the frozen documents and saved models of the row
        // before are removed, which could otherwise keep its offer or its block in force after
        // Boot.
        Flush();
        for (const char* frozen : {"tradjx", "epdjx", "bogtdjx"}) File::Delete(data.File(frozen));
        for (const char* file : {"odm", "ondm", "ofrts"}) File::Delete(PathOf(file));
        Boot();
        ASSERT_EQ(ActiveName(), kind);
        // The three notifications are made whichever kind runs, because the two that do not match
        // are tested as well.
        auto traditionalNotification = Notification<TraditionalNotification>(4800, traditional);
        auto enchantedNotification = Notification<EnchantedPathNotification>(4805, enchanted);
        auto bogtNotification = Notification<BuyOneGetTwoNotification>(4804, bogt);
        // The branches of a conditional expression need a common type, hence the casts to the base
        // class.
        OffersNotification& notification =
            kind == OfferKindNames::Traditional
                ? static_cast<OffersNotification&>(*traditionalNotification)
            : kind == OfferKindNames::EnchantedPath
                ? static_cast<OffersNotification&>(*enchantedNotification)
                : static_cast<OffersNotification&>(*bogtNotification);
        if (row.arrange) row.arrange();
        EXPECT_EQ(notification.IsSystemAvailable(), row.available);
        // Only the running kind's notification passes.
        for (OffersNotification* other :
             {static_cast<OffersNotification*>(traditionalNotification.get()),
              static_cast<OffersNotification*>(enchantedNotification.get()),
              static_cast<OffersNotification*>(bogtNotification.get())}) {
            // Compared by address, as the notification under test is one of the three in the list.
            if (other != &notification) {
                EXPECT_FALSE(other->IsSystemAvailable());
            }
        }
        Shutdown();
    }
}

// The notifications are made once and kept across the change of offer, so they must follow the
// models and not remember which kind was running when they were built.
TEST_F(OffersNotificationsTest, AKindNoLongerRunningIsNotNotifiedButTheNextOneIs) {
    WriteTraditionalResource(test::TraditionalDocument(1, {Today()}));
    WriteResource(OfferConfigPaths::Growing,
                  test::PackageListDocument("GrowingOfferTierList", "grw", 1, {Tomorrow()}, 3));
    Boot();
    auto traditionalNotification = Notification<TraditionalNotification>(4800, traditional);
    auto growingNotification = Notification<GrowingNotification>(4803, growing);
    EXPECT_TRUE(traditionalNotification->IsSystemAvailable());
    // One day on, the Traditional range has just ended and the Growing range begins at this
    // instant, so the new offer is inside its first 12 hours.
    clock->now += TimeSpan::FromDays(1);
    handler->OnTimerFinished();
    ASSERT_EQ(ActiveName(), OfferKindNames::Growing);
    EXPECT_FALSE(traditionalNotification->IsSystemAvailable());
    EXPECT_TRUE(growingNotification->IsSystemAvailable());
}

TEST_F(OffersNotificationsTest, TheNotificationFires12HoursAfterTheOfferStartAndIsRecorded) {
    WriteTraditionalResource(test::TraditionalDocument(1, {Today()}));
    Boot();
    auto notification = Notification<TraditionalNotification>(4800, traditional);
    clock->now += TimeSpan::FromHours(3);
    ASSERT_TRUE(notification->IsSystemAvailable());
    // Pausing the app schedules the reminder and resuming it cancels the same id, so a player who
    // comes back in time is not disturbed.
    notification->OnApplicationPause(true);
    ASSERT_EQ(center->fireTimes.size(), 1u);
    EXPECT_EQ(center->fireTimes[0].id, 4800);
    // Today() follows the clock, which has moved 3 hours, so those are taken off again to reach
    // the real start. With a Boot at 12:00 the offer began at 11:00, and the reminder is due at
    // 23:00 wherever in the window the app was left.
    const DateTime fire = Today().start - TimeSpan::FromHours(3) + TimeSpan::FromHours(12);
    EXPECT_EQ(center->fireTimes[0].at, fire);
    EXPECT_EQ(center->fireTimes[0].at.Kind(), DateTimeKind::Utc);
    // The stored id and time are what the manager compares at the next start.
    EXPECT_EQ(ondm->Model->NotificationID(), 4800);
    EXPECT_EQ(ondm->Model->NotificationUnixSeconds(), test::Unix(fire));
    notification->OnApplicationPause(false);
    EXPECT_EQ(center->cancels, std::vector<int>{4800});
}

// A reminder counts as ignored when its time has passed and the app was not opened from it, at
// most once per offer. The third in a row starts a block, during which starts neither count nor
// reset.
TEST_F(OffersNotificationsTest, ThreeIgnoredNotificationsBlockForThreeDays) {
    Boot();
    auto& model = *ondm->Model;
    // Three offers in a row, each notified and let pass.
    for (int offer = 1; offer <= 3; ++offer) {
        SCOPED_TRACE(offer);
        // Tells the model that a new offer has begun; without it the next passed reminder would
        // belong to an offer already counted.
        model.OnOfferReset();
        // Due in 100 seconds while the clock then moves 200, so the reminder is overdue at the
        // start that follows.
        model.SetNotification(4800, test::Unix(clock->now) + 100);
        clock->now += TimeSpan::FromSeconds(200);
        StartManager();
        EXPECT_EQ(model.NotificationCounter(), offer);
        // A second start in the same offer does not count it again.
        StartManager();
        EXPECT_EQ(model.NotificationCounter(), offer);
    }
    // 259200 seconds are 3 x 24 x 3600, counted from the start that found the third ignored
    // reminder.
    EXPECT_EQ(model.NotificationBlockFinishUnixSeconds(), test::Unix(clock->now) + 259200);

    // A start during the block changes nothing, even from the stored notification.
    model.OnOfferReset();
    // The reminder is 5 seconds past and also opened the app, which would reset the counter
    // outside a block. The start after it, with nothing opened, would count. Both leave the
    // counter at 3.
    model.SetNotification(4801, test::Unix(clock->now) - 5);
    center->opened = 4801;
    StartManager();
    EXPECT_EQ(model.NotificationCounter(), 3);
    center->opened.reset();
    StartManager();
    EXPECT_EQ(model.NotificationCounter(), 3);

    // After the block, opening the app from the stored notification resets the counter.
    clock->now += TimeSpan::FromSeconds(259200);
    // The clock now stands exactly at the end of the block, which shows that the block is over at
    // that second and not one later.
    center->opened = 4801;
    StartManager();
    EXPECT_EQ(model.NotificationCounter(), 0);
    EXPECT_EQ(model.NotificationBlockFinishUnixSeconds(), 0);
    // Opened from another notification while the stored one passed: counted.
    model.OnOfferReset();
    model.SetNotification(4802, test::Unix(clock->now) - 1);
    // 7001 is not the stored 4802, whose time passed a second ago, so opening the app from it does
    // not save the offer's reminder from being counted.
    center->opened = 7001;
    StartManager();
    EXPECT_EQ(model.NotificationCounter(), 1);
    // One still ahead is not.
    model.OnOfferReset();
    // Due in 60 seconds, so the player has had no chance to ignore it yet.
    model.SetNotification(4803, test::Unix(clock->now) + 60);
    StartManager();
    EXPECT_EQ(model.NotificationCounter(), 1);
}

TEST(LocalNotificationsOpened, TheStandInReadsTheOpeningNotificationFromTheEnvironment) {
    struct Row {
        std::optional<std::string> value;
        std::optional<int> opened;
    };
    // The whole value has to be a number: 48x gives nothing rather than 48, and an empty value is
    // treated like an absent one.
    for (const Row& row : {Row{std::nullopt, std::nullopt}, Row{"4800", 4800},
                           Row{"48x", std::nullopt}, Row{"", std::nullopt}}) {
        SCOPED_TRACE(row.value.value_or("<absent>"));
        test::TempFolder folder;
        // Set before the notifications object is made, with a folder of its own for each row so
        // that no stored notifications carry over.
        test::EnvironmentScope scope(sdk::LocalNotifications::kOpenedNotificationVariable,
                                     row.value);
        sdk::LocalNotifications notifications(folder.File("notifications.json"));
        EXPECT_EQ(notifications.OpenedNotificationId(), row.opened);
    }
}

// Ties each kind to its notification id, then collects the text keys of the shipped contents and
// looks them up in each language listed below. A language added later has to be added to that list
// too.
TEST(OffersNotificationAssets, EachKindHasItsIdAndEveryTableItsTexts) {
    const std::pair<const char*, int> shipped[] = {
        {"Traditional", 4800}, {"ChooseOne", 4801},    {"PickOneBuyAll", 4802},
        {"Growing", 4803},     {"BuyOneGetTwo", 4804}, {"EnchantedPath", 4805}};
    std::vector<std::string> keys;
    for (const auto& [kind, id] : shipped) {
        SCOPED_TRACE(kind);
        auto* content = engine::AssetLibrary::Instance().Load<LocalNotificationContentBaseSo>(
            std::string("notifications/OffersNotification") + kind);
        // ASSERT stops the test before a missing asset is dereferenced.
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->NotificationID, id);
        ASSERT_FALSE(content->NotificationBases.empty());
        for (const auto& texts : content->NotificationBases) {
            keys.push_back(texts.TitleKey);
            keys.push_back(texts.MessageKey);
        }
    }
    for (const char* language :
         {"Arabic", "Chinese", "English", "French", "German", "Italian", "Japanese", "Korean",
          "Portuguese", "Russian", "Spanish", "Turkish"}) {
        SCOPED_TRACE(language);
        auto table = engine::Resources::LoadJson(std::string("Editor/Localization.") + language);
        ASSERT_TRUE(table.has_value());
        // The table holds two parallel arrays: the position of a key in keyData is the position of
        // its text in valueData.
        const auto& names = (*table)["data"]["keyData"];
        const auto& texts = (*table)["data"]["valueData"];
        for (const auto& key : keys) {
            auto it = std::find(names.begin(), names.end(), key);
            // Stops before the end position of the key list is used as an index, and prints the
            // key that the language lacks.
            ASSERT_NE(it, names.end()) << key;
            EXPECT_FALSE(
                texts[static_cast<std::size_t>(it - names.begin())].get<std::string>().empty());
        }
    }
}

}  // namespace
}  // namespace pev
