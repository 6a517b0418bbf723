/*
 * Offers the shown-tutorials data through DataProvider, under the default file name unless the
 * caller gives another. The handler is already set up when the constructor returns.
 */
#pragma once

#include <string>

#include "foundation/models/tutorial_data_model.h"
#include "foundation/save/data_provider.h"
#include "foundation/save/save_file_names.h"

namespace pev {

class TutorialDataProvider : public DataProvider<TutorialDataModel> {
  public:
    static constexpr const char* FILE_NAME = SaveFileNames::TutorialData;

    explicit TutorialDataProvider(std::string fileName = FILE_NAME);

  protected:
    void PrepareDataHandler() override;

  private:
    std::string _fileName;
};

}  // namespace pev
