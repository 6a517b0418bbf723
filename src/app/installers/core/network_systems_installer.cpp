/*
 * Looks up the connection listener and the network clock in the loaded scenes and binds each as
 * the single implementation of its interface. The two halves are independent: a missing listener
 * is logged and the clock is still looked up. The clock gets its tester check and time option
 * before it is bound.
 */
#include "app/installers/core/network_systems_installer.h"

#include <memory>

#include "foundation/connectivity/i_network_connection_checker.h"
#include "foundation/connectivity/internet_connection_listener.h"
#include "foundation/models/core_data_model.h"
#include "foundation/network_time/network_time_manager.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "platform/base/composite_format.h"
#include "platform/di/container.h"
#include "platform/engine/debug.h"
#include "platform/engine/runtime.h"
#include "qa/test_panel/test_popup_manager.h"

namespace pev {
namespace {

// Gives null both when there is no engine runtime and when no such component is found; either way
// the error is logged with the name in place of {0}.
template <class T>
T* FindInLoadedScenes(const char* name) {
    auto* runtime = engine::Runtime::Current();
    T* found = runtime ? runtime->FindFirstObjectOfType<T>() : nullptr;
    if (!found) engine::Debug::LogError(Format(NetworkSystemsInstaller::kMissingComponent, name));
    return found;
}

}  // namespace

void NetworkSystemsInstaller::InstallBindings(di::Container& Container) {
    _connectionChecker = engine::Ref<InternetConnectionListener>(
        FindInLoadedScenes<InternetConnectionListener>("InternetConnectionListener"));
    if (_connectionChecker) {
        Container.Bind<INetworkConnectionChecker>()
            .To<InternetConnectionListener>()
            .FromInstance(_connectionChecker.Get())
            .AsSingle();
    }

    _networkTimeManager = engine::Ref<NetworkTimeManager>(
        FindInLoadedScenes<NetworkTimeManager>("NetworkTimeManager"));
    // Without a clock, IDateTimeNowProvider stays unbound here and the core model is not resolved.
    if (!_networkTimeManager) return;
    // Read at each call: the test panel switches the flag while the game runs.
    std::weak_ptr<CoreDataModel> core = Container.Resolve<CoreDataModel>();
    // The weak pointer keeps the clock from holding the core model alive; once the model is gone
    // the check answers false.
    _networkTimeManager->SetIsTestUser([core] {
        auto model = core.lock();
        return model && model->IsTestUser();
    });
    // Read once here; afterwards only the test panel changes it.
    _networkTimeManager->testUserTimeOptionPreference = TestPopupManager::CurrentTimeOption();
    Container.Bind<IDateTimeNowProvider>()
        .To<NetworkTimeManager>()
        .FromInstance(_networkTimeManager.Get())
        .AsSingle();
}

}  // namespace pev
