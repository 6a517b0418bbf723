#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "foundation/models/settings_data_model.h"
#include "foundation/models/tutorial_data_model.h"
#include "platform/di/injection.h"
#include "ui/notifications/local_notification_base.h"

namespace pev {

class PiggyBankController;

// While the app is in the background and the player knows the bank: a reminder 4 hours
// (plus the time-zone adjustment) after the bank's end.
class LocalNotificationPiggyBank : public SingleLocalNotificationAbstractBase {
  public:
    static constexpr const char* kTutorialName = "PiggyBank";
    static constexpr std::int64_t kDelaySeconds = 14400;
    static constexpr const char* kOffsetException =
        "LocalNotification PiggyBank Start offset calculation Exception";
    using Interfaces = di::TypeList<LocalNotificationAbstractBase>;

    PEV_INJECT(LocalNotificationPiggyBank,
               engine::Ref<LocalNotificationContentBaseSo> localNotificationContentBaseSo)
        : SingleLocalNotificationAbstractBase(std::move(localNotificationContentBaseSo)) {}

    // Hides the base's injection method, so it calls that one itself.
    void Construct(std::shared_ptr<INotificationCenter> notificationController,
                   std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<PiggyBankController> piggyBankController,
                   std::shared_ptr<SettingsDataModel> settingsData,
                   std::shared_ptr<TutorialDataModel> tutorialDataModel);

    bool IsSystemAvailable() override;
    void CancelNotification() override;
    void AddNewNotification() override;

  private:
    std::shared_ptr<PiggyBankController> _piggyBankController;
    std::shared_ptr<SettingsDataModel> _settingsData;
    std::shared_ptr<TutorialDataModel> _tutorialDataModel;
};

}  // namespace pev
