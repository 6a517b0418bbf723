/*
 * Ties the analytics model to its save file through an override that the constructor itself runs.
 */
#pragma once

#include "foundation/models/analytics_data_model.h"
#include "foundation/save/data_provider.h"

namespace pev {

// Always the file "als".
class AnalyticsDataProvider : public DataProvider<AnalyticsDataModel> {
  public:
    AnalyticsDataProvider();

  protected:
    void PrepareDataHandler() override;
};

}  // namespace pev
