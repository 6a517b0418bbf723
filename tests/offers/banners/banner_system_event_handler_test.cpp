// The banner events as popup analytics and purchase context.
#include "offers/analytics/banner_system_event_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/analytics/event_analytic_additional_parameters.h"
#include "foundation/models/core_data_model.h"
#include "levelend/hard_levels/hard_levels_base_so.h"
#include "offers/banners/banners_config.h"
#include "platform/di/container.h"
#include "startup/signals/analytics_signals.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using Strings = EventListsData::StringList;

// Drives the handler through a real banner controller without a dependency container. Popup events
// come back over the bus into `kinds` and `strings`, which grow together so that one index means
// the same event in both. The purchase context is read from the static stash instead.
class BannerSystemEventHandlerTest : public ::testing::Test {
  protected:
    BannerSystemEventHandlerTest() {
        bus->DeclareSignal<IAnalyticPopupEvents::PopupOpen>();
        bus->DeclareSignal<IAnalyticPopupEvents::PopupClick>();
        subs += bus->Subscribe<IAnalyticPopupEvents::PopupOpen>(
            [this](const auto& s) { Record("open", s.EventListsData); });
        subs += bus->Subscribe<IAnalyticPopupEvents::PopupClick>(
            [this](const auto& s) { Record("click", s.EventListsData); });
        // The hard-level list may be null here because the tests pass the banner type themselves
        // and don't derive it from a level.
        controller = std::make_shared<BannersSystemController>(std::make_shared<BannersDataModel>(),
                                                               std::shared_ptr<HardLevelsBaseSO>());
        converter = std::make_shared<BannersDataConverter>(
            std::make_shared<BannersCurrentDataProvider>(kBannersConfigPath.ToPathData()));
        handler = std::make_shared<BannerSystemEventHandler>(
            bus, controller, di::Optional<BannersDataConverter>(converter));
        // Empties the static stash, so a context left by an earlier test can't satisfy the check.
        EventAnalyticAdditionalParameters::SetAdditionalParameters(EventListsData());
    }
    void Record(const std::string& kind, const EventListsData& data) {
        kinds.push_back(kind);
        // A missing string list is stored as an empty one and fails the comparison in the test.
        // The long and double lists must be present and empty.
        strings.push_back(data.Parameters.value_or(Strings{}));
        EXPECT_TRUE(data.LongParameters && data.LongParameters->empty());
        EXPECT_TRUE(data.DoubleParameters && data.DoubleParameters->empty());
    }

    // Declared first, so the folder and the log capture exist before the objects below are built
    // and go after them.
    test::TempDataFolder data;
    test::LogCapture log;
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    std::shared_ptr<BannersSystemController> controller;
    std::shared_ptr<BannersDataConverter> converter;
    std::shared_ptr<BannerSystemEventHandler> handler;
    std::vector<std::string> kinds;
    std::vector<Strings> strings;
    // Declared last and therefore destroyed first: the callbacks that write to the vectors above
    // end before those vectors go.
    SubscriptionBag subs;
};

TEST_F(BannerSystemEventHandlerTest, OpenAndClickCarryTheBannersProductAndNoTier) {
    // The pair decides the product and the feature: hard level with low price gives
    // `banner_hard_low` and PlayOnBanner, while life gives `banner_life`, without a price part,
    // and LifeBanner.
    const BannerTypeModel hard(BannersType::HardLevel, BannersPriceType::LowPrice);
    const BannerTypeModel life(BannersType::Life, BannersPriceType::LowPrice);
    controller->SendPopupOpenEvent("playon_banner_hard", hard);
    controller->SendPopupClickEvent("retrypopup_banner_life", life);
    EXPECT_EQ(kinds, (std::vector<std::string>{"open", "click"}));
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_EQ(strings[0], (Strings{{"item_id", "banner_hard_low"},
                                   {"popup_source", "playon_banner_hard"},
                                   {"popup_name", "BannerPacks"},
                                   {"type", "inapp"},
                                   {"FeatureType", "PlayOnBanner"}}));
    EXPECT_EQ(strings[1], (Strings{{"item_id", "banner_life"},
                                   {"popup_source", "retrypopup_banner_life"},
                                   {"popup_name", "BannerPacks"},
                                   {"type", "inapp"},
                                   {"FeatureType", "LifeBanner"}}));
}

TEST_F(BannerSystemEventHandlerTest, ThePurchaseContextIsStashedAndDisposeEndsTheListening) {
    controller->SetEventAnalyticAdditionalParameters(
        "lifeshop_banner_life", BannerTypeModel(BannersType::Life, BannersPriceType::LowPrice));
    // The context is shorter than a popup event: it has no `item_id` and no `type`.
    const EventListsData& stashed = EventAnalyticAdditionalParameters::Stashed();
    EXPECT_EQ(stashed.Parameters.value_or(Strings{}),
              (Strings{{"popup_source", "lifeshop_banner_life"},
                       {"popup_name", "BannerPacks"},
                       {"FeatureType", "LifeBanner"}}));
    handler->Dispose();
    controller->SendPopupOpenEvent("playon_banner_normal", {});
    // Holds for the whole test, so it also shows that setting the context sent no popup event.
    EXPECT_TRUE(kinds.empty());
}

}  // namespace
}  // namespace pev
