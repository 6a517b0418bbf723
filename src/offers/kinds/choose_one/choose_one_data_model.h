/*
 * Declares the ChooseOne offer's saved state with its handler and provider; the model adds no
 * fields to BoughtOnceDataModel.
 */
#pragma once

#include <string>
#include <utility>

#include "foundation/save/save_file_names.h"
#include "offers/core/bought_once_data_model.h"
#include "offers/state/offers_state_models.h"

namespace pev {

// The ChooseOne offer's saved state: the shared fields only; any accepted purchase ends it.
class ChooseOneDataModel : public BoughtOnceDataModel<ChooseOneDataModel> {};

namespace offers_state_names {
// The handler takes this object's address as a template argument, so it needs a name and linkage
// of its own.
inline constexpr const char* kChooseOneDataHandler = "ChooseOneDataHandler";
}  // namespace offers_state_names

class ChooseOneDataHandler
    : public OffersStateDataHandler<ChooseOneDataModel,
                                    &offers_state_names::kChooseOneDataHandler> {
  public:
    using OffersStateDataHandler::OffersStateDataHandler;
};

class ChooseOneDataProvider
    : public OffersStateDataProvider<ChooseOneDataModel, ChooseOneDataHandler> {
  public:
    // The default names the offer's usual save file; a caller can pass another.
    explicit ChooseOneDataProvider(std::string fileName = SaveFileNames::ChooseOneData)
        : OffersStateDataProvider(std::move(fileName)) {}
};

}  // namespace pev
