/*
 * Checks the parts of the enchanted path window one by one: how rewards are spread over slots,
 * what the free and paid step buttons do on a tap, how a claimed purchase is told on, and how
 * reward icons and chests fly and explain themselves. The first fixture boots the offer system and
 * builds bare step buttons through a container, logging clicks and earnings as strings in the
 * order they come. The second adds a child container, a small item catalogue and fake flights that
 * record their start and their kills. Tests act by invoking clicks or coroutines and then running
 * frames of an eighth of a second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "economy/inout/fake_flight_items.h"
#include "economy/inout/targets/in_out_map_target_reference_holder.h"
#include "foundation/data_carrier/data_carrier.h"
#include "foundation/fly_text/fly_text.h"
#include "foundation/localization/localization.h"
#include "offers/core/offer_system_controller.h"
#include "offers/core/offers_popup_names.h"
#include "offers/offers_test_support.h"
#include "offers/views/enchanted_path/button_listeners/enchanted_path_button_listeners.h"
#include "offers/views/enchanted_path/enchanted_path_chest.h"
#include "offers/views/enchanted_path/enchanted_path_claim_actions.h"
#include "offers/views/enchanted_path/enchanted_path_reward_icon.h"
#include "offers/views/enchanted_path/enchanted_path_rewards_content.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/camera.h"
#include "platform/engine/object_template.h"
#include "platform/engine/screen.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "support/scene_fixture.h"
#include "ui/audio/recording_audio_controller.h"
#include "ui/popup/popup_rig.h"
#include "ui/toolkit/popover/popover_provider.h"
#include "ui/toolkit/popover/popover_template.h"

namespace pev {
namespace {

// Rewards of 1 to N coins, so each slot tells which items it holds.
ConsumableData PathRewardsOf(int count) {
    // Item number i is named "Item" plus i and has amount i, so its name, amount and place all
    // agree and one tells the others. A count of 0 gives empty rewards.
    ConsumableData rewards;
    for (int i = 1; i <= count; ++i)
        rewards.ConsumableItems.push_back(
            std::make_shared<ConsumableItem>("Item" + std::to_string(i), i));
    return rewards;
}

// Checks two pure rules of the reward area: how many items each slot takes for a given count, and
// how much the views shrink by the number of views.
TEST(EnchantedPathRewardsContentTest, ItemsFillThreeSlotsAndTheSharedViewsShrink) {
    struct Row {
        int count;
        std::vector<std::size_t> sizes;  // slots 0, 1, 2
    };
    // Up to three items get a slot each. Further ones go to the last slot until it holds four; at
    // seven the middle slot is full with four and the last restarts at two. From ten on the first
    // slot grows too, up to 4 + 4 + 4. Thirteen falls back to one in the first slot, so nine items
    // are placed and four are left out.
    const Row rows[] = {
        {0, {0, 0, 0}},  {1, {1, 0, 0}},  {2, {1, 1, 0}},  {3, {1, 1, 1}},  {4, {1, 1, 2}},
        {5, {1, 1, 3}},  {6, {1, 1, 4}},  {7, {1, 4, 2}},  {8, {1, 4, 3}},  {9, {1, 4, 4}},
        {10, {2, 4, 4}}, {11, {3, 4, 4}}, {12, {4, 4, 4}}, {13, {1, 4, 4}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        const auto slots = EnchantedPathRewardsContent::DistributeItems(PathRewardsOf(row.count));
        std::vector<std::size_t> sizes;
        // The names of all slots in one list, so that an item out of order or placed twice shows
        // up as a mismatch.
        std::vector<std::string> order;
        for (const auto& slot : slots) {
            sizes.push_back(slot.ConsumableItems.size());
            for (const auto& item : slot.ConsumableItems) order.push_back(item->Name());
        }
        EXPECT_EQ(sizes, row.sizes);
        // In order from the first item; past twelve the rest have no slot.
        for (std::size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(order[i], "Item" + std::to_string(i + 1));
    }

    // The distribution above is static and needs no engine. The scale is read from a component,
    // which needs a world and a game object.
    test::EngineWorld world;
    auto* object = engine::GameObject::Create("Rewards");
    auto* content = object->AddComponent<EnchantedPathRewardsContent>();
    // With the flag set, one view keeps full size, two get 0.8 and three get 0.6. Without it the
    // number of views makes no difference.
    for (const bool adjust : {true, false}) {
        content->shouldAdjustScale = adjust;
        const std::vector<float> scales{content->GetScaleMultiplier(1),
                                        content->GetScaleMultiplier(2),
                                        content->GetScaleMultiplier(3)};
        const std::vector<float> expected =
            adjust ? std::vector<float>{1.0f, 0.8f, 0.6f} : std::vector<float>{1.0f, 1.0f, 1.0f};
        EXPECT_EQ(scales, expected);
    }
    engine::Object::Destroy(object);
}

// A connection the tests can switch off. Changing online raises no event, so code under test sees
// the change only when it next asks CanConnect().
class PathConnection : public INetworkConnectionChecker {
  public:
    EventSink<bool> CanConnectChanged() override { return changed_.AsSink(); }
    bool CanConnect() override { return online; }
    bool online = true;

  private:
    Event<bool> changed_;
};

// The running enchanted path, its step buttons made through a container as a window makes
// them, with the shipped fly text.
class EnchantedPathViewsTest : public test::OffersWorld {
  protected:
    static constexpr const char* kPathPopup = OffersPopupNames::OffersEnchantedPathPopupName;
    static constexpr const char* kComplete = "Popup_Offer_PurchaseComplete_Multiple";

    // The path document and the lock controller are ready before Boot(), and the hub is built from
    // what the base fixture holds after it. The three subscriptions capture this and are therefore
    // stored in members.
    EnchantedPathViewsTest() {
        UseRealKinds();
        WriteResource(OfferConfigPaths::EnchantedPath,
                      test::EnchantedPathDocument(1, {Today()}, test::TenStepPath()));
        test::MakeLockController(lockController_);
        Boot();
        hub = std::make_shared<OfferSystemController>(nullptr, tierManager, handler, odm->Model);
        claimed_ = hub->OnOfferClaimedAction([this] { ++claims; });
        // Clicks and earnings go into one list, so a test can check their order as well as their
        // content.
        clicks_ = enchanted->OnOfferPopupClickAction(
            [this](const std::string& source, const std::string& item) {
                events.push_back("click " + source + "/" + item);
            });
        earns_ = enchanted->OnEarnVirtualCurrencyAction(
            [this](const ConsumableData& data) { events.push_back("earn " + data.ToString()); });
        saved->ConsumableData() = ConsumableData{{"VirtualCurrency", 100}};
        {
            const ShippedAssets shipped(*this);
            flyTemplate_ = engine::AssetLibrary::Instance().LoadTemplate("ui/AnimationTextPrefab");
        }
        container->Bind<OfferSystemController>().FromInstance(hub);
        container->Bind<EnchantedPathController>().FromInstance(enchanted);
        container->Bind<EnchantedPathDataConverter>().FromInstance(enchantedConverter);
        container->Bind<EnchantedPathDataModel>().FromInstance(epdm->Model);
        container->Bind<PlayerData>().FromInstance(saved);
        container->Bind<PopupManager>().FromInstance(popups->manager);
        container->Bind<AudioController>().FromInstance(audio);
        container->Bind<INetworkConnectionChecker>().FromInstance(connection);
        // The provider is bound only when its template was loaded, as the root object is its
        // argument.
        if (flyTemplate_)
            container->Bind<FlyTextProvider>().AsSingle().WithArguments(
                engine::Ref<engine::GameObject>(flyTemplate_->root()));
        container->Build();
    }
    // The claim actions and subscriptions end first, so that nothing calls back into the fixture
    // during teardown. The step objects go next, and the rig settles before the container that
    // supplied their listeners is disposed.
    ~EnchantedPathViewsTest() override {
        actions.reset();
        claimed_.Reset();
        clicks_.Reset();
        earns_.Reset();
        for (auto* object : objects_) engine::Object::Destroy(object);
        popups->Settle();
        container->Dispose();
        hub.reset();
    }
    test::Range Today() const {
        return {clock->now - TimeSpan::FromHours(1), clock->now + TimeSpan::FromDays(1)};
    }

    // A step's button with its lock under a lock parent and the place of its fly texts.
    struct StepButton {
        engine::GameObject* root = nullptr;
        engine::GameObject* lockParent = nullptr;
        engine::Animator* lock = nullptr;
        engine::Transform* textPlace = nullptr;
        // Collects the localization keys of the texts under the step's text place, inactive ones
        // included, so the checks do not depend on any translation. A text without a Localization
        // gives "?" and still counts.
        std::vector<std::string> FlyTexts() const {
            std::vector<std::string> keys;
            for (auto* text : textPlace->GetComponentsInChildren<FlyText>(true)) {
                auto* localization = text->GetComponentInChildren<Localization>(true);
                keys.push_back(localization ? localization->LocalizedTextKey() : "?");
            }
            return keys;
        }
    };
    // Builds a small step by hand and fills in the caller's StepButton with its parts. The Button
    // is added before the listener, which is made by the container so that its dependencies are
    // injected; its scene references are then set here. The listener starts locked: a test that
    // wants to claim or buy calls SetOnClickListener(true).
    template <class Listener>
    Listener* Make(StepButton& step, bool lockShown) {
        step.root = engine::GameObject::CreateUI("Step");
        objects_.push_back(step.root);
        step.lockParent = engine::GameObject::CreateUI("LockParent", step.root->transform());
        auto* lockObject = engine::GameObject::CreateUI("Lock", step.lockParent->transform());
        step.lock = lockObject->AddComponent<engine::Animator>();
        // The animator is given the address of the fixture's controller. That is in order because
        // the step objects are destroyed in the destructor's body, before the members go.
        step.lock->SetRuntimeAnimatorController(&lockController_);
        // The lock's parent is what is shown or hidden; the lock object itself stays active either
        // way.
        step.lockParent->SetActive(lockShown);
        step.textPlace = engine::GameObject::CreateUI("Text", step.root->transform())->transform();
        auto* button = engine::GameObject::CreateUI("Button", step.root->transform());
        button->AddComponent<engine::Button>();
        auto* listener = container->InstantiateComponent<Listener>(*button);
        listener->animationTextPosition = engine::Ref<engine::Transform>(step.textPlace);
        listener->lockObjectAnimator = engine::Ref<engine::Animator>(step.lock);
        listener->lockObjectAnimationParent = engine::Ref<engine::GameObject>(step.lockParent);
        return listener;
    }
    std::int64_t Coins() const {
        auto item = saved->ConsumableData().Item("VirtualCurrency");
        return item ? item->Amount() : 0;
    }
    // The name of the popup the manager has active, or "none" with nothing open, so it can be
    // compared without a null check.
    std::string Top() const {
        Popup* top = popups->manager->ActivePopup();
        return top ? top->name() : "none";
    }
    // Built on request because only the purchase tests need it. It has to exist before the claim
    // click is raised, since it is what answers that click. The slider menu and both in-out
    // controllers are left empty.
    void MakeActions() {
        actions = std::make_shared<EnchantedPathAfterPurchaseCompleteClaimActions>(
            popups->manager, hub, di::Optional<SliderMenuController>(),
            std::make_shared<InOutControllerReferences>(),
            std::make_shared<DataCarrier<std::shared_ptr<ConsumableData>>>(), enchanted,
            engine::Ref<InOutController<ConsumableData>>(),
            engine::Ref<InOutController<ConsumableData>>());
    }

    std::unique_ptr<test::PopupRig> popups = std::make_unique<test::PopupRig>();
    // After the rig, whose assets the stand-ins open.
    test::StandInPopups standIns_{kPathPopup, kComplete};
    std::shared_ptr<OfferSystemController> hub;
    std::shared_ptr<PlayerData> saved = std::make_shared<PlayerData>();
    std::shared_ptr<test::RecordingAudioController> audio =
        std::make_shared<test::RecordingAudioController>();
    // Kept under its own type, so that tests can set online on the very object the container hands
    // out.
    std::shared_ptr<PathConnection> connection = std::make_shared<PathConnection>();
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<EnchantedPathAfterPurchaseCompleteClaimActions> actions;
    std::vector<std::string> events;
    int claims = 0;

  private:
    engine::AnimatorController lockController_;
    const engine::ObjectTemplate* flyTemplate_ = nullptr;
    std::vector<engine::GameObject*> objects_;
    Subscription claimed_;
    Subscription clicks_;
    Subscription earns_;
};

// Taps one free step three times: with a broken balance, with a good one, and again after the
// claim. Only the second may grant anything.
TEST_F(EnchantedPathViewsTest, TheCurrentFreeStepGrantsOnceMovesOnAndTellsThePopupToShift) {
    ASSERT_EQ(ActiveName(), OfferKindNames::EnchantedPath);
    enchanted->SetSource("map");
    StepButton step;
    auto* free = Make<EnchantedPathFreeButtonListener>(step, false);
    // The reward is set directly on the button, so the 50 coins here do not depend on the
    // document's steps.
    free->SetRewards(ConsumableData{{"VirtualCurrency", 50}});
    free->SetOnClickListener(true);

    // Refused (a broken balance): the click is told, nothing else changes.
    saved->ConsumableData() = ConsumableData{{"VirtualCurrency", -1000}};
    free->Button()->onClick.Invoke();
    // The source set as "map" arrives with a prefix. The item after the slash is empty for a free
    // step.
    EXPECT_EQ(events, std::vector<std::string>{"click enchantedpath_map/"});
    EXPECT_EQ(epdm->Model->CurrentStepProgress(), 0);
    EXPECT_EQ(claims, 0);
    // A refusal leaves the step claimable, which lets the next tap below succeed on the same
    // button.
    EXPECT_TRUE(free->AvailableToClaim());

    events.clear();
    saved->ConsumableData() = ConsumableData{{"VirtualCurrency", 100}};
    free->Button()->onClick.Invoke();
    EXPECT_EQ(Coins(), 150);
    // The click comes before the earning, and clearing the list above makes this the full record
    // of one successful tap. No frame has run: 100 + 50 coins are there as soon as the click
    // returns.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "click enchantedpath_map/",
                          "earn " + ConsumableData({{"VirtualCurrency", 50}}).ToString()}));
    EXPECT_EQ(epdm->Model->CurrentStepProgress(), 1);
    EXPECT_EQ(claims, 1);
    // Claimability ends within the same click. That is what turns the next tap into a mere "cannot
    // be collected" text.
    EXPECT_FALSE(free->AvailableToClaim());

    // A second tap during the claim: the feedback only.
    free->Button()->onClick.Invoke();
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(step.FlyTexts(), std::vector<std::string>{"EndlessTreasure_CannotBeCollected"});
}

// Taps locked steps of both kinds, with and without a visible lock. The listeners are never made
// claimable, so every tap must take the locked branch.
TEST_F(EnchantedPathViewsTest, ALockedTapShowsTheTextAndShakesOnlyAShownLock) {
    struct Row {
        bool paid;
        bool lockShown;
    };
    for (const Row row : {Row{false, true}, Row{false, false}, Row{true, true}, Row{true, false}}) {
        SCOPED_TRACE(std::string(row.paid ? "paid" : "free") + (row.lockShown ? " shown" : ""));
        // The recorder is shared by all rows, while each row makes a new step with an animator and
        // fly texts of its own.
        audio->played.clear();
        StepButton step;
        // The two listener types have no common pointer type for the conditional, so one side is
        // cast to the base and the other converts to it.
        AbstractButtonListener* listener =
            row.paid ? static_cast<AbstractButtonListener*>(
                           Make<EnchantedPathIAPButtonListener>(step, row.lockShown))
                     : Make<EnchantedPathFreeButtonListener>(step, row.lockShown);
        listener->Button()->onClick.Invoke();
        EXPECT_EQ(step.FlyTexts(), std::vector<std::string>{"EndlessTreasure_CannotBeCollected"})
            << ::testing::PrintToString(popups->log.Messages());
        // Read straight after the click, with no frame in between in which an animator could use
        // up the trigger.
        EXPECT_EQ(step.lock->GetTrigger("LockShake"), row.lockShown);
        // The general button sound is taken out, so that what remains is the lock's sound or
        // nothing.
        std::erase(audio->played, "UISounds/buttonSound");
        EXPECT_EQ(audio->played,
                  row.lockShown ? std::vector<std::string>{"EndlessTreasureSounds/PadlockWobble"}
                                : std::vector<std::string>{});
        EXPECT_EQ(Coins(), 100);
    }
}

// A paid step that may be bought still answers differently without a connection: a text of its
// own, no lock shake, no click event and no purchase.
TEST_F(EnchantedPathViewsTest, APaidStepShowsItsOwnPriceAndOfflineOnlyTheText) {
    StepButton step;
    // The lock is shown on purpose, so that the missing shake below comes from the offline branch
    // and not from a hidden lock.
    auto* paid = Make<EnchantedPathIAPButtonListener>(step, true);
    // The product comes from the path's data by the number passed in, and is in place before the
    // button is tapped.
    paid->SetEnchantedPathStepDataModel(2);
    EXPECT_EQ(paid->productID, "ep_2_5") << "the second paid step's product";
    paid->SetOnClickListener(true);

    connection->online = false;
    paid->Button()->onClick.Invoke();
    EXPECT_EQ(step.FlyTexts(), std::vector<std::string>{"EndlessTreasureSounds_NoConnection"});
    EXPECT_FALSE(step.lock->GetTrigger("LockShake"));
    EXPECT_TRUE(events.empty()) << "no purchase, no click";

    // Online with no store to buy from: the failure is logged and nothing changes.
    connection->online = true;
    paid->Button()->onClick.Invoke();
    // The error does not leave the click handler: it ends up in the log under this text, and the
    // progress is not touched.
    EXPECT_TRUE(popups->log.Contains("Exception on EnchantedPathIAPButtonListener BuyInApp."));
    EXPECT_EQ(epdm->Model->CurrentStepProgress(), 0);
}

// The claim click closes the purchase popup, and the hub's claim event waits until the path popup
// is the active one again.
TEST_F(EnchantedPathViewsTest, AClaimedPurchaseClosesItsPopupAndShiftsThePathOnceItIsBack) {
    MakeActions();
    popups->manager->OpenPopup(kPathPopup, true);
    popups->Settle();
    // Opened additively, so the path popup stays underneath and can come back when this one
    // closes.
    popups->manager->OpenPopupAdditively(kComplete, true);
    popups->Settle();
    ASSERT_EQ(Top(), kComplete);

    enchanted->OnPurchaseCompletePopupClaimButtonClick();
    EXPECT_EQ(claims, 0) << "not before the path popup is back";
    popups->Settle();
    EXPECT_EQ(Top(), kPathPopup);
    EXPECT_EQ(claims, 1);
    // More frames with nothing new to do: the claim must not be told a second time.
    popups->Settle();
    EXPECT_EQ(claims, 1);
}

// The fallback when the path popup never returns: the claim is still told after a wait of two
// seconds, with a warning in the log.
TEST_F(EnchantedPathViewsTest, WithoutThePathPopupTheClaimIsToldAfterTwoSecondsWithAWarning) {
    MakeActions();
    // Opened on its own, so that no path popup lies below it.
    popups->manager->OpenPopup(kComplete, true);
    popups->Settle();
    enchanted->OnPurchaseCompletePopupClaimButtonClick();
    popups->RunFrames(12);  // 1.5 s
    EXPECT_EQ(claims, 0);
    // The popup has already closed at this point; only the claim is still waiting.
    EXPECT_EQ(Top(), "none");
    // Eight more frames bring the total to 20, or 2.5 s, which is past the two seconds.
    popups->RunFrames(8);
    EXPECT_EQ(claims, 1);
    EXPECT_TRUE(popups->log.Contains(EnchantedPathAfterPurchaseCompleteClaimActions::kNoReShow));

    // Gone with the map: a claim that is still waiting tells nothing.
    popups->manager->OpenPopup(kComplete, true);
    popups->Settle();
    enchanted->OnPurchaseCompletePopupClaimButtonClick();
    // Drops the fixture's claim actions while their wait is running. The 24 frames after it are
    // three seconds, longer than the wait, so a claim that survived would raise the count to 2.
    actions.reset();
    popups->RunFrames(24);
    EXPECT_EQ(claims, 1);
}

// A window's reward area made through the popup's container from small templates of its own:
// items "Item1".."Item13" in the catalogue, each flying as a fake item on one shared float
// controller, as the shipped templates have it.
class EnchantedPathRewardViewsTest : public EnchantedPathViewsTest {
  protected:
    // One more than the twelve places the slots have, so the overflow case still finds each of its
    // items in the catalogue.
    static constexpr int kNames = 13;

    // Builds the templates from throwaway objects: each is set up, captured as a template and
    // destroyed. The templates, entries and sprites are owned by the fixture, because the
    // catalogue and the views refer to them by plain pointers.
    EnchantedPathRewardViewsTest() {
        RegisterFakeFlightItem();
        // The flight record and the kill counter are shared by all fake items and outlive a test,
        // so each test starts by clearing them.
        FakeFlightItem::Flights().clear();
        FakeFlightItem::Kills() = 0;
        auto* item = engine::GameObject::Create("Item");
        item->AddComponent<FakeFlightItem>();
        itemTemplate_ = engine::ObjectTemplate::FromObject(*item);
        engine::Object::Destroy(item);
        for (int i = 1; i <= kNames; ++i) {
            const std::string name = "Item" + std::to_string(i);
            auto entry = std::make_unique<ConsumableItemObjectReference>();
            entry->inOutObject = itemTemplate_.get();
            // A sprite of its own for each item, so that a picture can be recognised by its
            // address.
            sprites_.push_back(std::make_unique<engine::Sprite>());
            entry->sprite = sprites_.back().get();
            // Keys and values are parallel lists: the same index must mean the same item in both.
            catalogue_->keyData.push_back(name);
            catalogue_->valueData.emplace_back(entry.get());
            entries_.push_back(std::move(entry));
            // The display copy starts at zero for each item, so any amount in it later was brought
            // there by a flight.
            display->ConsumableData().ConsumableItems.push_back(
                std::make_shared<ConsumableItem>(name, 0));
        }
        // Runs once both lists are filled and before the catalogue is used for lookups.
        catalogue_->RebuildObjectReferences();
        flight->_consumableDataItemHelper = catalogue_.get();
        for (int i = 0; i < 2; ++i) {
            chestSprites_.push_back(std::make_unique<engine::Sprite>());
            chestHelper_->defaultEndlessTreasureChestList.emplace_back(chestSprites_.back().get());
        }
        references->UIPlayerData = display;
        references->CoroutineRunner = engine::Ref<CoroutineRunner>(popups->runner);
        holder_ = engine::GameObject::Create("Holder");
        references->InOutReferenceHolder = holder_->AddComponent<InOutMapTargetReferenceHolder>();

        auto* icon = engine::GameObject::CreateUI("Icon");
        auto* iconView = icon->AddComponent<EnchantedPathRewardIcon>();
        iconView->_image = icon->AddComponent<engine::Image>();
        iconView->_amountText =
            engine::GameObject::CreateUI("Amount", icon->transform())->AddComponent<engine::Text>();
        // Each icon made from this template, and each chest below, uses the one shared controller.
        // Ending the flights through one view therefore ends those of the others too.
        iconView->floatInOutController = engine::Ref<FloatInOutController>(flight.get());
        iconTemplate_ = engine::ObjectTemplate::FromObject(*icon);
        engine::Object::Destroy(icon);
        auto* chest = engine::GameObject::CreateUI("Chest");
        auto* chestView = chest->AddComponent<EnchantedPathChest>();
        chestView->endlessTreasureChestImage = chest->AddComponent<engine::Image>();
        chestView->endlessTreasureChestHelper = chestHelper_.get();
        chestView->floatInOutController = engine::Ref<FloatInOutController>(flight.get());
        chestTemplate_ = engine::ObjectTemplate::FromObject(*chest);
        engine::Object::Destroy(chest);

        views_->Bind<InOutControllerReferences>().FromInstance(references);
        views_->Bind<CoroutineRunner>().FromInstance(popups->runner);
        views_->Build();
        popups->RunFrames(1);
    }
    // Runs before the base destructor. The views are destroyed and given a frame first, and the
    // child container is disposed while its parent is still alive.
    ~EnchantedPathRewardViewsTest() override {
        for (auto* object : made_) engine::Object::Destroy(object);
        engine::Object::Destroy(holder_);
        popups->RunFrames(1);
        views_->Dispose();
    }

    // The content sits on the outer object and its views go under the child "Slots", so the
    // children of that transform are the reward views and nothing else. The container makes the
    // component; the templates and the catalogue are set by hand.
    EnchantedPathRewardsContent* MakeContent(bool adjust) {
        auto* object = engine::GameObject::CreateUI("Rewards");
        made_.push_back(object);
        auto* slots = engine::GameObject::CreateUI("Slots", object->transform());
        auto* content = views_->InstantiateComponent<EnchantedPathRewardsContent>(*object);
        content->dataHelper = catalogue_.get();
        content->instantiateTransform = slots->transform();
        content->endlessTreasureRewardIcon = iconTemplate_.get();
        content->endlessTreasureRewardChest = chestTemplate_.get();
        content->shouldAdjustScale = adjust;
        return content;
    }
    // The display copy of the first `count` items.
    std::vector<std::int64_t> Display(int count) const {
        // Reads the items by name, so the count must not exceed kNames: each lookup is used
        // without a check.
        std::vector<std::int64_t> amounts;
        for (int i = 1; i <= count; ++i)
            amounts.push_back(display->ConsumableData()["Item" + std::to_string(i)]->Amount());
        return amounts;
    }
    // Gives a braced list its type, which EXPECT_EQ cannot work out by itself. The parentheses
    // also keep the commas from splitting the macro's arguments.
    static std::vector<std::int64_t> Landed(std::initializer_list<std::int64_t> amounts) {
        return amounts;
    }
    // Starts the window's claim flights as the claim of the shift does.
    void Claim(EnchantedPathRewardsContent& content) {
        popups->runner->TryStartCoroutine(content.RewardContentClaimAnimation(1.0f));
    }

    std::unique_ptr<FloatInOutController> flight = std::make_unique<FloatInOutController>();
    std::shared_ptr<PlayerData> display = std::make_shared<PlayerData>();
    std::shared_ptr<InOutControllerReferences> references =
        std::make_shared<InOutControllerReferences>();
    std::vector<std::unique_ptr<engine::Sprite>> sprites_;
    std::vector<std::unique_ptr<engine::Sprite>> chestSprites_;
    std::unique_ptr<EnchantedPathChestHelper> chestHelper_ =
        std::make_unique<EnchantedPathChestHelper>();

    std::unique_ptr<ConsumableItemUIHelper> catalogue_ = std::make_unique<ConsumableItemUIHelper>();

  private:
    std::unique_ptr<engine::ObjectTemplate> itemTemplate_;
    std::unique_ptr<engine::ObjectTemplate> iconTemplate_;
    std::unique_ptr<engine::ObjectTemplate> chestTemplate_;
    std::vector<std::unique_ptr<ConsumableItemObjectReference>> entries_;
    // A child of the base fixture's container, which is already built when this member is created.
    // The extra bindings go here, and the parent's remain available.
    std::shared_ptr<di::Container> views_ = container->CreateSubContainer();
    engine::GameObject* holder_ = nullptr;
    std::vector<engine::GameObject*> made_;
};

// Sets reward areas of several sizes and checks the kind, items, scale and picture of every view.
// It builds on the slot sizes tested without a scene above.
TEST_F(EnchantedPathRewardViewsTest, EachSlotGetsAnIconOrAChestAtTheSharedScale) {
    // One view per slot in slot order: 'i' an icon, 'c' a chest, with its items.
    struct Row {
        int count;
        bool adjust;
        std::string kinds;
        std::vector<std::size_t> items;
        float scale;
    };
    // A slot with one item becomes an icon, a fuller one a chest, and an empty one gives no view.
    // Four items make slots of 1, 1 and 2, hence "iic" at 0.6 for three views. The two rows with
    // three items differ only in the flag, and the scale goes from 0.6 to 1.
    const Row rows[] = {
        {0, true, "", {}, 1.0f},
        {1, true, "i", {1}, 1.0f},
        {2, true, "ii", {1, 1}, 0.8f},
        {3, true, "iii", {1, 1, 1}, 0.6f},
        {3, false, "iii", {1, 1, 1}, 1.0f},
        {4, true, "iic", {1, 1, 2}, 0.6f},
        {7, true, "icc", {1, 4, 2}, 0.6f},
        {10, true, "ccc", {2, 4, 4}, 0.6f},
        {13, true, "icc", {1, 4, 4}, 0.6f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.count) + (row.adjust ? " adjusted" : ""));
        auto* content = MakeContent(row.adjust);
        content->SetRewardContent(PathRewardsOf(row.count), 4);
        const auto& list = content->pathTreasureClaimList();
        std::string kinds;
        std::vector<std::size_t> items;
        std::vector<std::string> names;
        for (const auto& view : list) {
            ASSERT_TRUE(view);
            auto* icon = dynamic_cast<EnchantedPathRewardIcon*>(view.Get());
            auto* chest = dynamic_cast<EnchantedPathChest*>(view.Get());
            ASSERT_TRUE(icon || chest);
            kinds += icon ? 'i' : 'c';
            items.push_back(view->SlotConsumables().ConsumableItems.size());
            for (const auto& item : view->SlotConsumables().ConsumableItems)
                names.push_back(item->Name());
            EXPECT_TRUE(view->gameObject()->activeSelf());
            EXPECT_EQ(view->transform()->parent(), content->instantiateTransform.Get());
            // The shrinking applies to x and y; z stays at 1.
            EXPECT_FLOAT_EQ(view->transform()->localScale().x, row.scale);
            EXPECT_FLOAT_EQ(view->transform()->localScale().y, row.scale);
            EXPECT_FLOAT_EQ(view->transform()->localScale().z, 1.0f);
            if (icon) {
                // An icon holds a single item, so the name just added is its own. Cutting the
                // first four letters leaves the number: "Item3" must show "+3" and the sprite at
                // index 2.
                const std::string& name = names.back();
                EXPECT_EQ(icon->_amountText->text(), "+" + name.substr(4));
                EXPECT_EQ(icon->_image->sprite(), sprites_[std::stoul(name.substr(4)) - 1].get());
            } else {
                engine::Sprite* picture = chest->endlessTreasureChestImage->sprite();
                // Either of the two chest pictures is accepted, as the test does not fix which one
                // is picked.
                EXPECT_TRUE(picture == chestSprites_[0].get() || picture == chestSprites_[1].get());
            }
        }
        EXPECT_EQ(kinds, row.kinds);
        EXPECT_EQ(items, row.items);
        // Nothing but the views under the area; past the slots the items have no view.
        EXPECT_EQ(content->instantiateTransform->childCount(), list.size());
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(names[i], "Item" + std::to_string(i + 1));
    }
}

// Starts the claim for two icons and a chest of two, and checks the flights at take-off and the
// display copy after landing.
TEST_F(EnchantedPathRewardViewsTest, TheClaimFloatsEachViewInListOrderFromHalfAUnitAbove) {
    auto* content = MakeContent(false);
    content->SetRewardContent(PathRewardsOf(4), 0);
    const auto& list = content->pathTreasureClaimList();
    ASSERT_EQ(list.size(), 3u);
    // The views are set ten units apart, at x 0, 10 and 20, so that a flight's start tells which
    // view it belongs to. All are at y 2, which makes the expected start 2.5.
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->transform()->SetPosition({10.0f * static_cast<float>(i), 2.0f, 0.0f});
    Claim(*content);
    popups->RunFrames(1);
    // Each view's flight starts before the next; a float flight shows its first item at once.
    ASSERT_EQ(FakeFlightItem::Flights().size(), 3u);
    // There are three flights for four items at this moment, because the chest has shown only the
    // first of its two.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(FakeFlightItem::Flights()[i].mode, "float");
        EXPECT_FLOAT_EQ(FakeFlightItem::Flights()[i].start.x, 10.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(FakeFlightItem::Flights()[i].start.y, 2.5f);
        EXPECT_TRUE(list[i]->Flight()) << i;
    }
    EXPECT_EQ(flight->LayerOrder, 20);
    EXPECT_EQ(Display(4), Landed({0, 0, 0, 0})) << "the display copy moves as they land";
    popups->RunFrames(40);
    // All four have landed after five seconds, the chest's second item included, and each brought
    // its own amount.
    EXPECT_EQ(Display(4), Landed({1, 2, 3, 4}));
    EXPECT_EQ(FakeFlightItem::Kills(), 0);
}

// Kills one icon's flight and expects the other's to end as well, since the controller keeps one
// list for both.
TEST_F(EnchantedPathRewardViewsTest, AnIconsKillEndsWhatTheSharedControllerHasInTheAir) {
    auto* content = MakeContent(false);
    content->SetRewardContent(PathRewardsOf(2), 0);
    auto* icon = dynamic_cast<EnchantedPathRewardIcon*>(content->pathTreasureClaimList()[0].Get());
    ASSERT_TRUE(icon);
    // The plus sign is added by the icon, so callers pass the bare number.
    icon->SetAmountText("7");
    EXPECT_EQ(icon->_amountText->text(), "+7");
    Claim(*content);
    popups->RunFrames(1);
    // Makes sure both items are in the air; with an empty list the kill below would prove nothing.
    ASSERT_EQ(flight->ConsumableItemInOuts.size(), 2u);
    icon->KillInOut();
    EXPECT_EQ(FakeFlightItem::Kills(), 2) << "both icons fly on the one asset";
    EXPECT_TRUE(flight->ConsumableItemInOuts.empty());
    // The sequences go on without their items and still bring the display copy up to date.
    popups->RunFrames(40);
    EXPECT_EQ(Display(2), Landed({1, 2}));
}

// Closes the popups while rewards are in the air, once with the path popup alone and once with the
// purchase popup above it, and checks whether the flights are killed.
TEST_F(EnchantedPathRewardViewsTest, OnlyThePathPopupClosedFirstEndsTheFloatingFlights) {
    // With the purchase-complete popup on top, its close comes first and the path's later
    // close no longer reaches the flights.
    for (const bool completeOnTop : {false, true}) {
        SCOPED_TRACE(completeOnTop ? "complete on top" : "path alone");
        // Both passes share one fixture, so the kill counter and the display amounts are put back
        // to zero each time.
        FakeFlightItem::Kills() = 0;
        for (int i = 1; i <= 4; ++i)
            display->ConsumableData()["Item" + std::to_string(i)]->SetAmount(0);
        popups->manager->OpenPopup(kPathPopup, true);
        popups->Settle();
        if (completeOnTop) {
            popups->manager->OpenPopupAdditively(kComplete, true);
            popups->Settle();
        }
        // Two icons and a chest of two.
        auto* content = MakeContent(false);
        content->SetRewardContent(PathRewardsOf(4), 0);
        Claim(*content);
        popups->RunFrames(1);
        // Nothing has landed yet, so the close that follows meets flights that are still running.
        ASSERT_EQ(Display(4), Landed({0, 0, 0, 0}));
        if (completeOnTop) {
            // This is the first close the flights see in the second pass, and it is not the path
            // popup's.
            popups->manager->ClosePopup(kComplete);
            popups->RunFrames(2);
        }
        popups->manager->ClosePopup(kPathPopup);
        popups->RunFrames(2);
        EXPECT_EQ(FakeFlightItem::Kills() > 0, !completeOnTop)
            << ::testing::PrintToString(popups->log.Messages());
        // Long enough for flights that were not killed to land, and for killed ones to finish
        // their sequences without items. In both passes the totals must agree, with no reward
        // missing or counted twice.
        popups->RunFrames(60);
        // Killed or landed, the display copy shows each reward once.
        EXPECT_EQ(Display(4), Landed({1, 2, 3, 4}));
        EXPECT_EQ(Top(), "none");
    }
}

// Places the chest's arrow on either side of the middle of the screen and checks which parent the
// popover gets: the left one from half the width on, the right one below it.
TEST_F(EnchantedPathRewardViewsTest, TheChestPopoverOpensUnderTheLeftParentFromTheHalvedWidth) {
    ASSERT_EQ(engine::Camera::main(), nullptr) << "the canvas is the screen here";
    auto popover = test::BuildPopoverTemplate(*catalogue_, 4);
    popups->RunFrames(1);
    auto provider = std::make_shared<PopoverProvider>(container);
    auto* root = engine::GameObject::CreateUI("Chest");
    auto* chest = root->AddComponent<EnchantedPathChest>();
    // The chest was added directly and not through a container, so it is handed its provider by
    // hand.
    chest->Constructor(provider);
    auto* arrow = engine::GameObject::CreateUI("Arrow", root->transform())->transform();
    auto* left = engine::GameObject::CreateUI("Left", root->transform())->transform();
    auto* right = engine::GameObject::CreateUI("Right", root->transform())->transform();
    chest->chestPopover = popover.get();
    chest->popoverArrowPosition = arrow;
    chest->popoverLeftTransform = left;
    chest->popoverRightTransform = right;
    chest->SetChestAndChestData(PathRewardsOf(2));
    struct Row {
        int width;
        float x;
        bool left;
    };
    // The width is halved in whole numbers: 1081 gives 540, so an arrow at 540 already counts as
    // left. Halved to 540.5 it would go right, which is why the odd width is in the list. At 539
    // both widths give the right parent.
    for (const Row row : {Row{1081, 540.0f, true}, Row{1081, 539.0f, false},
                          Row{1080, 540.0f, true}, Row{1080, 539.0f, false}}) {
        SCOPED_TRACE(std::to_string(row.x) + " of " + std::to_string(row.width));
        engine::Screen::SetResolution(row.width, 1920);
        arrow->SetPosition({row.x, 100.0f, 0.0f});
        chest->ShowInfo();
        ASSERT_TRUE(provider->CurrentPopover());
        EXPECT_EQ(provider->CurrentPopover()->transform()->parent(), row.left ? left : right);
    }
    // The resolution is global to the engine, so it is put back for the tests that run after this
    // one.
    engine::Screen::ResetToDefaults();
    engine::Object::Destroy(root);
}

}  // namespace
}  // namespace pev
