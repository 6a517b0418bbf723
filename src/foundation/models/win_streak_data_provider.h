/*
 * Offers the win streak state through DataProvider, with the file name replaceable by the caller.
 * Construction alone sets up the handler, so no separate preparation call is needed.
 */
#pragma once

#include <string>

#include "foundation/models/win_streak_data_model.h"
#include "foundation/save/data_provider.h"
#include "foundation/save/save_file_names.h"

namespace pev {

class WinStreakDataProvider : public DataProvider<WinStreakDataModel> {
  public:
    static constexpr const char* FILE_NAME = SaveFileNames::WinStreakData;

    explicit WinStreakDataProvider(std::string fileName = FILE_NAME);

  protected:
    void PrepareDataHandler() override;

  private:
    std::string _fileName;
};

}  // namespace pev
