/*
 * Runs the daily event's turn in a sequence as an awaitable task. StartTaskAsync may first show
 * the target popup and wait for it, then either steps up or hands the gained amount to whoever
 * registered through EngageFlightCollect and waits again. Both waits share one completion source
 * and one awaited popup name: FinishTask ends the current wait, called either from outside or by
 * OnPopupClosed when the named popup closes.
 */
#include "live_events/daily_event/sequence/daily_event_sequence_starter_new.h"

#include <utility>

#include "platform/engine/debug.h"
#include "platform/tasks/frame_tasks.h"

namespace pev {

DailyEventSequenceStarterNew::DailyEventSequenceStarterNew(
    std::shared_ptr<DailyEventManager> dailyEventManager,
    std::shared_ptr<CoreDataModel> coreDataModel, std::shared_ptr<PopupManager> popupManager)
    : _dailyEventManager(std::move(dailyEventManager)),
      _coreDataModel(std::move(coreDataModel)),
      _popupManager(std::move(popupManager)) {
    CompletionSource = tasks::FrameTaskCompletionSource<>();
    if (_popupManager)
        popupClosed_ =
            _popupManager->PopupClosed().Subscribe([this](Popup* popup) { OnPopupClosed(popup); });
}

DailyEventSequenceStarterNew::~DailyEventSequenceStarterNew() {
    Dispose();
}

void DailyEventSequenceStarterNew::Dispose() {
    // The handler captures `this`, so it must be gone before the object is; the destructor comes
    // through here as well.
    popupClosed_.Reset();
}

// True only when the live step's target has been reached. It looks neither at whether the popup
// was viewed nor at the temp progress, both of which StartTaskAsync does weigh.
bool DailyEventSequenceStarterNew::HasAction() {
    if (!_dailyEventManager) return false;
    const DailyEventController& controller = _dailyEventManager->DailyEventController();
    if (!controller.IsEventAvailable()) return false;
    const auto& steps = controller.CurrentEventRef().eventSteps;
    const DailyEventPlayerData& d = controller.PlayerData();
    if (d.currentStep < 0 || d.currentStep >= static_cast<std::int32_t>(steps.size())) return false;
    return d.currentProgress >= steps[static_cast<std::size_t>(d.currentStep)].targetAmount;
}

tasks::FrameTask<> DailyEventSequenceStarterNew::Wait() {
    // A completion source serves one wait, so each gets a fresh one. A task taken from the earlier
    // source can no longer be ended by FinishTask.
    CompletionSource = tasks::FrameTaskCompletionSource<>();
    return CompletionSource.Task();
}

tasks::FrameTask<> DailyEventSequenceStarterNew::StartTaskAsync(tasks::CancellationToken) {
    if (!_dailyEventManager) co_return;
    DailyEventController& controller = _dailyEventManager->DailyEventController();
    // Counted anew at each call, because the event may change while the task is suspended.
    auto stepCount = [&controller] {
        return static_cast<std::int32_t>(controller.CurrentEventRef().eventSteps.size());
    };
    if (!controller.IsEventAvailable() || controller.PlayerData().currentStep < 0 ||
        controller.PlayerData().currentStep >= stepCount())
        co_return;

    if (!controller.PlayerData().hasPopupViewed) {
        Popup* popup = _popupManager ? _popupManager->GetPopupWithGiveName(kTargetPopup) : nullptr;
        _sequencePopup = popup ? kTargetPopup : "";
        // The name and the wait are both ready before the popup opens, so even an immediate close
        // finds the right source to complete.
        auto wait = Wait();
        if (popup) _popupManager->OpenPopup(popup, true);
        controller.SendDailyEventStartEvent();
        if (popup) {
            co_await std::move(wait);
        } else {
            // Nothing would ever close it: the run goes on without the introduction.
            engine::Debug::LogError(kNoTargetPopup);
        }
        // The popup may have ended the event's time or its steps meanwhile.
        if (!controller.IsEventAvailable() || controller.PlayerData().currentStep >= stepCount())
            co_return;
    }

    // Read after the introduction's wait, so the target belongs to the step that is live now.
    const DailyEventPlayerData& d = controller.PlayerData();
    const DailyEventPlayerData& t = controller.TempPlayerData();
    const std::int32_t target = controller.CurrentEventRef()
                                    .eventSteps[static_cast<std::size_t>(d.currentStep)]
                                    .targetAmount;
    if (d.currentProgress == t.currentProgress && d.currentProgress < target) co_return;

    // With a target of 10, progress 10 against a temp 10 gives 0 and steps up, while 7 against a
    // temp 4 gives 3 to present.
    const std::int32_t diff = d.currentProgress - t.currentProgress;
    if (diff < 1) {
        controller.StepUp();
        co_return;
    }
    // Nobody to present the gain (no bar in this scene): nothing would end the wait.
    if (!engageFlightCollect_->answer) co_return;
    // Only the bar's end or the finished popup it names may end this wait.
    _sequencePopup.clear();
    // Taken before the answer is called, since the answer may finish at once and FinishTask must
    // then meet this wait's source.
    auto wait = Wait();
    // A local copy keeps the function alive while it runs, even if the call drops its own
    // subscription and so empties the slot.
    FlightCollect answer = engageFlightCollect_->answer;
    answer(diff);
    engine::Debug::Log(kWaitingLog);
    co_await std::move(wait);
}

void DailyEventSequenceStarterNew::KillElement() {
    NewSequenceElement::KillElement();
    onKillInOut_.Invoke();
}

void DailyEventSequenceStarterNew::FinishTask() {
    CompletionSource.TrySetResult();
}

Subscription DailyEventSequenceStarterNew::EngageFlightCollect(FlightCollect answer) {
    engageFlightCollect_->answer = std::move(answer);
    // The newest answer replaces the one before. If A registers as 1 and B as 2, ending A's
    // subscription finds id 2 and leaves B in place. The weak pointer lets a subscription outlive
    // this object.
    const std::uint64_t id = ++engageFlightCollect_->id;
    std::weak_ptr<AnswerSlot> weak = engageFlightCollect_;
    return Subscription([weak, id] {
        if (auto slot = weak.lock(); slot && slot->id == id) slot->answer = nullptr;
    });
}

void DailyEventSequenceStarterNew::OnPopupClosed(Popup* popup) {
    if (_sequencePopup.empty() || !_popupManager || popup == nullptr) return;
    if (popup == _popupManager->GetPopupWithGiveName(_sequencePopup)) FinishTask();
}

}  // namespace pev
