#pragma once

#include <memory>

#include "backend/auth/nakama_authenticator.h"
#include "backend/session/nakama_system.h"
#include "backend/sync/nakama_data_synchronizer.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/tasks/task.h"

namespace pev {

// After a sign-in the account's data and the device's are brought together, after a sign-out
// the device's own data comes back; either way the boot scene starts again on the new account.
class NakamaAuthenticationMiddleMan : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;

    PEV_INJECT(NakamaAuthenticationMiddleMan,
               std::shared_ptr<NakamaDataSynchronizer> dataSynchronizer,
               std::shared_ptr<NakamaAuthenticator> nakamaAuthenticator,
               std::shared_ptr<NakamaSystem> nakamaSystem);
    ~NakamaAuthenticationMiddleMan() override;

    void Dispose() override;

    tasks::Task<> LoginSuccess(bool newUser);
    tasks::Task<> LogoutSequence();

  private:
    static void LoadMain();

    std::shared_ptr<NakamaDataSynchronizer> _dataSynchronizer;
    std::shared_ptr<NakamaAuthenticator> _nakamaAuthenticator;
    std::shared_ptr<NakamaSystem> _nakamaSystem;
    SubscriptionBag subscriptions_;
};

}  // namespace pev
