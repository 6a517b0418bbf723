/*
 * Reports purchase flags and the game-server user id to analytics. The constructor subscribes to
 * the models it was given, logs the services it lacks, and then calls SetUserPropertiesOnce, which
 * sends the full set behind a static flag. After that the change handlers resend flags only when a
 * value differs. The user id has no change handler: it goes out at once if the session is up, or
 * from a detached coroutine that waits for the start.
 */
#include "ads_analytics/middle_men/analytics_user_property_middle_man.h"

#include <string>
#include <utility>

#include "foundation/async/i_initialize_async.h"
#include "foundation/async/task_extensions.h"
#include "platform/engine/debug.h"
#include "platform/sdk/analytics.h"

namespace pev {
namespace {

void SetProperty(const char* name, const std::string& value) {
    sdk::IMainAnalytics::Instance()->SetUserProperty(name, value);
}

void SetFlag(const char* name, bool value) {
    SetProperty(name, value ? "1" : "0");
}

void Missing(const char* what) {
    engine::Debug::Log(std::string("AnalyticsUserPropertyMiddleMan | No ") + what +
                       ": its user properties are skipped");
}

// The session is rarely up when the middle man is made at start: the id follows once it is.
tasks::Task<> SetServerIdWhenStarted(std::weak_ptr<IGameServerUser> server, tasks::Task<> start) {
    co_await start;
    auto user = server.lock();
    // The start may end without a signed-in session, and the lock gives null if the service was
    // destroyed during the wait; in both cases no id is sent.
    if (user && user->IsInitialized())
        SetProperty(AnalyticsUserPropertyMiddleMan::kNakamaId, user->UserId());
}

}  // namespace

AnalyticsUserPropertyMiddleMan::AnalyticsUserPropertyMiddleMan(
    di::Optional<CoreDataModel> coreDataModel,
    di::Optional<IBattlePassOwnership> battlePassDataModel,
    di::Optional<IGameServerUser> gameServerSystem, di::Optional<BannersDataModel> bannersDataModel)
    : _coreDataModel(std::move(coreDataModel).Get()),
      _battlePassDataModel(std::move(battlePassDataModel).Get()),
      _gameServerSystem(std::move(gameServerSystem).Get()),
      _bannersDataModel(std::move(bannersDataModel).Get()) {
    if (_battlePassDataModel) {
        subscriptions_ += _battlePassDataModel->OnChanged(
            [this](const IBattlePassOwnership& updated, const IBattlePassOwnership& old) {
                // A model change that touches neither flag sends nothing.
                if (updated.IsOwned() != old.IsOwned() || updated.IsBpBuyer() != old.IsBpBuyer())
                    SetBattlePassProperties();
            });
    } else {
        Missing("battle pass");
    }
    if (_coreDataModel) {
        subscriptions_ +=
            _coreDataModel->OnChanged([this](CoreDataModel& updated, const CoreDataModel& old) {
                if (updated.IsBuyer() != old.IsBuyer())
                    SetFlag(kIsBuyer, _coreDataModel->IsBuyer());
            });
    } else {
        Missing("core data");
    }
    if (_bannersDataModel) {
        subscriptions_ += _bannersDataModel->OnChanged(
            [this](BannersDataModel& updated, const BannersDataModel& old) {
                if (updated.IsBought() != old.IsBought())
                    SetFlag(kIsBannerBuyer, _bannersDataModel->IsBought());
            });
    } else {
        Missing("banners data");
    }
    if (!_gameServerSystem) Missing("game server");
    SetUserPropertiesOnce();
}

AnalyticsUserPropertyMiddleMan::~AnalyticsUserPropertyMiddleMan() {
    Dispose();
}

void AnalyticsUserPropertyMiddleMan::SetUserPropertiesOnce() {
    // The flag is static, so a second instance in the same run skips this set, yet its own
    // subscriptions still report changes.
    if (_isPropertiesSet) return;
    if (_coreDataModel) SetFlag(kIsBuyer, _coreDataModel->IsBuyer());
    if (_battlePassDataModel) SetBattlePassProperties();
    if (_bannersDataModel) SetFlag(kIsBannerBuyer, _bannersDataModel->IsBought());
    // With no service the cast below works on a null pointer and gives null, so neither branch
    // runs. A service that is not up yet gets its id sent later only if it is also an
    // IInitializeAsync.
    if (_gameServerSystem && _gameServerSystem->IsInitialized()) {
        SetProperty(kNakamaId, _gameServerSystem->UserId());
    } else if (auto* start = dynamic_cast<IInitializeAsync*>(_gameServerSystem.get())) {
        TaskExtensions::FireAndForget(
            SetServerIdWhenStarted(_gameServerSystem, start->InitializeAsync()));
    }
    _isPropertiesSet = true;
}

// Callers make sure the battle-pass model is present. Both flags go out even if only one has
// changed.
void AnalyticsUserPropertyMiddleMan::SetBattlePassProperties() {
    SetFlag(kIsBpActive, _battlePassDataModel->IsOwned());
    SetFlag(kIsBpBuyer, _battlePassDataModel->IsBpBuyer());
}

void AnalyticsUserPropertyMiddleMan::Dispose() {
    // The change handlers capture a raw this, so they must not outlive the object.
    subscriptions_.Clear();
}

}  // namespace pev
