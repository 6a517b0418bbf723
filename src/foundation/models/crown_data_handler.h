#pragma once

#include <memory>
#include <string_view>

#include "foundation/models/crown_data_model.h"
#include "foundation/save/data_handler.h"

namespace pev {

// The crown streak file. A new player starts at stage 0 with the tutorial not shown;
// nothing is written until the model first changes.
class CrownDataHandler : public DataHandler<CrownDataModel> {
  public:
    static constexpr const char* kName = "CrownDataHandler";

    explicit CrownDataHandler(std::string_view fileName) : DataHandler(fileName) {}

    std::string_view Name() const override { return kName; }

  protected:
    std::shared_ptr<CrownDataModel> CreateDefaultData() override {
        return std::make_shared<CrownDataModel>();
    }
};

}  // namespace pev
