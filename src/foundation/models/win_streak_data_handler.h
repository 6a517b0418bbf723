#pragma once

#include <memory>
#include <string_view>

#include "foundation/models/win_streak_data_model.h"
#include "foundation/save/data_handler.h"

namespace pev {

// The win streak's file. A new player's state (never set up, three lives, one false claimed
// flag) is not written until its first change.
class WinStreakDataHandler : public DataHandler<WinStreakDataModel> {
  public:
    static constexpr const char* kName = "WinStreakDataHandler";

    explicit WinStreakDataHandler(std::string_view fileName) : DataHandler(fileName) {}

    std::string_view Name() const override { return kName; }

  protected:
    std::shared_ptr<WinStreakDataModel> CreateDefaultData() override {
        return std::make_shared<WinStreakDataModel>();
    }
};

}  // namespace pev
