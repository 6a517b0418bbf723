#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/routines/coroutine_runner.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "live_features/endless_treasure/controller/endless_treasure_data_controller.h"
#include "live_features/endless_treasure/data/endless_treasure_data_model.h"
#include "live_features/endless_treasure/data/endless_treasure_live_event.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "purchases/store/iap_controller.h"
#include "startup/signals/event_lists_data.h"
#include "tutorial/containers/tutorials_container_remote.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The treasure at run time: whether the player may see it, the introduction's gate, the
// times left, which popup shows it, what a purchase of the current step and the end of the
// active time do, and the analytics parameters; also the event hub between its views,
// buttons and sequence elements. Main thread only; lives for the app.
//
// The popups belong to the scene: the map scene's elements hand their popup manager over
// (UsePopupManager), and only a living one is used.
class EndlessTreasureSystemController : public di::IDisposable {
  public:
    static constexpr const char* kTutorialName = "Endless";
    static constexpr const char* kPopupSourceMap = "et_map";
    static constexpr const char* kPopupSourceTutorial = "et_tutorial";
    static constexpr const char* kThreePopupKey = "Screen_EndlessTreasure3x";
    static constexpr const char* kSixPopupKey = "Screen_EndlessTreasure6x";
    static constexpr const char* kOwnPopupMark = "Endless";
    static constexpr const char* kPurchaseException =
        "Exception on EndlessTreasureDataController OnPurchaseSuccess. {0}";
    static constexpr const char* kPopupException = "GetPopupWithGiveName {0} ET Exception";
    static constexpr const char* kParametersException =
        "EndlessTreasureSystemController | The current step cannot be described: {0}";

    EndlessTreasureSystemController() = default;
    EndlessTreasureSystemController(const EndlessTreasureSystemController&) = delete;
    EndlessTreasureSystemController& operator=(const EndlessTreasureSystemController&) = delete;

    void Construct(
        std::shared_ptr<EndlessTreasureDataController> endlessTreasureDataController,
        std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel,
        std::shared_ptr<IDateTimeNowProvider> dateTimeManager,
        std::shared_ptr<IAPController<PlayerData>> iapController,
        di::Optional<PopupManager> popupManager, std::shared_ptr<CoreDataModel> coreDataModel,
        std::shared_ptr<EndlessTreasureLiveEvent> endlessTreasureLiveEvent,
        std::shared_ptr<TutorialsContainerRemoteInitializer> tutorialsContainerRemoteInitializer);
    // The scene's stack; kept only while the scene keeps it.
    void UsePopupManager(const std::shared_ptr<PopupManager>& popupManager);
    // The stack handed over last, while its scene lives; null otherwise.
    std::shared_ptr<PopupManager> ScenePopups() const { return Popups(); }

    bool IsAnyEndlessTreasureAvailable() const;
    bool CanTutorialPopupShown() const;
    std::string GetPopupSource() const;
    // value - Unix(now): negative once the moment has passed.
    std::int64_t RemainingTimeSeconds(std::int64_t value) const;
    std::int64_t GetActiveEndlessTreasureDuration() const;
    std::int64_t GetRewardedEndlessTreasureDuration() const;
    // Starts a rewarded step's wait of `value` seconds when none runs and the last one was
    // watched.
    void ControlAndSetRewardedUnixTime(std::int64_t value);

    void OnPurchaseSuccess(const IAPControllerBase::ProductPtr& product, double localizedPrice,
                           const std::string& isoCurrencyCode);
    // Closes the treasure's popups from the top, chooses the treasure again and tells the map
    // button.
    void OnEndlessTreasureWhileActiveDurationTimerFinished();
    // The popup asset of the active layout; the default live event's when the current one
    // gives none. Null when neither loads.
    Popup* GetCurrentEndlessPopup() const;

    void SetEventAnalyticAdditionalParameters();
    void SendPopupOpenEvent();
    void SendPopupClickEvent();
    EventListsData::StringList GetPopupEventsStringParameters() const;

    void OnPurchaseSuccessPopupClick() { OnPurchaseSuccessPopupClickAction.Invoke(); }
    void OnEndlessTreasureRewardedWatched() { OnEndlessTreasureRewardedWatchedAction.Invoke(); }
    void OnEndlessTreasureRewardedDurationTimerFinished() {
        OnEndlessTreasureRewardedDurationTimerFinishedAction.Invoke();
    }
    void OnEndlessTreasureWhileActiveDurationChanged(const std::string& timerText) {
        OnEndlessTreasureWhileActiveDurationChangedAction.Invoke(timerText);
    }
    void AfterEndlessTreasureStepClaimed() { AfterEndlessTreasureStepClaimedAction.Invoke(); }

    void Dispose() override;

    bool IsPopupSourceMap = false;

    Event<> OnPurchaseSuccessPopupClickAction;
    Event<> OnEndlessTreasureRewardedWatchedAction;
    Event<> UpdateEndlessTreasureMapButtonAction;
    Event<> OnEndlessTreasureRewardedDurationTimerFinishedAction;
    Event<const std::string&> OnEndlessTreasureWhileActiveDurationChangedAction;
    Event<> AfterEndlessTreasureStepClaimedAction;
    Event<const EventListsData&> OnSetEventAnalyticAdditionalParametersAction;
    Event<const EventListsData&> OnEndlessTreasurePopupOpenAction;
    Event<const EventListsData&> OnEndlessTreasurePopupClickAction;

    // The app-wide runner the closing of the treasure's popups runs on.
    engine::Ref<CoroutineRunner> _coroutineRunner;
    PEV_INJECT_FIELDS(di::Field(&EndlessTreasureSystemController::_coroutineRunner))

  private:
    std::shared_ptr<PopupManager> Popups() const;
    Popup* LoadPopup(const std::string& address) const;
    EventListsData PopupEventLists() const;
    // While the top popup is one of the treasure's, closes it and waits for the close.
    static engine::Routine CloseOwnPopupsRoutine(std::weak_ptr<PopupManager> popupManager);
    static bool IsOwnPopup(const Popup* popup);

    std::shared_ptr<EndlessTreasureDataController> _endlessTreasureDataController;
    std::shared_ptr<EndlessTreasureDataModel> _endlessTreasureDataModel;
    std::shared_ptr<IDateTimeNowProvider> _dateTimeManager;
    std::shared_ptr<IAPController<PlayerData>> _iapController;
    std::weak_ptr<PopupManager> _popupManager;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<EndlessTreasureLiveEvent> _endlessTreasureLiveEvent;
    std::shared_ptr<TutorialsContainerRemoteInitializer> _tutorialsContainerRemoteInitializer;
    Subscription purchased_;
};

}  // namespace pev
