#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "foundation/models/settings_data_model.h"
#include "foundation/models/tutorial_data_model.h"
#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "platform/di/injection.h"
#include "ui/notifications/local_notification_base.h"

namespace pev {

// The battle pass's reminders while the app is in the background, once the player has met
// the pass and keeps notifications on. Each one fires at a fixed offset from the pass's end,
// moved out of the player's night.
class LocalNotificationBattlePass : public SingleLocalNotificationAbstractBase {
  public:
    static constexpr const char* kTutorialName = "BattlePass";
    using Interfaces = di::TypeList<LocalNotificationAbstractBase>;

    explicit LocalNotificationBattlePass(
        engine::Ref<LocalNotificationContentBaseSo> localNotificationContentBaseSo)
        : SingleLocalNotificationAbstractBase(std::move(localNotificationContentBaseSo)) {}

    // Hides the base's injection method, so it calls that one itself.
    void Construct(std::shared_ptr<INotificationCenter> notificationController,
                   std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<BattlePassController> battlePassController,
                   std::shared_ptr<SettingsDataModel> settingsDataModel,
                   std::shared_ptr<TutorialDataModel> tutorialDataModel);

    bool IsSystemAvailable() override;
    void CancelNotification() override;

  protected:
    // Schedules at `delay` seconds plus the night correction and `extra`; when the correction
    // cannot be had, `failure` is logged and neither is added.
    void Schedule(std::int64_t delay, std::int64_t extra, const char* failure);
    bool IsWired() const;

    std::shared_ptr<BattlePassController> _battlePassController;
    std::shared_ptr<SettingsDataModel> _settingsDataModel;
    std::shared_ptr<TutorialDataModel> _tutorialDataModel;
};

// Three days before the pass ends; none with less left.
class LocalNotificationBattlePassFinish : public LocalNotificationBattlePass {
  public:
    static constexpr std::int64_t kDaysBeforeEnd = 259200;
    static constexpr const char* kException =
        "LocalNotification BP Finish offset calculation Exception";
    PEV_INJECT(LocalNotificationBattlePassFinish,
               engine::Ref<LocalNotificationContentBaseSo> localNotificationContentBaseSo)
        : LocalNotificationBattlePass(std::move(localNotificationContentBaseSo)) {}
    void AddNewNotification() override;
};

// At the pass's end, while rewards are left unclaimed.
class LocalNotificationBattlePassUnclaimed : public LocalNotificationBattlePass {
  public:
    static constexpr const char* kException =
        "LocalNotification BP Unclaimed offset calculation Exception";
    PEV_INJECT(LocalNotificationBattlePassUnclaimed,
               engine::Ref<LocalNotificationContentBaseSo> localNotificationContentBaseSo)
        : LocalNotificationBattlePass(std::move(localNotificationContentBaseSo)) {}
    void AddNewNotification() override;
};

// Eight hours after the pass's end, when nothing is left to claim: the next pass is there.
class LocalNotificationBattlePassStart : public LocalNotificationBattlePass {
  public:
    static constexpr std::int64_t kHoursAfterEnd = 28800;
    static constexpr const char* kException =
        "LocalNotification BP PassStart offset calculation Exception";
    PEV_INJECT(LocalNotificationBattlePassStart,
               engine::Ref<LocalNotificationContentBaseSo> localNotificationContentBaseSo)
        : LocalNotificationBattlePass(std::move(localNotificationContentBaseSo)) {}
    void AddNewNotification() override;
};

}  // namespace pev
