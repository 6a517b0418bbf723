// The banner views, buy buttons, completion buttons, countdown, carousel element and test
// rebuild, over the shipped banner configuration and a store stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "ads_analytics/fake_sdk_starter.h"
#include "foundation/data_carrier/data_carrier.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/localization/localization_editor_classes.h"
#include "foundation/localization/system_language.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/models/player_data_synchronizer.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "gameplay/level/level_end_data_vared3a.h"
#include "levelend/hard_levels/hard_levels_base_so.h"
#include "levelend/play_on/play_on_common_data_model.h"
#include "offers/banners/banners_config.h"
#include "offers/banners/banners_data_converter.h"
#include "offers/banners/banners_system_controller.h"
#include "offers/banners/views/banner_purchase_complete_buttons.h"
#include "offers/banners/views/banner_test_controller.h"
#include "offers/banners/views/banner_timers.h"
#include "offers/banners/views/banners_buy_button_listener.h"
#include "offers/banners/views/banners_ui.h"
#include "offers/banners/views/scroll_view_banner_element_play_on_banner.h"
#include "offers/offers_test_support.h"
#include "platform/base/file_system.h"
#include "platform/base/number_text.h"
#include "platform/engine/object_template.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/resources.h"
#include "platform/engine/runtime.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/text.h"
#include "platform/sdk/store_local.h"
#include "purchases/products/kestrova_products.h"
#include "purchases/store/iap_controller.h"
#include "purchases/store/iap_transaction_data_model.h"
#include "startup/scenes/scene_listener.h"
#include "startup/scenes/scene_names.h"
#include "startup/signals/match3d_signals.h"
#include "support/temp_folder.h"
#include "ui/buttons/button_rig.h"

namespace pev {
namespace {

using LevelEnd = DataCarrier<std::shared_ptr<LevelEndDataVared3A>>;

// The pair expected after a bought banner on a normal level.
const BannerTypeModel kNormalHigh(BannersType::Normal, BannersPriceType::HighPrice);
const BannerTypeModel kLife(BannersType::Life, BannersPriceType::LowPrice);

// The container, player, clock and hard-level lists that the banner views and buttons need. Order
// matters: `MakeStore` binds the purchase controller and so comes before `Build`, which builds the
// container and resolves the banner controller. Buttons and views are created after that, because
// they are injected from the built container. `events` collects the controller's banner actions,
// `heard` the signals that continue a level.
class BannerViewsTest : public ::testing::Test {
  protected:
    BannerViewsTest() {
        engine::RegisterRenderingTypes();
        LocalizationEditorClasses::LoadLocalization(SystemLanguage::English);
        // Level 10 is a hard level, 20 a super hard one, and the default level 3 is in neither
        // list. Tests choose the `hard`, `veryhard` or `normal` banner by changing the level.
        hardList->_levelIndex = {10};
        superList->_levelIndex = {20};
        hardLevels->hardLevels = engine::Ref<HardLevelSO>(hardList.get());
        hardLevels->superHardLevels = engine::Ref<HardLevelSO>(superList.get());
        core->SetCurrentLevel(3);
        auto& c = *rig.container;
        c.Bind<CoreDataModel>().FromInstance(core);
        c.Bind<HardLevelsBaseSO>().FromInstance(hardLevels.get()).AsSingle();
        // The container receives a finished object here and doesn't create it, so its injection
        // has to be requested separately.
        c.QueueForInject(hardLevels.get());
        c.Bind<BannersDataModel>().FromInstance(bannerState);
        c.Bind<PlayOnCommonDataModel>().FromInstance(playOn);
        c.Bind<IDateTimeNowProvider>().FromInstance(std::shared_ptr<IDateTimeNowProvider>(clock));
        c.Bind<BannersCurrentDataProvider>().AsSingle().WithArguments(
            kBannersConfigPath.ToPathData());
        c.Bind<BannersDataConverter>().AsSingle();
        c.BindInterfacesAndSelfTo<BannersSystemController>().AsSingle();
        c.Bind<PlayerData>().FromInstance(player);
        // A second PlayerData under its own id. The completion tests give items to `player` and
        // check that a click brings them to this one.
        c.Bind<PlayerData>().WithId("UIPlayerData").FromInstance(uiPlayer);
        c.Bind<PlayerDataSynchronizer>().FromInstance(std::make_shared<PlayerDataSynchronizer>());
        c.Bind<LevelEnd>().WithId("LevelEndData").FromInstance(levelEnd);
        // The carrier starts without content, and the completion tests set a flag on `Data`
        // directly.
        levelEnd->Data = std::make_shared<LevelEndDataVared3A>();
        clock->now = test::Utc(2025, 3, 10);
        rig.bus->DeclareSignal<PevSignalPlayOnBannerPurchaseSuccessOutOfMoves>();
        rig.bus->DeclareSignal<PevSignalPlayOnBannerPurchaseSuccessTimeout>();
        // The bus subscriptions go into `watch`. The local name hides the member `subs`, which
        // `Build` uses for the controller's actions.
        auto& subs = watch;
        // The amount becomes part of the text: a signal with 7 spaces is recorded as "space 7".
        subs += rig.bus->Subscribe<PevSignalPlayOnBannerPurchaseSuccessOutOfMoves>(
            [this](const auto& s) { heard.push_back("space " + std::to_string(s.withSpace)); });
        subs += rig.bus->Subscribe<PevSignalPlayOnBannerPurchaseSuccessTimeout>(
            [this](const auto& s) { heard.push_back("time " + std::to_string(s.withTime)); });
    }
    ~BannerViewsTest() override {
        watch.Clear();
        iap.reset();
        // The store is a global instance, so it is taken away before the next test can meet it.
        sdk::IStore::SetInstance(nullptr);
    }

    // The store stand-in over the shipped catalogue (every banner product, in EUR).
    void MakeStore(bool start) { MakeStore(start, *rig.container); }
    // Makes the store from the catalogue, installs it globally and binds a purchase controller
    // into `into`. The price test passes a sub-container, so that the cases don't share a
    // controller.
    void MakeStore(bool start, di::Container& into) {
        auto* catalog = engine::AssetLibrary::Instance().Load<KestrovaIAPProductCatalog>(
            KestrovaIAPProductCatalog::kAssetKey);
        ASSERT_NE(catalog, nullptr);
        // The price test calls this once per case, so the previous list has to go or the products
        // would pile up.
        controls.products.clear();
        for (const auto& ref : catalog->ProductCatalog())
            controls.products.push_back(
                {ref->ProductID(), *Decimal::FromDouble(ref->DefaultPrice()), "EUR", "x"});
        store = std::make_shared<sdk::LocalStore>(controls);
        sdk::IStore::SetInstance(store);
        auto starter = std::make_shared<test::FakeSdkStarter>();
        // The SDK start is finished successfully beforehand, so the controller's initialisation
        // has nothing left to wait for on that side.
        starter->Finish(true);
        iap = std::make_shared<IAPController<PlayerData>>(
            di::WithId<"EngineServicesInitializer", std::shared_ptr<IInitializeAsync>>(starter),
            std::shared_ptr<IAPProductCatalog<ConsumableData>>(
                std::shared_ptr<IAPProductCatalog<ConsumableData>>(), catalog),
            player, std::make_shared<IAPTransactionDataModel>());
        into.Bind<IAPController<PlayerData>>().FromInstance(iap);
        // Without the initialisation the controller is bound but not ready, which is the state the
        // "store not ready" tests need.
        if (start) {
            auto init = iap->InitializeAsync();
            rig.world.RunUntil([&] { return init.IsCompleted(); }, 100);
        }
    }
    // Call it once, after the bindings are in place. The three subscriptions write the action and
    // its source into one list, so a test can check the order of click and context as well as
    // their presence.
    void Build() {
        rig.container->Build();
        controller = rig.container->Resolve<BannersSystemController>();
        converter = rig.container->Resolve<BannersDataConverter>();
        subs += controller->OnBannerPopupOpenAction(
            [this](const std::string& s, const BannerTypeModel&) {
                events.push_back("open " + s);
            });
        subs += controller->OnBannerPopupClickAction(
            [this](const std::string& s, const BannerTypeModel&) {
                events.push_back("click " + s);
            });
        subs += controller->OnBannerSetEventAnalyticAdditionalParametersAction(
            [this](const std::string& s, const BannerTypeModel&) {
                events.push_back("context " + s);
            });
    }
    engine::Text* Text(engine::GameObject* parent, const char* name) {
        auto* go = engine::GameObject::CreateUI(name);
        go->transform()->SetParent(parent->transform(), false);
        return go->AddComponent<engine::Text>();
    }
    template <class TButton>
    TButton* Button() {
        auto* go = engine::GameObject::CreateUI("BuyButton");
        go->AddComponent<engine::Button>();
        // The object stays inactive until the texts are assigned and the dependencies injected, so
        // the button wakes up with everything it uses in place.
        go->SetActive(false);
        priceText = Text(go, "Price");
        beforeText = Text(go, "Before");
        // A marker: if "authored" is still there afterwards, the button didn't write a price
        // before discount.
        beforeText->SetText("authored");
        auto* button = go->AddComponent<TButton>();
        button->priceText = engine::Ref<engine::Text>(priceText);
        button->beforeDiscountPriceText = engine::Ref<engine::Text>(beforeText);
        rig.container->InjectGameObject(*go);
        go->SetActive(true);
        return button;
    }
    // Invokes the click event directly and lets the world settle, so what the click starts, such
    // as a popup, can be checked on return.
    void Click(AbstractButtonListener* button) {
        button->Button()->onClick.Invoke();
        rig.Settle();
    }

    test::TempDataFolder data;
    test::ButtonRig rig{false, {"Popup_NoConnection"}};
    std::shared_ptr<test::FakeOfferClock> clock = std::make_shared<test::FakeOfferClock>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<BannersDataModel> bannerState = std::make_shared<BannersDataModel>();
    std::shared_ptr<PlayOnCommonDataModel> playOn = std::make_shared<PlayOnCommonDataModel>();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<PlayerData> uiPlayer = std::make_shared<PlayerData>();
    std::shared_ptr<LevelEnd> levelEnd = std::make_shared<LevelEnd>();
    std::unique_ptr<HardLevelSO> hardList = std::make_unique<HardLevelSO>();
    std::unique_ptr<HardLevelSO> superList = std::make_unique<HardLevelSO>();
    std::unique_ptr<HardLevelsBaseSO> hardLevels = std::make_unique<HardLevelsBaseSO>();
    sdk::StoreControls controls;
    std::shared_ptr<sdk::LocalStore> store;
    std::shared_ptr<IAPController<PlayerData>> iap;
    std::shared_ptr<BannersSystemController> controller;
    std::shared_ptr<BannersDataConverter> converter;
    // These two point at the texts of the button created last. A second `Button` call replaces
    // them.
    engine::Text* priceText = nullptr;
    engine::Text* beforeText = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> heard;
    SubscriptionBag subs;
    SubscriptionBag watch;
};

TEST_F(BannerViewsTest, ThePriceTextsFollowTheStoreStateAndTheDiscount) {
    // The shipped normal high pack costs 2.99 at 50 %: 5.98 before, shown as 4.99.
    struct Case {
        const char* name;
        bool storeReady;
        float discount;
        std::string price;
        std::string before;
    };
    // With the store ready the price is the store's own text, and the price before discount ends
    // in the store's currency. Without it the catalogue price appears with a dollar sign. A
    // discount of 0 leaves the second text untouched.
    const Case cases[] = {
        {"store ready, discount", true, 50, "2.99 EUR", "4.99EUR"},
        {"store not ready, discount", false, 50, "$2.99", "$4.99"},
        {"no discount", true, 0, "2.99 EUR", "authored"},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from the shipped configuration, so that the discount and the version are the sole
        // differences. The copy goes to the persistent path before the case's provider is created.
        auto doc = nlohmann::json::parse(
            *engine::Resources::LoadText(kBannersConfigPath.ResourcesFilePath));
        doc["version"] = 100;
        for (auto& e : doc["BannersList"]) e["BannerBase"]["DiscountPercentage"] = c.discount;
        ASSERT_TRUE(
            File::WriteAllText(kBannersConfigPath.ToPathData().PersistentFilePath(), doc.dump()));
        // A fresh provider and converter for the case. The parent's are single instances and
        // couldn't be swapped for a provider that sees the new file.
        auto container = rig.container->CreateSubContainer();
        container->Bind<BannersCurrentDataProvider>().AsSingle().WithArguments(
            kBannersConfigPath.ToPathData());
        container->Bind<BannersDataConverter>().AsSingle();
        // Comes before the sub-container's `Build`, because it adds a binding.
        MakeStore(c.storeReady, *container);
        container->Build();
        // Wired like `Button`, but injected from the case's sub-container. The object isn't
        // activated: the texts and the product id are expected right after injection.
        auto* go = engine::GameObject::CreateUI("BuyButton");
        go->AddComponent<engine::Button>();
        go->SetActive(false);
        auto* price = Text(go, "Price");
        auto* before = Text(go, "Before");
        before->SetText("authored");
        auto* button = go->AddComponent<PlayOnBannerBuyButtonListener>();
        button->priceText = engine::Ref<engine::Text>(price);
        button->beforeDiscountPriceText = engine::Ref<engine::Text>(before);
        container->InjectGameObject(*go);
        EXPECT_EQ(price->text(), c.price);
        EXPECT_EQ(before->text(), c.before);
        EXPECT_EQ(button->productID, "banner_normal_high");
        // Destroyed before the next case, whose container and store are new.
        engine::Object::Destroy(go);
        rig.Settle();
    }
}

TEST_F(BannerViewsTest, AClickIsAlwaysReportedAndOnlyAReadyStoreGetsTheContextAndThePurchase) {
    // The store exists but isn't initialised, as without a connection.
    MakeStore(false);
    Build();
    auto* button = Button<PlayOnBannerBuyButtonListener>();
    Click(button);
    // One entry in the list also proves that no context was set, since that would have added a
    // second.
    EXPECT_EQ(events, std::vector<std::string>{"click playon_banner_normal"});
    ASSERT_NE(rig.manager->ActivePopup(), nullptr);
    EXPECT_EQ(rig.manager->ActivePopup()->name(), "Popup_NoConnection");
    EXPECT_TRUE(store->Ledger().empty());
}

TEST_F(BannerViewsTest, WithTheStoreReadyTheClickSetsTheContextAndBuysThePacksProduct) {
    MakeStore(true);
    Build();
    // Set before the button is created, so the level 20 button gets the `veryhard` pack.
    core->SetCurrentLevel(20);
    auto* button = Button<PlayOnBannerBuyButtonListener>();
    auto* life = Button<LifeBannerBuyButtonListener>();
    Click(button);
    // Changed after the life button was made and before its click. The click still reports
    // `lifeshop`, so the place is looked up when the click happens.
    SceneListener::SetActiveSceneName(SceneNames::Map);
    Click(life);
    // For both buttons the click is reported before the context is set.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "click playon_banner_veryhard", "context playon_banner_veryhard",
                          "click lifeshop_banner_life", "context lifeshop_banner_life"}));
    EXPECT_EQ(button->productID, "banner_veryhard_high");
    EXPECT_EQ(life->productID, "banner_life");
}

// Adds a way to assemble a complete banner view in code. `View` puts the parts together under an
// inactive object, injects and activates it, and leaves pointers to the parts in the members. They
// refer to the latest view, so check one view before making the next.
class BannerViewWorld : public BannerViewsTest {
  protected:
    // A banner view with a badge, header, slogan and two content rows (coins, boosters).
    template <class TView>
    TView* View(bool timeOut = false) {
        auto* go = engine::GameObject::CreateUI("Banner");
        go->SetActive(false);
        auto* view = go->AddComponent<TView>();
        // Just the play-on view has this field. For other view types the line isn't compiled and
        // `timeOut` has no effect.
        if constexpr (std::is_same_v<TView, PlayOnBannerUI>) view->_timeOutBanner = timeOut;
        badge = engine::GameObject::CreateUI("Badge");
        badge->transform()->SetParent(go->transform(), false);
        badgeText = badge->AddComponent<engine::Text>();
        header = Text(go, "Header");
        slogan = Text(go, "Slogan");
        view->badgeObject = engine::Ref<engine::GameObject>(badge);
        view->badgeText = engine::Ref<engine::Text>(badgeText);
        view->headerText = engine::Ref<engine::Text>(header);
        view->sloganText = engine::Ref<engine::Text>(slogan);
        view->dataHelper = engine::Ref<ConsumableItemUIHelper>(
            engine::AssetLibrary::Instance().Load<ConsumableItemUIHelper>(
                ConsumableItemUIHelper::kAssetKey));
        // The null pointer passed as `tag` carries a type and is not dereferenced. It lets the
        // lambda work out which component the row gets.
        auto row = [&](auto* tag, const char* name) {
            using Row = std::remove_pointer_t<decltype(tag)>;
            auto* rowObject = engine::GameObject::CreateUI(name);
            rowObject->transform()->SetParent(go->transform(), false);
            return rowObject->AddComponent<Row>();
        };
        coins = row(static_cast<BannerVirtualCurrencyContentController*>(nullptr), "Coins");
        menuBoosters =
            row(static_cast<BannerMenuPlayBoostersContentController*>(nullptr), "MenuBoosters");
        // Injection comes after the rows are attached, so the tree is complete when the container
        // goes through it.
        rig.container->InjectGameObject(*go);
        go->SetActive(true);
        rig.Settle();
        return view;
    }
    std::string English(const std::string& key) {
        return GetTranslationFromLocalizedTexts::GetLocalizedText(key);
    }

    engine::GameObject* badge = nullptr;
    engine::Text* badgeText = nullptr;
    engine::Text* header = nullptr;
    engine::Text* slogan = nullptr;
    BannerVirtualCurrencyContentController* coins = nullptr;
    BannerMenuPlayBoostersContentController* menuBoosters = nullptr;
};

TEST_F(BannerViewWorld, ThePlayOnBannerShowsItsPairsTextsAndReportsItsOpening) {
    MakeStore(true);
    Build();
    // Level 3 and an unbought banner give the normal high pack with its 50 % discount, which is
    // where the badge text comes from.
    auto* view = View<PlayOnBannerUI>();
    ASSERT_NE(view->ProductData(), nullptr);
    EXPECT_EQ(view->ProductData()->ProductID(), "banner_normal_high");
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(badgeText->text(), "%50 Off");
    EXPECT_EQ(header->text(), English("Popup_Offers_Banner_SmallBonusPack_Header"));
    EXPECT_EQ(slogan->text(), English(BannersUI::kPlayOnSlogan));
    EXPECT_EQ(events, std::vector<std::string>{"open playon_banner_normal"});
    // The pack holds coins, no menu boosters: that row hides itself.
    EXPECT_TRUE(coins->gameObject()->activeSelf());
    EXPECT_FALSE(menuBoosters->gameObject()->activeSelf());

    // Making this view moves `slogan` to the new banner, so the checks below read the time-out
    // variant.
    auto* timeOut = View<PlayOnBannerUI>(true);
    (void)timeOut;
    // The translation is known at run time alone, so it can't be checked as a format string by the
    // compiler and has to be passed through `fmt::runtime`.
    EXPECT_EQ(slogan->text(), fmt::format(fmt::runtime(English(BannersUI::kTimeSlogan)), "60"));
    // If the translation had no placeholder, formatting would return it unchanged and the
    // comparison above would still pass. This check makes sure the number is there.
    EXPECT_NE(slogan->text().find("60"), std::string::npos);
}

TEST_F(BannerViewWorld, TheLifeBannerHasNoBadgeWithoutDiscountAndNamesItsPlace) {
    MakeStore(true);
    Build();
    // The life pack has no discount, so the badge object is switched off, not left with an empty
    // text.
    View<LifeBannerUI>();
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_EQ(header->text(), English("Popup_Offers_Banner_Life_Header"));
    // The scene is read when a view opens: the first one reports `retrypopup`, the one opened on
    // the map `lifeshop`.
    SceneListener::SetActiveSceneName(SceneNames::Map);
    View<LifeBannerUI>();
    EXPECT_EQ(events, (std::vector<std::string>{"open retrypopup_banner_life",
                                                "open lifeshop_banner_life"}));
}

TEST_F(BannerViewsTest, TheCompletionContinuesTheLevelAndMarksTheBannerBoughtOnce) {
    Build();
    int changes = 0;
    // The subscription is kept in a local, so the counter it writes to is still alive whenever it
    // is called.
    auto sub =
        bannerState->OnChanged([&](BannersDataModel&, const BannersDataModel&) { ++changes; });
    player->ConsumableData() = ConsumableData{{"VirtualCurrency", 500}};
    auto* button = rig.OnNewButton<PlayOnBannersPurchaseCompleteButtonListener>();
    // The reason the level ended picks the signal: out of space sends 7 spaces, otherwise 60
    // seconds are sent.
    levelEnd->Data->IsOutOfSpace = true;
    Click(button);
    EXPECT_EQ(uiPlayer->ConsumableData().Item("VirtualCurrency")->Amount(), 500);
    levelEnd->Data->IsOutOfSpace = false;
    Click(button);
    EXPECT_EQ(heard, (std::vector<std::string>{"space 7", "time 60"}));
    EXPECT_TRUE(bannerState->IsBought());
    // Two clicks but one change, so the second click doesn't announce a purchase that is already
    // marked.
    EXPECT_EQ(changes, 1);
    // The next play-on banner is the high-price one, whatever the views.
    bannerState->SetNumberOfViews(2);
    // Still level 3, so the type is normal. The purchase decides the price here, even with the
    // view count set to 2.
    EXPECT_EQ(controller->GetCurrentBannerTypeModel(), kNormalHigh);
}

TEST_F(BannerViewsTest, TheLifeCompletionSynchronisesAndClosesTheActivePopup) {
    Build();
    player->ConsumableData() = ConsumableData{{"VirtualCurrency", 50}};
    // There has to be an open popup for the click to close, and it must have settled before the
    // click.
    rig.manager->OpenPopup("Popup_A");
    rig.Settle();
    auto* button = rig.OnNewButton<InGameBannersLifeBannerPurchaseCompleteButtonListener>();
    Click(button);
    EXPECT_EQ(uiPlayer->ConsumableData().Item("VirtualCurrency")->Amount(), 50);
    EXPECT_EQ(rig.manager->ActivePopup(), nullptr);
}

// Runs the countdown against two clocks: the timer's texts and the banner's end depend on the fake
// date as well as on frames being run, so `Pass` moves both.
class BannerCountdownTest : public BannerViewsTest {
  protected:
    // A banner holding its countdown under a timer manager, as on the play-on templates.
    engine::GameObject* Banner() {
        auto* banner = engine::GameObject::CreateUI("PlayOnBanner");
        banner->SetActive(false);
        auto* managerObject = engine::GameObject::CreateUI("TimerManager");
        managerObject->transform()->SetParent(banner->transform(), false);
        // The manager is told which banner it controls. That is its own parent, so when the banner
        // goes the timer goes with it.
        managerObject->AddComponent<PlayOnBannerTimerManager>()->_banner =
            engine::Ref<engine::GameObject>(banner);
        auto* timerObject = engine::GameObject::CreateUI("Timer");
        timerObject->transform()->SetParent(managerObject->transform(), false);
        timerText = timerObject->AddComponent<engine::Text>();
        timerObject->AddComponent<NormalBannerDurationTimer>()->timerText =
            engine::Ref<engine::Text>(timerText);
        // The tree is injected as a whole while inactive. Activating it afterwards starts the
        // countdown with clock and text in place.
        rig.container->InjectGameObject(*banner);
        banner->SetActive(true);
        return banner;
    }
    // Seconds pass on the game clock and on the frame clock alike.
    void Pass(int seconds) {
        // Eight frames make up one second, so `Pass(2)` runs 16 frames. The date moves by one
        // frame's length before the frame runs, so the frame sees the new time.
        for (int i = 0; i < seconds * 8; ++i) {
            clock->now = clock->now.AddSeconds(test::PopupRig::kFrame);
            rig.world.RunFrame();
        }
    }
    engine::Text* timerText = nullptr;
};

TEST_F(BannerCountdownTest, OnANormalLevelTheBannerGoesSixtySecondsAfterItsCreation) {
    Build();
    // An engine reference yields null once its object is destroyed, where a plain pointer would
    // dangle.
    engine::Ref<engine::GameObject> banner(Banner());
    Pass(2);
    EXPECT_EQ(timerText->text(), "00:59");
    // Checked on both sides of the limit: at 2 + 50 = 52 seconds the banner is still there, at 62
    // it has gone.
    Pass(50);
    ASSERT_TRUE(banner.Get() != nullptr);
    Pass(10);
    EXPECT_EQ(banner.Get(), nullptr);
}

TEST_F(BannerCountdownTest, APauseDoesNotStopTheCountdown) {
    Build();
    engine::Ref<engine::GameObject> banner(Banner());
    Pass(5);
    rig.world.Runtime().SendApplicationPause(true);
    // Time jumps during the pause without a frame running. With the 5 seconds before it that makes
    // 125, past the 60-second limit, so the banner goes once the world runs again.
    clock->now = clock->now.AddSeconds(120);
    rig.world.Runtime().SendApplicationPause(false);
    rig.Settle();
    EXPECT_EQ(banner.Get(), nullptr);
}

TEST_F(BannerCountdownTest, OnAHardLevelTheBannerStays) {
    Build();
    // The level is set before the banner is created. The 70 seconds that follow would have ended a
    // normal banner.
    core->SetCurrentLevel(10);
    engine::Ref<engine::GameObject> banner(Banner());
    Pass(70);
    EXPECT_NE(banner.Get(), nullptr);
}

TEST_F(BannerViewsTest, TheCarouselSkipsTheFreePlayOnAndEndsAForcedPair) {
    Build();
    auto* element = rig.container->InstantiateComponent<ScrollViewBannerElementPlayOnBanner>(
        *engine::GameObject::CreateUI("Element"));
    const struct {
        int failCount;
        bool freeUsed;
        bool shown;
    } cases[] = {{1, false, false}, {1, true, true}, {2, false, true}, {2, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.failCount << " " << c.freeUsed);
        playOn->SetGameFailCount(c.failCount);
        playOn->SetHasPlayerGetFreePlayOn(c.freeUsed);
        // A pair is forced anew for each case, so the last check shows that asking for the
        // condition ends it, whether the banner is shown or not.
        controller->ChangeCurrentTypeForTestUser(kLife);
        EXPECT_EQ(element->BannerOpenCondition(), c.shown);
        EXPECT_FALSE(controller->IsTestPairForced());
    }
}

TEST_F(BannerViewsTest, AForcedPairReplacesTheVisibleBannerWithItsTemplate) {
    MakeStore(true);
    Build();
    auto* parent = engine::GameObject::CreateUI("Carousel");
    auto makeTemplate = [](const char* name) {
        auto* root = engine::GameObject::CreateUI(name);
        root->AddComponent<PlayOnBannerUI>();
        return engine::ObjectTemplate::FromObject(*root);
    };
    // The three templates are kept in locals for the whole test, because the tester receives
    // references to them.
    auto normal = makeTemplate("Normal");
    auto hard = makeTemplate("Hard");
    auto veryHard = makeTemplate("VeryHard");
    // Stands for the banner on screen: an active child of the parent that the tester is given.
    auto* first = normal->Instantiate(parent->transform());
    auto* tester = rig.container->InstantiateComponent<BannerTestController>(
        *engine::GameObject::CreateUI("Tester"));
    tester->instantiateParent = engine::Ref<engine::Transform>(parent->transform());
    tester->bannerNormalGo = engine::Ref<engine::ObjectTemplate>(normal.get());
    tester->bannerHardGo = engine::Ref<engine::ObjectTemplate>(hard.get());
    tester->bannerVeryHardGo = engine::Ref<engine::ObjectTemplate>(veryHard.get());
    events.clear();
    // Forcing hard level with low price on a normal level picks the `Hard` template, and the
    // rebuilt view shows `banner_hard_low`.
    controller->ChangeCurrentTypeForTestUser({BannersType::HardLevel, BannersPriceType::LowPrice});
    rig.Settle();
    ASSERT_EQ(parent->transform()->childCount(), 2u);
    // The old banner is hidden, not destroyed, so the parent now has two children and the new one
    // is at index 1.
    EXPECT_FALSE(first->activeSelf());
    auto* rebuilt = parent->transform()->GetChild(1)->gameObject();
    EXPECT_TRUE(rebuilt->activeSelf());
    EXPECT_EQ(rebuilt->GetComponent<PlayOnBannerUI>()->ProductData()->ProductID(),
              "banner_hard_low");
}

TEST_F(BannerViewsTest, TheShippedBannersShowTheirPairsPacksAndPrices) {
    MakeStore(true);
    Build();
    // Level 10 accounts for the two hard banners in the table, and the map scene for the
    // `lifeshop` source of the life banner.
    core->SetCurrentLevel(10);
    SceneListener::SetActiveSceneName(SceneNames::Map);
    const struct {
        const char* asset;
        const char* productId;
        const char* source;
    } cases[] = {
        {"offers/banners/PlayOnBanner_Hard", "banner_hard_high", "open playon_banner_hard"},
        {"offers/banners/PlayOnBanner_Hard_TimeOut", "banner_hard_high", "open playon_banner_hard"},
        {"offers/banners/LifeBanner", "banner_life", "open lifeshop_banner_life"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asset);
        // Cleared per case, so that the comparison below sees this banner's opening and nothing
        // else.
        events.clear();
        // The log keeps the messages of earlier steps, so errors are compared with the count
        // before the banner was made.
        const int errorsBefore = rig.log.Count(engine::LogType::Error);
        auto* prefab = engine::AssetLibrary::Instance().LoadTemplate(c.asset);
        ASSERT_NE(prefab, nullptr);
        auto* banner = rig.container->InstantiatePrefab(*prefab);
        rig.Settle();
        auto* view = banner->GetComponent<BannersUI>();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->ProductData(), nullptr);
        EXPECT_EQ(view->ProductData()->ProductID(), c.productId);
        EXPECT_EQ(events, std::vector<std::string>{c.source});
        auto* price = banner->transform()
                          ->Find("BuyButton/Price")
                          ->gameObject()
                          ->GetComponent<engine::Text>();
        // The currency shows that the text came from the store, because the text used without a
        // ready store has a dollar sign.
        EXPECT_NE(price->text().find("EUR"), std::string::npos);
        EXPECT_EQ(banner->transform()->Find("Background")->childCount(), 1u);
        EXPECT_EQ(rig.log.Count(engine::LogType::Error), errorsBefore)
            << ::testing::PrintToString(rig.log.Messages());
        engine::Object::Destroy(banner);
        rig.Settle();
    }
}

// Needs no fixture: it reads the shipped view descriptions as JSON and creates no objects.
TEST(BannerCompletionPopups, EachHasItsClaimButtonInThePanel) {
    const struct {
        const char* view;
        const char* listener;
    } cases[] = {
        {"popups/views/View_Offer_Banner_PurchaseComplete_Simple_Multiple",
         "PlayOnBannersPurchaseCompleteButtonListener"},
        {"popups/views/View_Offer_Banner_PurchaseComplete_Inout_Multiple",
         "PurchaseCompleteWithInOutButtonListener"},
        {"popups/views/View_Offer_Life_Banner_PurchaseComplete_Simple_Multiple",
         "InGameBannersLifeBannerPurchaseCompleteButtonListener"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        auto doc = nlohmann::json::parse(*engine::Resources::LoadText(c.view));
        // A pointer, because it moves down the tree one level per step. A reference couldn't be
        // made to refer to another node.
        const nlohmann::json* node = &doc["root"];
        for (const char* step : {"Popup_Container", "Panel", "ClaimButton"}) {
            // Stays null if no child has the name, and the assertion then stops the test, with the
            // missing step in its message, before the pointer is used.
            const nlohmann::json* next = nullptr;
            for (const auto& child : (*node)["children"])
                if (child["name"] == step) next = &child;
            ASSERT_NE(next, nullptr) << step;
            node = next;
        }
        // The listener may be anywhere among the button's components, so they are searched by
        // type.
        bool found = false;
        for (const auto& component : (*node)["components"])
            found = found || component["type"] == c.listener;
        EXPECT_TRUE(found);
        // Derives the popup's path from the view's: `popups/views/View_Offer_X` becomes
        // `popups/Popup_Offer_X`. The view was already loaded above, so this covers the other half
        // of the pair.
        const std::string popup = std::string(c.view).replace(
            0, std::string("popups/views/View_").size(), "popups/Popup_");
        EXPECT_TRUE(engine::Resources::LoadText(popup).has_value());
    }
}

}  // namespace
}  // namespace pev
