#pragma once

#include <memory>
#include <string>
#include <utility>

#include "levelend/play_on/vared3a_play_on_data.h"
#include "platform/di/injection.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

// The play-on price list's data set. A newer remote copy without a single price is refused:
// the price rule needs at least one entry, so the local list stays current.
class Vared3APlayOnInitializer : public RemoteServiceDataInitializer<Vared3APlayOnData> {
  public:
    static constexpr const char* kPersistentFileName = "po";
    static constexpr const char* kRemoteConfigKey = "PlayOn";
    static constexpr const char* kResourcesFilePath = "PlayOn";
    static constexpr const char* kEmptyPrices =
        "Vared3APlayOnInitializer | The remote play-on prices are empty; the local prices stay "
        "in force.";

    PEV_INJECT(Vared3APlayOnInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}

  protected:
    void ProcessNewRemoteData(std::shared_ptr<Vared3APlayOnData> remoteData,
                              const std::string& json) override;
};

}  // namespace pev
