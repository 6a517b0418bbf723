/*
 * Sets up the play-on state's data provider by giving it a handler for the chosen file.
 */
#include "levelend/play_on/play_on_common_data_provider.h"

#include <memory>
#include <utility>

#include "levelend/play_on/play_on_common_data_handler.h"

namespace pev {

PlayOnCommonDataProvider::PlayOnCommonDataProvider(std::string fileName)
    : _fileName(std::move(fileName)) {
    // Runs after _fileName is initialised, because the handler is built from it.
    PrepareDataHandler();
}

void PlayOnCommonDataProvider::PrepareDataHandler() {
    InitData(std::make_unique<PlayOnCommonDataHandler>(_fileName));
}

}  // namespace pev
