#pragma once

#include <array>
#include <memory>
#include <string>

#include "economy/prices/consumable_price.h"
#include "platform/di/injection.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

// The price table's data set. A newer remote copy is taken only when it names every price
// and each is above 0: a price left out or at 0 would make its goods free, since 0 coins
// always pass the coin check.
class ConsumablePriceInitializer : public RemoteServiceDataInitializer<ConsumablePrice> {
  public:
    static constexpr const char* kPersistentFileName = "conp";
    static constexpr const char* kRemoteConfigKey = "ConsumablePrice";
    static constexpr const char* kResourcesFilePath = "ConsumablePrice";

    static constexpr const char* kMissingPrice =
        "ConsumablePriceInitializer | The remote prices leave out '{0}'; they are refused.";
    static constexpr const char* kNotPositivePrice =
        "ConsumablePriceInitializer | The remote price '{0}' is {1}, not a whole number of coins "
        "above 0; the prices are refused.";
    static constexpr const char* kRefused =
        "ConsumablePriceInitializer | The local prices stay in force.";

    // The eight price keys, in the document's order.
    static const std::array<const char*, 8>& PriceKeys();

    PEV_INJECT(ConsumablePriceInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}

  protected:
    void ProcessNewRemoteData(std::shared_ptr<ConsumablePrice> remoteData,
                              const std::string& json) override;

  private:
    // Logs every offending key; true when all eight are present and above 0.
    static bool HasEveryPrice(const std::string& json);
};

}  // namespace pev
