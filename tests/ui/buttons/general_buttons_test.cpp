/*
 * Checks when the rate-us popup is due and what the general popup buttons do when pressed. The
 * rule tests call RateUs directly, with no scene. The others share a fixture built on the button
 * rig: a test opens a popup, lets it settle, presses a handler and settles again, so that the
 * popup stack is read after the change is finished.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/models/core_data_model.h"
#include "platform/engine/application.h"
#include "platform/engine/resources.h"
#include "ui/buttons/button_rig.h"
#include "ui/buttons/general/general_buttons.h"
#include "ui/buttons/general/rate_us.h"

namespace pev {
namespace {

using engine::GameObject;
using test::ButtonRig;

TEST(RateUsRule, TheLevelRuleOverListsAndPeriods) {
    struct Case {
        std::vector<std::int32_t> levels;
        std::int32_t period;
        std::int32_t level;
        bool due;
    };
    // Listed levels are due, and so is each full period counted from the last one: with 20 and 15
    // that gives 35 and 50, but not 15 or 34. An empty list counts from 0, and level 0 itself is
    // not due. Period 0 leaves just the list and must not divide; a negative period works by its
    // size, so -3 after 5 gives 8. The last two rows hold the extremes of the 32-bit range, the
    // minimum spelled as a subtraction because 2147483648 does not fit an int.
    const std::vector<Case> cases = {
        {{5, 10, 20}, 15, 5, true},
        {{5, 10, 20}, 15, 10, true},
        {{5, 10, 20}, 15, 20, true},
        {{5, 10, 20}, 15, 35, true},
        {{5, 10, 20}, 15, 50, true},
        {{5, 10, 20}, 15, 15, false},
        {{5, 10, 20}, 15, 21, false},
        {{5, 10, 20}, 15, 34, false},
        {{5, 10, 20}, 15, 1, false},
        {{}, 7, 7, true},
        {{}, 7, 14, true},
        {{}, 7, 21, true},
        {{}, 7, 8, false},
        {{}, 7, 0, false},
        {{5}, 0, 5, true},
        {{5}, 0, 6, false},
        {{5}, 0, 100, false},
        {{5}, -1, 6, true},
        {{5}, -1, 77, true},
        {{5}, -3, 8, true},
        {{5}, -3, 9, false},
        {{}, 0, 3, false},
        {{5}, 7, 2147483647, false},
        {{}, -2147483647 - 1, 4, false},
    };
    CoreDataModel core;
    for (const auto& c : cases) {
        RateUs rateUs(1, c.levels, c.period);
        EXPECT_EQ(rateUs.CanShowRateUs(c.level, core), c.due)
            << "level " << c.level << " period " << c.period;
    }
    // A stored rating silences both ways of being due: level 5 is on the list and 35 is one period
    // after its end, and both were due above.
    core.SetRatingByUser(3);
    EXPECT_FALSE(RateUs(1, {5, 10, 20}, 15).CanShowRateUs(5, core));
    EXPECT_FALSE(RateUs(1, {5, 10, 20}, 15).CanShowRateUs(35, core));
}

TEST(RateUsRule, TheDocumentReadsItsFieldNamesAndShipsADefault) {
    RateUs parsed;
    ASSERT_TRUE(json::DeserializeInto(
        R"({"version": 3, "staticOpeningLevels": [4, 9], "openAfterEveryXLevels": 12})", parsed));
    EXPECT_EQ(parsed.Version(), 3);
    EXPECT_EQ(parsed.staticOpeningLevels, (std::vector<std::int32_t>{4, 9}));
    EXPECT_EQ(parsed.openAfterEveryXLevels, 12);

    // The default is checked for being present and parsing, not for its values, so its levels can
    // change without touching this test.
    auto text = engine::Resources::LoadText(RateUsInitializer::kResourcesFilePath);
    ASSERT_TRUE(text.has_value()) << "the default resource ships";
    RateUs shipped;
    EXPECT_TRUE(json::DeserializeInto(*text, shipped));
}

class RecordingAttribution : public IAttributionAnalyticsEvent {
  public:
    RecordingAttribution() { tokens.RateUs = "tok_rate"; }
    void SendEvent(const EventData& e) override { sent.push_back(e.Token()); }
    const EventTokenCollection& TokenCollection() const override { return tokens; }
    EventTokenCollection tokens;
    std::vector<std::string> sent;
};

class GeneralButtonsTest : public ::testing::Test {
  protected:
    GeneralButtonsTest() {
        rig.container->Bind<CoreDataModel>().FromInstance(core);
        rig.container->Bind<IAttributionAnalyticsEvent>()
            .FromInstance(attribution)
            .WithId(IAttributionAnalyticsEvent::kAttributionId);
    }
    // Builds the handler for one star button. Each gets all five star objects, so a tap can light
    // the ones up to its own rate.
    RateUsOpenShopButtonListener* Star(std::uint8_t rate) {
        auto* star = rig.OnNewButton<RateUsOpenShopButtonListener>();
        star->rate = rate;
        for (auto* s : stars) star->starObjects.emplace_back(s);
        return star;
    }
    Popup* RateUsPopup() { return rig.manager->GetPopupWithGiveName(general_popups::kRateUs); }

    // Declared before the stars so that the rig exists when their objects are created. The listed
    // popups are the ones the tests look up by name.
    ButtonRig rig{false,
                  {general_popups::kRateUs, general_popups::kNoConnection, general_popups::kInApp,
                   general_popups::kNotEnoughStar}};
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>();
    std::vector<GameObject*> stars = [] {
        std::vector<GameObject*> v;
        for (int i = 0; i < 5; ++i) {
            v.push_back(GameObject::CreateUI("Star" + std::to_string(i)));
            v.back()->SetActive(false);
        }
        return v;
    }();
};

TEST_F(GeneralButtonsTest, AFourStarTapStoresTheRatingAndClosesWithoutEventOrStorePage) {
    // A marker address is opened first; finding it still the last one opened proves that four
    // stars open no store page.
    engine::Application::OpenURL("https://before.example");
    rig.manager->OpenPopup(RateUsPopup());
    rig.Settle();
    Star(4)->Button()->Press();
    rig.Settle();
    EXPECT_EQ(core->RatingByUser(), 4);
    EXPECT_TRUE(rig.manager->PopupStack().empty());
    EXPECT_TRUE(attribution->sent.empty());
    EXPECT_EQ(engine::Application::LastOpenedURL(), "https://before.example");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(stars[i]->activeSelf(), i < 4) << i;
}

TEST_F(GeneralButtonsTest, AFiveStarTapSendsTheTokenAndOpensTheStorePage) {
    // The platform setting is static, so Android is in force just for the press and is put back
    // before the rig settles. The store address therefore has to be chosen during the press
    // itself.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    rig.manager->OpenPopup(RateUsPopup());
    rig.Settle();
    Star(5)->Button()->Press();
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    rig.Settle();
    EXPECT_EQ(attribution->sent, (std::vector<std::string>{"tok_rate"}));
    const std::string store = "market://details?id=" + engine::Application::identifier();
    EXPECT_EQ(engine::Application::LastOpenedURL(), store);
    EXPECT_TRUE(rig.log.ContainsExact("Open URL: " + store));
    EXPECT_EQ(core->RatingByUser(), 5);
    EXPECT_TRUE(rig.manager->PopupStack().empty());
}

TEST_F(GeneralButtonsTest, CloseButtonsCloseTheirPopupAndDoNothingWithout) {
    // A close button with no popup assigned must leave the open popup alone; the same press with A
    // assigned closes it.
    auto* unset = rig.OnNewButton<CloseButtonListener>();
    rig.manager->OpenPopup(rig.Get("A"));
    rig.Settle();
    unset->Button()->Press();
    rig.Settle();
    EXPECT_TRUE(rig.manager->IsPopupActive(rig.Get("A")));

    auto* close = rig.OnNewButton<CloseButtonListener>();
    close->popup = rig.Get("A");
    close->Button()->Press();
    rig.Settle();
    EXPECT_TRUE(rig.manager->PopupStack().empty());

    rig.manager->OpenPopup(general_popups::kNoConnection);
    rig.Settle();
    rig.OnNewButton<NoConnectionPopupButtonListener>()->Button()->Press();
    rig.Settle();
    EXPECT_TRUE(rig.manager->PopupStack().empty());
}

TEST_F(GeneralButtonsTest, CloseThenOpenAndTheBarsOpenTheirPopups) {
    auto* swap = rig.OnNewButton<CloseThenOpenButtonListener>();
    swap->_willClosePopup = rig.Get("A");
    swap->_willOpenPopup = rig.Get("B");
    rig.manager->OpenPopup(rig.Get("A"));
    rig.Settle();
    swap->Button()->Press();
    rig.Settle();
    // A stack of one shows that A was really closed and not just covered by B.
    ASSERT_EQ(rig.manager->PopupStack().size(), 1u);
    EXPECT_TRUE(rig.manager->IsPopupActive(rig.Get("B")));

    rig.OnNewButton<StarBarButtonListener>()->Button()->Press();
    rig.Settle();
    EXPECT_TRUE(rig.manager->IsPopupActive(
        rig.manager->GetPopupWithGiveName(general_popups::kNotEnoughStar)));

    // The level's coin bar keeps the popups beneath visible.
    rig.OnNewButton<CoinBarGameSceneButtonListener>()->Button()->Press();
    rig.Settle();
    EXPECT_TRUE(
        rig.manager->IsPopupActive(rig.manager->GetPopupWithGiveName(general_popups::kInApp)));
    EXPECT_TRUE(rig.manager->GetPopupWithGiveName(general_popups::kNotEnoughStar)
                    ->ObjectInScene->activeSelf());
}

class FixedRewardedAds : public IRewardedAdsRemoteConfigManager {
  public:
    // Null stands for no entry. Otherwise the caller gets a pointer to the member, so a test can
    // edit the entry in place between presses.
    const RewardedAdsWithDeeplink* CurrentEntry() const override {
        return hasEntry ? &entry : nullptr;
    }
    bool hasEntry = false;
    RewardedAdsWithDeeplink entry;
};

TEST_F(GeneralButtonsTest, ThePrePlayBarClosesOnlyWhereTheRewardedSettingsAllowIt) {
    auto ads = std::make_shared<FixedRewardedAds>();
    rig.container->Bind<IRewardedAdsRemoteConfigManager>().FromInstance(ads);
    auto* close = rig.OnNewButton<PrePlayCloseButtonListener>();
    rig.manager->OpenPopup(rig.Get("A"));
    rig.Settle();
    struct Case {
        bool hasEntry;
        bool canClose;
        bool closes;
    };
    // Popup A is opened once, before the loop, so the row that closes it has to come last. The
    // first row allows closing but has no entry, which counts as a refusal.
    for (const Case c :
         {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        ads->hasEntry = c.hasEntry;
        ads->entry.PrePlayCanClose = c.canClose;
        close->Button()->Press();
        rig.Settle();
        EXPECT_EQ(rig.manager->PopupStack().empty(), c.closes) << c.hasEntry << c.canClose;
    }
}

}  // namespace
}  // namespace pev
