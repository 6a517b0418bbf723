/*
 * Declares the single reminder for an unclaimed daily reward, registered under the general
 * notification base so that it can be driven through that interface. The content object arrives by
 * constructor and the services by Construct, which has to run before the availability check can
 * succeed. The class holds no claim state of its own but reads the shared calendar model on each
 * query.
 */
#pragma once

#include <memory>
#include <utility>

#include "foundation/models/core_data_model.h"
#include "foundation/models/settings_data_model.h"
#include "platform/di/injection.h"
#include "reward_features/daily_reward/model/daily_reward_data_model.h"
#include "tutorial/containers/tutorials_container_remote.h"
#include "ui/notifications/local_notification_base.h"

namespace pev {

// Reminds of an unclaimed day 24 hours after the app went to the background; the return to
// the app cancels it.
class LocalNotificationDailyReward : public SingleLocalNotificationAbstractBase {
  public:
    static constexpr const char* kTutorialName = "DailyReward";
    static constexpr double kDelaySeconds = 86400.0;
    using Interfaces = di::TypeList<LocalNotificationAbstractBase>;

    PEV_INJECT(LocalNotificationDailyReward,
               engine::Ref<LocalNotificationContentBaseSo> localNotificationContentBaseSo)
        : SingleLocalNotificationAbstractBase(std::move(localNotificationContentBaseSo)) {}

    // Hides the base's injection method, so it calls that one itself.
    void Construct(std::shared_ptr<INotificationCenter> notificationController,
                   std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<SettingsDataModel> settingsData,
                   std::shared_ptr<CoreDataModel> coreDataModel,
                   di::Optional<TutorialsContainerRemoteInitializer> tutorialsInitializer,
                   std::shared_ptr<DailyRewardDataModel> dailyRewardDataModel);

    // Passes when notifications are switched on, the tutorial's level is reached and the day is
    // unclaimed.
    bool IsSystemAvailable() override;
    void CancelNotification() override;
    void AddNewNotification() override;
    // False also when no model was injected, so false alone does not prove that a claim is open.
    bool IsDailyRewardClaimed() const {
        return _dailyRewardDataModel && _dailyRewardDataModel->IsDailyRewardClaimed();
    }

  private:
    std::shared_ptr<SettingsDataModel> _settingsData;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    // Optional dependency: may be null, in which case no level threshold applies.
    std::shared_ptr<TutorialsContainerRemoteInitializer> _tutorialsContainerRemoteInitializer;
    std::shared_ptr<DailyRewardDataModel> _dailyRewardDataModel;
};

}  // namespace pev
