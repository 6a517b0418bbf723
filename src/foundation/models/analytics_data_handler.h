#pragma once

#include <memory>
#include <string_view>

#include "foundation/models/analytics_data_model.h"
#include "foundation/save/data_handler.h"

namespace pev {

// The analytics attribution file. A new model is subscribed first and then takes the
// deep-link values stored in the preferences and the first-open time (empty when absent);
// each of these raises OnChanged, so the file exists once start-up is over.
class AnalyticsDataHandler : public DataHandler<AnalyticsDataModel> {
  public:
    static constexpr const char* kName = "AnalyticsDataHandler";

    explicit AnalyticsDataHandler(std::string_view fileName) : DataHandler(fileName) {}

    std::string_view Name() const override { return kName; }

  protected:
    std::shared_ptr<AnalyticsDataModel> CreateDefaultData() override {
        return std::make_shared<AnalyticsDataModel>();
    }
    void OnDefaultDataCreated() override;
};

}  // namespace pev
