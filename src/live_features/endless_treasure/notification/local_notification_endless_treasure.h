#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "foundation/models/core_data_model.h"
#include "foundation/models/settings_data_model.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "live_features/endless_treasure/controller/endless_treasure_data_controller.h"
#include "live_features/endless_treasure/data/endless_treasure_data_model.h"
#include "platform/di/injection.h"
#include "tutorial/containers/tutorials_container_remote.h"
#include "ui/notifications/local_notification_base.h"

namespace pev {

// While the app is in the background: the next weekly treasure, 6 hours (plus the time-zone
// adjustment) after this one's finish (id N) and the same a week later (id N + 1).
class LocalNotificationEndlessTreasure : public SingleLocalNotificationAbstractBase {
  public:
    static constexpr const char* kTutorialName = "Endless";
    static constexpr std::int64_t kDelaySeconds = 21600;
    static constexpr std::int64_t kWeekSeconds = 604800;
    static constexpr const char* kOffsetException =
        "LocalNotification ET offset calculation Exception";
    using Interfaces = di::TypeList<LocalNotificationAbstractBase>;

    PEV_INJECT(LocalNotificationEndlessTreasure,
               engine::Ref<LocalNotificationContentBaseSo> localNotificationContentBaseSo)
        : SingleLocalNotificationAbstractBase(std::move(localNotificationContentBaseSo)) {}

    // Hides the base's injection method, so it calls that one itself.
    void Construct(std::shared_ptr<INotificationCenter> notificationController,
                   std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<CoreDataModel> coreDataModel,
                   std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel,
                   std::shared_ptr<SettingsDataModel> settingsData,
                   std::shared_ptr<IDateTimeNowProvider> dateTimeProvider,
                   std::shared_ptr<EndlessTreasureDataController> endlessTreasureDataController,
                   std::shared_ptr<TutorialsContainerRemoteInitializer> tutorialsInitializer);

    bool IsSystemAvailable() override;
    void CancelNotification() override;
    // Nothing while no weekly finish is stored or the first reminder would not lie ahead.
    void AddNewNotification() override;

  private:
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<EndlessTreasureDataModel> _endlessTreasureDataModel;
    std::shared_ptr<SettingsDataModel> _settingsData;
    std::shared_ptr<IDateTimeNowProvider> _dateTimeProvider;
    std::shared_ptr<EndlessTreasureDataController> _endlessTreasureDataController;
    std::shared_ptr<TutorialsContainerRemoteInitializer> _tutorialsInitializer;
};

}  // namespace pev
