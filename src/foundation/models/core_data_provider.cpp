/*
 * Builds the handler for the stored file name during construction and passes its ownership to
 * InitData.
 */
#include "foundation/models/core_data_provider.h"

#include <memory>
#include <utility>

#include "foundation/models/core_data_handler.h"

namespace pev {

CoreDataProvider::CoreDataProvider(std::string fileName) : _fileName(std::move(fileName)) {
    PrepareDataHandler();
}

void CoreDataProvider::PrepareDataHandler() {
    InitData(std::make_unique<CoreDataHandler>(_fileName));
}

}  // namespace pev
