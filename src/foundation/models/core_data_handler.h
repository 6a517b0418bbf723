#pragma once

#include <memory>
#include <string_view>

#include "foundation/models/core_data_model.h"
#include "foundation/save/data_handler.h"

namespace pev {

// The core progress file. A new player starts on level 1 with everything else 0 or false;
// nothing is written until the model first changes.
class CoreDataHandler : public DataHandler<CoreDataModel> {
  public:
    static constexpr const char* kName = "CoreDataHandler";

    explicit CoreDataHandler(std::string_view fileName) : DataHandler(fileName) {}

    std::string_view Name() const override { return kName; }

  protected:
    std::shared_ptr<CoreDataModel> CreateDefaultData() override {
        return std::make_shared<CoreDataModel>();
    }
};

}  // namespace pev
