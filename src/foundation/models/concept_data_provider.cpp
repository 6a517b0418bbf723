/*
 * Stores the save file name, then builds the handler from it and hands that to InitData.
 */
#include "foundation/models/concept_data_provider.h"

#include <memory>
#include <utility>

#include "foundation/models/concept_data_handler.h"

namespace pev {

ConceptDataProvider::ConceptDataProvider(std::string fileName) : _fileName(std::move(fileName)) {
    // Runs in the body because _fileName must be initialised first.
    PrepareDataHandler();
}

void ConceptDataProvider::PrepareDataHandler() {
    InitData(std::make_unique<ConceptDataHandler>(_fileName));
}

}  // namespace pev
