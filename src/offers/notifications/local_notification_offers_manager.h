#pragma once

#include <cstdint>
#include <memory>

#include "foundation/time/i_date_time_now_provider.h"
#include "offers/state/offers_state_models.h"
#include "platform/di/injection.h"
#include "ui/notifications/notification_center.h"

namespace pev {

// Counts, once per app start, the offer notifications the player let pass; more than two
// block offer notifications for three days. Opening the app from the stored one resets it.
class LocalNotificationOffersManager {
  public:
    static constexpr std::int64_t kBlockSeconds = 259200;
    static constexpr int kIgnoredLimit = 2;

    PEV_INJECT(LocalNotificationOffersManager,
               std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
               std::shared_ptr<OffersNotificationDataModel> offersNotificationDataModel,
               std::shared_ptr<INotificationCenter> notificationCenter);

  private:
    void IncreaseCounter(std::int64_t now);

    std::shared_ptr<IDateTimeNowProvider> _dateTimeNowProvider;
    std::shared_ptr<OffersNotificationDataModel> _offersNotificationDataModel;
};

}  // namespace pev
