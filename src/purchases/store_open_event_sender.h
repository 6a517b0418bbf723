#pragma once

#include <memory>
#include <string>

#include "foundation/models/core_data_model.h"
#include "platform/di/injection.h"
#include "ui/buttons/services/analytics_sinks.h"
#include "ui/buttons/services/neighbour_services.h"

namespace pev {

// Sends "store_open" to the default analytics back end with where the shop was opened from
// and the player's level. Without a back end it sends nothing; it never fails its caller.
class StoreOpenEventSender : public IStoreOpenEventSender {
  public:
    using Interfaces = di::TypeList<IStoreOpenEventSender>;
    static constexpr const char* kEventName = "store_open";
    static constexpr const char* kSource = "Source";
    static constexpr const char* kLevelParameter = AnalyticsNames::kLevelParameter;
    static constexpr const char* kLevelNameParameter = AnalyticsNames::kLevelNameParameter;
    static constexpr const char* kRevisionNumber = "RevisionNumber";
    static constexpr const char* kSubLevel = "SubLevel";

    PEV_INJECT(StoreOpenEventSender, di::Optional<IAnalyticsEvent> analytics,
               std::shared_ptr<CoreDataModel> coreDataModel);

    void SendStoreOpenEvent(const std::string& source) override;

  private:
    std::shared_ptr<IAnalyticsEvent> _analytics;
    std::shared_ptr<CoreDataModel> _coreDataModel;
};

}  // namespace pev
