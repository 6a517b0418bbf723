/*
 * Creates the daily event's handler from the stored file name during construction and hands it
 * over to InitData.
 */
#include "foundation/models/daily_event_data_provider.h"

#include <memory>
#include <utility>

#include "foundation/models/daily_event_data_handler.h"

namespace pev {

DailyEventDataProvider::DailyEventDataProvider(std::string fileName)
    : _fileName(std::move(fileName)) {
    PrepareDataHandler();
}

void DailyEventDataProvider::PrepareDataHandler() {
    InitData(std::make_unique<DailyEventDataHandler>(_fileName));
}

}  // namespace pev
