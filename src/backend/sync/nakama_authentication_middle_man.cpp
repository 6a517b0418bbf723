/*
 * Turns the authenticator's login and logout events into a data step followed by a reload of the
 * main scene. A login runs the synchronizer's decision and then tags analytics with the account
 * id; a logout may restore the local backup. A failure in either step is logged and does not stop
 * the reload.
 */
#include "backend/sync/nakama_authentication_middle_man.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "foundation/async/task_extensions.h"
#include "platform/engine/debug.h"
#include "platform/engine/exception_text.h"
#include "platform/engine/runtime.h"
#include "platform/sdk/analytics.h"
#include "startup/scenes/scene_names.h"

namespace pev {

NakamaAuthenticationMiddleMan::NakamaAuthenticationMiddleMan(
    std::shared_ptr<NakamaDataSynchronizer> dataSynchronizer,
    std::shared_ptr<NakamaAuthenticator> nakamaAuthenticator,
    std::shared_ptr<NakamaSystem> nakamaSystem)
    : _dataSynchronizer(std::move(dataSynchronizer)),
      _nakamaAuthenticator(std::move(nakamaAuthenticator)),
      _nakamaSystem(std::move(nakamaSystem)) {
    if (!_nakamaAuthenticator) return;
    // The event does not wait for the sequence, which runs on by itself. Both callbacks hold a
    // bare this, so the subscriptions must be dropped before the object goes.
    subscriptions_.Add(_nakamaAuthenticator->OnLogout().Subscribe(
        [this] { TaskExtensions::FireAndForget(LogoutSequence()); }));
    subscriptions_.Add(_nakamaAuthenticator->OnLoginSuccess().Subscribe(
        [this](bool newUser) { TaskExtensions::FireAndForget(LoginSuccess(newUser)); }));
}

NakamaAuthenticationMiddleMan::~NakamaAuthenticationMiddleMan() {
    Dispose();
}

// Runs again from the destructor after an explicit call, so it has to stay harmless when repeated.
void NakamaAuthenticationMiddleMan::Dispose() {
    subscriptions_.Clear();
}

void NakamaAuthenticationMiddleMan::LoadMain() {
    // Straight through the engine: the boot flow starts again on the account now in use.
    auto* runtime = engine::Runtime::Current();
    if (!runtime) {
        engine::Debug::LogError("NakamaAuthenticationMiddleMan | no engine runtime to load " +
                                std::string(SceneNames::Main) + " in");
        return;
    }
    runtime->Scenes().LoadScene(SceneNames::Main);
}

tasks::Task<> NakamaAuthenticationMiddleMan::LoginSuccess(bool newUser) {
    // Held by the routine: the flow ends even when the middle man goes first.
    auto synchronizer = _dataSynchronizer;
    auto system = _nakamaSystem;
    std::string failure;
    try {
        if (!synchronizer) throw std::runtime_error("no data synchronizer");
        co_await synchronizer->SynchronizeDataByUserStatus(newUser);
        // Checked after the synchronization, because only the analytics property needs the
        // account. Without one the data stays synchronized and the missing account is logged.
        if (!system || !system->Account()) throw std::runtime_error("no account of the session");
        sdk::IMainAnalytics::Instance()->SetUserProperty("NakamaID", system->Account()->user.id);
    } catch (...) {
        failure = engine::ExceptionText(std::current_exception());
    }
    if (!failure.empty()) {
        engine::Debug::LogException(
            std::runtime_error("Login sequence data synchronize error : " + failure));
    }
    // LoadMain is static and touches no member, so it can still run here if the middle man went
    // away during the wait.
    LoadMain();
}

tasks::Task<> NakamaAuthenticationMiddleMan::LogoutSequence() {
    auto synchronizer = _dataSynchronizer;
    std::string failure;
    try {
        // The backup is restored only when no provider is left logged in; with one still active
        // the models stay as they are and only the scene is reloaded. Members are read before the
        // wait, not after it.
        if (!_nakamaAuthenticator || !_nakamaAuthenticator->AnyProvidersLoggedIn()) {
            if (!synchronizer) throw std::runtime_error("no data synchronizer");
            co_await synchronizer->LoadBackUpdData();
        }
    } catch (...) {
        failure = engine::ExceptionText(std::current_exception());
    }
    if (!failure.empty()) {
        engine::Debug::LogException(
            std::runtime_error("Logout sequence data synchronize error : " + failure));
    }
    LoadMain();
}

}  // namespace pev
