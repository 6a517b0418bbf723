#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/data_carrier/data_carrier.h"
#include "foundation/fly_text/fly_text.h"
#include "foundation/localization/localization.h"
#include "offers/core/offer_system_controller.h"
#include "offers/core/offers_popup_names.h"
#include "offers/offers_test_support.h"
#include "offers/views/enchanted_path/button_listeners/enchanted_path_button_listeners.h"
#include "offers/views/enchanted_path/enchanted_path_claim_actions.h"
#include "offers/views/enchanted_path/enchanted_path_rewards_content.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/object_template.h"
#include "support/scene_fixture.h"
#include "ui/audio/recording_audio_controller.h"
#include "ui/popup/popup_rig.h"

namespace pev {
namespace {

// Rewards of 1 to N coins, so each slot tells which items it holds.
ConsumableData PathRewardsOf(int count) {
    ConsumableData rewards;
    for (int i = 1; i <= count; ++i)
        rewards.ConsumableItems.push_back(
            std::make_shared<ConsumableItem>("Item" + std::to_string(i), i));
    return rewards;
}

TEST(EnchantedPathRewardsContentTest, ItemsFillThreeSlotsAndTheSharedViewsShrink) {
    struct Row {
        int count;
        std::vector<std::size_t> sizes;  // slots 0, 1, 2
    };
    const Row rows[] = {
        {0, {0, 0, 0}},  {1, {1, 0, 0}},  {2, {1, 1, 0}},  {3, {1, 1, 1}},  {4, {1, 1, 2}},
        {5, {1, 1, 3}},  {6, {1, 1, 4}},  {7, {1, 4, 2}},  {8, {1, 4, 3}},  {9, {1, 4, 4}},
        {10, {2, 4, 4}}, {11, {3, 4, 4}}, {12, {4, 4, 4}}, {13, {1, 4, 4}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        const auto slots = EnchantedPathRewardsContent::DistributeItems(PathRewardsOf(row.count));
        std::vector<std::size_t> sizes;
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

    test::EngineWorld world;
    auto* object = engine::GameObject::Create("Rewards");
    auto* content = object->AddComponent<EnchantedPathRewardsContent>();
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

    EnchantedPathViewsTest() {
        UseRealKinds();
        WriteResource(OfferConfigPaths::EnchantedPath,
                      test::EnchantedPathDocument(1, {Today()}, test::TenStepPath()));
        test::MakeLockController(lockController_);
        Boot();
        hub = std::make_shared<OfferSystemController>(nullptr, tierManager, handler, odm->Model);
        claimed_ = hub->OnOfferClaimedAction([this] { ++claims; });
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
        if (flyTemplate_)
            container->Bind<FlyTextProvider>().AsSingle().WithArguments(
                engine::Ref<engine::GameObject>(flyTemplate_->root()));
        container->Build();
    }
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
        std::vector<std::string> FlyTexts() const {
            std::vector<std::string> keys;
            for (auto* text : textPlace->GetComponentsInChildren<FlyText>(true)) {
                auto* localization = text->GetComponentInChildren<Localization>(true);
                keys.push_back(localization ? localization->LocalizedTextKey() : "?");
            }
            return keys;
        }
    };
    template <class Listener>
    Listener* Make(StepButton& step, bool lockShown) {
        step.root = engine::GameObject::CreateUI("Step");
        objects_.push_back(step.root);
        step.lockParent = engine::GameObject::CreateUI("LockParent", step.root->transform());
        auto* lockObject = engine::GameObject::CreateUI("Lock", step.lockParent->transform());
        step.lock = lockObject->AddComponent<engine::Animator>();
        step.lock->SetRuntimeAnimatorController(&lockController_);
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
    std::string Top() const {
        Popup* top = popups->manager->ActivePopup();
        return top ? top->name() : "none";
    }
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

TEST_F(EnchantedPathViewsTest, TheCurrentFreeStepGrantsOnceMovesOnAndTellsThePopupToShift) {
    ASSERT_EQ(ActiveName(), OfferKindNames::EnchantedPath);
    enchanted->SetSource("map");
    StepButton step;
    auto* free = Make<EnchantedPathFreeButtonListener>(step, false);
    free->SetRewards(ConsumableData{{"VirtualCurrency", 50}});
    free->SetOnClickListener(true);

    // Refused (a broken balance): the click is told, nothing else changes.
    saved->ConsumableData() = ConsumableData{{"VirtualCurrency", -1000}};
    free->Button()->onClick.Invoke();
    EXPECT_EQ(events, std::vector<std::string>{"click enchantedpath_map/"});
    EXPECT_EQ(epdm->Model->CurrentStepProgress(), 0);
    EXPECT_EQ(claims, 0);
    EXPECT_TRUE(free->AvailableToClaim());

    events.clear();
    saved->ConsumableData() = ConsumableData{{"VirtualCurrency", 100}};
    free->Button()->onClick.Invoke();
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(events, (std::vector<std::string>{
                          "click enchantedpath_map/",
                          "earn " + ConsumableData({{"VirtualCurrency", 50}}).ToString()}));
    EXPECT_EQ(epdm->Model->CurrentStepProgress(), 1);
    EXPECT_EQ(claims, 1);
    EXPECT_FALSE(free->AvailableToClaim());

    // A second tap during the claim: the feedback only.
    free->Button()->onClick.Invoke();
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(step.FlyTexts(), std::vector<std::string>{"EndlessTreasure_CannotBeCollected"});
}

TEST_F(EnchantedPathViewsTest, ALockedTapShowsTheTextAndShakesOnlyAShownLock) {
    struct Row {
        bool paid;
        bool lockShown;
    };
    for (const Row row : {Row{false, true}, Row{false, false}, Row{true, true}, Row{true, false}}) {
        SCOPED_TRACE(std::string(row.paid ? "paid" : "free") + (row.lockShown ? " shown" : ""));
        audio->played.clear();
        StepButton step;
        AbstractButtonListener* listener =
            row.paid ? static_cast<AbstractButtonListener*>(
                           Make<EnchantedPathIAPButtonListener>(step, row.lockShown))
                     : Make<EnchantedPathFreeButtonListener>(step, row.lockShown);
        listener->Button()->onClick.Invoke();
        EXPECT_EQ(step.FlyTexts(), std::vector<std::string>{"EndlessTreasure_CannotBeCollected"})
            << ::testing::PrintToString(popups->log.Messages());
        EXPECT_EQ(step.lock->GetTrigger("LockShake"), row.lockShown);
        std::erase(audio->played, "UISounds/buttonSound");
        EXPECT_EQ(audio->played,
                  row.lockShown ? std::vector<std::string>{"EndlessTreasureSounds/PadlockWobble"}
                                : std::vector<std::string>{});
        EXPECT_EQ(Coins(), 100);
    }
}

TEST_F(EnchantedPathViewsTest, APaidStepShowsItsOwnPriceAndOfflineOnlyTheText) {
    StepButton step;
    auto* paid = Make<EnchantedPathIAPButtonListener>(step, true);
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
    EXPECT_TRUE(popups->log.Contains("Exception on EnchantedPathIAPButtonListener BuyInApp."));
    EXPECT_EQ(epdm->Model->CurrentStepProgress(), 0);
}

TEST_F(EnchantedPathViewsTest, AClaimedPurchaseClosesItsPopupAndShiftsThePathOnceItIsBack) {
    MakeActions();
    popups->manager->OpenPopup(kPathPopup, true);
    popups->Settle();
    popups->manager->OpenPopupAdditively(kComplete, true);
    popups->Settle();
    ASSERT_EQ(Top(), kComplete);

    enchanted->OnPurchaseCompletePopupClaimButtonClick();
    EXPECT_EQ(claims, 0) << "not before the path popup is back";
    popups->Settle();
    EXPECT_EQ(Top(), kPathPopup);
    EXPECT_EQ(claims, 1);
    popups->Settle();
    EXPECT_EQ(claims, 1);
}

TEST_F(EnchantedPathViewsTest, WithoutThePathPopupTheClaimIsToldAfterTwoSecondsWithAWarning) {
    MakeActions();
    popups->manager->OpenPopup(kComplete, true);
    popups->Settle();
    enchanted->OnPurchaseCompletePopupClaimButtonClick();
    popups->RunFrames(12);  // 1.5 s
    EXPECT_EQ(claims, 0);
    EXPECT_EQ(Top(), "none");
    popups->RunFrames(8);
    EXPECT_EQ(claims, 1);
    EXPECT_TRUE(popups->log.Contains(EnchantedPathAfterPurchaseCompleteClaimActions::kNoReShow));

    // Gone with the map: a claim that is still waiting tells nothing.
    popups->manager->OpenPopup(kComplete, true);
    popups->Settle();
    enchanted->OnPurchaseCompletePopupClaimButtonClick();
    actions.reset();
    popups->RunFrames(24);
    EXPECT_EQ(claims, 1);
}

}  // namespace
}  // namespace pev
