/*
 * Shows the tutorials and the pre-play bar at level start, with control passing through finish and
 * close events. Both tutorial ticks share StartDueTutorial, which subscribes, starts the tutorial
 * and reports whether one is running. The soft tutorial and the bar then hold their tick until a
 * handler sets a flag, whereas the hard tutorial lets the level start go on. Paths on which no
 * tutorial or bar appears end the tick early, since no event would come to release the wait.
 */
#include "ticks/start/tutorial_start_ticks.h"

#include <exception>
#include <string>

#include "foundation/models/core_data_model.h"
#include "foundation/routines/wait_for.h"
#include "gameplay/board/i_tutorial_controller.h"
#include "gameplay/loop/exception_text.h"
#include "platform/base/composite_format.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "ticks/common/tick_started_log.h"
#include "ticks/start/i_hard_level_pre_play_ads_variant.h"
#include "ticks/start/i_rewarded_ad_pre_play.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_manager.h"

namespace pev {

namespace {

void LogTutorialError(std::exception_ptr error) {
    engine::Debug::LogError(std::string(kGameplayTicksErrorPrefix) + ExceptionText(error));
}

// Starts the due tutorial of `kind` with `subscription` listening for its end. The handler
// is in place before the start, so a tutorial that ends inside it is not missed; when
// nothing started, or the controller failed, the handler is dropped and false returned.
template <class Handler>
bool StartDueTutorial(ITutorialController* controller, TutorialKind kind,
                      Subscription& subscription, Handler handler) {
    // The controller is an optional injection; without one there is no tutorial to start.
    if (controller == nullptr) return false;
    try {
        // Asked before subscribing, so a level with no due tutorial of this kind leaves the
        // subscription untouched.
        if (controller->WillShowTutorial(kind) == nullptr) return false;
        subscription = controller->OnTutorialFinished().Subscribe(std::move(handler));
        if (controller->TryShowCurrentLevelTutorial()) return true;
    } catch (...) {
        LogTutorialError(std::current_exception());
    }
    // Reached both when the controller declines to start and after a caught exception.
    subscription.Reset();
    return false;
}

}  // namespace

void TickShowTutorial::Construct(di::Optional<ITutorialController> tutorialControllerBase) {
    if (tutorialControllerBase) _tutorialController = std::move(tutorialControllerBase).Get();
}

void TickShowTutorial::OnTutorialFinished() {
    // Set before the subscription is dropped. If the tutorial ends during its own start, the flag
    // is already true when Tick reaches its loop, so it does not wait at all.
    _isTutorialPopupClosed = true;
    _finishedSubscription.Reset();
}

engine::Routine TickShowTutorial::Tick() {
    LogTickStarted(this);
    if (!StartDueTutorial(_tutorialController.get(), TutorialKind::MultiStepsSoft,
                          _finishedSubscription, [this] { OnTutorialFinished(); })) {
        co_return;
    }
    while (!_isTutorialPopupClosed) co_yield WaitFor::EndOfFrame();
}

void TickShowHardTutorial::Construct(di::Optional<ITutorialController> tutorialControllerBase) {
    if (tutorialControllerBase) _tutorialController = std::move(tutorialControllerBase).Get();
}

void TickShowHardTutorial::OnTutorialFinished() {
    _finishedSubscription.Reset();
}

engine::Routine TickShowHardTutorial::Tick() {
    LogTickStarted(this);
    // The result is ignored because this tick does not wait; the subscription stays in the member
    // until the finish handler resets it.
    StartDueTutorial(_tutorialController.get(), TutorialKind::MultiStepsHard, _finishedSubscription,
                     [this] { OnTutorialFinished(); });
    co_return;
}

void TickShowPrePlayBar::Construct(std::shared_ptr<PopupManager> popupManager,
                                   std::shared_ptr<IHardLevelPrePlayAdsVariant> prePlayAds,
                                   std::shared_ptr<IRewardedAdPrePlay> rewardedAdPrePlay,
                                   std::shared_ptr<CoreDataModel> coreDataModel) {
    _popupManager = std::move(popupManager);
    _prePlayAds = std::move(prePlayAds);
    _rewardedAdPrePlay = std::move(rewardedAdPrePlay);
    _coreDataModel = std::move(coreDataModel);
}

void TickShowPrePlayBar::CheckPrePlayBarClose(Popup* popup) {
    if (popup == nullptr) return;
    // The close event reports other popups too, so the bar is recognised by name or, when
    // prePlayAdsBar is set, by being that very object.
    const bool own = popup->name() == _prePlayAds->SetLevelString() ||
                     (prePlayAdsBar && popup == prePlayAdsBar.Get());
    if (!own) return;
    _isPrePlayBarClosed = true;
    _closedSubscription.Reset();
}

engine::Routine TickShowPrePlayBar::Tick() {
    // The opening level itself is still skipped: with 3, levels 1 to 3 show no bar and level 4 is
    // the first that does. In the editor the level is not checked.
    if (!engine::Application::isEditor() &&
        _rewardedAdPrePlay->OpeningLevel() >= _coreDataModel->CurrentLevel()) {
        co_return;
    }
    const std::string name = _prePlayAds->SetLevelString();
    Popup* bar = _popupManager->GetPopupWithGiveName(name);
    if (bar == nullptr) {
        // A bar that cannot open would hold the level start for ever.
        engine::Debug::LogError(Format(kNoBarLog, name));
        co_return;
    }
    _popupManager->OpenPopup(bar, true);
    _closedSubscription = _popupManager->PopupClosed().Subscribe(
        [this](Popup* popup) { CheckPrePlayBarClose(popup); });
    while (!_isPrePlayBarClosed) co_yield nullptr;
}

}  // namespace pev
