/*
 * Ties the core progress model to a save file, SaveFileNames::CoreData by default; constructing
 * the provider already sets up its handler.
 */
#pragma once

#include <string>

#include "foundation/models/core_data_model.h"
#include "foundation/save/data_provider.h"
#include "foundation/save/save_file_names.h"

namespace pev {

class CoreDataProvider : public DataProvider<CoreDataModel> {
  public:
    explicit CoreDataProvider(std::string fileName = SaveFileNames::CoreData);

  protected:
    void PrepareDataHandler() override;

  private:
    std::string _fileName;
};

}  // namespace pev
