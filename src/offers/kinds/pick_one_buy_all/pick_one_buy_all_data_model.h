/*
 * Sets up the saved state for this offer by filling shared templates: the model adds no fields,
 * the handler is typed on the model, and the provider joins both to a save file.
 */
#pragma once

#include <string>
#include <utility>

#include "foundation/save/save_file_names.h"
#include "offers/core/bought_once_data_model.h"
#include "offers/state/offers_state_models.h"

namespace pev {

// The PickOneBuyAll offer's saved state: the shared fields only; any accepted purchase ends it.
class PickOneBuyAllDataModel : public BoughtOnceDataModel<PickOneBuyAllDataModel> {};

namespace offers_state_names {
// Its address is a template argument below, which a string literal could not be; inline keeps it
// one variable across all translation units.
inline constexpr const char* kPickOneBuyAllDataHandler = "PickOneBuyAllDataHandler";
}  // namespace offers_state_names

class PickOneBuyAllDataHandler
    : public OffersStateDataHandler<PickOneBuyAllDataModel,
                                    &offers_state_names::kPickOneBuyAllDataHandler> {
  public:
    using OffersStateDataHandler::OffersStateDataHandler;
};

class PickOneBuyAllDataProvider
    : public OffersStateDataProvider<PickOneBuyAllDataModel, PickOneBuyAllDataHandler> {
  public:
    // The default is this offer's own save file; a caller may pass another name.
    explicit PickOneBuyAllDataProvider(std::string fileName = SaveFileNames::PickOneBuyAllData)
        : OffersStateDataProvider(std::move(fileName)) {}
};

}  // namespace pev
