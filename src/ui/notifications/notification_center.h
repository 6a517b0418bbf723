#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/date_time.h"
#include "platform/di/binding.h"
#include "platform/di/injection.h"

namespace pev {

// The app's notification centre: one channel, explicit ids (an id scheduled again replaces
// the earlier one), UTC or local fire times, cancellation.
class INotificationCenter {
  public:
    virtual ~INotificationCenter() = default;
    virtual void CancelAllNotifications() = 0;
    virtual void CancelNotification(int id) = 0;
    // Every id from minId up to but not including maxId.
    virtual void CancelMultipleNotificationWithID(int minId, int maxId) = 0;
    virtual void CancelNotificationWithList(const std::vector<int>& ids) = 0;
    virtual void ScheduleNotificationLocalTime(int id, const std::string& title,
                                               const std::string& body, DateTime dateTime) = 0;
    virtual void ScheduleNotificationUtc(int id, const std::string& title, const std::string& body,
                                         DateTime dateTime) = 0;
    // The id of the notification that opened this app run, if any.
    virtual std::optional<int> OpenedNotificationId() const { return std::nullopt; }
};

// The centre over the device's notification service. It registers the channel and asks for
// the permission when it is made.
class NotificationCenterLocal : public INotificationCenter {
  public:
    using Interfaces = di::TypeList<INotificationCenter>;
    static constexpr const char* kChannelId = "channel_id";
    static constexpr const char* kChannelDescription = "Notification";
    static constexpr int kChannelImportance = 3;
    static constexpr const char* kSmallIcon = "icon_2";
    static constexpr const char* kLargeIcon = "icon_1";
    static constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";

    PEV_INJECT(NotificationCenterLocal, std::string projectName);

    void CancelMultipleNotificationWithID(int minId, int maxId) override;
    void CancelNotificationWithList(const std::vector<int>& ids) override;
    void CancelAllNotifications() override;
    void CancelNotification(int id) override;
    void ScheduleNotificationLocalTime(int id, const std::string& title, const std::string& body,
                                       DateTime dateTime) override;
    void ScheduleNotificationUtc(int id, const std::string& title, const std::string& body,
                                 DateTime dateTime) override;
    // As the device's notification service reports it.
    std::optional<int> OpenedNotificationId() const override;

    void CreateNewNotificationChannel(const std::string& projectName);
    void RequestNotificationPermission();
    void ScheduleNotificationAndroid(int id, const std::string& title, const std::string& body,
                                     DateTime dateTime);
    // The other mobile platform is not scheduled on.
    void ScheduleNotificationIos(int id, const std::string& title, const std::string& body,
                                 DateTime dateTime);
};

// A test user's centre: each operation is also written to the log.
class NotificationCenterLocalDebug : public NotificationCenterLocal {
  public:
    using Interfaces = di::TypeList<INotificationCenter, NotificationCenterLocal>;
    PEV_INJECT(NotificationCenterLocalDebug, std::string projectName)
        : NotificationCenterLocal(std::move(projectName)) {}

    void CancelAllNotifications() override;
    void CancelNotification(int id) override;
    void ScheduleNotificationLocalTime(int id, const std::string& title, const std::string& body,
                                       DateTime dateTime) override;
    void ScheduleNotificationUtc(int id, const std::string& title, const std::string& body,
                                 DateTime dateTime) override;
};

}  // namespace pev
