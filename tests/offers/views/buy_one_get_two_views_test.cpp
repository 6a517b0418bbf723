#include "offers/views/buy_one_get_two/buy_one_get_two_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/data_carrier/data_carrier.h"
#include "offers/core/offer_system_controller.h"
#include "offers/core/offers_popup_names.h"
#include "offers/offers_test_support.h"
#include "offers/views/buy_one_get_two/buy_one_get_two_claim_actions.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/object_template.h"
#include "startup/scenes/scene_listener.h"
#include "ui/audio/recording_audio_controller.h"
#include "ui/popup/popup_rig.h"

namespace pev {
namespace {

// A flight that records its starts and lands when the test says.
class BogtRecordingFlight : public InOutController<ConsumableData> {
  public:
    void StartInoutSequence(const ConsumableData& data, engine::Vector3 startPosition,
                            EndAction& onEnded, std::shared_ptr<InOutControllerReferences>,
                            const std::string& source, int layerOrder) override {
        // The whole call becomes one string, so a check compares amount, start position, source
        // and layer at once. std::to_string prints floats with six decimals, which is why a start
        // at the origin reads "0.000000,0.000000".
        starts.push_back(data.ToString() + " from " + std::to_string(startPosition.x) + "," +
                         std::to_string(startPosition.y) + " '" + source + "' " +
                         std::to_string(layerOrder));
        // Nothing ends the flight by itself: work waiting on the landing stays pending until the
        // test invokes this action. A second start replaces the stored action.
        landing = onEnded;
    }
    std::vector<std::string> starts;
    EndAction landing;
};

// The shipped popup's window over the running buy-one-get-two offer.
class BuyOneGetTwoViewsTest : public test::OffersWorld {
  protected:
    static constexpr const char* kPopup = OffersPopupNames::OffersBuyOneGetTwoPopupName;
    static constexpr const char* kView = "popups/views/View_LiveOpsOffers_BuyOneGetTwo";

    BuyOneGetTwoViewsTest() {
        UseRealKinds();
        // The offer document is written before Boot, with a date range around the current clock,
        // so that the offer is already running when a test begins.
        WriteResource(OfferConfigPaths::BuyOneGetTwo, test::BuyOneGetTwoDocument(1, {Today()}));
        // The active scene name is static state that outlives the fixture. It is saved here and
        // put back in the destructor, so a test that switches to "Map" does not affect the next
        // one.
        previousScene_ = SceneListener::ActiveSceneName();
        Boot();
        hub = std::make_shared<OfferSystemController>(nullptr, tierManager, handler, odm->Model);
        saved->ConsumableData() = ConsumableData{{"VirtualCurrency", 100}};
        // The references share the saved player data that the container also hands out, while
        // UIPlayerData is a separate object. Coins() therefore reads the saved balance and not the
        // displayed one.
        references->PlayerData = saved;
        references->UIPlayerData = std::make_shared<PlayerData>();
        container->Bind<PopupManager>().FromInstance(popups->manager);
        container->Bind<OfferSystemController>().FromInstance(hub);
        container->Bind<BuyOneGetTwoController>().FromInstance(bogt);
        container->Bind<BuyOneGetTwoDataConverter>().FromInstance(bogtConverter);
        container->Bind<BuyOneGetTwoDataModel>().FromInstance(bogtdm->Model);
        container->Bind<PlayerData>().FromInstance(saved);
        container->Bind<InOutControllerReferences>().FromInstance(references);
        container->Bind<AudioController>().FromInstance(
            std::make_shared<test::RecordingAudioController>());
        container->Build();
    }
    ~BuyOneGetTwoViewsTest() override {
        SceneListener::SetActiveSceneName(previousScene_);
        // The claim actions go first, since they hold references to the flights and share the hub.
        // The windows are destroyed and the popups settled while the container is still alive, and
        // the hub is released last.
        claims.reset();
        for (auto* window : windows_) engine::Object::Destroy(window);
        popups->Settle();
        container->Dispose();
        hub.reset();
    }
    // The range opens an hour before the fixture's clock and closes a day after it, so the present
    // moment lies inside it and not on an edge.
    test::Range Today() const {
        return {clock->now - TimeSpan::FromHours(1), clock->now + TimeSpan::FromDays(1)};
    }

    // The parts of one step the rules show or hide.
    struct Step {
        engine::GameObject* root = nullptr;
        // Gives null for a missing path, which Look() relies on to tell the paid step from a free
        // one. The other callers use the result directly, so their paths must exist in the prefab.
        engine::GameObject* Part(const char* path) const {
            auto* found = root->transform()->Find(path);
            return found ? found->gameObject() : nullptr;
        }
        engine::Animator* Lock() const { return Part("Lock")->GetComponent<engine::Animator>(); }
        // "L" lock, "B" action button, "C" claimed button and group.
        std::string Look() const {
            std::string look;
            if (Part("Lock")->activeSelf()) look += "L";
            auto* button = Part("BuyButton") ? Part("BuyButton") : Part("ClaimButton");
            if (button->activeSelf()) look += "B";
            if (Part("ClaimedButton")->activeSelf() && Part("ClaimedGroup")->activeSelf())
                look += "C";
            return look;
        }
        std::string Reward(int i) const {
            auto* view = Part(("Reward_" + std::to_string(i)).c_str());
            // A hidden reward view reads "-", which keeps it apart from a visible view whose
            // amount text is empty or zero.
            if (!view->activeSelf()) return "-";
            return view->transform()
                ->Find("Amount")
                ->gameObject()
                ->GetComponent<engine::Text>()
                ->text();
        }
    };
    // Holds plain pointers into an instantiated view. The fixture owns the root and destroys it at
    // teardown, so a Window must not be used after that.
    struct Window {
        engine::GameObject* root = nullptr;
        Step paid, free0, free1;
        bool CloseShown() const {
            return root->transform()
                ->Find("Popup_Container/Panel/CloseButton")
                ->gameObject()
                ->activeSelf();
        }
        // This is the button of the first free step. The tests tap no other free button, and that
        // one tap has to grant the rewards of both steps.
        BuyOneGetTwoFreeButtonListener* FreeButton() const {
            return free0.Part("ClaimButton")->GetComponent<BuyOneGetTwoFreeButtonListener>();
        }
    };
    // Each call builds a fresh view from the present model state, without going through the popup
    // manager, so Top() is unaffected. Opening can also change the model: the first window after a
    // purchase marks the unlock animation as done.
    Window Open() {
        // Lives until Open() returns, so it covers both loading the template and instantiating it.
        const ShippedAssets shipped(*this);
        auto* view = engine::AssetLibrary::Instance().LoadTemplate(kView);
        EXPECT_NE(view, nullptr) << ::testing::PrintToString(popups->log.Messages());
        Window window;
        // A function that returns a value cannot use a fatal gtest assertion, so a failed load is
        // recorded above and a Window with a null root is returned.
        if (!view) return window;
        window.root = container->InstantiatePrefab(*view);
        windows_.push_back(window.root);
        auto step = [&](const char* name) {
            return Step{window.root->transform()
                            ->Find((std::string("Popup_Container/Panel/") + name).c_str())
                            ->gameObject()};
        };
        window.paid = step("PaidStep");
        window.free0 = step("FreeStep_0");
        window.free1 = step("FreeStep_1");
        // Set on the first free step's button, so the flight started by a free tap is recorded
        // apart from the package's flight.
        window.FreeButton()->defaultInOutController =
            engine::Ref<InOutController<ConsumableData>>(&freeFlight);
        return window;
    }
    // Reports the purchase straight to the hub, using the product ID that the buy button carries.
    // The product's own consumables are empty, so the 1000 coins flown in the map test come from
    // the data carrier.
    void Bought() {
        hub->OnPurchaseSucceeded(
            IAPOffersProduct::CreateInstance(ProductID{"bogt_v1_t1", "bogt_v1_t1", "bogt_v1_t1"},
                                             2.99f, {}, ConsumableData{}),
            2.99, "USD");
    }
    std::string Top() const {
        Popup* top = popups->manager->ActivePopup();
        return top ? top->name() : "none";
    }
    std::int64_t Coins() const {
        // An absent item counts as zero, so a missing currency and an empty balance look the same
        // here.
        auto item = saved->ConsumableData().Item("VirtualCurrency");
        return item ? item->Amount() : 0;
    }

    std::unique_ptr<test::PopupRig> popups = std::make_unique<test::PopupRig>();
    // After the rig, whose assets the stand-ins open.
    test::StandInPopups standIns_{"Popup_NoConnection", kPopup};
    std::shared_ptr<OfferSystemController> hub;
    std::shared_ptr<PlayerData> saved = std::make_shared<PlayerData>();
    std::shared_ptr<InOutControllerReferences> references =
        std::make_shared<InOutControllerReferences>();
    std::shared_ptr<di::Container> container = di::Container::Create();
    // The claim actions keep references to flight and floatFlight, so these must outlive claims.
    // Being declared before it, they are destroyed after it.
    BogtRecordingFlight flight;
    BogtRecordingFlight floatFlight;
    BogtRecordingFlight freeFlight;
    std::shared_ptr<BuyOneGetTwoOfferAfterPurchaseCompleteClaimActions> claims;

  private:
    std::vector<engine::GameObject*> windows_;
    std::string previousScene_;
};

TEST_F(BuyOneGetTwoViewsTest, BeforeThePurchaseThePackageSellsAndAFreeTapOnlyShakesTheLock) {
    ASSERT_EQ(ActiveName(), OfferKindNames::BuyOneGetTwo);
    const Window window = Open();
    ASSERT_NE(window.root, nullptr);
    auto* buy = window.paid.Part("BuyButton")->GetComponent<BuyOneGetTwoBuyButtonListener>();
    EXPECT_EQ(buy->productID, "bogt_v1_t1") << "the start tier's package";
    EXPECT_EQ(window.paid.Look(), "B");
    EXPECT_EQ(window.free0.Look(), "LB");
    EXPECT_EQ(window.free1.Look(), "LB");
    EXPECT_TRUE(window.CloseShown());
    // The package's coins and each free reward in its first reward view, the rest untouched.
    EXPECT_EQ(window.paid.Reward(0), "1000");
    EXPECT_EQ(window.paid.Reward(1), "-");
    EXPECT_EQ(window.free0.Reward(0), "10");
    EXPECT_EQ(window.free1.Reward(0), "11");

    // The tap still reaches the listener while the step is locked. It sets the shake trigger and
    // leaves the balance, the flight and the claimed flag as they were.
    window.FreeButton()->Button()->onClick.Invoke();
    EXPECT_TRUE(window.free0.Lock()->GetTrigger("LockShake"));
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(freeFlight.starts.empty());
    EXPECT_FALSE(bogtdm->Model->IsFreeConsumableClaimed());
}

TEST_F(BuyOneGetTwoViewsTest, AfterThePurchaseOnTheMapThePackageFliesAndThePopupReopensUnlocked) {
    SceneListener::SetActiveSceneName("Map");
    auto carrier = std::make_shared<DataCarrier<std::shared_ptr<ConsumableData>>>();
    carrier->SetData(std::make_shared<ConsumableData>(ConsumableData{{"VirtualCurrency", 1000}}));
    claims = std::make_shared<BuyOneGetTwoOfferAfterPurchaseCompleteClaimActions>(
        popups->manager, hub, di::Optional<SliderMenuController>(), references, carrier, bogt,
        engine::Ref<InOutController<ConsumableData>>(&flight),
        engine::Ref<InOutController<ConsumableData>>(&floatFlight));
    // The claim actions exist before the purchase is reported, and the carrier already holds the
    // package's coins.
    Bought();
    ASSERT_TRUE(bogtdm->Model->IsOfferDone());
    popups->manager->OpenPopup(kPopup, true);
    popups->Settle();
    bogt->OnPurchaseCompletePopupClaimButtonClick();
    popups->Settle();
    // Claiming closes the popup and starts the flight, but the popup does not come back yet. It
    // reopens once the landing action has run, so the two checks of Top() pin the order.
    EXPECT_EQ(Top(), "none");
    ASSERT_EQ(flight.starts.size(), 1u);
    EXPECT_EQ(flight.starts[0], ConsumableData({{"VirtualCurrency", 1000}}).ToString() +
                                    " from 0.000000,0.000000 '' 20");
    EXPECT_TRUE(floatFlight.starts.empty());
    flight.landing();
    popups->Settle();
    EXPECT_EQ(Top(), kPopup);

    // The reopened window: the package claimed, the free rewards unlocking once, no way out
    // but the claim.
    const Window first = Open();
    EXPECT_EQ(first.paid.Look(), "C");
    EXPECT_TRUE(first.free0.Lock()->GetTrigger("Unlock"));
    EXPECT_FALSE(first.free1.Lock()->GetTrigger("Unlock")) << "the unlock plays once";
    // Setting the trigger does not hide the lock object, so the first window still reads "LB". The
    // next window finds the animation done, sets no trigger and shows the steps without a lock, as
    // "B".
    EXPECT_EQ(first.free0.Look(), "LB");
    EXPECT_FALSE(first.CloseShown());
    EXPECT_TRUE(bogtdm->Model->IsAnimationDone());
    const Window later = Open();
    EXPECT_FALSE(later.free0.Lock()->GetTrigger("Unlock"));
    EXPECT_EQ(later.free0.Look(), "B");
    EXPECT_EQ(later.free1.Look(), "B");
}

TEST_F(BuyOneGetTwoViewsTest, OneFreeTapGrantsBothRewardsSummedOnceAndClosesThePopup) {
    Bought();
    // Opened after the purchase, so the unlock counts as done before the tap. The same window
    // serves the refused, the granted and the repeated tap.
    const Window window = Open();  // shows the unlock
    ASSERT_TRUE(bogtdm->Model->IsAnimationDone());
    std::vector<std::string> earned;
    auto earn = bogt->OnEarnVirtualCurrencyAction(
        [&](const ConsumableData& data) { earned.push_back(data.ToString()); });
    int animationDone = 0;
    auto done = hub->OnOfferAnimationDoneAction([&] { ++animationDone; });

    // Refused (a broken balance): nothing granted, nothing finished, the popup stays.
    popups->manager->OpenPopup(kPopup, true);
    popups->Settle();
    // With a balance of -1000 the grant is refused and the claimed flag stays false, which is what
    // lets the same button succeed once the balance is restored.
    saved->ConsumableData() = ConsumableData{{"VirtualCurrency", -1000}};
    window.FreeButton()->Button()->onClick.Invoke();
    popups->Settle();
    EXPECT_EQ(Top(), kPopup);
    EXPECT_FALSE(bogtdm->Model->IsFreeConsumableClaimed());
    EXPECT_TRUE(earned.empty());
    EXPECT_TRUE(freeFlight.starts.empty());

    saved->ConsumableData() = ConsumableData{{"VirtualCurrency", 100}};
    window.FreeButton()->Button()->onClick.Invoke();
    popups->Settle();
    const std::string both = ConsumableData({{"VirtualCurrency", 21}}).ToString();
    // The start of 100 plus the summed 21 gives 121. The listener hears one grant of 21 and one
    // flight starts, not separate ones for 10 and 11.
    EXPECT_EQ(Coins(), 121) << "10 and 11 coins, summed";
    EXPECT_EQ(earned, std::vector<std::string>{both});
    EXPECT_EQ(freeFlight.starts, std::vector<std::string>{both + " from 0.000000,0.000000 '' 20"});
    EXPECT_TRUE(bogtdm->Model->IsFreeConsumableClaimed());
    // The counter has been listening since before the refused tap, so a value of one also shows
    // that the refusal did not report completion.
    EXPECT_EQ(animationDone, 1);
    EXPECT_EQ(Top(), "none");

    // The old window's button can still be pressed after the claim. The claimed state must stop a
    // second grant, so balance and flight count stay unchanged.
    window.FreeButton()->Button()->onClick.Invoke();
    EXPECT_EQ(Coins(), 121) << "granted once";
    EXPECT_EQ(freeFlight.starts.size(), 1u);
    const Window after = Open();
    EXPECT_EQ(after.free0.Look(), "C");
}

}  // namespace
}  // namespace pev
