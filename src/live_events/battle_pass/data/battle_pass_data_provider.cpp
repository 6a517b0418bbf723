/*
 * Builds the battle pass's save provider: the constructor stores the file name first, because the
 * handler it then gives to the base is made from it.
 */
#include "live_events/battle_pass/data/battle_pass_data_provider.h"

#include <memory>
#include <utility>

#include "live_events/battle_pass/data/battle_pass_data_handler.h"

namespace pev {

BattlePassDataProvider::BattlePassDataProvider(std::string fileName)
    : _fileName(std::move(fileName)) {
    PrepareDataHandler();
}

void BattlePassDataProvider::PrepareDataHandler() {
    InitData(std::make_unique<BattlePassDataHandler>(_fileName));
}

}  // namespace pev
