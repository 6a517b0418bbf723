/*
 * Creates the win streak handler as part of construction; PrepareDataHandler needs _fileName, so
 * the initializer list fills it beforehand.
 */
#include "foundation/models/win_streak_data_provider.h"

#include <memory>
#include <utility>

#include "foundation/models/win_streak_data_handler.h"

namespace pev {

WinStreakDataProvider::WinStreakDataProvider(std::string fileName)
    : _fileName(std::move(fileName)) {
    PrepareDataHandler();
}

void WinStreakDataProvider::PrepareDataHandler() {
    InitData(std::make_unique<WinStreakDataHandler>(_fileName));
}

}  // namespace pev
