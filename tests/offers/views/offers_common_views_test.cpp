/*
 * Drives the offer popups' buttons, the claim actions, the Traditional banner and the shop timer
 * with a tier-1 Traditional package on sale. The fixture writes the offer's document, boots the
 * offers world and then builds a hub over the same model, so a purchase reported to the hub
 * changes what the views show. Clicks are raised through a button's onClick, or a claim directly
 * on the controller, and frames are run before the result is read. The active scene name is global
 * state: it decides whether a claimed package flies, so tests set it and the fixture restores it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/data_carrier/data_carrier.h"
#include "offers/core/offer_system_controller.h"
#include "offers/core/offers_popup_names.h"
#include "offers/offers_test_support.h"
#include "offers/views/common/offers_buy_button_listener.h"
#include "offers/views/traditional/traditional_package_claim_actions.h"
#include "offers/views/traditional/traditional_package_popup_ui.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/object_template.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "startup/scenes/scene_listener.h"
#include "ui/audio/recording_audio_controller.h"
#include "ui/popup/popup_rig.h"

namespace pev {
namespace {

// A flight that records where and how it starts.
class RecordingOfferFlight : public InOutController<ConsumableData> {
  public:
    // The reward is kept as text, taken at the moment of the start, so a later change to the
    // consumable data cannot alter the record.
    struct Start {
        std::string reward;
        engine::Vector3 position;
        std::string source;
        int layerOrder;
    };
    // Only records the call: onEnded is not raised and the references are not used, so nothing
    // that waits for the flight's end will run in these tests.
    void StartInoutSequence(const ConsumableData& data, engine::Vector3 startPosition,
                            EndAction& onEnded,
                            std::shared_ptr<InOutControllerReferences> references,
                            const std::string& source, int layerOrder) override {
        starts.push_back({data.ToString(), startPosition, source, layerOrder});
    }
    std::vector<Start> starts;
};

// A buy button of the running offer: the tier-1 Traditional package.
class TestOfferBuyButton : public OffersBuyButtonListener {
  public:
    using OffersBuyButtonListener::SetOfferProduct;
};

// A test body begins with the Traditional offer running, no purchase reported and `events`
// collecting what the controller tells from then on.
class OffersCommonViewsTest : public test::OffersWorld {
  protected:
    // The document has to be written before Boot(), and the subscriptions come after it, so
    // anything raised while booting stays out of `events`. The scene name is read first because
    // tests overwrite it.
    OffersCommonViewsTest() {
        for (const char* name : OfferKindNames::InPriority) probes[name];
        WriteTraditionalResource(test::TraditionalDocument(1, {Today()}));
        previousScene_ = SceneListener::ActiveSceneName();
        Boot();
        hub = std::make_shared<OfferSystemController>(nullptr, tierManager, handler, odm->Model);
        clicks_ = traditional->OnOfferPopupClickAction(
            [this](const std::string& source, const std::string& item) {
                events.push_back("click " + source + "/" + item);
            });
        context_ = traditional->OnOfferSetEventAnalyticAdditionalParametersAction(
            [this](const std::string& source) { events.push_back("context " + source); });
        holderObject = engine::GameObject::Create("Holder");
    }
    // Both handlers capture this fixture, so they are dropped while its members still exist. The
    // claim actions go before the popups and the hub they were built with, and Settle() follows
    // Destroy() so that pending destruction finishes while the hub is still there.
    ~OffersCommonViewsTest() override {
        SceneListener::SetActiveSceneName(previousScene_);
        clicks_.Reset();
        context_.Reset();
        claims.reset();
        engine::Object::Destroy(holderObject);
        popups->Settle();
        hub.reset();
    }
    // A range around the fixture's clock, not the machine's: at 12:00 it runs from 11:00 the same
    // day to 12:00 the next, so the offer is running whenever the tests are executed.
    test::Range Today() const {
        return {clock->now - TimeSpan::FromHours(1), clock->now + TimeSpan::FromDays(1)};
    }
    // Reports a finished purchase straight to the hub, with no store involved. The id fills all
    // three parts of the product ID, and the contents stay empty because the tests take the
    // claimed package from the carrier.
    void Bought(const std::string& id) {
        hub->OnPurchaseSucceeded(
            IAPOffersProduct::CreateInstance(ProductID{id, id, id}, 1.99f, {}, ConsumableData{}),
            1.99, "USD");
    }
    // Opens the second popup on top of the first, so that a claim which closes only the top one
    // would be noticed. A failed ASSERT returns from this helper only; the calling test goes on.
    void OpenTwoPopups() {
        popups->manager->OpenPopup("Popup_A", true);
        popups->Settle();
        popups->manager->OpenPopupAdditively("Popup_B", true);
        popups->Settle();
        ASSERT_EQ(popups->manager->PopupStack().size(), 2u);
    }
    // Gives "none" when no popup is active, so a test can compare names without handling null.
    std::string Top() const {
        Popup* top = popups->manager->ActivePopup();
        return top ? top->name() : "none";
    }
    // Called only by the test that needs the claim actions; elsewhere `claims` stays null and the
    // button listener works alone. The actions share the saved and display data and the carrier
    // with the fixture, and take the two flights by address.
    void MakeClaims() {
        auto references = std::make_shared<InOutControllerReferences>();
        references->PlayerData = saved;
        references->UIPlayerData = display;
        references->PlayerDataSynchronizer = std::make_shared<PlayerDataSynchronizer>();
        claims = std::make_shared<TraditionalPackageAfterPurchaseCompleteClaimActions>(
            popups->manager, hub, di::Optional<SliderMenuController>(), references, carrier,
            traditional, engine::Ref<InOutController<ConsumableData>>(&flight),
            engine::Ref<InOutController<ConsumableData>>(&floatFlight));
    }

    std::unique_ptr<test::PopupRig> popups = std::make_unique<test::PopupRig>();
    // After the rig, whose assets the stand-ins open.
    test::StandInPopups standIns_{"Popup_NoConnection",
                                  OffersPopupNames::OffersTraditionalPopupName};
    std::shared_ptr<OfferSystemController> hub;
    std::vector<std::string> events;
    engine::GameObject* holderObject = nullptr;
    std::shared_ptr<PlayerData> saved = std::make_shared<PlayerData>();
    std::shared_ptr<PlayerData> display = std::make_shared<PlayerData>();
    // Brings the bought package to the claim actions; a test fills it before calling MakeClaims().
    std::shared_ptr<DataCarrier<std::shared_ptr<ConsumableData>>> carrier =
        std::make_shared<DataCarrier<std::shared_ptr<ConsumableData>>>();
    // The claimed package is expected here, while floatFlight has to stay empty in both scenes.
    // Both are declared before `claims`, which refers to them, and so outlive it.
    RecordingOfferFlight flight;
    RecordingOfferFlight floatFlight;
    std::shared_ptr<TraditionalPackageAfterPurchaseCompleteClaimActions> claims;

  private:
    std::string previousScene_;
    Subscription clicks_;
    Subscription context_;
};

TEST_F(OffersCommonViewsTest, ABuyTapWhileTheStoreIsNotReadySendsTheClickAndOpensNoConnectionOnly) {
    ASSERT_EQ(ActiveName(), OfferKindNames::Traditional);
    traditional->SetSource("map");
    // The engine button goes on the object before the listener, whose Button() is used below to
    // raise the click.
    holderObject->AddComponent<engine::Button>();
    auto* button = holderObject->AddComponent<TestOfferBuyButton>();
    button->Construct(popups->manager, {}, hub);
    button->SetOfferProduct(traditionalConverter->GetOfferProduct(1));

    button->Button()->onClick.Invoke();
    popups->Settle();
    // Comparing the whole list also proves that no "context" event was told. The source "map"
    // arrives as "traditional_map", and the item after the slash is empty.
    EXPECT_EQ(events, std::vector<std::string>{"click traditional_map/"});
    EXPECT_EQ(Top(), "Popup_NoConnection");
    EXPECT_EQ(odm->Model->PurchasedCount(), 0);
}

TEST_F(OffersCommonViewsTest, TheMapButtonOpensTheRunningOffersPopupWithTheSourceMap) {
    holderObject->AddComponent<engine::Button>();
    auto* listener = holderObject->AddComponent<OffersMapButtonListener>();
    listener->Construct(popups->manager, hub);
    std::vector<std::string> opened;
    // Declared after `opened`, so the subscription ends before the vector its handler writes to is
    // destroyed.
    auto subscription = traditional->OnOfferPopupOpenAction(
        [&](const std::string& source, const std::string& item) {
            opened.push_back(source + "/" + item);
        });
    listener->Button()->onClick.Invoke();
    popups->Settle();
    EXPECT_EQ(Top(), OffersPopupNames::OffersTraditionalPopupName);
    // Nothing in this test sets the source, so "map" can only come from the listener's click.
    EXPECT_EQ(traditional->Source(), "map");
    EXPECT_EQ(opened, std::vector<std::string>{"traditional_map/"});
}

TEST_F(OffersCommonViewsTest, TheClaimClosesEveryPopupAndFliesThePackageOnlyOnTheMap) {
    carrier->SetData(std::make_shared<ConsumableData>(ConsumableData{{"VirtualCurrency", 100}}));
    MakeClaims();
    Bought("trad_v1_t1");
    // Without a recorded purchase the listener closes the popups itself, as the next test shows,
    // and the "Game" round would pass without the claim actions doing anything.
    ASSERT_NE(hub->GetLatestPurchasedOfferController(), nullptr);
    holderObject->AddComponent<engine::Button>();
    auto* claim = holderObject->AddComponent<OffersPurchaseCompleteButtonListener>();
    claim->Construct(hub, popups->manager, saved, display,
                     std::make_shared<PlayerDataSynchronizer>());

    // One purchase and one set of claim actions serve both rounds. In "Game" the popups close and
    // nothing flies; in "Map" they close and one flight starts.
    for (const char* scene : {"Game", "Map"}) {
        SCOPED_TRACE(scene);
        SceneListener::SetActiveSceneName(scene);
        OpenTwoPopups();
        // Each round counts its own starts, so the size of 1 expected on the map is not mixed with
        // an earlier round.
        flight.starts.clear();
        claim->Button()->onClick.Invoke();
        popups->Settle();
        EXPECT_EQ(Top(), "none");
        EXPECT_TRUE(floatFlight.starts.empty());
        if (std::string(scene) == "Game") {
            EXPECT_TRUE(flight.starts.empty());
            continue;
        }
        ASSERT_EQ(flight.starts.size(), 1u);
        EXPECT_EQ(flight.starts[0].reward, ConsumableData({{"VirtualCurrency", 100}}).ToString());
        // The package flies from the origin, with an empty source and layer order 20.
        EXPECT_EQ(flight.starts[0].position, (engine::Vector3{0, 0, 0}));
        EXPECT_EQ(flight.starts[0].source, "");
        EXPECT_EQ(flight.starts[0].layerOrder, 20);
    }

    // Gone with the map's scene: a later claim event reaches nothing.
    claims->Dispose();
    OpenTwoPopups();
    claim->Button()->onClick.Invoke();
    popups->Settle();
    // Two popups left open show that, once an offer is recorded as bought, closing them depends on
    // the claim actions and not on the listener.
    EXPECT_EQ(popups->manager->PopupStack().size(), 2u);
}

TEST_F(OffersCommonViewsTest, AClaimWithNoBoughtOfferClosesThePopupsAndShowsTheSavedBalances) {
    // The offer ended while the purchase was processing: nothing was recorded as bought.
    saved->ConsumableData() = ConsumableData{{"VirtualCurrency", 600}};
    // The two balances start apart, 600 saved against 100 shown, so their equality after the click
    // can only come from the claim.
    display->ConsumableData() = ConsumableData{{"VirtualCurrency", 100}};
    ASSERT_EQ(hub->GetLatestPurchasedOfferController(), nullptr);
    holderObject->AddComponent<engine::Button>();
    auto* claim = holderObject->AddComponent<OffersPurchaseCompleteButtonListener>();
    claim->Construct(hub, popups->manager, saved, display,
                     std::make_shared<PlayerDataSynchronizer>());
    // MakeClaims() is not called here: the listener alone has to close both popups, refresh the
    // display and log the missing offer.
    OpenTwoPopups();

    claim->Button()->onClick.Invoke();
    popups->Settle();
    EXPECT_EQ(Top(), "none");
    EXPECT_EQ(display->ConsumableData().ToString(), saved->ConsumableData().ToString());
    EXPECT_TRUE(popups->log.Contains(OffersPurchaseCompleteButtonListener::kNoPurchasedOffer));
}

TEST_F(OffersCommonViewsTest, TheTraditionalBannerShowsWhileTheOfferSellsAndGoesAtTheClaim) {
    auto* banner = engine::GameObject::Create("TraditionalBanner");
    auto* element = banner->AddComponent<ScrollViewBannerElementTraditionalPackage>();
    element->Construct(traditional);
    // The two components split the work: the element answers whether a new carousel should include
    // the banner, and the destroyer removes an existing one at the claim.
    banner->AddComponent<TraditionalPackageBannerDestroyer>()->Construct(traditional);
    EXPECT_TRUE(element->BannerOpenCondition());
    // The Ref turns false once the object is destroyed, which the raw `banner` pointer could not
    // tell.
    engine::Ref<engine::GameObject> alive(banner);

    Bought("trad_v1_t1");
    EXPECT_FALSE(element->BannerOpenCondition()) << "a carousel made now leaves it out";
    // Running a frame gives a wrongly requested destruction time to happen, so the check that
    // follows means something.
    popups->RunFrames(1);
    EXPECT_TRUE(alive) << "a banner made before the purchase stays until the claim";
    traditional->OnPurchaseCompletePopupClaimButtonClick();
    popups->RunFrames(1);
    EXPECT_FALSE(alive);
}

// The carousel of the shipped shop page: its Traditional banner through the scene's container.
TEST_F(OffersCommonViewsTest, TheShopCarouselShowsTheShippedTraditionalBannerUntilTheClaim) {
    static constexpr const char* kBanner = "offers/banners/TraditionalPackageBanner";
    // Made before the page file and the banner template are read, and kept until the end of the
    // test.
    const ShippedAssets shipped(*this);
    {
        // Reads the page's own list of banners, so the test fails if the shop page stops naming
        // exactly the template tested below. Only direct children of the root are searched.
        std::ifstream file(std::filesystem::path(engine::Resources::AssetsDirectory()) /
                           "purchases/shop/InAppShopPage.json");
        const auto page = nlohmann::json::parse(file);
        std::vector<std::string> elements;
        for (const auto& child : page["root"]["children"])
            for (const auto& component : child["components"])
                if (component["type"] == "ScrollViewBannerMapController")
                    for (const auto& element : component["fields"]["_bannerElements"])
                        elements.push_back(element["asset"]);
        EXPECT_EQ(elements, std::vector<std::string>{kBanner});
    }
    auto* banner = engine::AssetLibrary::Instance().LoadTemplate(kBanner);
    ASSERT_NE(banner, nullptr) << ::testing::PrintToString(popups->log.Messages());

    // Binds what the carousel and the banner's components ask for. No store is bound, which is why
    // the price reads "BUY", and a forgotten binding shows up in the log check further down.
    auto container = di::Container::Create();
    container->Bind<PopupManager>().FromInstance(popups->manager);
    container->Bind<AudioController>().FromInstance(
        std::make_shared<test::RecordingAudioController>());
    container->Bind<OfferSystemController>().FromInstance(hub);
    container->Bind<TierManager>().FromInstance(tierManager);
    container->Bind<TraditionalController>().FromInstance(traditional);
    container->Bind<TraditionalDataConverter>().FromInstance(traditionalConverter);
    container->Bind<TraditionalDataModel>().FromInstance(tradm->Model);
    container->Build();
    auto carousel = [&] {
        auto* go = engine::GameObject::CreateUI("Carousel");
        // The object stays inactive until its banner list and parent are filled in, so the
        // carousel starts with them in place; the two frames then let it build its banners.
        go->SetActive(false);
        auto* made = container->InstantiateComponent<ScrollViewBannerGameController>(*go);
        made->_bannerElements.emplace_back(banner->root()->GetComponent<ScrollViewBannerElement>());
        made->_bannerInstantiateParent =
            engine::GameObject::CreateUI("Strip", go->transform())->transform();
        made->_scrollRect = made->_bannerInstantiateParent->gameObject()->rectTransform();
        go->SetActive(true);
        popups->RunFrames(2);
        return made;
    };
    auto* shown = carousel();
    ASSERT_EQ(shown->BannerCount(), 1u);
    // Follows the copy the carousel made, not the template it was made from.
    engine::Ref<engine::GameObject> alive(shown->BannerObject(0));
    // Looks the text up through `alive`, so it may be called only while the banner exists, before
    // the claim.
    auto text = [&](const char* path) {
        return alive->transform()->Find(path)->gameObject()->GetComponent<engine::Text>()->text();
    };
    auto* buy = alive->GetComponentInChildren<TraditionalPackageBuyButtonListener>(true);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->productID, "trad_v1_t1");
    EXPECT_EQ(text("Content/BuyButton/Price"), "BUY") << "no store in this scene";
    EXPECT_FALSE(text("Content/Header").empty());
    EXPECT_EQ(alive->transform()->Find("Content/FirstContent/Cells")->childCount(), 1u)
        << "the package's coins";
    EXPECT_FALSE(popups->log.Contains("No binding"))
        << ::testing::PrintToString(popups->log.Messages());

    // Bought: a carousel made now leaves the banner out and hides; the shown one goes at
    // the claim.
    Bought("trad_v1_t1");
    auto* later = carousel();
    EXPECT_EQ(later->BannerCount(), 0u);
    EXPECT_FALSE(later->gameObject()->activeSelf());
    EXPECT_TRUE(alive);
    traditional->OnPurchaseCompletePopupClaimButtonClick();
    // After these frames the banner must be gone and the carousel that showed it must have dropped
    // it from its count, from 1 to 0.
    popups->RunFrames(2);
    EXPECT_FALSE(alive);
    EXPECT_EQ(shown->BannerCount(), 0u);
    // Both carousels are destroyed and settled before the container they were created by is
    // disposed.
    engine::Object::Destroy(shown->gameObject());
    engine::Object::Destroy(later->gameObject());
    popups->Settle();
    container->Dispose();
}

TEST_F(OffersCommonViewsTest, TheShopTimerRemovesItselfInAMapViewAndEndsNothing) {
    SceneListener::SetActiveSceneName("Map");
    auto* object = engine::GameObject::Create("ShopTimer");
    // Refers to the component, not its object: the timer removes only itself, and the object is
    // still there to be destroyed at the end.
    engine::Ref<TraditionalShopPopupTimer> timer(object->AddComponent<TraditionalShopPopupTimer>());
    popups->RunFrames(3);
    EXPECT_FALSE(timer);
    EXPECT_EQ(ActiveName(), OfferKindNames::Traditional);
    EXPECT_TRUE(traditional->IsAvailable());
    engine::Object::Destroy(object);
}

}  // namespace
}  // namespace pev
