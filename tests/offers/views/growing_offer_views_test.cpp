/*
 * Checks the growing offer's step views, buy buttons, timer text and screen against real offer
 * models fed by written JSON configuration. The fixture writes its resources and registers the
 * popup asset before it boots the offer world, then builds the hub from what the boot produced.
 * Tests set the model's current order number first and build steps and buttons afterwards, so that
 * each view is constructed over the state under test. Taps are raised straight on the engine
 * buttons, and popups and animations move on when the test settles the popup rig or runs its
 * frames.
 */
#include "offers/views/growing/growing_offer_views.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/data_carrier/data_carrier.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "offers/core/offer_system_controller.h"
#include "offers/offers_test_support.h"
#include "offers/views/growing/growing_offer_claim_actions.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/asset_library.h"
#include "startup/scenes/scene_listener.h"
#include "ui/popup/popup_rig.h"

namespace pev {
namespace {

// A flight that lands when the test says.
class LandingOfferFlight : public InOutController<ConsumableData> {
  public:
    // Nothing ends by itself here. The end action is copied into the member, so the test can call
    // it long after this call has returned, and it is empty until the first start.
    void StartInoutSequence(const ConsumableData&, engine::Vector3, EndAction& onEnded,
                            std::shared_ptr<InOutControllerReferences>, const std::string&,
                            int) override {
        ++starts;
        landing = onEnded;
    }
    int starts = 0;
    EndAction landing;
};

// One step view with every part it shows or hides, as the shipped screen has them.
struct StepParts {
    OffersStepViewUI* view = nullptr;
    engine::GameObject* lock = nullptr;
    engine::GameObject* buy = nullptr;
    engine::GameObject* claimed = nullptr;
    engine::GameObject* tick = nullptr;
    engine::GameObject* claimedBackground = nullptr;
    engine::GameObject* particle = nullptr;
    engine::Button* background = nullptr;
    engine::Text* amount = nullptr;

    // "L" locked, "B" buy button, "C" claimed button + tick + background, "P" particle,
    // "I" background interactable.
    std::string Look() const {
        // Letters are appended in a fixed order, so a look can be compared as one string: a locked
        // step with its buy button shown and its background tappable reads "LBI". "C" needs all
        // three claimed parts active, so its absence tells that at least one of them is hidden,
        // not that all are.
        std::string look;
        if (lock->activeSelf()) look += "L";
        if (buy->activeSelf()) look += "B";
        if (claimed->activeSelf() && tick->activeSelf() && claimedBackground->activeSelf())
            look += "C";
        if (particle->activeSelf()) look += "P";
        if (background->interactable()) look += "I";
        return look;
    }
};

class GrowingOfferViewsTest : public test::OffersWorld {
  protected:
    // Order matters: the JSON and the screen asset must be in place before Boot, and the hub can
    // be made only after it, from the booted managers. The Traditional document gets an empty list
    // of time ranges while Growing gets one around now, which leaves Growing as the active offer
    // that the tests assert.
    GrowingOfferViewsTest() {
        UseRealKinds();
        WriteTraditionalResource(test::TraditionalDocument(1, {}));
        WriteResource(OfferConfigPaths::Growing,
                      test::PackageListDocument("GrowingOfferTierList", "grw", 1, {Today()}, 3));
        engine::AssetLibrary::Instance().LoadFromJson(
            kScreenKey,
            {{"type", "Popup"}, {"fields", {{"prefab", {{"asset", "tests/popup/View_A"}}}}}});
        test::MakeLockController(lockController_);
        // The active scene name is shared beyond this fixture, so it is kept here and put back in
        // the destructor, whichever scene a test has set.
        previousScene_ = SceneListener::ActiveSceneName();
        Boot();
        hub = std::make_shared<OfferSystemController>(nullptr, tierManager, handler, odm->Model);
    }
    // The claim actions go first, because they were handed the popup manager and the hub. Objects
    // are destroyed in the body, while lockController_ still exists: their animators point at that
    // member, and members die only after the body ends.
    ~GrowingOfferViewsTest() override {
        SceneListener::SetActiveSceneName(previousScene_);
        claims.reset();
        for (auto* object : objects_) engine::Object::Destroy(object);
        popups->Settle();
        hub.reset();
        engine::AssetLibrary::Instance().Unload(kScreenKey);
    }
    static constexpr const char* kScreenKey = "popups/Screen_LiveOpsOffers_GrowingOffer";

    // Starts an hour before the test clock's now and ends a day after it, so the offer is already
    // running at boot and does not sit on either edge.
    test::Range Today() const {
        return {clock->now - TimeSpan::FromHours(1), clock->now + TimeSpan::FromDays(1)};
    }
    // Only objects without a parent are recorded for teardown; a child is reached through its
    // root. A new top-level object should be made here too, with a null parent, or the destructor
    // will not know of it.
    engine::GameObject* Part(const char* name, engine::GameObject* parent) {
        auto* object = engine::GameObject::Create(name);
        if (parent)
            object->transform()->SetParent(parent->transform());
        else
            objects_.push_back(object);
        return object;
    }
    // The index counts from zero, like the order number it is compared with. Set the order number
    // before calling this: the looks test reads the parts straight after Construct, with no frame
    // run in between.
    StepParts Step(int index) {
        StepParts parts;
        auto* root = Part("Step", nullptr);
        parts.lock = Part("Lock", root);
        auto* animator = parts.lock->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(&lockController_);
        parts.buy = Part("Buy", root);
        parts.buy->AddComponent<engine::Button>();
        parts.claimed = Part("Claimed", root);
        auto* claimedButton = parts.claimed->AddComponent<engine::Button>();
        parts.tick = Part("Tick", root);
        parts.claimedBackground = Part("ClaimedBackground", root);
        parts.particle = Part("Particle", root);
        parts.background = Part("Background", root)->AddComponent<engine::Button>();
        auto* amount = parts.amount = Part("Amount", root)->AddComponent<engine::Text>();
        // The callback binds the view's parts, and Construct follows it, so the model and the
        // offer arrive when there are already parts to show and hide.
        parts.view = root->AddComponent<OffersStepViewUI>([&](OffersStepViewUI& v) {
            v.stepIndex = index;
            v.lockAnimator = animator;
            v.buyButton = parts.buy->GetComponent<engine::Button>();
            v.claimedButton = claimedButton;
            v.backgroundButton = parts.background;
            v.tickObject = parts.tick;
            v.claimedBackground = parts.claimedBackground;
            v.currentStepParticle = parts.particle;
            v.offerAmount = amount;
        });
        parts.view->Construct(grwdm->Model, growing);
        return parts;
    }
    // Puts the listener on the step's existing buy object, next to its engine button, and shares
    // the step's own lock animator, so a shake can be seen on the step. Injection takes two calls:
    // Construct for the general services, with the store controller left empty, then Constructor
    // for the growing offer's converter and model.
    GrowingOfferBuyButtonListener* BuyButton(const StepParts& step, int order) {
        auto* button = step.buy->AddComponent<GrowingOfferBuyButtonListener>(
            [&](GrowingOfferBuyButtonListener& b) {
                b.orderNumber = order;
                b.lockAnimator = step.lock->GetComponent<engine::Animator>();
            });
        button->Construct(popups->manager, {}, hub);
        button->Constructor(growingConverter, grwdm->Model);
        return button;
    }

    std::unique_ptr<test::PopupRig> popups = std::make_unique<test::PopupRig>();
    std::shared_ptr<OfferSystemController> hub;
    // Filled by the reopening test alone; elsewhere it stays null and the reset at teardown does
    // nothing.
    std::shared_ptr<GrowingOfferAfterPurchaseCompleteClaimActions> claims;

  private:
    engine::AnimatorController lockController_;
    std::vector<engine::GameObject*> objects_;
    std::string previousScene_;
};

TEST_F(GrowingOfferViewsTest, StepsLookClaimedCurrentOrLockedByTheOrderNumber) {
    ASSERT_EQ(ActiveName(), OfferKindNames::Growing);
    struct Row {
        int order;
        std::vector<std::string> looks;  // steps one, two, three
    };
    // A step below the order number is claimed, the one equal to it is current, and those above
    // are locked. With order 1, step 0 reads "C", step 1 "BP" and step 2 "LBI". Order 3 is one
    // past the last index, so all three are claimed. Locked steps keep their buy button active,
    // which is what lets a locked step be tapped at all.
    const Row rows[] = {
        {0, {"BP", "LBI", "LBI"}},
        {1, {"C", "BP", "LBI"}},
        {3, {"C", "C", "C"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.order);
        grwdm->Model->SetCurrentOrderNumber(row.order);
        const StepParts steps[] = {Step(0), Step(1), Step(2)};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(steps[i].Look(), row.looks[i]) << "step " << i;
    }
}

TEST_F(GrowingOfferViewsTest, ALockedTapShakesTheLockAndStartsNothing) {
    grwdm->Model->SetCurrentOrderNumber(0);
    std::vector<std::string> clicks;
    // Both taps of this test report to the same list, so the final count of one also confirms that
    // the locked tap added nothing later.
    auto subscription = growing->OnOfferPopupClickAction(
        [&](const std::string& source, const std::string&) { clicks.push_back(source); });
    const StepParts third = Step(2);
    auto* button = BuyButton(third, 2);
    EXPECT_EQ(button->productID, "grw_v1_t1_2") << "the start tier's third package";

    auto* lock = third.lock->GetComponent<engine::Animator>();
    // A fatal check, so that a controller without this parameter is told apart from a tap that
    // failed to set the trigger.
    ASSERT_TRUE(lock->HasParameter("LockShake"));
    button->Button()->onClick.Invoke();
    // Read before Settle runs, since a trigger can be used up once the animator updates.
    EXPECT_TRUE(lock->GetTrigger("LockShake"));
    popups->Settle();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(popups->manager->ActivePopup(), nullptr) << "not even \"Popup_NoConnection\"";

    // The current step's tap is the base's: the click is told.
    const StepParts first = Step(0);
    BuyButton(first, 0)->Button()->onClick.Invoke();
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(GrowingOfferViewsTest, TheScreensTimerTextIsWrittenInItsOwnFormat) {
    // 3725 seconds is 1 * 3600 + 2 * 60 + 5, below a day, so it shows as hours, minutes and
    // seconds, two digits each.
    EXPECT_EQ(GrowingOfferUIManager::GetFormattedTimerString(3725), "01:02:05");
    const std::string day = GrowingOfferUIManager::GetFormattedTimerString(90000);
    const std::string d = GetTranslationFromLocalizedTexts::GetLocalizedText("d");
    const std::string h = GetTranslationFromLocalizedTexts::GetLocalizedText("h");
    // 90000 seconds is 86400 + 3600: one day and one hour. From there the text has days without
    // padding and hours padded to two digits, with no minutes. The unit letters come from the
    // translations, so the expectation holds in whatever language is active.
    EXPECT_EQ(day, "1" + d + " 01" + h);
    EXPECT_EQ(GrowingOfferUIManager::GetFormattedTimerString(2 * 86400 + 5 * 3600),
              "2" + d + " 05" + h);
}

TEST_F(GrowingOfferViewsTest, AStepOfAnHourOfUnlimitedLivesShowsOneAndTheLocalisedHour) {
    // The start tier's first package: an hour of unlimited lives, shown through the shipped
    // display catalogue.
    auto document = nlohmann::json::parse(
        test::PackageListDocument("GrowingOfferTierList", "grw", 2, {Today()}, 3));
    // Replaces the first package's whole item list, so the hour is the single item the step has to
    // show. The amount is in seconds: 3600 becomes "1" and the hour letter.
    document["GrowingOfferTierList"][0]["OfferBase"]["OfferList"][0]["ConsumableData"]
            ["ConsumableItems"] =
                nlohmann::json::array({{{"_name", "UnlimitedEnergy"}, {"_amount", 3600}}});
    WriteResource(OfferConfigPaths::Growing, document.dump());
    Shutdown();
    // A new run of the kind: nothing cached or frozen from the fixture's.
    const std::string cache = OfferConfigPaths::Growing.PersistentFileName;
    for (const std::string& file : {cache, cache + "x"}) std::filesystem::remove(data.File(file));
    Boot();
    ASSERT_EQ(ActiveName(), OfferKindNames::Growing);
    // Stays in scope to the end of the test, because the catalogue loaded next is used until the
    // last check.
    const ShippedAssets shipped(*this);
    auto* catalogue = engine::AssetLibrary::Instance().Load<ConsumableItemUIHelper>(
        ConsumableItemUIHelper::kAssetKey);
    ASSERT_NE(catalogue, nullptr);

    // Steps are made after the second Boot, as Construct hands them the model and offer of the
    // current run.
    const StepParts first = Step(0);
    const StepParts second = Step(1);
    auto* screen =
        Part("Screen", nullptr)->AddComponent<GrowingOfferUIManager>([&](GrowingOfferUIManager& m) {
            m.consumableItemUIHelper = catalogue;
        });
    screen->Construct(growing, growingConverter, grwdm->Model, popups->manager, tierManager);
    screen->UpdateOfferStepUI(first.view, 1, 0);
    screen->UpdateOfferStepUI(second.view, 1, 1);
    EXPECT_EQ(first.amount->text(), "1" + GetTranslationFromLocalizedTexts::GetLocalizedText("h"));
    EXPECT_EQ(second.amount->text(), "101") << "the second package's coins";
}

TEST_F(GrowingOfferViewsTest, AfterTheLastClaimTheScreenReopensAndItsCloseButtonClosesIt) {
    SceneListener::SetActiveSceneName("Map");
    auto carrier = std::make_shared<DataCarrier<std::shared_ptr<ConsumableData>>>();
    LandingOfferFlight flight;
    LandingOfferFlight floatFlight;
    // The two flights fill separate constructor slots. The one that the claim is expected to start
    // is the first, and it is the one whose landing the test calls.
    claims = std::make_shared<GrowingOfferAfterPurchaseCompleteClaimActions>(
        popups->manager, hub, di::Optional<SliderMenuController>(),
        std::make_shared<InOutControllerReferences>(), carrier, growing,
        engine::Ref<InOutController<ConsumableData>>(&flight),
        engine::Ref<InOutController<ConsumableData>>(&floatFlight));
    int redraws = 0;
    auto done = growing->OnAnimationDone([&] { ++redraws; });
    // The last package bought: the offer is sold out.
    for (int bought = 0; bought < 3; ++bought) grwdm->Model->OnGrowingOfferPurchaseSuccess(3);
    ASSERT_EQ(grwdm->Model->CurrentOrderNumber(), 3);
    ASSERT_FALSE(growing->IsAvailable());

    growing->OnPurchaseCompletePopupClaimButtonClick();
    popups->Settle();
    // Fatal, because the landing called below is empty unless a flight has started. No popup may
    // be up yet: the screen comes back on landing, not on the claim click.
    ASSERT_EQ(flight.starts, 1);
    EXPECT_EQ(popups->manager->ActivePopup(), nullptr);
    flight.landing();
    popups->Settle();
    Popup* top = popups->manager->ActivePopup();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->name(), "Screen_LiveOpsOffers_GrowingOffer");
    EXPECT_EQ(redraws, 1);

    // The screen's manager on its window wires its close button whatever the offer's state.
    auto* window = top->ObjectInScene.Get();
    ASSERT_NE(window, nullptr);
    auto* close = engine::GameObject::Create("CloseButton");
    close->transform()->SetParent(window->transform());
    auto* closeButton = close->AddComponent<engine::Button>();
    auto* screen = window->AddComponent<GrowingOfferUIManager>(
        [&](GrowingOfferUIManager& m) { m.closeButton = closeButton; });
    // The dependencies must be injected before the frames run, because the component's start wires
    // the close button; a click before that would find no listener.
    screen->Construct(growing, growingConverter, grwdm->Model, popups->manager, tierManager);
    popups->RunFrames(2);  // its start
    closeButton->onClick.Invoke();
    popups->Settle();
    EXPECT_EQ(popups->manager->ActivePopup(), nullptr);
}

}  // namespace
}  // namespace pev
