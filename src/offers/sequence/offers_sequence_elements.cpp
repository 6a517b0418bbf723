/*
 * Implements the two offer steps of the map sequence. The first asks for an offer when none is
 * running and finishes at once. The second picks at most one reason to show the running offer's
 * popup, opens it and keeps its task open until that same popup closes. _shownPopup and
 * popupClosed_ carry the wait between Show and OnPopupClosed, and every path that shows nothing
 * must complete the task itself, or the sequence would stay on this step.
 */
#include <utility>

#include "foundation/time/unix_time.h"
#include "offers/core/offers_source_helpers.h"
#include "offers/sequence/offers_availability_control_sequence_new.h"
#include "offers/sequence/offers_sequence_controller_new.h"
#include "platform/engine/debug.h"
#include "platform/tasks/frame_tasks.h"

namespace pev {

OffersAvailabilityControlSequenceNew::OffersAvailabilityControlSequenceNew(
    di::Optional<OfferSystemController> offerSystemController)
    : _offerSystemController(std::move(offerSystemController).Get()) {}

tasks::FrameTask<> OffersAvailabilityControlSequenceNew::StartTaskAsync(tasks::CancellationToken) {
    // Repeats HasAction's condition, so a start without a prior check neither uses a null
    // controller nor asks for an offer while one runs.
    if (_offerSystemController && _offerSystemController->GetActiveOfferController() == nullptr)
        _offerSystemController->ControlAvailability();
    CompletionSource.TrySetResult();
    return CompletionSource.Task();
}

OffersSequenceControllerNew::OffersSequenceControllerNew(
    di::Optional<OffersSequenceDataModel> offersSequenceDataModel,
    di::Optional<OfferSystemController> offerSystemController,
    di::Optional<PopupManager> popupManager, di::Optional<CoreDataModel> coreDataModel,
    di::Optional<IDateTimeNowProvider> dateTimeNowProvider)
    : _offersSequenceDataModel(std::move(offersSequenceDataModel).Get()),
      _offerSystemController(std::move(offerSystemController).Get()),
      _popupManager(std::move(popupManager).Get()),
      _coreDataModel(std::move(coreDataModel).Get()),
      _dateTimeNowProvider(std::move(dateTimeNowProvider).Get()) {}

// One missing dependency turns the whole step off; the methods below use the pointers without
// further checks.
bool OffersSequenceControllerNew::IsComposed() const {
    return _offersSequenceDataModel && _offerSystemController && _popupManager && _coreDataModel &&
           _dateTimeNowProvider;
}

bool OffersSequenceControllerNew::HasAction() {
    if (!IsComposed()) return false;
    IOfferController* active = _offerSystemController->GetActiveOfferController();
    return active != nullptr && active->IsAvailable();
}

// Negative once the moment has passed, 0 at the moment itself.
std::int64_t OffersSequenceControllerNew::RemainingTimeSeconds(std::int64_t value) const {
    return value - _dateTimeNowProvider->UtcNowTimestamp();
}

tasks::FrameTask<> OffersSequenceControllerNew::StartTaskAsync(tasks::CancellationToken) {
    // A fresh source for each run, as a completed one cannot be waited on again. The task is taken
    // before anything opens, so a popup that closes at once still completes the task returned
    // here.
    CompletionSource = tasks::FrameTaskCompletionSource<>();
    auto task = CompletionSource.Task();
    popupClosed_.Reset();
    _shownPopup = nullptr;
    // Asked again here because the offer may have ended since the sequence last checked; it also
    // guarantees that active is not null below.
    if (!HasAction()) {
        CompletionSource.TrySetResult();
        return task;
    }
    IOfferController* active = _offerSystemController->GetActiveOfferController();
    auto& flags = *_offersSequenceDataModel;
    const char* source = nullptr;
    void (OffersSequenceDataModel::*mark)(bool) = nullptr;
    // The first matching reason wins, so one run shows at most one popup: first showing, then
    // reminder, then loss.
    if (!flags.IsPopupShownForAFirstTime()) {
        source = kStart;
        // For an offer started at 1000000 the reminder is due from 1043201; at 1043200 the
        // remaining time is 0, which is not yet below zero.
        mark = &OffersSequenceDataModel::SetIsPopupShownForAFirstTime;
    } else if (RemainingTimeSeconds(Extensions::ToUnixTimeSeconds(active->StartDate()) +
                                    Hours_12_Seconds) < 0 &&
               !flags.IsPopupShownForAtFirst12Hours()) {
        source = kReminder;
        mark = &OffersSequenceDataModel::SetIsPopupShownForAtFirst12Hours;
    } else if (!flags.IsPopupShownForFirstLoseInCurrentSession() &&
               _coreDataModel->LevelFailCount() >= 1) {
        source = kLose;
        mark = &OffersSequenceDataModel::SetIsPopupShownForFirstLoseInCurrentSession;
    }
    const bool shown = source != nullptr && Show(active->PopupName());
    // The flag is set only after the popup really opened, so a failed opening leaves this reason
    // to be tried on a later run.
    if (shown) {
        (flags.*mark)(true);
        SendPopupOpenEvent(source);
    }
    if (!shown) CompletionSource.TrySetResult();
    return task;
}

bool OffersSequenceControllerNew::Show(const std::string& popupName) {
    Popup* popup = _popupManager->GetPopupWithGiveName(popupName);
    if (popup != nullptr) {
        // Set and subscribed before OpenPopup, so a close raised during the opening is not missed.
        _shownPopup = popup;
        popupClosed_ = _popupManager->PopupClosed().Subscribe(
            [this](Popup* closed) { OnPopupClosed(closed); });
        _popupManager->OpenPopup(popup, true);
    }
    // A popup that did not open would hold the map for the rest of the run.
    if (popup == nullptr || !_popupManager->IsPopupInStack(popup)) {
        engine::Debug::LogError("OffersSequenceControllerNew | " + popupName +
                                " did not open; the offer is not shown this time");
        // Undoes the wait; the false result makes StartTaskAsync complete the task.
        popupClosed_.Reset();
        _shownPopup = nullptr;
        return false;
    }
    return true;
}

void OffersSequenceControllerNew::SendPopupOpenEvent(const std::string& newSource) {
    IOfferController* active = _offerSystemController->GetActiveOfferController();
    if (active == nullptr) return;
    // The source is set first because the event's text is built from the value read back from the
    // controller and the offer type's name.
    active->SetSource(newSource);
    const std::string source = active->Source();
    active->SendPopupOpenEvent(
        OffersSourceHelpers::GetOffersSource(source, active->GetOfferType().name), "");
}

void OffersSequenceControllerNew::OnPopupClosed(Popup* popup) {
    // Closes of other popups are ignored, so one opened on top of the offer does not end the wait.
    if (popup == nullptr || popup != _shownPopup) return;
    popupClosed_.Reset();
    // Cleared before the task completes, so code resumed by the completion already sees IsWaiting
    // as false.
    _shownPopup = nullptr;
    CompletionSource.TrySetResult();
}

}  // namespace pev
