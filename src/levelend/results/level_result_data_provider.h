/*
 * Gives access to the saved level results through a handler tied to one file name, which defaults
 * to the common save name but can be chosen by the caller.
 */
#pragma once

#include <string>

#include "foundation/save/data_provider.h"
#include "foundation/save/save_file_names.h"
#include "levelend/results/level_result_data_model.h"

namespace pev {

class LevelResultDataProvider : public DataProvider<LevelResultDataModel> {
  public:
    static constexpr const char* FILE_NAME = SaveFileNames::LevelResultData;

    explicit LevelResultDataProvider(std::string fileName = FILE_NAME);

  protected:
    void PrepareDataHandler() override;

  private:
    std::string _fileName;
};

}  // namespace pev
