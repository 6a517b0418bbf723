/*
 * Animates the cat on the win-streak ladder from the values shown last to the saved ones. Start
 * launches OpeningRoutine, which places the cat and bars at the old streak and then hands over to
 * CheckDataAndInitAnimationAsync; that climbs, falls or stays, and finally syncs the shown values
 * and reports the end. Skeleton animations are chained through a queue of one-shot handlers that
 * run at the next completion event. Tasks can outlive the popup, so they hold a copy of the shared
 * alive_ flag and test it after waiting, before they touch members again.
 */
#include "live_events/win_streak/ladder/win_streak_main_popup_animation_controller.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "foundation/models/win_streak_data_model.h"
#include "live_events/win_streak/audio/win_streak_audio_controller.h"
#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "live_events/win_streak/ladder/win_streak_main_popup_controller.h"
#include "live_events/win_streak/ladder/win_streak_progress_bar_ui.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/tasks/frame_tasks.h"
#include "platform/tween/transform_tweens.h"

namespace pev {
namespace {

// Animation names are built only for one to three balloons, so a life count of 0 is shown as 1 and
// a count of 4 as 3.
int Balloons(int b) {
    return std::clamp(b, 1, 3);
}

// Named("Char_Climb", 2) gives "Char_Climb_X2".
std::string Named(const char* role, int b) {
    return std::string(role) + "_X" + std::to_string(Balloons(b));
}

}  // namespace

float WinStreakAnimationControllerDurationHelper::FullRungDuration() const {
    // Brought into the range the way the editor's clamp does: below the minimum first.
    float d = 0.0f;
    // d starts at zero, so a positive minimum is the result; with the one-second defaults a full
    // rung takes one second.
    if (d < PartialProgressDurationMin)
        d = PartialProgressDurationMin;
    else if (d > PartialProgressDurationMax)
        d = PartialProgressDurationMax;
    return d;
}

std::string WinStreakCatAnimationNames::Start(int b) {
    return Named("Char_Start", b);
}
std::string WinStreakCatAnimationNames::Climb(int b) {
    return Named("Char_Climb", b);
}
std::string WinStreakCatAnimationNames::Air(int b) {
    return Named("Char_Air", b);
}
std::string WinStreakCatAnimationNames::Reward(int b) {
    return Named("Char_Reward", b);
}
std::string WinStreakCatAnimationNames::Finish(int b) {
    return Named("Char_FinalStage", b);
}
std::string WinStreakCatAnimationNames::FinishLoop(int b) {
    return Named("Char_FinalStageLoop", b);
}
// Has its own name pattern, from no balloons up to the life count: three lives give
// "Char_Start_0to3".
std::string WinStreakCatAnimationNames::Inflate(int b) {
    return "Char_Start_0to" + std::to_string(Balloons(b));
}

void WinStreakMainPopupAnimationController::Construct(
    std::shared_ptr<WinStreakDataController> winStreakDataController,
    std::shared_ptr<WinStreakSystemController> winStreakSystemController,
    std::shared_ptr<WinStreakAudioController> winStreakAudioController) {
    _winStreakDataController = std::move(winStreakDataController);
    _winStreakSystemController = std::move(winStreakSystemController);
    _winStreakAudioController = std::move(winStreakAudioController);
}

void WinStreakMainPopupAnimationController::Start() {
    if (skeletonAnimation)
        completion_ = skeletonAnimation->Complete().Subscribe(
            [this](const skeleton::TrackEntry& entry) { OnAnimationComplete(entry); });
    // The methods below use these pointers without testing them, so nothing may start unless they
    // are all set and the ladder has at least one bar.
    if (!_winStreakMainPopupController || !_winStreakDataController ||
        !_winStreakSystemController || !_winStreakDataController->ActiveRun() ||
        _winStreakMainPopupController->ProgressBarList.empty()) {
        engine::Debug::LogError(
            "WinStreakMainPopupAnimationController | The ladder is not built; the cat does not "
            "move.");
        return;
    }
    StartCoroutine(OpeningRoutine());
}

// The flag is cleared first. Suspended tasks own a share of it, so they can still read it after
// this object is gone and return without touching its members.
void WinStreakMainPopupAnimationController::OnDestroy() {
    *alive_ = false;
    completion_.Reset();
    _handlers.clear();
    if (_winStreakAudioController) _winStreakAudioController->StopWinStreakAmbianceSound();
}

engine::Routine WinStreakMainPopupAnimationController::OpeningRoutine() {
    if (_winStreakAudioController) _winStreakAudioController->PlayWinStreakAmbianceSound();
    WinStreakMainPopupController& popup = *_winStreakMainPopupController;
    // The counter and the cat start from the same streak. _tempTotalStreak keeps that value for
    // the later choice between climbing, falling and staying, while progressTextValue changes as
    // the counter runs.
    _tempTotalStreak = progressTextValue = popup.GetInitTotalStreak();
    ShowProgressText();
    const auto& temp = _winStreakSystemController->GetTempDataModel();
    const auto& model = popup.DataModel();
    engine::Debug::Log(
        Format("WinStreak | Popup opens: TempProgress {0}, Progress {1}, TempLife {2}, Life {3}",
               temp.TempProgress, model->Progress(), temp.TempLife, model->Life()));
    // A duration of zero puts the bars into their old state at once; the visible movement starts
    // only later.
    SetInitProgress(_tempTotalStreak, 0.0f);
    if (!model->IsPopupAnimationAnimated()) {
        // Saved before the waits, so a popup closed in the middle of the camera move does not play
        // it again at the next opening.
        model->SetIsPopupAnimationAnimated(true);
        popup.SetScrollRectValue(1.0f);
        co_yield engine::WaitForSeconds(kFirstOpeningWait);
        if (_winStreakAudioController) _winStreakAudioController->PlayWinStreakCameraMovesDown();
        co_yield popup.ScrollAnimationTopToBottom();
    }
    // The routine ends here without waiting for the task, which checks for itself whether the
    // popup still exists.
    CheckDataAndInitAnimationAsync().Forget();
}

// Returns null on both sides of the list; the loops over the ladder use that as their end
// condition.
WinStreakProgressBarUI* WinStreakMainPopupAnimationController::Bar(int index) const {
    const auto& bars = _winStreakMainPopupController->ProgressBarList;
    if (index < 0 || index >= static_cast<int>(bars.size())) return nullptr;
    return bars[static_cast<std::size_t>(index)].Get();
}

int WinStreakMainPopupAnimationController::BarCount() const {
    return static_cast<int>(_winStreakMainPopupController->ProgressBarList.size());
}

bool WinStreakMainPopupAnimationController::IsClaimStep(int progress) const {
    return _winStreakDataController->IsProgressClaimStep(progress);
}

const WinStreakAnimationControllerDurationHelper& WinStreakMainPopupAnimationController::Timing()
    const {
    // Without its asset the cat moves with the defaults (every duration 1 s).
    static const WinStreakAnimationControllerDurationHelper defaults;
    const auto* timing = _winStreakAnimationControllerDurationHelper.Get();
    return timing ? *timing : defaults;
}

tween::Ease WinStreakMainPopupAnimationController::EaseOf(std::int32_t code) const {
    return tween::EaseFromCode(code);
}

// Fills every rung that the streak has passed, then the one it stands in. With rungs ending at 3,
// 8 and 15, a streak of 5 fills the first, fills the second up to 5 and leaves the step index at
// 1. At 15 no rung is left, so the cat stays at the top of the last one and the index is 2.
void WinStreakMainPopupAnimationController::SetInitProgress(int initStreak, float duration) {
    WinStreakMainPopupController& popup = *_winStreakMainPopupController;
    float y = 0.0f;
    int i = 0;
    for (; Bar(i) && Bar(i)->StepProgressFinished() <= initStreak; ++i) {
        WinStreakProgressBarUI* bar = Bar(i);
        // The cat is moved along with the loop so that it ends up on the last full bar when there
        // is no partly filled one after it.
        SetCatParent(bar->transform());
        popup.StartCoroutine(popup.ScrollAnimation(initStreak, i, 0.0f));
        bar->StartCoroutine(bar->FillFullProgressBarAnimation(false, duration));
        y = bar->GetMaxPosition();
    }
    if (WinStreakProgressBarUI* bar = Bar(i)) {
        SetCatParent(bar->transform());
        popup.StartCoroutine(popup.ScrollAnimation(initStreak, i, 0.0f));
        bar->StartCoroutine(bar->FillProgressBarAnimation(false, initStreak, duration));
        y = bar->GetCatFlyPositionInDictionary(initStreak);
        _tempCurrentStepIndex = i;
    } else {
        _tempCurrentStepIndex = BarCount() - 1;
    }
    if (IsClaimStep(popup.DataModel()->Progress())) y -= kClaimStepOffset;
    // The old life count is used here, so that a life lost or regained since then can still be
    // animated afterwards.
    const int tempLife = _winStreakSystemController->GetTempDataModel().TempLife;
    InitCatPosition(y, tempLife);
    PlayStartAnimation(tempLife);
}

void WinStreakMainPopupAnimationController::SetCatParent(engine::Transform* parent) {
    if (!characterRectTransform || !parent) return;
    characterRectTransform->SetParent(parent, false);
    // Counted after the cat has joined the parent, so it is included. The limit keeps the index
    // valid on a bar with few children: with two children the highest index is 1.
    const int last = static_cast<int>(parent->childCount()) - 1;
    characterRectTransform->SetSiblingIndex(std::min(kCatSiblingIndex, last));
}

void WinStreakMainPopupAnimationController::InitCatPosition(float targetYPos, int life) {
    if (characterRectTransform) characterRectTransform->SetAnchoredPosition({kCatX, targetYPos});
    // Loops on track 1 beneath the start animation's track 0, until ClearAllTracks stops both at
    // the beginning of the next phase.
    Play(1, WinStreakCatAnimationNames::Reward(life), true);
}

void WinStreakMainPopupAnimationController::Play(int track, const std::string& animation,
                                                 bool loop) {
    if (skeletonAnimation) skeletonAnimation->SetAnimation(track, animation, loop);
}

void WinStreakMainPopupAnimationController::ClearAllTracks() {
    if (skeletonAnimation) skeletonAnimation->ClearTracks();
}

void WinStreakMainPopupAnimationController::PlayStartAnimation(int currentLife) {
    Play(0, WinStreakCatAnimationNames::Start(currentLife), false);
    engine::Debug::Log("WinStreak Cat Animations | Start animation playing...");
}

void WinStreakMainPopupAnimationController::PlayMoveAnimation(int currentLife) {
    Play(0, WinStreakCatAnimationNames::Climb(currentLife), true);
    engine::Debug::Log("WinStreak Cat Animations | Move animation playing...");
}

// Clears the tracks first, because replacing track 0 alone would leave the loop on track 1
// running. On a claim step the cat rests in its reward pose, elsewhere it hangs in the air.
void WinStreakMainPopupAnimationController::PlayIdleAnimation(int currentLife,
                                                              int currentProgress) {
    ClearAllTracks();
    Play(0,
         IsClaimStep(currentProgress) ? WinStreakCatAnimationNames::Reward(currentLife)
                                      : WinStreakCatAnimationNames::Air(currentLife),
         true);
    engine::Debug::Log("WinStreak Cat Animations | Idle animation playing...");
}

void WinStreakMainPopupAnimationController::PlayFinishAnimation(int currentLife) {
    Play(0, WinStreakCatAnimationNames::Finish(currentLife), false);
    engine::Debug::Log("WinStreak Cat Animations | Finish animation playing...");
}

void WinStreakMainPopupAnimationController::PlayFinishLoopAnimation(int currentLife) {
    Play(0, WinStreakCatAnimationNames::FinishLoop(currentLife), true);
    engine::Debug::Log("WinStreak Cat Animations | Finish loop animation playing...");
}

// Chooses the balloon animation from the old and new life counts. Going from 3 to 2 loses the left
// balloon, from 2 to 1 the right one, and from 3 to 1 both in one animation; 1 to 2, 2 to 3 and 1
// to 3 regain them. Equal counts play nothing, and only a loss has a sound.
void WinStreakMainPopupAnimationController::PlayLifeAnimations(int tempLife, int currentLife) {
    const int difference = std::abs(tempLife - currentLife);
    const char* animation = nullptr;
    bool lost = false;
    if (difference == 2) {
        lost = tempLife > currentLife;
        animation = lost ? WinStreakCatAnimationNames::kLoseLeftRight
                         : WinStreakCatAnimationNames::kRegain1to3;
    } else if (difference == 1) {
        if (tempLife == 3 && currentLife < 3) {
            animation = WinStreakCatAnimationNames::kLoseLeft;
            lost = true;
        } else if (tempLife == 2 && currentLife < 2) {
            animation = WinStreakCatAnimationNames::kLoseRight;
            lost = true;
        } else {
            animation = currentLife == 3 ? WinStreakCatAnimationNames::kRegain2to3
                                         : WinStreakCatAnimationNames::kRegain1to2;
        }
    }
    if (!animation) return;
    Play(0, animation, false);
    if (lost && _winStreakAudioController) _winStreakAudioController->PlayWinStreakLoseLifeSound();
}

// A fall comes with refilled lives, so comparing the counts would show a gain. On a claim step the
// balloons the cat still had burst instead, chosen by the old count alone: all for 3, middle and
// right for 2, the middle one otherwise. The new ones are inflated after the landing.
void WinStreakMainPopupAnimationController::PlayCatLoseLifeAnimationForLandingScenario(
    int tempLife, int currentLife) {
    const int progress = _winStreakMainPopupController->DataModel()->Progress();
    if (!IsClaimStep(progress)) {
        PlayLifeAnimations(tempLife, currentLife);
        return;
    }
    Play(0,
         tempLife == 2   ? WinStreakCatAnimationNames::kLoseMiddleRight
         : tempLife == 3 ? WinStreakCatAnimationNames::kLoseAll
                         : WinStreakCatAnimationNames::kLoseMiddle,
         false);
    if (_winStreakAudioController) _winStreakAudioController->PlayWinStreakLoseLifeSound();
}

void WinStreakMainPopupAnimationController::InflateBalloon() {
    Play(0, WinStreakCatAnimationNames::Inflate(_winStreakMainPopupController->DataModel()->Life()),
         false);
    // Idle has to wait for the inflate animation to complete, or it would replace it at once.
    Register(CompletionHandler::WaitAndPlayIdleAnimation);
}

void WinStreakMainPopupAnimationController::Register(CompletionHandler handler) {
    _handlers.push_back(handler);
}

// Removes every queued copy of the handler, since Register does not check for duplicates.
void WinStreakMainPopupAnimationController::Remove(CompletionHandler handler) {
    _handlers.erase(std::remove(_handlers.begin(), _handlers.end(), handler), _handlers.end());
}

void WinStreakMainPopupAnimationController::OnAnimationComplete(const skeleton::TrackEntry&) {
    // Each handler runs once; one registered while these run waits for the next completion.
    std::vector<CompletionHandler> due = std::move(_handlers);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before handlers
    // can register new entries in it.
    _handlers.clear();
    for (CompletionHandler handler : due) RunHandler(handler);
}

void WinStreakMainPopupAnimationController::RunHandler(CompletionHandler handler) {
    // The saved values at the moment the handler runs.
    const auto& model = _winStreakMainPopupController->DataModel();
    switch (handler) {
        case CompletionHandler::WaitAndStartMoveAnimation:
            PlayMoveAnimation(model->Life());
            break;
        case CompletionHandler::WaitAndPlayIdleAnimation:
            PlayIdleAnimation(model->Life(), model->Progress());
            break;
        case CompletionHandler::WaitAndPlayFinishAnimation:
            PlayFinishAnimation(model->Life());
            // Goes into the emptied queue, not the batch being run, so the loop begins only when
            // the finish animation itself completes.
            Register(CompletionHandler::WaitAndPlayFinishLoopAnimation);
            break;
        case CompletionHandler::WaitAndPlayFinishLoopAnimation:
            PlayFinishLoopAnimation(model->Life());
            break;
        case CompletionHandler::WaitAndPlayInflateAnimation:
            if (_winStreakAudioController)
                _winStreakAudioController->PlayWinStreakCharacterLandingSound();
            InflateBalloon();
            break;
    }
}

void WinStreakMainPopupAnimationController::ShowProgressText() {
    if (progressText) progressText->SetText(std::to_string(progressTextValue));
}

tasks::FrameTask<> WinStreakMainPopupAnimationController::SetCatPositionAsync(float positionY,
                                                                              float duration,
                                                                              tween::Ease ease,
                                                                              bool playSound) {
    if (playSound && _winStreakAudioController)
        _winStreakAudioController->PlayWinStreakCharacterRise();
    engine::RectTransform* cat = characterRectTransform.Get();
    // Without a cat the task simply completes, so a group waiting for it is not held up.
    if (!cat) co_return;
    tween::Tween t = tween::AnchorMoveY(cat, positionY, duration).SetEase(ease);
    co_await t.AsFrameTask();
}

// Splits the duration evenly over k counter steps: one second over 3 steps gives 333 ms. The
// rounding mode is set because nearbyint follows the current one; to nearest, halves go to the
// even number, so one second over 16 steps, 62.5 ms, becomes 62. The caller's mode is restored
// afterwards, and k of zero or less returns before the division.
int WinStreakMainPopupAnimationController::CounterStepDelayMilliseconds(float duration, int k) {
    if (k <= 0) return 0;
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double ms = std::nearbyint(static_cast<double>(duration) / k * 1000.0);
    std::fesetround(saved);
    return static_cast<int>(ms);
}

// Counts the number one by one towards the target; from 3 to 8 in one second that is five steps of
// 200 ms. reverse must match the direction of the target.
tasks::FrameTask<> WinStreakMainPopupAnimationController::SetProgressText(bool reverse,
                                                                          float duration,
                                                                          int finishProgress) {
    const int k = std::abs(finishProgress - progressTextValue);
    if (k == 0) co_return;
    const int delay = CounterStepDelayMilliseconds(duration, k);
    const std::shared_ptr<bool> alive = alive_;
    // The step limit ends the loop even if another counter moves the shared number in the meantime
    // and the target is never met exactly.
    for (int steps = 0; steps < k && progressTextValue != finishProgress; ++steps) {
        co_await tasks::FrameTasks::Delay(delay);
        if (!*alive) co_return;
        // A later counter of the same climb may have reached the number meanwhile; going on
        // would count past it.
        if (progressTextValue == finishProgress) co_return;
        progressTextValue += reverse ? -1 : 1;
        ShowProgressText();
    }
}

tasks::FrameTask<bool> WinStreakMainPopupAnimationController::RunAllTasks(
    std::vector<tasks::FrameTask<>> tasks) {
    co_await tasks::FrameTasks::WhenAll(std::move(tasks));
    co_return true;
}

tasks::FrameTask<> WinStreakMainPopupAnimationController::CheckDataAndInitAnimationAsync() {
    const auto& model = _winStreakMainPopupController->DataModel();
    // Read once before anything waits, so the chosen branch and its animation work with the same
    // numbers. The completion handlers read the model again when they run.
    const int p = model->Progress();
    const int L = model->Life();
    const int TL = _winStreakSystemController->GetTempDataModel().TempLife;
    const std::shared_ptr<bool> alive = alive_;
    if (p > _tempTotalStreak) {
        co_await StepUpAsync(p, L, TL);
    } else if (p < _tempTotalStreak) {
        co_await StepDownAsync(p, L, TL);
    } else {
        Unchanged(p, L, TL);
    }
    // A popup destroyed during the animation skips Finish, so the shown values are not synced from
    // here and the change can be animated at the next opening.
    if (!*alive) co_return;
    Finish();
}

// Syncs before it notifies, so listeners already find the shown values equal to the saved ones. It
// does not wait for handlers still in the queue.
void WinStreakMainPopupAnimationController::Finish() {
    _winStreakSystemController->GetTempDataModel().SyncTempDataModel();
    _winStreakSystemController->OnPopupAnimationFinished();
}

// Climbs rung by rung from the current step. With rungs ending at 3 and 8, going from 2 to 5 first
// completes the rung to 3, then fills the next one up to 5 and stops.
tasks::FrameTask<> WinStreakMainPopupAnimationController::StepUpAsync(int p, int L, int TL) {
    engine::Debug::Log("WinStreak | Step Up");
    ClearAllTracks();
    if (TL == L) {
        PlayMoveAnimation(TL);
    } else {
        PlayLifeAnimations(TL, L);
        // A change of lives is shown first; the climbing animation takes over when it completes,
        // while the movement below starts without waiting for it.
        Register(CompletionHandler::WaitAndStartMoveAnimation);
    }
    WinStreakMainPopupController& popup = *_winStreakMainPopupController;
    const WinStreakAnimationControllerDurationHelper* timing = &Timing();
    const std::shared_ptr<bool> alive = alive_;
    for (int i = _tempCurrentStepIndex; WinStreakProgressBarUI* bar = Bar(i); ++i) {
        const int finish = bar->StepProgressFinished();
        // A target exactly at the end of a rung also takes this branch. The loop then goes on to
        // the next bar, where the cat settles at that same number; at the top there is no next bar
        // and the loop ends.
        if (p >= finish) {
            const float d = timing->FullRungDuration();
            const tween::Ease ease = EaseOf(timing->FullProgressEase);
            SetCatParent(bar->transform());
            std::vector<tasks::FrameTask<>> moves;
            moves.push_back(popup.ScrollAnimationAsync(finish, i, d, ease));
            moves.push_back(SetCatPositionAsync(bar->GetMaxPosition(), d, ease, p == finish));
            moves.push_back(bar->FillFullProgressBarAnimationAsync(false, d));
            // Not awaited, because its rounded delays may add up to slightly more than the
            // movement. The counter stops by itself once the number is reached.
            SetProgressText(false, d, finish).Forget();
            co_await RunAllTasks(std::move(moves));
            if (!*alive) co_return;
            ++_tempCurrentStepIndex;
            continue;
        }
        const float d = timing->FullProgressDuration;
        const tween::Ease ease = EaseOf(timing->PartialProgressEaseUp);
        SetCatParent(bar->transform());
        const bool claimStep = IsClaimStep(p);
        // On a claim step the cat sits lower by the offset, matching the position SetInitProgress
        // uses for such a step.
        const float y =
            bar->GetCatFlyPositionInDictionary(p) - (claimStep ? kClaimStepOffset : 0.0f);
        std::vector<tasks::FrameTask<>> moves;
        moves.push_back(popup.ScrollAnimationAsync(p, i, d, ease));
        // The rising sound is left out on a claim step, where the landing sound follows after the
        // climb.
        moves.push_back(SetCatPositionAsync(y, d, ease, !claimStep));
        moves.push_back(bar->FillProgressBarAnimationAsync(false, p, d, ease));
        SetProgressText(false, d, p).Forget();
        co_await RunAllTasks(std::move(moves));
        if (!*alive) co_return;
        break;
    }
    // If the life animation has not completed by now, its queued handler would start the climbing
    // loop after the cat has already arrived.
    Remove(CompletionHandler::WaitAndStartMoveAnimation);
    if (IsClaimStep(p) && _winStreakAudioController)
        _winStreakAudioController->PlayWinStreakCharacterLandingSound();
    // The top of the ladder leads to the finish animation and its loop, any other place to the
    // idle pose.
    if (p == _winStreakDataController->GetLastTotalStreakCount())
        Register(CompletionHandler::WaitAndPlayFinishAnimation);
    else
        Register(CompletionHandler::WaitAndPlayIdleAnimation);
}

// Moves down within the current rung only, as a lost streak falls back to the last reached step.
// With step totals 3 and 8, a fall from 6 to 3 stays on the second bar and goes to its lower end,
// so the cat keeps its parent.
tasks::FrameTask<> WinStreakMainPopupAnimationController::StepDownAsync(int p, int L, int TL) {
    engine::Debug::Log("WinStreak | Step Down");
    ClearAllTracks();
    PlayCatLoseLifeAnimationForLandingScenario(TL, L);
    Register(CompletionHandler::WaitAndStartMoveAnimation);
    WinStreakMainPopupController& popup = *_winStreakMainPopupController;
    const WinStreakAnimationControllerDurationHelper* timing = &Timing();
    const float d = timing->FullProgressDuration;
    const tween::Ease ease = EaseOf(timing->PartialProgressEaseDown);
    const int i = _tempCurrentStepIndex;
    const bool claimStep = IsClaimStep(p);
    const std::shared_ptr<bool> alive = alive_;
    if (WinStreakProgressBarUI* bar = Bar(i)) {
        const float y =
            bar->GetCatFlyPositionInDictionary(p) - (claimStep ? kClaimStepOffset : 0.0f);
        std::vector<tasks::FrameTask<>> moves;
        moves.push_back(popup.ScrollAnimationAsync(p, i, d, ease));
        moves.push_back(bar->FillProgressBarAnimationAsync(false, p, d, ease));
        moves.push_back(SetCatPositionAsync(y, d, ease, false));
        // Counts downwards alongside the fall: from 6 to 3 in one second, the number changes about
        // every 333 ms.
        SetProgressText(true, d, p).Forget();
        co_await RunAllTasks(std::move(moves));
        if (!*alive) co_return;
    }
    Remove(CompletionHandler::WaitAndStartMoveAnimation);
    // On a claim step the balloons have burst, so they must be inflated before the cat can idle.
    // Elsewhere the life animation has already brought the balloons to the new count.
    if (claimStep)
        Register(CompletionHandler::WaitAndPlayInflateAnimation);
    else
        Register(CompletionHandler::WaitAndPlayIdleAnimation);
}

// Same progress does not mean same lives: a loss that took one of several lives leaves the streak
// as it was. The balloon animation then plays first and idle follows when it completes.
void WinStreakMainPopupAnimationController::Unchanged(int p, int L, int TL) {
    ClearAllTracks();
    if (TL == L) {
        PlayIdleAnimation(TL, p);
    } else {
        PlayLifeAnimations(TL, L);
        Register(CompletionHandler::WaitAndPlayIdleAnimation);
    }
}

}  // namespace pev
