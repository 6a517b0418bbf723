/*
 * Sets up one signal bus and registers a long, flat list of signal types for it. A declaration is
 * keyed by a C++ type, so two instantiations of one template, or two structs nested in the same
 * interface, need a line each. The method has no condition and no statement uses the result of
 * another, so the whole list is declared whenever the installer runs. A new signal needs its own
 * line here before anything fires it.
 */
#include "app/installers/signal_bus_mono_installer.h"

#include <cstdint>

#include "boosters/freeze_controller.h"
#include "boosters/i_gp_booster_base.h"
#include "boosters/magnet_controller.h"
#include "boosters/mix_controller.h"
#include "boosters/undo_controller.h"
#include "platform/di/signal_bus_installer.h"
#include "startup/signals/signal_catalogue.h"

namespace pev {

void SignalBusMonoInstaller::InstallBindings(di::Container& Container) {
    // The bus goes in ahead of the declarations that configure it, and into the same container
    // that each of them receives. Keep this the first statement when the list grows.
    di::SignalBusInstaller::Install(Container);

    // Gameplay package and the app-wide signals.
    di::DeclareSignal<SignalPlayOnSuccess>(Container);
    // The rewarded success is a type of its own rather than a flag on SignalPlayOnSuccess, so code
    // that handles both needs a subscription for each.
    di::DeclareSignal<SignalPlayOnSuccessWithRewarded>(Container);
    di::DeclareSignal<SignalPlayOnFail>(Container);
    // Five instantiations of one template, which C++ treats as unrelated types even where their
    // arguments share a base class. The IGPBoosterBase line therefore does not cover the four
    // below it, and a further controller with its own instantiation needs another line.
    di::DeclareSignal<SignalEnableBoosterButton<IGPBoosterBase>>(Container);
    di::DeclareSignal<SignalEnableBoosterButton<MagnetController>>(Container);
    di::DeclareSignal<SignalEnableBoosterButton<UndoController>>(Container);
    di::DeclareSignal<SignalEnableBoosterButton<MixController>>(Container);
    di::DeclareSignal<SignalEnableBoosterButton<FreezeController>>(Container);
    di::DeclareSignal<SignalEnableSettingsButton>(Container);
    di::DeclareSignal<PevSignalBoosterSelected>(Container);
    di::DeclareSignal<PevSignalBoosterUsageAborted>(Container);
    di::DeclareSignal<PevSignalBoosterUsageCompleted>(Container);
    di::DeclareSignal<PevSignalBoosterTargetSelected>(Container);
    di::DeclareSignal<PevSignalBoosterDisabled>(Container);
    di::DeclareSignal<PevSignalGPBoosterTryDecrement>(Container);
    di::DeclareSignal<PevSignalTapToSkipActivated>(Container);
    di::DeclareSignal<PevSignalLoadScene>(Container);
    di::DeclareSignal<SignalApplicationPause>(Container);
    di::DeclareSignal<SignalLevelQuit>(Container);
    di::DeclareSignal<SignalGameQuit>(Container);
    di::DeclareSignal<SignalContinueGameplay>(Container);
    di::DeclareSignal<SignalPauseGameplay>(Container);
    di::DeclareSignal<SignalOnTutorialShow>(Container);
    di::DeclareSignal<SignalPlayOnBannerPurchaseSuccess>(Container);
    di::DeclareSignal<PevSignalMPPowerUpsSpawned>(Container);

    // Match-3D gameplay package and the goal events.
    di::DeclareSignal<PevSignalPlayOnFail>(Container);
    // Out of moves and timeout each have a plain and a rewarded success type, four in all. The
    // variant is told by the type, so a handler meant for every case has to subscribe four times.
    di::DeclareSignal<PevSignalPlayOnSuccessOutOfMoves>(Container);
    di::DeclareSignal<PevSignalPlayOnSuccessOutOfMovesRewarded>(Container);
    di::DeclareSignal<PevSignalPlayOnSuccessTimeout>(Container);
    di::DeclareSignal<PevSignalPlayOnSuccessTimeoutRewarded>(Container);
    // Banner purchases are split by the same two endings. SignalPlayOnBannerPurchaseSuccess,
    // declared further up, is a third type and does not stand in for either of these.
    di::DeclareSignal<PevSignalPlayOnBannerPurchaseSuccessTimeout>(Container);
    di::DeclareSignal<PevSignalPlayOnBannerPurchaseSuccessOutOfMoves>(Container);
    // From here on many signals are structs nested in an interface, which serves to group their
    // names. Declaring one says nothing about its siblings: another struct added to IGoalEvents
    // would stay undeclared until it got a line of its own.
    di::DeclareSignal<IGoalEvents::OnItemCollected>(Container);
    di::DeclareSignal<IGoalEvents::OnItemUnCollected>(Container);
    di::DeclareSignal<IPevSignalCrownItemsEvents::HourglassMoveDone>(Container);
    di::DeclareSignal<IPevSignalBottomBoosterEvents::FreezeStart>(Container);
    di::DeclareSignal<IPevSignalBottomBoosterEvents::UndoUse>(Container);
    di::DeclareSignal<IPevSignalMenuPlayEvents::MenuPlayRocketUIStart>(Container);
    di::DeclareSignal<IPevSignalMenuPlayEvents::MenuPlayHourglassUIStart>(Container);
    di::DeclareSignal<IPevSignalDailyEventGameplayEvents::DailyEventItemCollect>(Container);
    di::DeclareSignal<IPevSignalDailyEventGameplayEvents::DailyEventItemCollectCount>(Container);
    // OptionalSubscriber marks a signal that may be fired while nobody listens. The lines without
    // it keep whatever response to a missing subscriber the bus is configured with, so drop the
    // option only if a handler is sure to exist at every firing.
    di::DeclareSignal<PevSignalStandardItemSelected>(Container).OptionalSubscriber();
    di::DeclareSignal<PevSignalStandardItemMoveDone>(Container).OptionalSubscriber();
    di::DeclareSignal<PevSignalFirstInput>(Container);
    di::DeclareSignal<PevSignalStarRewardedSuccess>(Container);
    di::DeclareSignal<PevSignalLevelReachChestClose>(Container);
    di::DeclareSignal<PevSignalStarReachChestClose>(Container);
    di::DeclareSignal<PevSignalPurchaseCompleteEvent>(Container);

    // Families of object signals.
    di::DeclareSignal<IPlayOnEvents::OnShowPlayOnBar>(Container);
    di::DeclareSignal<ICloseAllPopupsRequestedEvent::CloseAllPopupsRequested>(Container);
    // The request to close popups, one line up, keeps the default response to a missing
    // subscriber, while this notice that they have closed may go out unheard.
    di::DeclareSignal<IAllPopupsClosedEvent::AllPopupsClosed>(Container).OptionalSubscriber();
    di::DeclareSignal<IFocusOnTutorialBalls::Focus>(Container);
    di::DeclareSignal<IFocusOnTutorialBalls::ClearFocus>(Container);
    di::DeclareSignal<IEnableButtonsEvent::DarkenSettingsButton>(Container);
    di::DeclareSignal<IPreWinScreenTopBarEvent::TopBarPreWinScreenAnimation>(Container);
    di::DeclareSignal<IGiveCoinsOnGameWinEvent::GiveCoinsOnGameWin>(Container);
    // The template argument is part of the signal's identity, because a struct nested in a
    // template is a different type for each instantiation. Only the 32-bit form is declared:
    // firing the same signal through an std::int64_t instantiation would use an undeclared type,
    // even with the same ids in it.
    di::DeclareSignal<ISetIsInteractableForBallsExcludingGivenListEvent<
        std::int32_t>::SetIsInteractableForBallsExcludingGivenList>(Container);
    di::DeclareSignal<IGameInputBlockedEvent::BlockGameInput>(Container);
    di::DeclareSignal<IQuestRowInteract::Disable>(Container);
    // The preview signals resemble those of IConceptEvents further down but are separate types. A
    // handler for ConceptPreviewQuestInspectStarted, for example, is not a handler for
    // QuestInspectStarted.
    di::DeclareSignal<IConceptPreviewEvent::ConceptPreviewStarted>(Container);
    di::DeclareSignal<IConceptPreviewEvent::ConceptPreviewCloseButtonPressed>(Container);
    di::DeclareSignal<IConceptPreviewEvent::ConceptPreviewQuestInspectStarted>(Container);
    di::DeclareSignal<IConceptPreviewEvent::ConceptPreviewQuestInspectCompleted>(Container);
    // Closing is split into four signals, for balls, level objects, UI and terrain, so a sender
    // that wants all of them closed has to fire each one.
    di::DeclareSignal<ICloseGameplayObjects::CloseBalls>(Container);
    di::DeclareSignal<ICloseGameplayObjects::CloseLevelObjects>(Container);
    di::DeclareSignal<ICloseGameplayObjects::CloseUI>(Container);
    di::DeclareSignal<ICloseGameplayObjects::CloseTerrain>(Container);
    di::DeclareSignal<ISendMenuPlayPowerUpUsageEvent::OnMenuPlayPowerUpUsed>(Container);
    // The signal is the nested struct, not the interface of nearly the same name around it. The
    // same care is needed with GameWinEvent, PrepareGameSceneEvent and UpdateServerUserData below,
    // where naming the outer interface would give the bus a type that is not declared.
    di::DeclareSignal<IBallExplodeEvent::BallExplodeEvent>(Container);
    di::DeclareSignal<IDailyEventOpenChestPopoverEvent::DailyEventOpenChestPopoverEvent>(Container);
    di::DeclareSignal<IDailyEventOpenChestPopoverEvent::DailyEventPopupoverClose>(Container);
    di::DeclareSignal<IConceptEvents::ConceptStarted>(Container);
    di::DeclareSignal<IConceptEvents::ConceptFinished>(Container);
    di::DeclareSignal<IConceptEvents::QuestInspectStarted>(Container);
    di::DeclareSignal<IConceptEvents::DecorationInspectStarted>(Container);
    di::DeclareSignal<IConceptEvents::DecorationInspectCompleted>(Container);
    di::DeclareSignal<IConceptEvents::QuestInspectCompleted>(Container);
    di::DeclareSignal<IConceptEvents::CheckForDialogSequence>(Container);
    di::DeclareSignal<IConceptEvents::DecorationTutorialFinished>(Container);
    // The IAP and rewarded campaigns use parallel but separate types, such as
    // OnIAPWhileActiveDurationTimerFinished and its OnRewarded counterpart. A change to one side
    // of a pair, or a new signal for it, does not carry over to the other.
    di::DeclareSignal<ICampaignSystem::OnIAPWhileActiveDurationTimerFinished>(Container);
    di::DeclareSignal<ICampaignSystem::OnRewardedWhileActiveDurationTimerFinished>(Container);
    di::DeclareSignal<ICampaignSystem::OnRewardedBannerLifeDurationTimerFinished>(Container);
    di::DeclareSignal<ICampaignSystem::OnIAPBeforeItBeginsDurationTimerFinished>(Container);
    di::DeclareSignal<ICampaignSystem::ControlIAPCampaignState>(Container);
    di::DeclareSignal<ICampaignSystem::ControlRewardedCampaignState>(Container);
    di::DeclareSignal<ICampaignSystem::OnRewardedCampaignWatched>(Container);
    // Signals with Test in their names are declared like the rest, in every run, since nothing in
    // this method depends on a build or user setting.
    di::DeclareSignal<ICampaignSystem::OnRewardedCampaignWatchedTest>(Container);
    di::DeclareSignal<ICampaignSystem::OnRewardedBannerLifeWatched>(Container);
    di::DeclareSignal<ICampaignSystem::OnRewardedCampaignInoutAnimationFinish>(Container);
    di::DeclareSignal<ICampaignSystem::OnIAPCampaignInoutAnimationFinish>(Container);
    di::DeclareSignal<ICampaignSystem::OnIAPCampaignWhileActiveDurationChanged>(Container);
    di::DeclareSignal<ICampaignSystem::OnRewardedCampaignWhileActiveDurationChanged>(Container);
    di::DeclareSignal<ICampaignSystem::TestUserActions>(Container);
    di::DeclareSignal<ICampaignSystem::OnBannerIAPCampaignPlayOnDurationTimerFinished>(Container);
    di::DeclareSignal<ISequenceEvents::SequenceFinished>(Container);
    di::DeclareSignal<IGameplayEvents::OpenRewardBar>(Container);
    // OnGameWin and IGameWinEvent::GameWinEvent, a few lines down, are two signals despite their
    // close names. A subscriber has to name the one that its sender fires.
    di::DeclareSignal<IGameplayEvents::OnGameWin>(Container);
    di::DeclareSignal<IGameplayEvents::OnGameLose>(Container);
    di::DeclareSignal<ITestPopupEvents::OnRightClick>(Container);
    di::DeclareSignal<ITestPopupEvents::OnToggleRightClicker>(Container);
    di::DeclareSignal<IGameWinEvent::GameWinEvent>(Container);
    di::DeclareSignal<ISendLevelDesignEvents::SendLevelDesignWinEvents>(Container);
    di::DeclareSignal<ISendLevelDesignEvents::SendLevelDesignLoseEvents>(Container);
    di::DeclareSignal<IPrepareGameSceneEvent::PrepareGameSceneEvent>(Container);
    di::DeclareSignal<ILevelLoadedEvents::OnLevelLoaded>(Container);
    di::DeclareSignal<IUpdateServerUserData::UpdateServerUserData>(Container);
    di::DeclareSignal<ISocialMediaButtonEvents::SocialMediaButtonsEnd>(Container);
    di::DeclareSignal<IBattlePassTutorialEvent::BattlePassScreenOpenedForTutorial>(Container);
    di::DeclareSignal<IBattlePassTutorialEvent::BattlePassTutorialScrollAnimationStart>(Container);
    di::DeclareSignal<IBattlePassTutorialEvent::BattlePassTutorialScrollAnimationFinished>(
        Container);
    di::DeclareSignal<IBattlePassTutorialEvent::BattlePassTutorialOnClaim>(Container);
    di::DeclareSignal<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(Container);
    di::DeclareSignal<IAnalyticVirtualCurrencyEvent::SpendVirtualCurrency>(Container);
    di::DeclareSignal<IAnalyticPopupEvents::PopupOpen>(Container);
    di::DeclareSignal<IAnalyticPopupEvents::PopupClick>(Container);
    di::DeclareSignal<IPowerUpSpawnerEvents::OnPowerUpSpawn>(Container);
    di::DeclareSignal<ILoadingEffectEvent::OnRetryGame>(Container);
    di::DeclareSignal<ILoadingEffectEvent::OnStartGame>(Container);
    di::DeclareSignal<ILoadingEffectEvent::OnFadeOut>(Container);
    di::DeclareSignal<ILoadingEffectEvent::OnReturnMap>(Container);
    di::DeclareSignal<ILevelPlayOpenerEvents::OnCloseTutorialArrow>(Container);
    // Not to be confused with ISequenceElementKillTrigger::SequenceElementKill near the end of the
    // list: the two are declared separately, and a handler for one is not called for the other.
    di::DeclareSignal<ISequenceKillTrigger::OnSequenceKillTriggered>(Container);
    di::DeclareSignal<IPlayOnTapToSee::TapToSee>(Container);
    di::DeclareSignal<IShareScreenShoot::OnShareButton>(Container);
    di::DeclareSignal<IShareScreenShoot::OnShareButtonOpen>(Container);
    di::DeclareSignal<IShareScreenShoot::OnShareButtonClick>(Container);
    di::DeclareSignal<IButtonActivateEvents::MapButtonDeactivate>(Container);
    di::DeclareSignal<IButtonActivateEvents::MapButtonActivate>(Container);
    di::DeclareSignal<IButtonActivateEvents::LevelPlayButtonButtonActivate>(Container);
    di::DeclareSignal<IShopRewardsTutorialEvent::TutorialRewardClaimed>(Container);
    di::DeclareSignal<IShopRewardsTutorialEvent::SlideToMainTab>(Container);
    di::DeclareSignal<ISequenceElementKillTrigger::SequenceElementKill>(Container);
    di::DeclareSignal<IAnalyticPurchaseEvent::Purchase>(Container);
}

}  // namespace pev
