/*
 * Ties the settings file to its handler during construction; _fileName must be filled before
 * PrepareDataHandler, which reads it.
 */
#include "foundation/models/settings_data_provider.h"

#include <memory>
#include <utility>

#include "foundation/models/settings_data_handler.h"

namespace pev {

SettingsDataProvider::SettingsDataProvider(std::string fileName) : _fileName(std::move(fileName)) {
    PrepareDataHandler();
}

void SettingsDataProvider::PrepareDataHandler() {
    InitData(std::make_unique<SettingsDataHandler>(_fileName));
}

}  // namespace pev
