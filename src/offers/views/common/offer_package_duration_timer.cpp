#include "offers/views/common/offer_package_duration_timer.h"

#include <utility>

#include "foundation/date/timer_formatter.h"

namespace pev {

void OfferPackageDurationTimer::Construct(
    di::Optional<OfferSystemController> offersSystemController) {
    _offersSystemController = std::move(offersSystemController).Get();
    if (_offersSystemController)
        availability_ =
            _offersSystemController->OnAvailabilityControlAction([this] { GetValues(); });
    // A scene object is injected after its first enable: that enable's reading is made up.
    if (isActiveAndEnabled()) GetValues();
}

void OfferPackageDurationTimer::GetValues() {
    IOfferController* active =
        _offersSystemController ? _offersSystemController->GetActiveOfferController() : nullptr;
    if (!active) return;
    RemainingTime = active->GetDuration();
    // Below 0 the offer has already ended, so it finishes without waiting for a tick. Exactly 0 is
    // left to the next tick, which still shows 0 and then finishes.
    if (RemainingTime < 0) OnTimerFinishActions();
}

void OfferPackageDurationTimer::UpdateText(std::int64_t seconds) {
    IOfferController* active =
        _offersSystemController ? _offersSystemController->GetActiveOfferController() : nullptr;
    if (!active) return;
    if (active->IsAvailable() || RemainingTime <= 0)
        ShowText(TimerFormatter::GetFormattedTimerString(seconds));
}

void OfferPackageDurationTimer::ShowText(const std::string& text) {
    _offersSystemController->OnOfferTimerChanged(text);
}

void OfferPackageDurationTimer::OnTimerFinishActions() {
    if (!_offersSystemController) return;
    // Refused while the stored finish lies ahead: count on from the offer's own time.
    if (!_offersSystemController->OnTimerFinished()) ReloadValuesAtNextStep();
}

void OfferTimerBehaviour::Construct(di::Optional<OfferSystemController> offersSystemController) {
    _offersSystemController = std::move(offersSystemController).Get();
    // Injected after the first enable when the view is made: catch that enable up.
    if (isActiveAndEnabled()) OnEnable();
}

void OfferTimerBehaviour::OnEnable() {
    IOfferController* active =
        _offersSystemController ? _offersSystemController->GetActiveOfferController() : nullptr;
    if (!active) return;
    UpdateText(TimerFormatter::GetFormattedTimerString(active->GetDuration()));
    timerChanged_ = _offersSystemController->OnOfferTimerChangedAction(
        [this](const std::string& text) { UpdateText(text); });
}

void OfferTimerBehaviour::UpdateText(const std::string& text) {
    if (auto* label = _timerText.Get()) label->SetText(text);
}

}  // namespace pev
