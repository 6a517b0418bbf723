/*
 * Runs the battle pass, piggy bank and shop-rewards tutorial steps as coroutines. The simple steps
 * call a controller or fire a signal and end at once; the scroll step and the shop-rewards step
 * stay suspended until an event sets a flag they wait on. Controllers and the signal bus are
 * looked up in the references at each run, and a missing one is logged and ends the step early.
 * The order of subscribing and firing matters in the two waiting steps.
 */
#include "tutorial/steps/features/tutorial_step_features.h"

#include <string>

#include "foundation/routines/wait_for.h"
#include "platform/engine/debug.h"
#include "startup/signals/feature_signals.h"
#include "startup/signals/ui_signals.h"
#include "tutorial/references/vared3a_tutorial_references.h"

namespace pev {

namespace {

// Null references and references of another kind both make the cast null, so callers need only one
// null test.
IBattlePassController* BattlePass(const std::shared_ptr<TutorialReferences>& references,
                                  const char* step) {
    auto* game = dynamic_cast<Vared3ATutorialReferences*>(references.get());
    if (game && game->battlePassController) return game->battlePassController.get();
    engine::Debug::LogWarning(std::string(step) + " | No battle pass here; nothing happens.");
    return nullptr;
}

di::SignalBus* Bus(const std::shared_ptr<TutorialReferences>& references, const char* step) {
    if (references && references->signalBus) return references->signalBus.get();
    engine::Debug::LogError(std::string(step) + " | No signal bus; the step is skipped.");
    return nullptr;
}

}  // namespace

engine::Routine TutorialStepBattlePassStart::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    _references = references;
    if (auto* pass = BattlePass(references, kTypeName)) pass->StartBattlePass();
    // Makes the body a coroutine: without a `co_return` or `co_yield` this would be a plain
    // function that never returns its Routine.
    co_return;
}

engine::Routine TutorialStepBattlePassStartEventSequence::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    _references = references;
    if (auto* pass = BattlePass(references, kTypeName)) {
        // The source is set first; the other way round, the open event would go out before the
        // change.
        pass->StartEventSequence(kSource);
        pass->SendOpenEvent();
    }
    co_return;
}

engine::Routine TutorialStepBattlePassInvokeOpenedScreenForTutorialEvent::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    _references = references;
    if (auto* bus = Bus(references, kTypeName))
        bus->Fire(IBattlePassTutorialEvent::BattlePassScreenOpenedForTutorial{});
    co_return;
}

engine::Routine TutorialStepBattlePassInvokeAnimationStartEvent::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    _references = references;
    // A flag left true by an earlier run would let the wait below pass at once.
    isTutorialStepFinished = false;
    auto* bus = Bus(references, kTypeName);
    if (!bus) co_return;
    // Heard before the start is fired: a screen may report the end inside the start.
    Subscription finished =
        bus->Subscribe<IBattlePassTutorialEvent::BattlePassTutorialScrollAnimationFinished>(
            [this] { isTutorialStepFinished = true; });
    bus->Fire(IBattlePassTutorialEvent::BattlePassTutorialScrollAnimationStart{});
    co_yield UntilStepFinished();
    finished.Reset();
}

engine::Routine TutorialStepPiggyBankStart::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    auto* game = dynamic_cast<Vared3ATutorialReferences*>(references.get());
    if (game && game->PiggyBankController) {
        game->PiggyBankController->StartPiggyBank();
    } else {
        engine::Debug::LogWarning(kNoControllerLog);
    }
    co_return;
}

engine::Routine TutorialStepShowShopRewardsTutorial::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    _references = references;
    _isFirstRewardClaim = false;
    _isReturnMainTab = false;
    _closedUnclaimed = false;
    co_yield WaitFor::Seconds(kOpenDelay);
    auto* bus = Bus(references, kTypeName);
    // A non-null bus also proves `references` non-null, since Bus tests that first, so the popup
    // manager can be read here.
    if (!bus || !references->popupManager) co_return;
    PopupManager& popups = *references->popupManager;
    // Its opening animation is not waited for.
    static_cast<void>(popups.OpenPopup(kStepTwoPopup, true));
    claimed_ = bus->Subscribe<IShopRewardsTutorialEvent::TutorialRewardClaimed>(
        [this] { ShopRewardsClaimed(); });
    Subscription closed = popups.PopupClosed().Subscribe([this](Popup* popup) {
        // Other popups closing are ignored, and so is a close that follows a claim already noted.
        if (_isFirstRewardClaim || !popup || popup->name() != kStepTwoPopup) return;
        engine::Debug::LogWarning(kClosedUnclaimedLog);
        _closedUnclaimed = true;
    });
    co_yield engine::WaitUntil([this] { return _isFirstRewardClaim || _closedUnclaimed; });
    closed.Reset();
    // The claim flag decides, not the close flag, so a claim wins when both are set.
    if (!_isFirstRewardClaim) {
        // The subscription is a member and would outlive this run; a later claim would then still
        // record the tutorial.
        claimed_.Reset();
        // The map run that locked the map for this tutorial must not stay locked.
        bus->Fire(IButtonActivateEvents::MapButtonActivate{});
        co_return;
    }
    // Subscribed before the map is unlocked, so a slide reported during the Fire call counts too.
    slided_ =
        bus->Subscribe<IShopRewardsTutorialEvent::SlideToMainTab>([this] { OnScreenSlided(); });
    bus->Fire(IButtonActivateEvents::MapButtonActivate{});
    co_yield engine::WaitUntil([this] { return _isReturnMainTab; });
}

void TutorialStepShowShopRewardsTutorial::ShopRewardsClaimed() {
    if (_references && _references->popupManager)
        static_cast<void>(_references->popupManager->ClosePopup(kStepTwoPopup, false));
    claimed_.Reset();
    if (_references && _references->TutorialDataModel)
        _references->TutorialDataModel->ShownTutorialsAdd(kTutorialName);
    // Set last, so the popup close is requested and the tutorial recorded before the waiting
    // routine sees the claim.
    _isFirstRewardClaim = true;
}

void TutorialStepShowShopRewardsTutorial::OnScreenSlided() {
    slided_.Reset();
    _isReturnMainTab = true;
}

}  // namespace pev
