#pragma once

#include <memory>
#include <string_view>

#include "foundation/save/data_handler.h"
#include "live_events/battle_pass/data/battle_pass_data_model.h"

namespace pev {

// The battle pass's file. A new player's model (no pass started, no claimed array) is not
// written until its first change.
class BattlePassDataHandler : public DataHandler<BattlePassDataModel> {
  public:
    static constexpr const char* kName = "BattlePassDataHandler";

    explicit BattlePassDataHandler(std::string_view fileName) : DataHandler(fileName) {}

    std::string_view Name() const override { return kName; }

  protected:
    std::shared_ptr<BattlePassDataModel> CreateDefaultData() override {
        return std::make_shared<BattlePassDataModel>();
    }
};

}  // namespace pev
