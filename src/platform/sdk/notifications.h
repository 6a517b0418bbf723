#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/date_time.h"
#include "platform/base/event.h"
#include "platform/sdk/service_slot.h"
#include "platform/tasks/task.h"

namespace pev::sdk {

// A notification channel (one per kind of message the app sends).
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
};

// One scheduled notification. Sending an id again replaces the earlier one with that id.
// The fire time's kind says whether it is UTC or device-local time.
struct DeviceNotification {
    int id = 0;
    std::string title;
    std::string text;
    DateTime fireTime;
    std::string smallIcon;
    std::string largeIcon;
    std::string channelId;
};

// What a push service refuses with.
class PushRegistrationException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The device's notification service, its runtime permission and its push registration.
// Main thread only; answers from other threads are posted back first.
class INotifications : public ServiceSlot<INotifications> {
  public:
    using PushData = std::map<std::string, std::string>;

    virtual ~INotifications() = default;

    // Instance() is the service the game uses (ServiceSlot); without one installed, a
    // LocalNotifications is made on first use. SetInstance(nullptr) goes back to that.

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // A fire time of kind Unspecified is refused (logged): it has no meaning on a device.
    virtual bool Send(const DeviceNotification& notification) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;

    virtual bool HasPermission(const std::string& permission) const = 0;
    // Asks the player; answers whether it is granted now.
    virtual bool RequestPermission(const std::string& permission) = 0;

    // The device token, on a later frame; faults with PushRegistrationException when refused.
    virtual tasks::Task<std::string> RegisterForPushAsync() = 0;
    // A remote notification came in, with its data as text keys and values.
    virtual EventSink<const PushData&> PushReceived() = 0;

    // The id of the notification whose tap opened this app run, if any; read once at start-up.
    virtual std::optional<int> OpenedNotificationId() const { return std::nullopt; }
};

// The desktop stand-in. It keeps the channels and the pending notifications in memory and as
// JSON in a file in the data folder ("notifications.json"), rewritten on each change and read
// back when it is made (a garbled file is logged and it starts empty):
//   {"channels": [{"id", "name", "description", "importance"}],
//    "pending": [{"id", "title", "text", "fireTime": "<round-trip>", "fireTimeTicks",
//                 "kind": "Utc"|"Local", "smallIcon", "largeIcon", "channelId"}]}
// Permissions are granted unless told to refuse; the push token is a fixed local text unless
// told to fail; tests raise received notifications through RaisePushReceived. The notification
// that opened the app run is the integer in PEVRONA_OPENED_NOTIFICATION_ID when it is made
// (absent or not an integer: none); tests set it with SetOpenedNotificationId.
class LocalNotifications : public INotifications {
  public:
    static constexpr const char* kFileName = "notifications.json";
    static constexpr const char* kOpenedNotificationVariable = "PEVRONA_OPENED_NOTIFICATION_ID";
    static constexpr const char* kLocalPushToken = "local-push-token";

    // An empty path means kFileName in the app's data folder.
    explicit LocalNotifications(std::string filePath = {});

    void RegisterChannel(const NotificationChannel& channel) override;
    bool Send(const DeviceNotification& notification) override;
    void Cancel(int id) override;
    void CancelAll() override;
    bool HasPermission(const std::string& permission) const override;
    bool RequestPermission(const std::string& permission) override;
    tasks::Task<std::string> RegisterForPushAsync() override;
    EventSink<const PushData&> PushReceived() override { return pushReceived_.AsSink(); }
    std::optional<int> OpenedNotificationId() const override { return openedNotificationId_; }
    void SetOpenedNotificationId(std::optional<int> id) { openedNotificationId_ = id; }

    void SetRefusePermissions(bool refuse) { refusePermissions_ = refuse; }
    // A non-empty text makes later push registrations fail with it.
    void SetPushFailure(std::string failure) { pushFailure_ = std::move(failure); }
    void RaisePushReceived(const PushData& data) { pushReceived_.Invoke(data); }

    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    // Pending notifications in the order they were first sent.
    const std::vector<DeviceNotification>& Pending() const { return pending_; }
    const DeviceNotification* FindPending(int id) const;
    const std::vector<std::string>& PermissionRequests() const { return permissionRequests_; }
    std::string FilePath() const;

  private:
    void Load();
    void Save() const;

    std::string filePath_;
    std::vector<NotificationChannel> channels_;
    std::vector<DeviceNotification> pending_;
    std::vector<std::string> granted_;
    std::vector<std::string> permissionRequests_;
    bool refusePermissions_ = false;
    std::string pushFailure_;
    Event<const PushData&> pushReceived_;
    std::optional<int> openedNotificationId_;
};

}  // namespace pev::sdk
