// The reach chests' screens on the win screen: the chest drops, waits for a tap of the
// background, lays out what was granted and leaves, then closes once; a chest not granted
// closes at once; a star chest due only on the win screen is granted there, once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/inout/fake_flight_items.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/animation/named_methods.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/rendering/particle_system.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_types.h"
#include "reward_features/reach/one_star_step.h"
#include "reward_features/reach/reach_claim_controllers.h"
#include "reward_features/star_reach/tick_star_reach_reward.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/match3d_signals.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// The order matters: the reward step takes its items by index from here, and the same list fills
// the flight catalogue.
constexpr const char* kItems[] = {"VirtualCurrency", "GPBooster1", "GPBooster2"};

// Sets up one player, one level reach controller and one star reach controller, binds them in a
// container and builds win screens from it. A test sets the win outcome on a controller, makes a
// screen with Screen, activates it, and then plays the chest's animation by sending its key frames
// by name. Close and earn signals are counted, so paying or closing twice shows up as a number
// above 1.
class ReachClaimScreenTest : public ::testing::Test {
  protected:
    ReachClaimScreenTest() {
        engine::RegisterUiTypes();
        engine::RegisterRenderingTypes();
        RegisterFakeFlightItem();
        auto* chest = engine::GameObject::Create("Chest");
        chest->AddComponent<ChestAnimationEventTriggering>();
        // The template is taken from a live chest, which is then destroyed so that Chest cannot
        // mistake it for one a screen has made.
        chestTemplate = engine::ObjectTemplate::FromObject(*chest);
        engine::Object::Destroy(chest);

        di::SignalBusInstaller::Install(*container);
        // The signals are declared before the container is built and before the subscriptions
        // below.
        di::DeclareSignal<PevSignalLevelReachChestClose>(*container);
        di::DeclareSignal<PevSignalStarReachChestClose>(*container);
        di::DeclareSignal<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(*container);
        auto* runner = engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
        container->Bind<CoroutineRunner>().FromInstance(engine::Ref<CoroutineRunner>(runner));
        container->Bind<PlayerData>().FromInstance(player);
        // The screens receive this same total object through the container, so a grant made by a
        // screen can be read back from it.
        container->Bind<ConsumableData>().WithId("GameWinRewards").FromInstance(total);
        container->Bind<LevelEndCarrier>().WithId("LevelEndData").FromInstance(carrier);
        carrier->Data = std::make_shared<LevelEndDataVared3A>();
        // A star grant is noted under this level, which is why the last test looks for 14 in the
        // paid wins.
        carrier->Data->level = 14;
        auto table = std::make_shared<LevelReachData>();
        // Steps start at level 10 with a range of 5, so the current level of 15 set below is one
        // full range past the start.
        table->Levels = {10};
        ReachStepData step;
        step.Range = 5;
        // Three items against the four places of a screen, so one place is left over to check.
        step.Rewards.push_back(ConsumableData{ConsumableItem(kItems[0], 100, -1),
                                              ConsumableItem(kItems[1], 1, -1),
                                              ConsumableItem(kItems[2], 2, -1)});
        table->LevelReachSteps.push_back(std::move(step));
        core->SetCurrentLevel(15);
        level = std::make_shared<LevelReachController>(table, core);
        // Nine stars at the level start: one short of the chest at 10.
        player->ConsumableData().Add(ConsumableData{ConsumableItem("CollectablePoint1", 9, -1)});
        // Threshold 0 and range 10 put a chest at 10 stars, worth the table's default of 200
        // coins.
        star = std::make_shared<StarReachController>(
            player, std::make_shared<test::OneStarStepTable>(0, 10));
        container->Bind<LevelReachController>().FromInstance(level);
        container->Bind<StarReachController>().FromInstance(star);
        container->Build();
        bus = container->Resolve<di::SignalBus>();
        subs_.push_back(bus->Subscribe<PevSignalLevelReachChestClose>(
            [this](const PevSignalLevelReachChestClose&) { ++levelClosed; }));
        subs_.push_back(bus->Subscribe<PevSignalStarReachChestClose>(
            [this](const PevSignalStarReachChestClose&) { ++starClosed; }));
        subs_.push_back(bus->Subscribe<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(
            [this](const IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency&) { ++earned; }));
        // The templates' originals go at the end of a frame.
        world.App().RunFrames(1);
    }

    // The claim object of the win screen, built inactive with its screen parts; shown by
    // `Show`.
    template <class T>
    T* Screen() {
        engine::GameObject* root = engine::GameObject::CreateUI(T::kTypeName);
        // Stays inactive while its parts are attached and its fields are set; the test activates
        // it, and that starts the claim.
        root->SetActive(false);
        auto* holder = root->AddComponent<ChestScreenReferenceHolder>();
        engine::GameObject* backgroundObject =
            engine::GameObject::CreateUI("Background", root->transform());
        // Hidden at first, so a test can tell that the screen itself turned the background on. The
        // background member follows the latest screen built.
        backgroundObject->SetActive(false);
        background = backgroundObject->AddComponent<InOutBackgroundController>();
        background->backgroundImage = backgroundObject->AddComponent<engine::Image>();
        background->backgroundButton = backgroundObject->AddComponent<engine::Button>();
        background->actionText =
            engine::GameObject::CreateUI("Prompt", backgroundObject->transform())
                ->AddComponent<engine::Text>();
        holder->_inOutBackgroundController = background;
        // The places sit at x 10, 20, 30 and 40, so an item's position shows which place it
        // reached.
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* place = engine::GameObject::CreateUI("Place", root->transform());
            place->transform()->SetPosition({static_cast<float>(i + 1) * 10, 5, 0});
            holder->gridInoutPlaces.emplace_back(place);
        }
        engine::GameObject* chestParent =
            engine::GameObject::CreateUI("ChestParent", root->transform());
        chestParent->transform()->SetPosition({0, -3, 0});
        holder->chestParent = chestParent->transform();
        // Created through the container so that its dependencies are injected; the scene
        // references below are then set by hand.
        T* screen = container->InstantiateComponent<T>(*root);
        // The template and the catalogue are passed as plain pointers and stay owned by the
        // fixture.
        screen->chestObjectPrefab = chestTemplate.get();
        screen->consumableItemUIHelper = items.catalogue.get();
        screen->chestScreenReferenceHolder = holder;
        return screen;
    }
    // Returns null when no chest exists, which is how a test checks that a screen closed without
    // showing one.
    ChestAnimationEventTriggering* Chest() {
        auto found =
            engine::Runtime::Current()->FindObjectsOfType<ChestAnimationEventTriggering>(true);
        return found.empty() ? nullptr : found.front();
    }
    // Stands in for the animation, which would call the method at that frame. The assertion guards
    // the lookup below it, but a failure leaves just this helper and the calling test runs on.
    void KeyFrame(const char* method) {
        ASSERT_NE(Chest(), nullptr);
        engine::SendMessage(*Chest()->gameObject(), method, {});
    }
    static std::vector<FakeFlightItem*> Items() {
        return engine::Runtime::Current()->FindObjectsOfType<FakeFlightItem>(true);
    }
    std::int64_t Coins() const {
        auto item = player->ConsumableData().Item(ConsumableNames::VirtualCurrency);
        return item ? item->Amount() : 0;
    }

    // Declared first, so the engine world is destroyed last, after the container, controllers and
    // subscriptions.
    test::EngineWorld world{0.01};
    test::LogCapture log;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<di::SignalBus> bus;
    std::unique_ptr<engine::ObjectTemplate> chestTemplate;
    FakeFlightCatalogue items{kItems};
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<ConsumableData> total = std::make_shared<ConsumableData>();
    std::shared_ptr<LevelEndCarrier> carrier = std::make_shared<LevelEndCarrier>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<LevelReachController> level;
    std::shared_ptr<StarReachController> star;
    InOutBackgroundController* background = nullptr;
    int levelClosed = 0;
    int starClosed = 0;
    int earned = 0;

  private:
    // Declared last, so the subscriptions are destroyed before the counters and the bus their
    // callbacks rely on.
    std::vector<Subscription> subs_;
};

TEST_F(ReachClaimScreenTest, AGrantedChestOpensOnATapLaysOutItsItemsAndClosesOnce) {
    // As the win step leaves it: drawn and granted.
    (void)level->GetCurrentReward();
    // The screen reads how the win step ended from the controller, so this must be set before the
    // screen is activated.
    level->SetWinOutcome(ReachChestOutcome::Granted);
    auto* screen = Screen<LevelReachChestClaimController>();
    screen->gameObject()->SetActive(true);
    EXPECT_TRUE(background->gameObject()->activeSelf());
    ASSERT_NE(Chest(), nullptr);
    EXPECT_EQ(Chest()->transform()->parent(),
              screen->chestScreenReferenceHolder->chestParent.Get());
    // A tap before the chest has landed does nothing.
    background->backgroundButton->Press();
    world.App().RunSeconds(0.2);
    EXPECT_TRUE(Items().empty());
    // Counts listeners, not presses: the early press found nobody listening, and 0.2 seconds later
    // there is still no listener.
    EXPECT_EQ(background->backgroundButton->onClick.Count(), 0u);

    // The landing key frame is what makes the screen start to listen, so the count goes from 0 to
    // 1.
    KeyFrame("TriggerChestFallAction");
    world.App().RunSeconds(0.5);
    EXPECT_EQ(background->backgroundButton->onClick.Count(), 1u) << "the tap opens the chest";
    KeyFrame("TriggerChestOpenAction");
    world.App().RunSeconds(0.5);
    // Three items from the chest to the first three places, growing together for a second.
    ASSERT_EQ(Items().size(), 3u);
    const auto& places = screen->chestScreenReferenceHolder->gridInoutPlaces;
    EXPECT_TRUE(places[2]->activeSelf());
    EXPECT_FALSE(places[3]->activeSelf());
    // Half a second into a growth of one second the scale should be near 0.5; the wide bounds
    // leave room for frame timing and easing.
    const float midway = Items()[0]->transform()->localScale().x;
    EXPECT_GT(midway, 0.2f);
    EXPECT_LT(midway, 0.8f);
    // Brings the time since the opening to 1.2 seconds, past the end of the growth, so positions
    // and scales are final.
    world.App().RunSeconds(0.7);
    // Item i must end on place i, so the items are laid out in the order of the reward.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(Items()[i]->transform()->position().x, places[i]->transform()->position().x,
                    0.01f);
        EXPECT_NEAR(Items()[i]->transform()->localScale().x, 1.0f, 0.01f);
    }
    EXPECT_EQ(levelClosed, 0) << "the chest leaves first";
    KeyFrame("TriggerChestLeaveAction");
    // The key frame is sent a second time on purpose: a repeated leave event must not close the
    // screen again.
    KeyFrame("TriggerChestLeaveAction");
    EXPECT_EQ(levelClosed, 1);
    // It only shows: the balances are the win step's.
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Items().size(), 3u) << "the items stay until the scene goes";
}

TEST_F(ReachClaimScreenTest, AChestNotGrantedClosesAtOnceAndALateStarChestIsGrantedOnce) {
    // Each outcome other than Granted must end the same way: activation alone sends one close
    // signal and no chest is made.
    for (const auto outcome :
         {ReachChestOutcome::Refused, ReachChestOutcome::AlreadyPaid, ReachChestOutcome::NotDue}) {
        // Reset for each outcome, since the subscription keeps adding to the same counter.
        levelClosed = 0;
        level->SetWinOutcome(outcome);
        auto* screen = Screen<LevelReachChestClaimController>();
        screen->gameObject()->SetActive(true);
        EXPECT_EQ(levelClosed, 1);
        EXPECT_EQ(Chest(), nullptr);
    }
    // Stars from the win screen's rewarded ad reach the chest after the win step ran: the
    // screen grants it as the step would (note, total, earn event), once.
    star->SetWinOutcome(ReachChestOutcome::NotDue);
    // With 9 stars the chest at 10 is not due yet, so the grant below can come from nothing but
    // the added stars.
    ASSERT_FALSE(star->IsRewardAvailable());
    // 9 + 2 = 11 stars, which passes the chest at 10 without landing exactly on it.
    player->ConsumableData().Add(ConsumableData{ConsumableItem("CollectablePoint1", 2, -1)});
    // The second pass repeats the checks with the same numbers: a new screen shows the chest again
    // but must not add to the balance, the total or the earn count.
    for (int shown = 1; shown <= 2; ++shown) {
        SCOPED_TRACE(shown);
        starClosed = 0;
        auto* screen = Screen<StarReachChestClaimController>();
        screen->gameObject()->SetActive(true);
        EXPECT_EQ(Coins(), 200);
        auto inTotal = total->Item(ConsumableNames::VirtualCurrency);
        EXPECT_EQ(inTotal ? inTotal->Amount() : 0, 200);
        EXPECT_TRUE(player->PaidWin().Has(14, TickStarReachReward::kTypeName));
        // Not reset between passes, unlike starClosed, so 1 in the second pass means no second
        // earn event.
        EXPECT_EQ(earned, 1);
        // A granted chest holds the screen open; nothing has played its leave key frame here.
        EXPECT_EQ(starClosed, 0);
        EXPECT_NE(Chest(), nullptr) << "the granted chest is shown";
        engine::Object::Destroy(screen->gameObject());
        // Destruction takes effect at the end of a frame, so frames are run before the next pass
        // builds its screen and looks for a chest.
        world.App().RunFrames(2);
    }
}

}  // namespace
}  // namespace pev
