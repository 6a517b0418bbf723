/*
 * Declares the win streak's local reminder, which adds its own availability check and schedule to
 * the shared notification base. Dependencies arrive in two steps: the constructor hands the
 * notification content to the base, and Construct supplies the services. The overrides check the
 * pointers they need, so a call before injection does nothing or reports the reminder as
 * unavailable.
 */
#pragma once

#include <memory>
#include <utility>

#include "foundation/models/core_data_model.h"
#include "foundation/models/settings_data_model.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "platform/di/injection.h"
#include "tutorial/containers/tutorials_container_remote.h"
#include "ui/notifications/local_notification_base.h"

namespace pev {

// Forward declarations are enough here because the class holds these two only through shared_ptr;
// the source file includes the full types to call them.
class WinStreakDataController;
class WinStreakSystemController;

// While a run is shown: the start of the next day window (id N) and the same a week later
// (id N + 1).
class LocalNotificationWinStreak : public SingleLocalNotificationAbstractBase {
  public:
    // Key under which the tutorial schedule is asked for the level that the player must have
    // reached.
    static constexpr const char* kTutorialName = "WinStreak";
    // 7 days * 24 hours * 3600 seconds = 604800, the gap between the two reminders.
    static constexpr std::int64_t kWeekSeconds = 604800;
    using Interfaces = di::TypeList<LocalNotificationAbstractBase>;

    PEV_INJECT(LocalNotificationWinStreak,
               engine::Ref<LocalNotificationContentBaseSo> localNotificationContentBaseSo)
        : SingleLocalNotificationAbstractBase(std::move(localNotificationContentBaseSo)) {}

    // Hides the base's injection method, so it calls that one itself.
    void Construct(std::shared_ptr<INotificationCenter> notificationController,
                   std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<SettingsDataModel> settingsData,
                   std::shared_ptr<IDateTimeNowProvider> dateTimeProvider,
                   std::shared_ptr<CoreDataModel> coreDataModel,
                   std::shared_ptr<TutorialsContainerRemoteInitializer> tutorialsInitializer,
                   std::shared_ptr<WinStreakDataController> winStreakDataController,
                   std::shared_ptr<WinStreakSystemController> winStreakSystemController);

    bool IsSystemAvailable() override;
    // Cancels both ids, N and N + 1, whether or not a run is still active.
    void CancelNotification() override;
    void AddNewNotification() override;

  private:
    std::shared_ptr<SettingsDataModel> _settingsData;
    std::shared_ptr<IDateTimeNowProvider> _dateTimeProvider;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<TutorialsContainerRemoteInitializer> _tutorialsInitializer;
    std::shared_ptr<WinStreakDataController> _winStreakDataController;
    std::shared_ptr<WinStreakSystemController> _winStreakSystemController;
};

}  // namespace pev
