/*
 * Declares the provider of the saved play-on state, which uses the standard save file unless
 * another name is passed.
 */
#pragma once

#include <string>

#include "foundation/save/data_provider.h"
#include "foundation/save/save_file_names.h"
#include "levelend/play_on/play_on_common_data_model.h"

namespace pev {

class PlayOnCommonDataProvider : public DataProvider<PlayOnCommonDataModel> {
  public:
    static constexpr const char* FILE_NAME = SaveFileNames::PlayOnCommonData;

    explicit PlayOnCommonDataProvider(std::string fileName = FILE_NAME);

  protected:
    void PrepareDataHandler() override;

  private:
    // Kept as a member because PrepareDataHandler takes no argument and reads the name here.
    std::string _fileName;
};

}  // namespace pev
