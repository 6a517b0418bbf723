/*
 * Provides the concept model from a save file the caller may name, with the standard concept file
 * as default.
 */
#pragma once

#include <string>

#include "foundation/models/concept_data_model.h"
#include "foundation/save/data_provider.h"
#include "foundation/save/save_file_names.h"

namespace pev {

class ConceptDataProvider : public DataProvider<ConceptDataModel> {
  public:
    static constexpr const char* FILE_NAME = SaveFileNames::ConceptData;

    explicit ConceptDataProvider(std::string fileName = FILE_NAME);

  protected:
    void PrepareDataHandler() override;

  private:
    // Kept as a member because PrepareDataHandler takes no argument.
    std::string _fileName;
};

}  // namespace pev
