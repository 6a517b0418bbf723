/*
 * Both constructors lead to PrepareDataHandler, where an empty file name selects the memory-only
 * model.
 */
#include "foundation/models/player_data_provider.h"

#include <memory>
#include <utility>

#include "foundation/models/player_data_handler.h"

namespace pev {

PlayerDataProvider::PlayerDataProvider() {
    PrepareDataHandler();
}

PlayerDataProvider::PlayerDataProvider(std::string fileName) : _fileName(std::move(fileName)) {
    PrepareDataHandler();
}

void PlayerDataProvider::PrepareDataHandler() {
    if (_fileName.empty()) {
        Model = std::make_shared<PlayerData>();
        return;
    }
    auto handler = std::make_unique<PlayerDataHandler>(_fileName);
    // Taken before the move, because handler is empty once InitData owns the object.
    PlayerDataHandler& playerDataHandler = *handler;
    InitData(std::move(handler));
    // Has to follow InitData: the check works on the handler's data and does nothing while there
    // is none.
    playerDataHandler.CheckConsumableFileVersion();
}

}  // namespace pev
