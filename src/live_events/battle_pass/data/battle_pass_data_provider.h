/*
 * Ties the battle pass model to its save file, using the standard file name unless the caller
 * passes another, which then goes to the data handler.
 */
#pragma once

#include <string>

#include "foundation/save/data_provider.h"
#include "foundation/save/save_file_names.h"
#include "live_events/battle_pass/data/battle_pass_data_model.h"

namespace pev {

class BattlePassDataProvider : public DataProvider<BattlePassDataModel> {
  public:
    static constexpr const char* FILE_NAME = SaveFileNames::BattlePassData;

    explicit BattlePassDataProvider(std::string fileName = FILE_NAME);

  protected:
    void PrepareDataHandler() override;

  private:
    std::string _fileName;
};

}  // namespace pev
