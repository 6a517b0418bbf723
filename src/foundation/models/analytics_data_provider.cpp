/*
 * Builds the provider ready for use: its constructor gives InitData a new handler for the fixed
 * analytics save file name.
 */
#include "foundation/models/analytics_data_provider.h"

#include <memory>

#include "foundation/models/analytics_data_handler.h"
#include "foundation/save/save_file_names.h"

namespace pev {

AnalyticsDataProvider::AnalyticsDataProvider() {
    PrepareDataHandler();
}

void AnalyticsDataProvider::PrepareDataHandler() {
    InitData(std::make_unique<AnalyticsDataHandler>(SaveFileNames::AnalyticsData));
}

}  // namespace pev
