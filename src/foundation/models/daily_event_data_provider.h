/*
 * Ties the daily event model to its save file, with a default name the caller can replace; the
 * handler is set up at construction.
 */
#pragma once

#include <string>

#include "foundation/models/daily_event_data_model.h"
#include "foundation/save/data_provider.h"
#include "foundation/save/save_file_names.h"

namespace pev {

class DailyEventDataProvider : public DataProvider<DailyEventDataModel> {
  public:
    static constexpr const char* FILE_NAME = SaveFileNames::DailyEventData;

    explicit DailyEventDataProvider(std::string fileName = FILE_NAME);

  protected:
    void PrepareDataHandler() override;

  private:
    std::string _fileName;
};

}  // namespace pev
