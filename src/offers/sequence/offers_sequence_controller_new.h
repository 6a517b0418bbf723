#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/models/core_data_model.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "offers/core/offer_system_controller.h"
#include "offers/state/offers_state_models.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "sequence/engine/new_sequence_element.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The offer popup's step of the "Map" list: on a return from a level it shows the running
// offer's popup for its first showing, for the reminder once twelve hours of the offer have
// passed, or once per app session after a lost level, and waits for that popup to close.
// Without the offers composed it has nothing to do.
class OffersSequenceControllerNew final : public NewSequenceElement {
  public:
    static constexpr std::string_view kName = "OffersMapSequence";
    static constexpr std::int64_t Hours_12_Seconds = 43200;
    static constexpr const char* kStart = "start";
    static constexpr const char* kReminder = "reminder";
    static constexpr const char* kLose = "lose";

    PEV_INJECT(OffersSequenceControllerNew,
               di::Optional<OffersSequenceDataModel> offersSequenceDataModel,
               di::Optional<OfferSystemController> offerSystemController,
               di::Optional<PopupManager> popupManager, di::Optional<CoreDataModel> coreDataModel,
               di::Optional<IDateTimeNowProvider> dateTimeNowProvider);

    std::string Name() const override { return std::string(kName); }
    bool HasAction() override;
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) override;
    void OnPopupClosed(Popup* popup);
    std::int64_t RemainingTimeSeconds(std::int64_t value) const;
    void SendPopupOpenEvent(const std::string& newSource);

    bool IsWaiting() const { return _shownPopup != nullptr; }

  private:
    bool IsComposed() const;
    // Opens the popup and listens for its close; false when nothing opened.
    bool Show(const std::string& popupName);

    std::shared_ptr<OffersSequenceDataModel> _offersSequenceDataModel;
    std::shared_ptr<OfferSystemController> _offerSystemController;
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<IDateTimeNowProvider> _dateTimeNowProvider;
    // The popup this element opened: its close ends the wait, whatever offer runs by then.
    Popup* _shownPopup = nullptr;
    Subscription popupClosed_;
};

}  // namespace pev
