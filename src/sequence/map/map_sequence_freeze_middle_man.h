#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/ref.h"
#include "platform/tasks/frame_task.h"
#include "sequence/engine/sequence_manager.h"

namespace pev {

class InOutControllerReferences;
class MapSequenceController;
class Popup;
class PopupManager;
class SliderMenuController;

// Holds a map run that does not need the player while the player is busy elsewhere: off the
// map page, in a popup, inspecting a decoration; and lets it go on 350 ms after the reason
// has gone (after the last popup, 100 ms of real time first, and any reward flight in the
// air). A mandatory run is never held. Follows one run: armed when it starts, disposed at
// its end. Without a map controller it does nothing.
class MapSequenceFreezeMiddleMan : public di::IDisposable,
                                   public std::enable_shared_from_this<MapSequenceFreezeMiddleMan> {
  public:
    static constexpr const char* kStarted =
        "Sequence freeze : Map sequence started mandatoryFeatureOpen: ";
    static constexpr const char* kPopupOpened = "Sequence freeze : OnPopupOpened ";
    static constexpr const char* kAllPopupsClosed =
        "Sequence freeze : OnAllPopupsClosed HasAnyInOutActive : ";
    static constexpr std::int32_t kMapPage = 1;
    static constexpr int kAllClosedDelayMs = 100;
    static constexpr int kContinueDelayMs = 350;

    PEV_INJECT(MapSequenceFreezeMiddleMan, std::shared_ptr<SequenceManager> sequenceManager,
               std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<PopupManager> popupManager,
               di::Optional<MapSequenceController> mapSequenceOrganizer,
               di::Optional<InOutControllerReferences> inOutControllerReferences,
               di::Optional<SliderMenuController> sliderMenuController);
    ~MapSequenceFreezeMiddleMan() override;

    void Dispose() override;

  private:
    void MapSequenceStarted(bool mandatoryFeatureOpen);
    void OnScreenSlided(std::int32_t previousPage, std::int32_t currentPage);
    void OnPopupOpened(Popup* popup);
    void OnAllPopupsClosed();
    void OnDecorationInspectStarted();
    void OnDecorationInspectCompleted();
    void FreezeSequence();
    void CheckInOutAndContinue();
    void ContinueSequence();
    bool HasAnyInOutActive() const;

    static tasks::FrameTask<> AllPopupsClosedAsync(std::weak_ptr<MapSequenceFreezeMiddleMan> weak);
    static tasks::FrameTask<> WaitFlightsThenContinue(
        std::weak_ptr<MapSequenceFreezeMiddleMan> weak);
    static tasks::FrameTask<> ContinueAsync(std::weak_ptr<MapSequenceFreezeMiddleMan> weak);
    // The middle man behind `weak` while it still follows its run, else null.
    static std::shared_ptr<MapSequenceFreezeMiddleMan> Live(
        const std::weak_ptr<MapSequenceFreezeMiddleMan>& weak);

    std::shared_ptr<SequenceManager> _sequenceManager;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<MapSequenceController> mapSequenceOrganizer;
    std::shared_ptr<InOutControllerReferences> _inOutControllerReferences;
    engine::Ref<SliderMenuController> _sliderMenuController;
    bool disposed_ = false;
    Subscription sequenceStartSubscription_;
    Subscription sequenceCompleteSubscription_;
    Subscription screenSlidedSubscription_;
    Subscription popupOpenedSubscription_;
    Subscription allPopupsClosedSubscription_;
    Subscription inspectStartedSubscription_;
    Subscription inspectCompletedSubscription_;
};

}  // namespace pev
