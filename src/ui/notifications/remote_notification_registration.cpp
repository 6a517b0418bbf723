/*
 * Runs push registration as a fire-and-forget task begun in Start. The task waits for the engine
 * services, subscribes to incoming pushes and then asks for a token, while OnDestroy ends both the
 * subscription and the task's right to go on.
 */
#include "ui/notifications/remote_notification_registration.h"

#include <exception>
#include <string>

#include "foundation/async/task_extensions.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {

void RemoteNotificationRegistration::Start() {
    TaskExtensions::FireAndForget(RegisterAsync());
}

void RemoteNotificationRegistration::OnDestroy() {
    received_.Reset();
    alive_.reset();
}

tasks::Task<> RemoteNotificationRegistration::RegisterAsync() {
    // The task keeps its own weak copy because it can resume after the component is destroyed,
    // when reading the member itself would be invalid.
    const std::weak_ptr<int> alive = alive_;
    try {
        if (!_engineServicesInitializer) throw std::runtime_error("no engine-services starter");
        co_await _engineServicesInitializer->InitializeAsync();
        if (alive.expired()) co_return;
        auto service = sdk::INotifications::Instance();
        // Subscribed before the token is awaited, so pushes that arrive meanwhile are logged too.
        received_ = service->PushReceived().Subscribe(
            [this](const sdk::INotifications::PushData& data) { PushNotificationReceived(data); });
        const std::string token = co_await service->RegisterForPushAsync();
        if (alive.expired()) co_return;
        engine::Debug::Log(kTokenReceived);
    } catch (const std::exception& e) {
        if (alive.expired()) co_return;
        engine::Debug::LogError(kTokenFailed);
        engine::Debug::Log(std::string("Push registration: ") + e.what());
    }
}

void RemoteNotificationRegistration::PushNotificationReceived(
    const sdk::INotifications::PushData& notificationData) {
    engine::Debug::Log(kReceived);
    for (const auto& [key, value] : notificationData)
        engine::Debug::Log(Format(kDataItem, key, value));
}

}  // namespace pev
