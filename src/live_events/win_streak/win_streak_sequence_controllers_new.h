#pragma once

#include <memory>
#include <string>

#include "foundation/models/win_streak_data_model.h"
#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "live_events/win_streak/sequence/win_streak_sequence_conditions.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/tasks/frame_task.h"
#include "sequence/flyer/features_with_flyer_sequence_element.h"

namespace pev {

// The popups the win streak opens from its sequence elements and buttons.
struct WinStreakPopupNames {
    static constexpr const char* WinStreakPopup = "Popup_WinStreak";
    static constexpr const char* WinStreakInfoPopup = "Screen_WinStreak_Info";
    static constexpr const char* WinStreakClaimPopup = "Screen_WinStreak_UnclaimedRewards";
};

// The win streak's flyer steps share this: the first time a run is shown the info screen and
// then the ladder, else the ladder at the run's first win. Each wait gets its own completion
// source: a set one would let every later wait pass, and the map run would go on to the next
// step's popup over the info screen.
class WinStreakSequenceControllerBaseNew : public FeaturesWithFlyerSequenceElement {
  public:
    static constexpr const char* WinStreakPopup = WinStreakPopupNames::WinStreakPopup;
    static constexpr const char* WinStreakInfoPopup = WinStreakPopupNames::WinStreakInfoPopup;
    static constexpr const char* WinStreakClaimPopup = WinStreakPopupNames::WinStreakClaimPopup;
    static constexpr const char* kPopupName = WinStreakPopup;

    std::string PopupName() const override { return kPopupName; }
    bool HasAction() override;
    void Dispose() override;

  protected:
    WinStreakSequenceControllerBaseNew(
        std::shared_ptr<PopupManager> popupManager,
        std::shared_ptr<WinStreakSystemController> winStreakSystemController,
        std::shared_ptr<WinStreakDataController> winStreakDataController,
        std::shared_ptr<WinStreakDataModel> winStreakDataModel, engine::Ref<MapButton> mapButton);

    bool IsShown() const;
    bool IsNotOver() const;
    bool IsClosedRunReadyToGiveWay() const;
    bool AreClaimsPending() const;
    bool IsClosedRunExpired() const;

    tasks::FrameTask<> BasePopupControls();
    // A fresh completion source and its task; whatever set the one before cannot end this wait.
    tasks::FrameTask<> Wait();
    void OpenAndAwait(const char* popupName);
    void OnInfoPopupClose(Popup* popup);
    virtual void OnPopupClosed(Popup* popup);
    void SequenceElementCompleted();

    std::shared_ptr<WinStreakSystemController> _winStreakSystemController;
    std::shared_ptr<WinStreakDataController> _winStreakDataController;
    std::shared_ptr<WinStreakDataModel> _winStreakDataModel;
    WinStreakSequenceConditions _conditions;
    // Set when the map scene goes: a task woken by `Dispose` ends without opening anything.
    bool disposed_ = false;

  private:
    void SubscribeCloseHandler(const char* awaitedName);

    std::string awaitedPopup_;
    Subscription infoClosed_;
    Subscription closed_;
};

// After a level: the button's fly-in, then either a closed run gives way to the next window
// or the shared steps run.
class WinStreakMapSequenceControllerNew final : public WinStreakSequenceControllerBaseNew {
  public:
    static constexpr const char* kName = "WinStreakMapSequence";

    PEV_INJECT(WinStreakMapSequenceControllerNew, std::shared_ptr<PopupManager> popupManager,
               std::shared_ptr<WinStreakSystemController> winStreakSystemController,
               std::shared_ptr<WinStreakDataController> winStreakDataController,
               std::shared_ptr<WinStreakDataModel> winStreakDataModel,
               engine::Ref<MapButton> mapButton);

    std::string Name() const override { return kName; }
    bool HasAction() override;
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) override;
};

// At the session's first map entry: the shared steps, then the unclaimed rewards of a closed
// run, else the button's state once a closed run's window is over.
class WinStreakSessionSequenceControllerNew final : public WinStreakSequenceControllerBaseNew {
  public:
    static constexpr const char* kName = "WinStreakSessionSequence";

    PEV_INJECT(WinStreakSessionSequenceControllerNew, std::shared_ptr<PopupManager> popupManager,
               std::shared_ptr<WinStreakSystemController> winStreakSystemController,
               std::shared_ptr<WinStreakDataController> winStreakDataController,
               std::shared_ptr<WinStreakDataModel> winStreakDataModel,
               engine::Ref<MapButton> mapButton);

    std::string Name() const override { return kName; }
    bool HasAction() override;
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) override;
};

}  // namespace pev
