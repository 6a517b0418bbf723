#pragma once

#include "backend/connection/nakama_auth_tokens.h"
#include "backend/connection/nakama_module_data.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

class NakamaSystem;

// The game-server side of the project: the client pair (test server for testers, production
// for everyone else), the token keys, the session system, which starts signing in as soon
// as it is created, and the storage adapters of the six mirrored models. Needs the core model
// bound by an earlier installer.
class HiroInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* systemsName = "Hiro";
    static constexpr const char* kTestSettingsKey = "backend/NakamaTestSettings";
    static constexpr const char* kProductionSettingsKey = "backend/NakamaProductionSettings";

    engine::Ref<NakamaModuleDataSO> testParams;
    engine::Ref<NakamaModuleDataSO> prodParams;
    engine::Ref<NakamaAuthTokens> _authTokens;

    void InstallBindings(di::Container& Container) override;

    // Starts the session system's sign-in without anybody waiting; the boot check awaits the
    // same start.
    static void OnNakamaInstantiated(NakamaSystem& system);

  private:
    void BindClient(di::Container& Container);
    void BindNakamaSystem(di::Container& Container);
    void BindAdapters(di::Container& Container);
    void BindAuthenticateSystem(di::Container& Container);
};

}  // namespace pev
