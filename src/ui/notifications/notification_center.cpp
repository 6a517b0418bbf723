/*
 * Passes notification requests on to the device's notification service, and in the debug class
 * also logs them. Making the centre registers the channel and then asks for the permission, so
 * both come before anything is scheduled through it. The UTC and local-time calls differ just in
 * the kind they stamp on the time; both end in the same builder, which fills in the channel and
 * icons and sends. The range and list cancels go through the virtual single-id cancel, so a
 * subclass that overrides it sees each id.
 */
#include "ui/notifications/notification_center.h"

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/sdk/notifications.h"

namespace pev {

NotificationCenterLocal::NotificationCenterLocal(std::string projectName) {
    CreateNewNotificationChannel(projectName);
    RequestNotificationPermission();
}

std::optional<int> NotificationCenterLocal::OpenedNotificationId() const {
    return sdk::INotifications::Instance()->OpenedNotificationId();
}

// The project name becomes the channel's display name. The id registered here is the one put on
// each notification sent, and Android drops a notification whose channel doesn't exist, so the two
// must stay the same.
void NotificationCenterLocal::CreateNewNotificationChannel(const std::string& projectName) {
    sdk::INotifications::Instance()->RegisterChannel(
        {kChannelId, projectName, kChannelDescription, kChannelImportance});
}

// Asks only while the permission is not held, so a user who has granted it is not asked again at
// the next start.
void NotificationCenterLocal::RequestNotificationPermission() {
    auto service = sdk::INotifications::Instance();
    if (!service->HasPermission(kPermission)) service->RequestPermission(kPermission);
}

void NotificationCenterLocal::ScheduleNotificationUtc(int id, const std::string& title,
                                                      const std::string& body, DateTime dateTime) {
    // The time is marked as UTC whatever kind it came with, so a caller must pass a UTC clock
    // reading: 18:00 is sent as 18:00 UTC.
    ScheduleNotificationAndroid(id, title, body,
                                DateTime::SpecifyKind(dateTime, DateTimeKind::Utc));
}

void NotificationCenterLocal::ScheduleNotificationLocalTime(int id, const std::string& title,
                                                            const std::string& body,
                                                            DateTime dateTime) {
    ScheduleNotificationAndroid(id, title, body,
                                DateTime::SpecifyKind(dateTime, DateTimeKind::Local));
}

void NotificationCenterLocal::ScheduleNotificationAndroid(int id, const std::string& title,
                                                          const std::string& body,
                                                          DateTime dateTime) {
    sdk::DeviceNotification n;
    n.id = id;
    n.title = title;
    n.text = body;
    n.fireTime = dateTime;
    n.smallIcon = kSmallIcon;
    n.largeIcon = kLargeIcon;
    n.channelId = kChannelId;
    sdk::INotifications::Instance()->Send(n);
}

// Does nothing: a call here schedules no notification and reports no error.
void NotificationCenterLocal::ScheduleNotificationIos(int, const std::string&, const std::string&,
                                                      DateTime) {}

void NotificationCenterLocal::CancelNotification(int id) {
    sdk::INotifications::Instance()->Cancel(id);
}

void NotificationCenterLocal::CancelAllNotifications() {
    sdk::INotifications::Instance()->CancelAll();
}

void NotificationCenterLocal::CancelMultipleNotificationWithID(int minId, int maxId) {
    // With minId 10 and maxId 13 this cancels 10, 11 and 12; when maxId is not above minId it
    // cancels nothing.
    for (int id = minId; id < maxId; ++id) CancelNotification(id);
}

void NotificationCenterLocal::CancelNotificationWithList(const std::vector<int>& ids) {
    for (int id : ids) CancelNotification(id);
}

void NotificationCenterLocalDebug::CancelAllNotifications() {
    // The qualified call runs the base version; a plain one would call this override again without
    // end.
    NotificationCenterLocal::CancelAllNotifications();
    engine::Debug::Log("Cancelled all notifications.");
}

void NotificationCenterLocalDebug::CancelNotification(int id) {
    NotificationCenterLocal::CancelNotification(id);
    engine::Debug::Log(Format("Cancelled notification #{0}.", id));
}

void NotificationCenterLocalDebug::ScheduleNotificationLocalTime(int id, const std::string& title,
                                                                 const std::string& body,
                                                                 DateTime dateTime) {
    NotificationCenterLocal::ScheduleNotificationLocalTime(id, title, body, dateTime);
    // Logs the time as the caller passed it, since the base call marks the kind on its own copy.
    engine::Debug::Log(
        Format("Scheduled notification #{0} at {1} (local time).", id, dateTime.ToString()));
}

void NotificationCenterLocalDebug::ScheduleNotificationUtc(int id, const std::string& title,
                                                           const std::string& body,
                                                           DateTime dateTime) {
    NotificationCenterLocal::ScheduleNotificationUtc(id, title, body, dateTime);
    engine::Debug::Log(
        Format("Scheduled notification #{0} at {1} (UTC time).", id, dateTime.ToString()));
}

}  // namespace pev
