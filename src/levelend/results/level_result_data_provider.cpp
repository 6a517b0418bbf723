/*
 * Stores the file name first and then creates the handler from it, because PrepareDataHandler
 * reads _fileName while the constructor is still running.
 */
#include "levelend/results/level_result_data_provider.h"

#include <memory>
#include <utility>

#include "levelend/results/level_result_data_handler.h"

namespace pev {

LevelResultDataProvider::LevelResultDataProvider(std::string fileName)
    : _fileName(std::move(fileName)) {
    PrepareDataHandler();
}

void LevelResultDataProvider::PrepareDataHandler() {
    InitData(std::make_unique<LevelResultDataHandler>(_fileName));
}

}  // namespace pev
