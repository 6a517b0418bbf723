// The theme campaign's rules on a fixed clock: the current entry, the weekly renewal and the
// purchase of its package.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/async/sync_context_util.h"
#include "foundation/models/core_data_model.h"
#include "foundation/save/save_writer.h"
#include "live_features/campaign_theme/campaign_theme.h"
#include "platform/base/device_clock.h"
#include "platform/base/file_system.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

// A time in March 2026, noon unless told otherwise. With the 2nd a Monday, the 4th is a Wednesday
// and the 6th a Friday.
DateTime Utc(int day, int hour = 12, int minute = 0) {
    return DateTime(2026, 3, day, hour, minute, 0, DateTimeKind::Utc);  // 2026-03-02: Monday
}

// Entries are added with Entry, then Start builds a provider and a theme over them at the clock's
// current time. The campaign is worked out during Start, so a test sets the clock, the level and
// the user first, and calls Start again after moving the clock if it needs a new answer.
class CampaignThemeTest : public ::testing::Test {
  public:
    CampaignThemeTest() {
        SyncContextUtil::Initialize();
        // Makes each save finish before the test goes on, so a later Start does not race with a
        // write. The setting belongs to the shared writer, hence the destructor turns it off
        // again.
        SaveWriter::Instance().SetWaitForEachWriteForTests(true);
        // Above the default valid level of 10 that Entry uses.
        core->SetCurrentLevel(20);
    }
    ~CampaignThemeTest() override { SaveWriter::Instance().SetWaitForEachWriteForTests(false); }

    // Adds a campaign between two days of March 2026. Its place in the list is its campaign index,
    // so the first call makes index 0. renewDay is a weekday number with 1 for Monday, 3 for
    // Wednesday and 5 for Friday.
    std::shared_ptr<CampaignThemeDatas> Entry(int startDay, int endDay, int renewDay = 1,
                                              int validLevel = 10) {
        auto entry = std::make_shared<CampaignThemeDatas>();
        entry->StartTimeData = {2026, 3, startDay};
        entry->EndTimeData = {2026, 3, endDay};
        entry->RenewDay = renewDay;
        entry->ValidLevel = validLevel;
        entries.push_back(entry);
        // The asset is given a plain pointer; the entries list keeps the object alive for the
        // whole test.
        asset->_datas.emplace_back(entry.get());
        return entry;
    }
    // Replaces the provider as well, so Model() then refers to the new model, while a theme from
    // an earlier Start was constructed with the old one.
    std::shared_ptr<CampaignTheme> Start() {
        provider = std::make_shared<CampaignThemeDataProvider>();
        auto theme = std::make_shared<CampaignTheme>();
        theme->Construct(core, provider->Model, {}, asset, {});
        return theme;
    }
    // Valid only after Start, since there is no provider before it.
    CampaignThemeDataModel& Model() { return *provider->Model; }

    test::TempDataFolder data;
    test::LogCapture log;
    DeviceClockOverrideScope clock = DeviceClockOverrideScope::Fixed(Utc(4));
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<CampaignThemeDataSO> asset = std::make_shared<CampaignThemeDataSO>();
    std::vector<std::shared_ptr<CampaignThemeDatas>> entries;
    std::shared_ptr<CampaignThemeDataProvider> provider;
};

// Both limits are midnights and neither belongs to the window: for the 3rd to the 6th it is closed
// at 00:00:00 on the 3rd, open one second later, and closed again at 00:00 on the 6th. The end day
// itself is therefore not part of the campaign.
TEST_F(CampaignThemeTest, TheWindowIsOpenOnlyStrictlyBetweenItsDaysAndTheFirstEntryWins) {
    Entry(3, 6);
    struct Case {
        DateTime now;
        bool open;
    };
    for (const Case c :
         {Case{Utc(3, 0), false}, Case{DateTime(2026, 3, 3, 0, 0, 1, DateTimeKind::Utc), true},
          Case{Utc(5, 23, 59), true}, Case{Utc(6, 0), false}}) {
        SCOPED_TRACE(c.now.ToString());
        clock.SetUtcNow(c.now);
        Start();
        EXPECT_EQ(Model().IsActive(), c.open);
    }
    // On the 4th both entries are open. The entry for the 3rd to the 6th wins by its place in the
    // list, although this one starts on an earlier day.
    Entry(1, 10);
    clock.SetUtcNow(Utc(4));
    auto theme = Start();
    EXPECT_EQ(Model().CurrentCampaignIndex(), 0) << "the earlier of two overlapping entries";

    clock.SetUtcNow(Utc(20));
    Start();
    EXPECT_FALSE(Model().IsActive());
    EXPECT_EQ(Model().CurrentCampaignIndex(), 0) << "none current keeps the stored index";
}

// The next popup time is the coming renew weekday at midnight, stored as Unix seconds in text. A
// renewal never falls on the same day: from Wednesday the 4th with a Wednesday renewal it is the
// 11th, a full week on, while a Friday renewal gives the 6th.
TEST_F(CampaignThemeTest, TheRenewalLandsOnTheRenewWeekdayAndAPassedOneClearsThePeriod) {
    Entry(1, 28, /*renewDay Wednesday*/ 3);
    clock.SetUtcNow(Utc(4));  // a Wednesday: seven days on
    auto theme = Start();
    theme->StartAction();
    EXPECT_TRUE(Model().IsFirstTime());
    EXPECT_EQ(Model().NextPopupDateTime(), std::to_string(Utc(11, 0).ToUnixSeconds()));

    entries[0]->RenewDay = 5;  // Friday, from Wednesday: two days on
    // The call before set this flag when it scheduled; clearing it lets the next StartAction
    // schedule afresh with the changed weekday.
    Model().SetIsFirstTime(false);
    theme->StartAction();
    EXPECT_EQ(Model().NextPopupDateTime(), std::to_string(Utc(6, 0).ToUnixSeconds()));

    // Both flags are raised first, so that their clearing by the passed renewal can be seen.
    Model().SetCanPopupShow(true);
    Model().SetHasPlayerBought(true);
    // One second past the stored renewal. Today is Friday and so is the renew day, which makes the
    // next one the 13th.
    clock.SetUtcNow(Utc(6, 0, 1));  // past the renewal, a Friday
    theme->StartAction();
    EXPECT_FALSE(Model().CanPopupShow());
    EXPECT_FALSE(Model().HasPlayerBought());
    EXPECT_TRUE(Model().IsFirstTime()) << "rescheduled in the same call";
    EXPECT_EQ(Model().NextPopupDateTime(), std::to_string(Utc(13, 0).ToUnixSeconds()));
}

// The level has to be greater than the valid level: 20 against 20 does nothing and leaves the
// popup time empty, 21 schedules it.
TEST_F(CampaignThemeTest, ALevelNotAboveTheValidLevelChangesNothing) {
    Entry(1, 28, 3, 20);
    auto theme = Start();
    theme->StartAction();
    EXPECT_FALSE(Model().IsFirstTime());
    EXPECT_EQ(Model().NextPopupDateTime(), "");
    core->SetCurrentLevel(21);
    theme->StartAction();
    EXPECT_TRUE(Model().IsFirstTime());
}

// Either of the entry's two packages counts as its purchase, and a product with another id does
// not. The entry is looked up by the stored index, so the last two steps try an index that stands
// for no campaign and one beyond the list.
TEST_F(CampaignThemeTest, AMatchingPurchaseMarksThePeriodBought) {
    auto entry = Entry(1, 28);
    auto big = std::make_shared<KestrovaIAPPackageProductSO>();
    auto small = std::make_shared<KestrovaIAPPackageProductSO>();
    auto other = std::make_shared<KestrovaIAPPackageProductSO>();
    for (auto& [product, id] : {std::pair{big, "theme_big"}, std::pair{small, "theme_small"},
                                std::pair{other, "coins"}}) {
        ProductID productId;
        // One id for all three stores, so the match does not depend on the platform the test is
        // built for.
        productId.ProductIdAndroid = productId.ProductIdIOS = productId.ProductIdAmazon = id;
        product->SetFields(productId, 1.0f);
    }
    // Plain pointers again: big and small have to live as long as the theme uses the entry.
    entry->BigPackageProductSO = big.get();
    entry->SmallPackageProductSO = small.get();
    auto theme = Start();
    theme->OnPurchaseSuccess(other, 1.0, "USD");
    EXPECT_FALSE(Model().HasPlayerBought());
    theme->OnPurchaseSuccess(small, 1.0, "USD");
    EXPECT_TRUE(Model().HasPlayerBought());

    Model().SetHasPlayerBought(false);
    Model().SetCurrentCampaignIndex(-1);
    theme->OnPurchaseSuccess(big, 1.0, "USD");
    EXPECT_FALSE(Model().HasPlayerBought()) << "no campaign ever current";
    // The list holds one entry, so index 5 is out of range; the failure is logged and does not
    // reach the caller.
    Model().SetCurrentCampaignIndex(5);
    theme->OnPurchaseSuccess(big, 1.0, "USD");
    EXPECT_TRUE(log.Contains("Exception on CampaignTheme OnPurchaseSuccess."));
}

TEST_F(CampaignThemeTest, ATestUserFollowsTheDeviceClock) {
    Entry(1, 5);
    // Set before Start, because the active campaign is already decided there.
    core->SetIsTestUser(true);
    clock.SetUtcNow(Utc(4));
    auto theme = Start();
    EXPECT_EQ(theme->UtcNow(), Utc(4));
    EXPECT_TRUE(Model().IsActive());
}

}  // namespace
}  // namespace pev
