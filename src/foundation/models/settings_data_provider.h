/*
 * Offers the saved settings through DataProvider. The constructor itself prepares the handler, so
 * an override in a further subclass would not run at that point.
 */
#pragma once

#include <string>

#include "foundation/models/settings_data_model.h"
#include "foundation/save/data_provider.h"
#include "foundation/save/save_file_names.h"

namespace pev {

class SettingsDataProvider : public DataProvider<SettingsDataModel> {
  public:
    explicit SettingsDataProvider(std::string fileName = SaveFileNames::SettingsData);

  protected:
    void PrepareDataHandler() override;

  private:
    std::string _fileName;
};

}  // namespace pev
