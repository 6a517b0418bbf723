// The battle pass, piggy bank and shop-rewards tutorial steps over fakes of the two features,
// the real popup manager and the signal bus, and the second shop-rewards popup's layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../economy/contracts/fake_battle_pass_controller.h"
#include "../../purchases/fixed_interstitial_gate.h"
#include "../../ui/popup/popup_rig.h"
#include "foundation/player_data/consumable_item.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "startup/signals/feature_signals.h"
#include "startup/signals/ui_signals.h"
#include "support/log_capture.h"
#include "tutorial/references/vared3a_tutorial_references.h"
#include "tutorial/steps/features/shop_rewards_tutorial_views.h"
#include "tutorial/steps/features/tutorial_step_features.h"

namespace pev {
namespace {

using BP = IBattlePassTutorialEvent;
using Shop = TutorialStepShowShopRewardsTutorial;

class FakePiggyBank : public IPiggyBankController {
  public:
    void StartPiggyBank() override { ++starts; }
    int starts = 0;
};

// The steps get the features, popups and signals through references, so a test can take one away
// by resetting its field before Start.
class FeatureStepsTest : public ::testing::Test {
  protected:
    FeatureStepsTest() {
        // The second popup as a plain view under its shipped name.
        engine::AssetLibrary::Instance().Unload(kStepTwoKey);
        engine::AssetLibrary::Instance().LoadFromJson(
            kStepTwoKey,
            {{"type", "Popup"}, {"fields", {{"prefab", {{"asset", "tests/popup/View_A"}}}}}});
        // The order matters: install the bus, declare the signals, build the container, and only
        // then resolve the bus. A new step that uses another signal needs its declaration in this
        // block.
        di::SignalBusInstaller::Install(*container);
        di::DeclareSignal<BP::BattlePassScreenOpenedForTutorial>(*container);
        di::DeclareSignal<BP::BattlePassTutorialScrollAnimationStart>(*container);
        di::DeclareSignal<BP::BattlePassTutorialScrollAnimationFinished>(*container);
        di::DeclareSignal<IShopRewardsTutorialEvent::TutorialRewardClaimed>(*container);
        di::DeclareSignal<IShopRewardsTutorialEvent::SlideToMainTab>(*container);
        di::DeclareSignal<IButtonActivateEvents::MapButtonActivate>(*container);
        container->Build();
        bus = container->Resolve<di::SignalBus>();
        references->popupManager = rig.manager;
        references->signalBus = bus;
        references->TutorialDataModel = std::make_shared<TutorialDataModel>();
        references->playerData = std::make_shared<PlayerData>();
        references->UIPlayerData = std::make_shared<PlayerData>();
        references->battlePassController = pass;
        references->PiggyBankController = piggy;
        // Kept in a member so that the counter listens for the whole test. The handler captures
        // this, so it must not outlive the fixture.
        activated =
            bus->Subscribe<IButtonActivateEvents::MapButtonActivate>([this] { ++mapActivations; });
    }
    ~FeatureStepsTest() override {
        container->Dispose();
        engine::AssetLibrary::Instance().Unload(kStepTwoKey);
    }

    // The step runs up to its first wait inside this call, so one that has nothing to wait for is
    // already done when the coroutine is returned.
    engine::Coroutine Start(TutorialStepAbstract& step) {
        return rig.runner->StartCoroutine(step.ShowTutorialStep(references));
    }
    // The frame limit keeps a step that never ends from hanging the test. The loop then just
    // stops, so callers have to check IsDone afterwards.
    void RunUntil(const engine::Coroutine& run, int maxFrames = 60) {
        for (int i = 0; i < maxFrames && !run.IsDone(); ++i) rig.RunFrames(1);
    }
    Popup* StepTwo() { return rig.manager->GetPopupWithGiveName(Shop::kStepTwoPopup); }
    bool StepTwoOpen() { return rig.manager->IsPopupInStack(StepTwo()); }

    static constexpr const char* kStepTwoKey = "popups/Popup_ShopRewards_Tutorial_StepTwo";
    test::PopupRig rig{true};
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<di::SignalBus> bus;
    std::shared_ptr<test::FakeBattlePassController> pass =
        std::make_shared<test::FakeBattlePassController>();
    std::shared_ptr<FakePiggyBank> piggy = std::make_shared<FakePiggyBank>();
    std::shared_ptr<Vared3ATutorialReferences> references =
        std::make_shared<Vared3ATutorialReferences>();
    int mapActivations = 0;
    Subscription activated;
};

TEST_F(FeatureStepsTest, TheStartStepsCallTheirFeatureOnce) {
    std::vector<std::string> sources;
    // Only the popup_source values are kept; the other parameters of the event are ignored.
    auto opened = pass->battlePassPopupEventProvider().OnPopupOpen().Subscribe(
        [&](const EventListsData& lists) {
            for (const auto& [key, value] : *lists.Parameters)
                if (key == "popup_source") sources.push_back(value);
        });
    TutorialStepBattlePassStart start;
    TutorialStepBattlePassStartEventSequence sequence;
    TutorialStepPiggyBankStart piggyStart;
    EXPECT_TRUE(Start(start).IsDone());
    EXPECT_TRUE(Start(sequence).IsDone());
    EXPECT_TRUE(Start(piggyStart).IsDone());
    // Comparing the whole list fixes the order of the calls and fails on an extra one, which a
    // check for single entries would let pass.
    EXPECT_EQ(pass->calls,
              (std::vector<std::string>{"StartBattlePass", "StartEventSequence:bp_tutorial",
                                        "SendOpenEvent"}));
    EXPECT_EQ(sources, std::vector<std::string>{"bp_tutorial"});
    EXPECT_EQ(piggy->starts, 1);
}

TEST_F(FeatureStepsTest, WithoutThePiggyBankTheStepWarnsAndEnds) {
    // Clears the reference alone; the fixture still holds the fake. The step has to notice the
    // null itself, log it and end.
    references->PiggyBankController.reset();
    test::LogCapture logs;
    TutorialStepPiggyBankStart step;
    EXPECT_TRUE(Start(step).IsDone());
    EXPECT_TRUE(logs.Contains(TutorialStepPiggyBankStart::kNoControllerLog));
}

TEST_F(FeatureStepsTest, TheOpenedScreenSignalIsFired) {
    int fired = 0;
    // Subscribed before the start, because the step fires the signal and is done before Start
    // returns.
    auto heard = bus->Subscribe<BP::BattlePassScreenOpenedForTutorial>([&] { ++fired; });
    TutorialStepBattlePassInvokeOpenedScreenForTutorialEvent step;
    EXPECT_TRUE(Start(step).IsDone());
    EXPECT_EQ(fired, 1);
}

TEST_F(FeatureStepsTest, TheScrollStepEndsOnAFinishLaterOrInsideTheStart) {
    TutorialStepBattlePassInvokeAnimationStartEvent step;
    int starts = 0;
    {
        // The inner block limits how long this first screen exists, so that the second half of the
        // test runs with the instant one.
        auto screen = bus->Subscribe<BP::BattlePassTutorialScrollAnimationStart>([&] { ++starts; });
        engine::Coroutine run = Start(step);
        rig.RunFrames(3);
        EXPECT_EQ(starts, 1);
        EXPECT_FALSE(run.IsDone());
        bus->Fire(BP::BattlePassTutorialScrollAnimationFinished{});
        RunUntil(run);
        EXPECT_TRUE(run.IsDone());
    }
    // The step must drop its own subscription at the end, or the handlers would pile up with each
    // run.
    EXPECT_EQ(bus->SubscriberCount<BP::BattlePassTutorialScrollAnimationFinished>(), 0u);
    // A screen that reports the end at once.
    auto instant = bus->Subscribe<BP::BattlePassTutorialScrollAnimationStart>(
        [&] { bus->Fire(BP::BattlePassTutorialScrollAnimationFinished{}); });
    // Here the finish is fired from inside the handler of the start signal, while the step is
    // still firing it. This can end the step only if it listens for the finish before it fires the
    // start.
    engine::Coroutine run = Start(step);
    RunUntil(run, 3);
    EXPECT_TRUE(run.IsDone());
    EXPECT_EQ(bus->SubscriberCount<BP::BattlePassTutorialScrollAnimationFinished>(), 0u);
}

// A slide home before the claim is not heard; after it, it ends the step; the map is
// unlocked at the claim. A second run waits for both again.
TEST_F(FeatureStepsTest, TheShopRewardsStepWaitsForTheClaimThenTheReturnHome) {
    // One step object serves both runs, so a flag left set by the first would show up as an early
    // end of the second.
    Shop step;
    for (int runNumber = 0; runNumber < 2; ++runNumber) {
        SCOPED_TRACE(runNumber);
        // Without this the name recorded in the first run would still be there, and the check
        // after the second claim would prove nothing.
        references->TutorialDataModel->ShownTutorialsClear();
        const int activationsBefore = mapActivations;
        engine::Coroutine run = Start(step);
        // The two checks bracket the delay: closed after 5 frames, open after 9. With the 0.8 s
        // named in the message, a frame of the rig has to last between about 0.09 s and 0.16 s, so
        // a change of its frame time can break the test.
        rig.RunFrames(5);
        EXPECT_FALSE(StepTwoOpen()) << "not before 0.8 s";
        rig.RunFrames(4);
        EXPECT_TRUE(StepTwoOpen());
        // Sent while the popup is open and unclaimed. If the step listened for the slide from the
        // start, it would take this one for the return home.
        bus->Fire(IShopRewardsTutorialEvent::SlideToMainTab{});
        rig.RunFrames(3);
        EXPECT_FALSE(run.IsDone()) << "a slide before the claim does not count";
        EXPECT_EQ(mapActivations, activationsBefore);

        bus->Fire(IShopRewardsTutorialEvent::TutorialRewardClaimed{});
        // Checked with no frame in between, so the name has to be recorded while the claim signal
        // is being handled. The closing of the popup is given frames.
        EXPECT_TRUE(references->TutorialDataModel->HasShownGivenTutorial(Shop::kTutorialName));
        rig.RunFrames(8);
        EXPECT_FALSE(StepTwoOpen()) << "closed at the claim";
        // The counter runs on over both runs, so it is compared with its value from before this
        // run: one more activation, made at the claim and not at the slide home.
        EXPECT_EQ(mapActivations, activationsBefore + 1);
        EXPECT_FALSE(run.IsDone());
        bus->Fire(IShopRewardsTutorialEvent::SlideToMainTab{});
        RunUntil(run, 3);
        EXPECT_TRUE(run.IsDone());
    }
    EXPECT_EQ(bus->SubscriberCount<IShopRewardsTutorialEvent::TutorialRewardClaimed>(), 0u);
    EXPECT_EQ(bus->SubscriberCount<IShopRewardsTutorialEvent::SlideToMainTab>(), 0u);
}

// A refused claim sends nothing: closing the popup ends the step unrecorded, map unlocked.
TEST_F(FeatureStepsTest, ClosingThePopupBeforeAClaimEndsTheStepUnrecorded) {
    Shop step;
    test::LogCapture logs;
    engine::Coroutine run = Start(step);
    // Ten frames are past the delay, as the test above finds the popup open after nine.
    rig.RunFrames(10);
    ASSERT_TRUE(StepTwoOpen());
    // The result of the close is dropped on purpose; the step has to notice the closing by itself
    // while RunUntil lets frames pass.
    static_cast<void>(rig.manager->ClosePopup(Shop::kStepTwoPopup));
    RunUntil(run);
    ASSERT_TRUE(run.IsDone());
    EXPECT_FALSE(references->TutorialDataModel->HasShownGivenTutorial(Shop::kTutorialName));
    EXPECT_TRUE(logs.Contains(Shop::kClosedUnclaimedLog));
    // The map has to be unlocked on this path too, or it would stay locked after a popup closed
    // without a claim.
    EXPECT_EQ(mapActivations, 1);
    EXPECT_EQ(bus->SubscriberCount<IShopRewardsTutorialEvent::TutorialRewardClaimed>(), 0u);
}

// The shop moves down only when both conditions hold: no RemoveAds owned and interstitials
// allowed. The first row has interstitials on and the last has no RemoveAds, so neither condition
// is enough alone.
TEST(ShopRewardsTutorialStepTwoUITest, TheContentMovesUpOnceUnlessTheShopMovesDown) {
    struct Row {
        const char* name;
        std::int64_t removeAds;
        bool interstitials;
        bool moveDown;
    };
    const Row rows[] = {
        {"owns RemoveAds", 1, true, false},
        {"no RemoveAds, interstitials allowed", 0, true, true},
        {"no RemoveAds, interstitials not allowed", 0, false, false},
    };
    test::EngineWorld world;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto player = std::make_shared<PlayerData>();
        player->ConsumableData().ConsumableItems.push_back(
            std::make_shared<ConsumableItem>("RemoveAds", row.removeAds));
        auto condition = std::make_shared<test::FixedInterstitialGate>();
        condition->interstitialsOn = row.interstitials;
        auto* object = engine::GameObject::CreateUI("StepTwo");
        // The object stays inactive while the container and the player data are set, so the view's
        // first activation finds both in place.
        object->SetActive(false);
        auto* container = engine::GameObject::CreateUI("Container", object->transform())
                              ->GetComponent<engine::RectTransform>();
        container->SetAnchoredPosition({0.0f, -500.0f});
        auto* ui = object->AddComponent<ShopRewardsTutorialStepTwoUI>();
        ui->_tutorialContainerRectTransform = engine::Ref<engine::RectTransform>(container);
        ui->Construct(player, di::Optional<IInterstitialShowCondition>(condition));
        EXPECT_EQ(ui->ShouldMoveDown(), row.moveDown);
        // Activated twice to show that the move happens once. From -500 a single move up by 160
        // gives -340; a move at every activation would end at -180. Where the shop moves down, the
        // content stays at -500.
        object->SetActive(true);
        object->SetActive(false);
        object->SetActive(true);
        EXPECT_FLOAT_EQ(container->anchoredPosition().y, row.moveDown ? -500.0f : -340.0f);
    }
}

}  // namespace
}  // namespace pev
