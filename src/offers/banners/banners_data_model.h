#pragma once

#include <string>
#include <utility>

#include "foundation/save/save_file_names.h"
#include "levelend/play_on/play_on_banner_state.h"
#include "offers/state/offers_state_models.h"

namespace pev {

namespace offers_state_names {
inline constexpr const char* kBannersDataHandler = "BannersDataHandler";
}  // namespace offers_state_names

// "bandm": a player without the file starts unbought with no views, written at the first
// change.
class BannersDataHandler
    : public OffersStateDataHandler<BannersDataModel, &offers_state_names::kBannersDataHandler> {
  public:
    using OffersStateDataHandler::OffersStateDataHandler;
};

class BannersDataProvider : public OffersStateDataProvider<BannersDataModel, BannersDataHandler> {
  public:
    static constexpr const char* FILE_NAME = SaveFileNames::BannersData;

    explicit BannersDataProvider(std::string fileName = FILE_NAME)
        : OffersStateDataProvider(std::move(fileName)) {}
};

}  // namespace pev
