#pragma once

#include <memory>

#include "foundation/async/i_initialize_async.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/sdk/notifications.h"
#include "platform/tasks/task.h"

namespace pev {

// Registers the device for push notifications once the engine services have started, and
// logs what arrives. The token is only acknowledged in the log, never written to it.
class RemoteNotificationRegistration : public engine::Behaviour {
  public:
    static constexpr const char* kTokenReceived = "Notification device pushToken ";
    static constexpr const char* kTokenFailed = "Failed to retrieve a push notification token.";
    static constexpr const char* kReceived = "Received a notification!";
    static constexpr const char* kDataItem = "Notification data item: {0} - {1}";

    void PushNotificationReceived(const sdk::INotifications::PushData& notificationData);

    // Injected.
    std::shared_ptr<IInitializeAsync> _engineServicesInitializer;
    PEV_INJECT_FIELDS(di::Field(&RemoteNotificationRegistration::_engineServicesInitializer)
                          .WithId("EngineServicesInitializer"))

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    tasks::Task<> RegisterAsync();

    Subscription received_;
    // Lets the flow tell after each await whether the component is still there.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pev
