#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/models/core_data_model.h"
#include "live_events/daily_event/controller/daily_event_manager.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/engine/routine.h"
#include "sequence/engine/new_sequence_element.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The daily event's map step: the target popup when the player first meets the current
// event, then the bar's presentation of the new progress. The bar answers
// `EngageFlightCollect` and ends the wait through `FinishTask`, or redirects it to the
// finished popup through `ChangeSequencePopup`.
class DailyEventSequenceStarterNew : public NewSequenceElement, public di::IDisposable {
  public:
    static constexpr const char* kName = "DailyEvent";
    static constexpr const char* kTargetPopup = "Popup_DailyEvent_Target";
    static constexpr const char* kNoTargetPopup =
        "DailyEventSequenceStarterNew | The target popup cannot open; the step goes on without it.";
    static constexpr const char* kFinishedPopup = "Popup_DailyEvent_Finished";
    static constexpr const char* kWaitingLog = "Sequence: daily event inout bekleniyor";

    using Interfaces = di::TypeList<NewSequenceElement, di::IDisposable>;
    // Starts the bar's presentation of `amount` new items; the handle ends with it.
    using FlightCollect = std::function<engine::Coroutine(std::int32_t amount)>;

    PEV_INJECT(DailyEventSequenceStarterNew, std::shared_ptr<DailyEventManager> dailyEventManager,
               std::shared_ptr<CoreDataModel> coreDataModel,
               std::shared_ptr<PopupManager> popupManager);
    ~DailyEventSequenceStarterNew() override;

    std::string Name() const override { return kName; }
    bool HasAction() override;
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) override;
    // The task is left running: the bar refills and ends the wait itself.
    void KillElement() override;

    void FinishTask();
    void ChangeSequencePopup(const std::string& popupName) { _sequencePopup = popupName; }
    const std::string& SequencePopup() const { return _sequencePopup; }

    // One answerer at a time (the bar while it is enabled); a later one replaces it.
    Subscription EngageFlightCollect(FlightCollect answer);
    bool HasFlightCollectAnswer() const { return static_cast<bool>(engageFlightCollect_->answer); }
    EventSink<> OnKillInOut() { return onKillInOut_.AsSink(); }

    void Dispose() override;

  private:
    void OnPopupClosed(Popup* popup);
    // Each wait gets its own source: a completed one would let every later wait pass.
    tasks::FrameTask<> Wait();

    std::shared_ptr<DailyEventManager> _dailyEventManager;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<PopupManager> _popupManager;
    std::string _sequencePopup;
    // Shared with the answerer's subscription, which may outlive this element.
    struct AnswerSlot {
        FlightCollect answer;
        std::uint64_t id = 0;
    };
    std::shared_ptr<AnswerSlot> engageFlightCollect_ = std::make_shared<AnswerSlot>();
    Event<> onKillInOut_;
    Subscription popupClosed_;
};

}  // namespace pev
