#pragma once

#include <string>

#include "foundation/models/player_data.h"
#include "foundation/save/data_provider.h"
#include "platform/di/injection.h"

namespace pev {

// The balance sheet's owner. With a file name the model is loaded from (or created for)
// that file and brought up to the catalogue version; without one (the display copy
// "UIPlayerData") the model is an empty, memory-only PlayerData with no handler.
class PlayerDataProvider : public DataProvider<PlayerData> {
  public:
    PlayerDataProvider();
    PEV_INJECT(PlayerDataProvider, std::string fileName);

  protected:
    void PrepareDataHandler() override;

  private:
    std::string _fileName;
};

}  // namespace pev
