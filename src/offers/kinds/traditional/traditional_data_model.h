/*
 * Ties the kind's state to its storage: the model adds no fields to the shared ones, the handler
 * binds it to a name, and the provider joins model and handler under a save file name.
 */
#pragma once

#include <string>
#include <utility>

#include "foundation/save/save_file_names.h"
#include "offers/core/bought_once_data_model.h"
#include "offers/state/offers_state_models.h"

namespace pev {

// The Traditional offer's saved state, file "tradm": the shared fields only; bought = done.
class TraditionalDataModel : public BoughtOnceDataModel<TraditionalDataModel> {};

namespace offers_state_names {
// Its address is a template argument below; inline gives it one address in the whole program, so
// the handler is the same type in every translation unit.
inline constexpr const char* kTraditionalDataHandler = "TraditionalDataHandler";
}  // namespace offers_state_names

class TraditionalDataHandler
    : public OffersStateDataHandler<TraditionalDataModel,
                                    &offers_state_names::kTraditionalDataHandler> {
  public:
    using OffersStateDataHandler::OffersStateDataHandler;
};

class TraditionalDataProvider
    : public OffersStateDataProvider<TraditionalDataModel, TraditionalDataHandler> {
  public:
    explicit TraditionalDataProvider(std::string fileName = SaveFileNames::TraditionalData)
        : OffersStateDataProvider(std::move(fileName)) {}
};

}  // namespace pev
