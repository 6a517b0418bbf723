/*
 * Creates the tutorial handler while the provider is constructed; the file name is stored first
 * because PrepareDataHandler passes it on.
 */
#include "foundation/models/tutorial_data_provider.h"

#include <memory>
#include <utility>

#include "foundation/models/tutorial_data_handler.h"

namespace pev {

TutorialDataProvider::TutorialDataProvider(std::string fileName) : _fileName(std::move(fileName)) {
    PrepareDataHandler();
}

void TutorialDataProvider::PrepareDataHandler() {
    InitData(std::make_unique<TutorialDataHandler>(_fileName));
}

}  // namespace pev
