/*
 * Decides from the current level, its fail count and the record of earlier popups whether to open
 * the cross promotion popup, and runs that decision in two kinds of sequence. Decide also prepares
 * the opening by storing the game in the controller, so both elements call it once per run and
 * open the popup only on Open. The newer element awaits a task that the popup's closing completes;
 * the older one reports through a callback when its own popup closes.
 */
#include "reward_features/cross_promo/cross_promo_sequence_controller_new.h"

#include <utility>

#include "platform/engine/debug.h"

namespace pev {

// Takes its arguments as const and only asks; storing the game and recording a lose popup are left
// to Decide.
bool CrossPromoSequenceDecision::HasAction(const CrossPromoDataController& controller,
                                           const CoreDataModel& coreDataModel,
                                           const CrossPromoDataModel& crossPromoDataModel) {
    if (crossPromoDataModel.DoNotShowAgain()) return false;
    const auto level = coreDataModel.CurrentLevel();
    const auto fails = coreDataModel.LevelFailCount();
    // The fail count selects the rule: 0 looks in the win list, a positive count in the lose
    // ranges, and a negative one answers false.
    if (fails == 0) return controller.IsCurrentLevelWinLevel(level);
    return fails > 0 && !crossPromoDataModel.IsLosePopupShown() &&
           controller.IsCurrentLevelInLoseLevelRange(level);
}

// Changes both the controller and the promotion model, so it is not a mere query. A lose popup
// recorded with end level 30 stays marked as shown through level 30, and the mark is cleared at
// level 31 before the rules are tested.
CrossPromoSequenceDecision::Outcome CrossPromoSequenceDecision::Decide(
    CrossPromoDataController& controller, const CoreDataModel& coreDataModel,
    CrossPromoDataModel& crossPromoDataModel) {
    if (crossPromoDataModel.DoNotShowAgain()) return Outcome::Nothing;
    const auto level = coreDataModel.CurrentLevel();
    const auto fails = coreDataModel.LevelFailCount();
    // Past the range it was shown in: a later lose range may show it again.
    if (crossPromoDataModel.IsLosePopupShown() && level > crossPromoDataModel.LoseRangeEndLevel())
        crossPromoDataModel.SetIsLosePopupShown(false);
    if (fails > 0) {
        if (!crossPromoDataModel.IsLosePopupShown() &&
            controller.IsCurrentLevelInLoseLevelRange(level)) {
            // Without the range it was chosen in there is no end to record: nothing opens
            // (the controller has logged it).
            const auto end = controller.GetCurrentLoseLevelRangeEndLevel();
            if (!end) return Outcome::Nothing;
            controller.SetGameNameAndLinkForLoseSequence();
            // Recording the range's end keeps further fails up to that level from opening the
            // popup again.
            crossPromoDataModel.SetLosePopupShown(*end);
            return Outcome::Open;
        }
    } else if (fails == 0 && controller.IsCurrentLevelWinLevel(level)) {
        // The game is stored before Open is returned, so the popup's lookups by stored name are
        // ready when the caller opens it.
        controller.SetGameNameAndLinkForWinSequence(level);
        return Outcome::Open;
    }
    // Also reached after a fail in a lose range whose popup was already shown.
    return Outcome::Default;
}

// ---- the "Map" list's element

CrossPromoSequenceControllerNew::CrossPromoSequenceControllerNew(
    di::Optional<CrossPromoDataController> crossPromoDataController,
    di::Optional<CoreDataModel> coreDataModel, di::Optional<PopupManager> popupManager,
    di::Optional<CrossPromoDataModel> crossPromoDataModel)
    : _crossPromoDataController(std::move(crossPromoDataController).Get()),
      _coreDataModel(std::move(coreDataModel).Get()),
      _popupManager(std::move(popupManager).Get()),
      _crossPromoDataModel(std::move(crossPromoDataModel).Get()) {}

bool CrossPromoSequenceControllerNew::HasAction() {
    // Composed is tested first, so the pointers are dereferenced only when all four are set.
    return Composed() && CrossPromoSequenceDecision::HasAction(
                             *_crossPromoDataController, *_coreDataModel, *_crossPromoDataModel);
}

tasks::FrameTask<> CrossPromoSequenceControllerNew::StartTaskAsync(tasks::CancellationToken) {
    if (!Composed()) co_return;
    const auto outcome = CrossPromoSequenceDecision::Decide(*_crossPromoDataController,
                                                            *_coreDataModel, *_crossPromoDataModel);
    if (outcome == CrossPromoSequenceDecision::Outcome::Default) {
        engine::Debug::Log(kDefaultLog);
        co_return;
    }
    if (outcome != CrossPromoSequenceDecision::Outcome::Open) co_return;
    // Each run needs a new source, because one completed by an earlier popup would end this wait
    // at once.
    CompletionSource = tasks::FrameTaskCompletionSource<>();
    // The task is taken before the popup opens, so a result set during opening is not lost to the
    // await below.
    auto closed = CompletionSource.Task();
    if (!wait_.Open(*_popupManager, _crossPromoDataController->GetCurrentGamePopupName(),
                    "CrossPromoSequenceControllerNew", [this] { CompletionSource.TrySetResult(); }))
        co_return;
    co_await std::move(closed);
}

// ---- the callback chain's element

void CrossPromoSequenceController::Construct(
    di::Optional<CrossPromoDataController> crossPromoDataController,
    di::Optional<CoreDataModel> coreDataModel, di::Optional<PopupManager> popupManager,
    di::Optional<CrossPromoDataModel> crossPromoDataModel) {
    _crossPromoDataController = std::move(crossPromoDataController).Get();
    _coreDataModel = std::move(coreDataModel).Get();
    _popupManager = std::move(popupManager).Get();
    _crossPromoDataModel = std::move(crossPromoDataModel).Get();
}

void CrossPromoSequenceController::StartElementSequence() {
    // Rearming comes before any ReportOnce call, so that this run can make its own single report.
    RearmReport();
    // The null tests stand ahead of Decide, which dereferences the pointers. Nothing and Default
    // both end as NoAction here.
    if (!_crossPromoDataController || !_coreDataModel || !_popupManager || !_crossPromoDataModel ||
        CrossPromoSequenceDecision::Decide(*_crossPromoDataController, *_coreDataModel,
                                           *_crossPromoDataModel) !=
            CrossPromoSequenceDecision::Outcome::Open) {
        ReportOnce(SequenceActions::NoAction);
        return;
    }
    const std::string popupName = _crossPromoDataController->GetCurrentGamePopupName();
    // The handler captures this, so the subscription is kept in closed_ and OnDestroy can drop it
    // before the element is gone.
    closed_ =
        _popupManager->PopupClosed().Subscribe([this](Popup* popup) { OnPopupClosed(popup); });
    _popupManager->OpenPopup(popupName, true);
    // The pointer found here is what OnPopupClosed compares with, to tell this element's popup
    // from others.
    _sequencePopup = _popupManager->GetPopupWithGiveName(popupName);
    // A popup that did not open would hold the chain for good.
    if (_sequencePopup == nullptr || !_popupManager->IsPopupInStack(_sequencePopup)) {
        engine::Debug::LogError("CrossPromoSequenceController | " + popupName +
                                " did not open; the chain goes on without it");
        // Unsubscribing first keeps a later closing from reporting on a run that has already
        // ended.
        closed_.Reset();
        ReportOnce(SequenceActions::NoAction);
    }
}

void CrossPromoSequenceController::OnPopupClosed(Popup* popup) {
    // The manager's event also brings the closing of other popups, which must not complete this
    // step.
    if (popup == nullptr || popup != _sequencePopup) return;
    // The subscription ends before the report, so popups closed by whatever the report sets off do
    // not come back here.
    closed_.Reset();
    ReportOnce(SequenceActions::Complete);
}

}  // namespace pev
