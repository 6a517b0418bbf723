#pragma once

#include <memory>
#include <string_view>

#include "foundation/save/data_handler.h"
#include "levelend/results/level_result_data_model.h"

namespace pev {

// The level results file. A fresh install starts with an empty history; the file is first
// written with the first recorded result.
class LevelResultDataHandler : public DataHandler<LevelResultDataModel> {
  public:
    static constexpr const char* kName = "LevelResultDataHandler";

    explicit LevelResultDataHandler(std::string_view fileName) : DataHandler(fileName) {}

    std::string_view Name() const override { return kName; }

  protected:
    std::shared_ptr<LevelResultDataModel> CreateDefaultData() override {
        return std::make_shared<LevelResultDataModel>();
    }
};

}  // namespace pev
