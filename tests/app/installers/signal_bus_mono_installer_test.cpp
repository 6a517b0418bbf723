/*
 * Holds a hand-written list of signal types against the bus that the installer sets up, then
 * checks how that bus treats signals. The list exists purely as template arguments, and two
 * helpers unfold it into type ids and declared flags in the same order, so a failing index names
 * its row. The fixture installs a bus for each test. The later tests fire signals at it to cover
 * undeclared types, missing subscribers, matching by exact type and what a handler's copy keeps.
 */
#include "app/installers/signal_bus_mono_installer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "boosters/freeze_controller.h"
#include "boosters/i_gp_booster_base.h"
#include "boosters/magnet_controller.h"
#include "boosters/mix_controller.h"
#include "boosters/undo_controller.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/signal_catalogue.h"
#include "support/log_capture.h"

namespace pev {
namespace {

// Has no content: an object of it merely carries the list of types to the helpers, which deduce
// T... from it. The signals themselves are not constructed for this.
template <class... T>
struct Types {};

// The catalogue as the game's tables list it, written out independently of the installer so
// that a signal dropped from the installer is caught.
using Catalogue = Types<
    SignalPlayOnSuccess, SignalPlayOnSuccessWithRewarded, SignalPlayOnFail,
    SignalEnableBoosterButton<IGPBoosterBase>, SignalEnableBoosterButton<MagnetController>,
    SignalEnableBoosterButton<UndoController>, SignalEnableBoosterButton<MixController>,
    SignalEnableBoosterButton<FreezeController>, SignalEnableSettingsButton,
    PevSignalBoosterSelected, PevSignalBoosterUsageAborted, PevSignalBoosterUsageCompleted,
    PevSignalBoosterTargetSelected, PevSignalBoosterDisabled, PevSignalGPBoosterTryDecrement,
    PevSignalTapToSkipActivated, PevSignalLoadScene, SignalApplicationPause, SignalLevelQuit,
    SignalGameQuit, SignalContinueGameplay, SignalPauseGameplay, SignalOnTutorialShow,
    SignalPlayOnBannerPurchaseSuccess, PevSignalMPPowerUpsSpawned, PevSignalPlayOnFail,
    PevSignalPlayOnSuccessOutOfMoves, PevSignalPlayOnSuccessOutOfMovesRewarded,
    PevSignalPlayOnSuccessTimeout, PevSignalPlayOnSuccessTimeoutRewarded,
    PevSignalPlayOnBannerPurchaseSuccessTimeout, PevSignalPlayOnBannerPurchaseSuccessOutOfMoves,
    IGoalEvents::OnItemCollected, IGoalEvents::OnItemUnCollected,
    IPevSignalCrownItemsEvents::HourglassMoveDone, IPevSignalBottomBoosterEvents::FreezeStart,
    IPevSignalBottomBoosterEvents::UndoUse, IPevSignalMenuPlayEvents::MenuPlayRocketUIStart,
    IPevSignalMenuPlayEvents::MenuPlayHourglassUIStart,
    IPevSignalDailyEventGameplayEvents::DailyEventItemCollect,
    IPevSignalDailyEventGameplayEvents::DailyEventItemCollectCount, PevSignalStandardItemSelected,
    PevSignalStandardItemMoveDone, PevSignalFirstInput, PevSignalStarRewardedSuccess,
    PevSignalLevelReachChestClose, PevSignalStarReachChestClose, PevSignalPurchaseCompleteEvent,
    IPlayOnEvents::OnShowPlayOnBar, ICloseAllPopupsRequestedEvent::CloseAllPopupsRequested,
    IAllPopupsClosedEvent::AllPopupsClosed, IFocusOnTutorialBalls::Focus,
    IFocusOnTutorialBalls::ClearFocus, IEnableButtonsEvent::DarkenSettingsButton,
    IPreWinScreenTopBarEvent::TopBarPreWinScreenAnimation,
    IGiveCoinsOnGameWinEvent::GiveCoinsOnGameWin,
    ISetIsInteractableForBallsExcludingGivenListEvent<
        std::int32_t>::SetIsInteractableForBallsExcludingGivenList,
    IGameInputBlockedEvent::BlockGameInput, IQuestRowInteract::Disable,
    IConceptPreviewEvent::ConceptPreviewStarted,
    IConceptPreviewEvent::ConceptPreviewCloseButtonPressed,
    IConceptPreviewEvent::ConceptPreviewQuestInspectStarted,
    IConceptPreviewEvent::ConceptPreviewQuestInspectCompleted, ICloseGameplayObjects::CloseBalls,
    ICloseGameplayObjects::CloseLevelObjects, ICloseGameplayObjects::CloseUI,
    ICloseGameplayObjects::CloseTerrain, ISendMenuPlayPowerUpUsageEvent::OnMenuPlayPowerUpUsed,
    IBallExplodeEvent::BallExplodeEvent,
    IDailyEventOpenChestPopoverEvent::DailyEventOpenChestPopoverEvent,
    IDailyEventOpenChestPopoverEvent::DailyEventPopupoverClose, IConceptEvents::ConceptStarted,
    IConceptEvents::ConceptFinished, IConceptEvents::QuestInspectStarted,
    IConceptEvents::DecorationInspectStarted, IConceptEvents::DecorationInspectCompleted,
    IConceptEvents::QuestInspectCompleted, IConceptEvents::CheckForDialogSequence,
    IConceptEvents::DecorationTutorialFinished,
    ICampaignSystem::OnIAPWhileActiveDurationTimerFinished,
    ICampaignSystem::OnRewardedWhileActiveDurationTimerFinished,
    ICampaignSystem::OnRewardedBannerLifeDurationTimerFinished,
    ICampaignSystem::OnIAPBeforeItBeginsDurationTimerFinished,
    ICampaignSystem::ControlIAPCampaignState, ICampaignSystem::ControlRewardedCampaignState,
    ICampaignSystem::OnRewardedCampaignWatched, ICampaignSystem::OnRewardedCampaignWatchedTest,
    ICampaignSystem::OnRewardedBannerLifeWatched,
    ICampaignSystem::OnRewardedCampaignInoutAnimationFinish,
    ICampaignSystem::OnIAPCampaignInoutAnimationFinish,
    ICampaignSystem::OnIAPCampaignWhileActiveDurationChanged,
    ICampaignSystem::OnRewardedCampaignWhileActiveDurationChanged, ICampaignSystem::TestUserActions,
    ICampaignSystem::OnBannerIAPCampaignPlayOnDurationTimerFinished,
    ISequenceEvents::SequenceFinished, IGameplayEvents::OpenRewardBar, IGameplayEvents::OnGameWin,
    IGameplayEvents::OnGameLose, ITestPopupEvents::OnRightClick,
    ITestPopupEvents::OnToggleRightClicker, IGameWinEvent::GameWinEvent,
    ISendLevelDesignEvents::SendLevelDesignWinEvents,
    ISendLevelDesignEvents::SendLevelDesignLoseEvents,
    IPrepareGameSceneEvent::PrepareGameSceneEvent, ILevelLoadedEvents::OnLevelLoaded,
    IUpdateServerUserData::UpdateServerUserData, ISocialMediaButtonEvents::SocialMediaButtonsEnd,
    IBattlePassTutorialEvent::BattlePassScreenOpenedForTutorial,
    IBattlePassTutorialEvent::BattlePassTutorialScrollAnimationStart,
    IBattlePassTutorialEvent::BattlePassTutorialScrollAnimationFinished,
    IBattlePassTutorialEvent::BattlePassTutorialOnClaim,
    IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency,
    IAnalyticVirtualCurrencyEvent::SpendVirtualCurrency, IAnalyticPopupEvents::PopupOpen,
    IAnalyticPopupEvents::PopupClick, IPowerUpSpawnerEvents::OnPowerUpSpawn,
    ILoadingEffectEvent::OnRetryGame, ILoadingEffectEvent::OnStartGame,
    ILoadingEffectEvent::OnFadeOut, ILoadingEffectEvent::OnReturnMap,
    ILevelPlayOpenerEvents::OnCloseTutorialArrow, ISequenceKillTrigger::OnSequenceKillTriggered,
    IPlayOnTapToSee::TapToSee, IShareScreenShoot::OnShareButton,
    IShareScreenShoot::OnShareButtonOpen, IShareScreenShoot::OnShareButtonClick,
    IButtonActivateEvents::MapButtonDeactivate, IButtonActivateEvents::MapButtonActivate,
    IButtonActivateEvents::LevelPlayButtonButtonActivate,
    IShopRewardsTutorialEvent::TutorialRewardClaimed, IShopRewardsTutorialEvent::SlideToMainTab,
    ISequenceElementKillTrigger::SequenceElementKill, IAnalyticPurchaseEvent::Purchase>;

// Gives one id per row in list order. A type listed twice appears twice, which the uniqueness
// check relies on.
template <class... T>
std::vector<std::type_index> TypeIds(Types<T...>) {
    return {typeid(T)...};
}

// Asks the bus about each row. The results keep the order of the list, so index 0 answers for
// SignalPlayOnSuccess.
template <class... T>
std::vector<bool> Declared(const di::SignalBus& bus, Types<T...>) {
    return {bus.IsDeclared<T>()...};
}

// A signal no table lists.
struct SignalNobodyDeclared {};

class SignalCatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The installer is used as a plain local object; what later tests need is the container
        // and the bus taken from it.
        SignalBusMonoInstaller installer;
        installer.InstallBindings(*container);
        bus = container->Resolve<di::SignalBus>();
    }

    // Each test has a new fixture object and so a container of its own; signals declared or
    // subscribed in one test do not reach another.
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<di::SignalBus> bus;
};

TEST_F(SignalCatalogueTest, EveryTypeOfTheTablesIsDeclaredOnceOnTheProjectBus) {
    // Set up again under capture: a type declared twice logs an error.
    test::LogCapture log;
    // The fixture's own installation ran before the log capture existed, so its errors would be
    // missed. A second container repeats the work where it can be seen.
    auto fresh = di::Container::Create();
    SignalBusMonoInstaller installer;
    installer.InstallBindings(*fresh);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << ::testing::PrintToString(log.Messages());

    const auto ids = TypeIds(Catalogue{});
    // Guards the list itself: a row added or removed by accident changes the count, even if the
    // installer changed in the same way.
    EXPECT_EQ(ids.size(), 133u);
    // A set drops repeats, so a type listed twice would make it smaller than the list. Without
    // this check a repeated row could hide a missing one behind a correct total.
    EXPECT_EQ(std::set<std::type_index>(ids.begin(), ids.end()).size(), ids.size())
        << "every row is a type of its own";
    const auto declared = Declared(*fresh->Resolve<di::SignalBus>(), Catalogue{});
    for (std::size_t i = 0; i < declared.size(); ++i) {
        // Rows are reported from 1, so index 4 is printed as row 5.
        EXPECT_TRUE(declared[i]) << "row " << i + 1 << " is not declared";
    }
}

// Fire reports failure in two ways, a false result and a log entry, and both are checked, so that
// a forgotten declaration cannot go unnoticed.
TEST_F(SignalCatalogueTest, FiringATypeOutsideTheCatalogueIsAnErrorNotASilentNoOp) {
    test::LogCapture log;
    EXPECT_FALSE(bus->Fire(SignalNobodyDeclared{}));
    EXPECT_TRUE(log.Contains("Fired undeclared signal"));
}

// With the bus as installed, a declared signal that nobody hears still counts as fired. The log
// must stay wholly empty, so even a warning would fail the test.
TEST_F(SignalCatalogueTest, DeclaredSignalsWithoutSubscribersAreDropped) {
    test::LogCapture log;
    IAnalyticPurchaseEvent::Purchase purchase;
    purchase.Currency = "USD";
    purchase.Price = 1.99;
    EXPECT_TRUE(bus->Fire(purchase));
    EXPECT_TRUE(bus->Fire(PevSignalFirstInput{}));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SignalCatalogueTest, OnlyTheThreeOptionalSubscriberSignalsStayQuietWhenUnheard) {
    // Warnings for unheard signals have to be switched on here; the test above shows that the bus
    // is quiet about them as installed.
    bus->SetWarnOnUnheardSignals(true);
    test::LogCapture log;
    EXPECT_TRUE(bus->Fire(IAllPopupsClosedEvent::AllPopupsClosed{}));
    EXPECT_TRUE(bus->Fire(PevSignalStandardItemSelected{}));
    EXPECT_TRUE(bus->Fire(PevSignalStandardItemMoveDone{}));
    // All three optional signals have been fired without a subscriber by now, and none may have
    // warned.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);

    EXPECT_TRUE(bus->Fire(PevSignalFirstInput{}));
    // The control case: an ordinary declared signal does warn, which proves that the silence above
    // belongs to those three and not to a switch without effect.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

// Five handlers write to one list, each with its own mark, so a signal that reached the wrong
// booster would leave an extra or a wrong entry.
TEST_F(SignalCatalogueTest, EachBoosterKindHasASignalTypeOfItsOwn) {
    std::vector<std::string> heard;
    // The base booster type gets a handler too, to show that it is one more separate signal and
    // does not receive those of the derived boosters.
    auto generic = bus->Subscribe<SignalEnableBoosterButton<IGPBoosterBase>>([&](const auto& s) {
        heard.push_back(std::string("generic:") + (s.enable ? "on" : "off"));
    });
    auto magnet = bus->Subscribe<SignalEnableBoosterButton<MagnetController>>([&](const auto& s) {
        heard.push_back(std::string("magnet:") + (s.enable ? "on" : "off"));
    });
    auto undo = bus->Subscribe<SignalEnableBoosterButton<UndoController>>(
        [&](const auto&) { heard.push_back("undo"); });
    auto mix = bus->Subscribe<SignalEnableBoosterButton<MixController>>(
        [&](const auto&) { heard.push_back("mix"); });
    auto freeze = bus->Subscribe<SignalEnableBoosterButton<FreezeController>>([&](const auto& s) {
        heard.push_back(std::string("freeze:") + (s.enable ? "on" : "off"));
    });

    bus->Fire(SignalEnableBoosterButton<FreezeController>{true});
    // One entry from five subscribers: the freeze signal reached its own handler and not the
    // generic one.
    EXPECT_EQ(heard, std::vector<std::string>{"freeze:on"});
    bus->Fire(SignalEnableBoosterButton<MagnetController>{false});
    bus->Fire(SignalEnableBoosterButton<IGPBoosterBase>{true});
    // The entries stand in firing order. The generic signal added just its own line, so it is not
    // spread to the boosters, and undo and mix were never called.
    EXPECT_EQ(heard, (std::vector<std::string>{"freeze:on", "magnet:off", "generic:on"}));
}

// Earning and spending are nested in one family, so a bus that matched by a common base would
// raise both counters for one signal.
TEST_F(SignalCatalogueTest, FamilySignalsAreMatchedByExactTypeNotByTheirBase) {
    int earned = 0;
    int spent = 0;
    // These handlers take no argument; they count calls and leave the signal's content alone.
    auto earn =
        bus->Subscribe<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>([&] { ++earned; });
    auto spend =
        bus->Subscribe<IAnalyticVirtualCurrencyEvent::SpendVirtualCurrency>([&] { ++spent; });
    IAnalyticVirtualCurrencyEvent::SpendVirtualCurrency signal;
    signal.Source = "Shop";
    bus->Fire(signal);
    EXPECT_EQ(earned, 0);
    EXPECT_EQ(spent, 1);
    // The family's base is not a signal that can be fired by itself; what the installer declares
    // is the concrete types.
    EXPECT_FALSE(bus->IsDeclared<IAnalyticVirtualCurrencyEvent::EventBase>());
}

// Checks that copying the signal also copies the consumables in it. If the copy shared its items
// with the original, a later change by the sender would alter what the handler had stored.
TEST_F(SignalCatalogueTest, AHandlerKeepingAnAnalyticsSignalGetsItemsOfItsOwn) {
    IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency kept;
    // The parameter is taken by value and then assigned to kept, so what survives the call went
    // through the signal's own copying twice.
    auto sub = bus->Subscribe<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(
        [&](IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency copy) { kept = copy; });

    IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency signal;
    signal.Source = "LevelWin";
    signal.CurrentLevel = 12;
    signal.ConsumableData = ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 50)};
    signal.EventListsData.Parameters->emplace_back("placement", "win");
    bus->Fire(signal);

    // The producer changes its change set after firing; the handler's copy must not follow.
    signal.ConsumableData.Item(ConsumableNames::VirtualCurrency)->SetAmount(999);
    // Plain fields come first: they show that the handler ran at all, as kept started out empty.
    EXPECT_EQ(kept.Source, "LevelWin");
    EXPECT_EQ(kept.CurrentLevel, 12);
    // The item is looked up by name and may be missing; the test stops here before the amount is
    // read through the pointer.
    ASSERT_NE(kept.ConsumableData.Item(ConsumableNames::VirtualCurrency), nullptr);
    // The sender's item now says 999. The 50 from the moment of firing shows that kept has an item
    // of its own.
    EXPECT_EQ(kept.ConsumableData.Item(ConsumableNames::VirtualCurrency)->Amount(), 50);
    // The event lists were not touched after firing, so the copy must still compare equal to the
    // sender's.
    EXPECT_EQ(kept.EventListsData, signal.EventListsData);
}

// The signal is a template over the type of the excluded ids; this uses the 32-bit form, the one
// that the catalogue lists.
TEST_F(SignalCatalogueTest, GenericInteractabilitySignalCarriesItsExclusionList) {
    using Signal = ISetIsInteractableForBallsExcludingGivenListEvent<
        std::int32_t>::SetIsInteractableForBallsExcludingGivenList;
    std::vector<std::int32_t> excluded;
    // Starts as the opposite of what is fired, so the false at the end can only have come from the
    // signal.
    bool interactable = true;
    auto sub = bus->Subscribe<Signal>([&](const Signal& s) {
        // The list is copied out because s is a reference that the handler must not keep beyond
        // the call.
        excluded = s.exclusionList;
        interactable = s.isInteractable;
    });
    // The inner braces fill the exclusion list with 4 and 9, and false goes to isInteractable. The
    // order of the ids must survive the trip, since vectors compare element by element.
    bus->Fire(Signal{{4, 9}, false});
    EXPECT_EQ(excluded, (std::vector<std::int32_t>{4, 9}));
    EXPECT_FALSE(interactable);
}

}  // namespace
}  // namespace pev
