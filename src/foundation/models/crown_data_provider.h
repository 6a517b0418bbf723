/*
 * Ties the crown streak model to its save file; the default name can be replaced at construction,
 * which also sets up the handler.
 */
#pragma once

#include <string>

#include "foundation/models/crown_data_model.h"
#include "foundation/save/data_provider.h"
#include "foundation/save/save_file_names.h"

namespace pev {

class CrownDataProvider : public DataProvider<CrownDataModel> {
  public:
    static constexpr const char* FILE_NAME = SaveFileNames::CrownData;

    explicit CrownDataProvider(std::string fileName = FILE_NAME);

  protected:
    void PrepareDataHandler() override;

  private:
    std::string _fileName;
};

}  // namespace pev
