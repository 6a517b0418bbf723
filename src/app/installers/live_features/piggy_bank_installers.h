#pragma once

#include "live_features/piggy_bank/model/piggy_bank_data.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"
#include "ui/notifications/single_local_notification_installer.h"

namespace pev {

// The bank's remote data (started and not awaited), its controller (also the tutorial's
// IPiggyBankController), its saved state from the provider and its analytics relay, all made
// at once in the project context: the map and the level scenes share them.
class PiggyBankControllerInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

// The bank's looks. Without the asset the bank plays with no piggies, logged.
class PiggyBankConfigInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kDefaultConfig = "PiggyBankConfig";

    engine::Ref<pev::PiggyBankConfig> PiggyBankConfig;

    void InstallBindings(di::Container& Container) override;
};

// The bank's reminder, made at once with its content.
class LocalNotificationPiggyBankInstaller : public SingleLocalNotificationInstaller {
  public:
    static constexpr const char* kDefaultContent = "notifications/LocalNotificationPiggyBank";
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
