/*
 * Implements INotificationCenter by writing down UTC schedules and cancels of a single id, for
 * tests that compare what a feature requested. The remaining calls are accepted and leave no
 * trace, so a feature that schedules in local time or cancels by range or list would look idle
 * here.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/date_time.h"
#include "platform/base/device_clock.h"
#include "ui/notifications/notification_center.h"

namespace pev::test {

// What a feature asked of the centre: each schedule as "id@seconds from the device's now"
// with its title, and the cancelled ids.
class RecordingNotificationCenter : public INotificationCenter {
  public:
    void CancelAllNotifications() override {}
    void CancelNotification(int id) override { cancels.push_back(id); }
    void CancelMultipleNotificationWithID(int, int) override {}
    void CancelNotificationWithList(const std::vector<int>&) override {}
    void ScheduleNotificationLocalTime(int, const std::string&, const std::string&,
                                       DateTime) override {}
    void ScheduleNotificationUtc(int id, const std::string& title, const std::string&,
                                 DateTime dateTime) override {
        // The distance is taken at the moment of the call, so it depends on the device clock then.
        // Rounding to whole seconds absorbs small differences: 3599.996 s ahead for id 7 is stored
        // as "7@3600". A time in the past gives a negative number.
        const double seconds = (dateTime - DeviceClock::UtcNow()).TotalSeconds();
        scheduled.push_back(std::to_string(id) + "@" +
                            std::to_string(static_cast<std::int64_t>(std::llround(seconds))));
        // Pushed together with the schedule entry, so the same index in both lists belongs to the
        // same call.
        titles.push_back(title);
    }

    std::vector<std::string> scheduled;
    std::vector<std::string> titles;
    std::vector<int> cancels;
};

}  // namespace pev::test
