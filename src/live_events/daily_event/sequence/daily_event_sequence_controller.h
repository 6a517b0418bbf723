#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/models/core_data_model.h"
#include "foundation/routines/coroutine_runner.h"
#include "live_events/daily_event/controller/daily_event_manager.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "ui/popup/popup_manager.h"
#include "ui/sequence_chain/abstract_sequence_element.h"

namespace pev {

// The daily event's element of the callback chain: it completes when the popup it was
// told to wait for has closed.
class DailyEventSequenceController : public AbstractSequenceElement {
  public:
    static constexpr const char* kTypeName = "DailyEventSequenceController";

    void Construct(std::shared_ptr<PopupManager> popupManager);
    void StartElementSequence() override { dailyEventSequenceStart_.Invoke(); }
    void ChangeSequencePopup(const std::string& popupName) { _sequencePopup = popupName; }
    const std::string& SequencePopup() const { return _sequencePopup; }
    EventSink<> DailyEventSequenceStart() { return dailyEventSequenceStart_.AsSink(); }

  protected:
    void OnEnable() override;
    void OnDestroy() override { popupClosed_.Reset(); }

  private:
    void OnPopupClosed(Popup* popup);

    std::shared_ptr<PopupManager> _popupManager;
    std::string _sequencePopup;
    Event<> dailyEventSequenceStart_;
    Subscription popupClosed_;
};

// Runs the chain element's routine when the chain starts it: the target popup on a first
// meeting, else the step up or the flight of whoever answers `EngageFlightCollect`.
class DailyEventSequenceStarter {
  public:
    static constexpr const char* kTargetPopup = "Popup_DailyEvent_Target";
    using FlightCollect = std::function<engine::Coroutine(std::int32_t amount)>;

    PEV_INJECT(DailyEventSequenceStarter,
               engine::Ref<DailyEventSequenceController> dailyEventSequenceController,
               std::shared_ptr<DailyEventManager> dailyEventManager,
               std::shared_ptr<CoreDataModel> coreDataModel,
               engine::Ref<CoroutineRunner> coroutineRunner,
               std::shared_ptr<PopupManager> popupManager);
    DailyEventSequenceStarter(const DailyEventSequenceStarter&) = delete;
    DailyEventSequenceStarter& operator=(const DailyEventSequenceStarter&) = delete;

    void StartDailyEventSequence();
    engine::Routine DailyEventStartSequence();

    // Nothing in the map answers it; a scene that shows the flight sets it.
    FlightCollect EngageFlightCollect;

  private:
    engine::Ref<DailyEventSequenceController> _controller;
    std::shared_ptr<DailyEventManager> _dailyEventManager;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    engine::Ref<CoroutineRunner> _coroutineRunner;
    std::shared_ptr<PopupManager> _popupManager;
    Subscription started_;
};

}  // namespace pev
