/*
 * Sets up the crown streak's handler while the provider is constructed and gives it to InitData,
 * which takes ownership.
 */
#include "foundation/models/crown_data_provider.h"

#include <memory>
#include <utility>

#include "foundation/models/crown_data_handler.h"

namespace pev {

// The name is stored first because PrepareDataHandler reads it.
CrownDataProvider::CrownDataProvider(std::string fileName) : _fileName(std::move(fileName)) {
    PrepareDataHandler();
}

void CrownDataProvider::PrepareDataHandler() {
    InitData(std::make_unique<CrownDataHandler>(_fileName));
}

}  // namespace pev
