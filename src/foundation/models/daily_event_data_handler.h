#pragma once

#include <memory>
#include <string_view>

#include "foundation/models/daily_event_data_model.h"
#include "foundation/save/data_handler.h"

namespace pev {

// The daily event's progress file. A new player's state (no kind, step and progress 0, not
// viewed, start level 0) is not written until its first change.
class DailyEventDataHandler : public DataHandler<DailyEventDataModel> {
  public:
    static constexpr const char* kName = "DailyEventDataHandler";

    explicit DailyEventDataHandler(std::string_view fileName) : DataHandler(fileName) {}

    std::string_view Name() const override { return kName; }

  protected:
    std::shared_ptr<DailyEventDataModel> CreateDefaultData() override {
        return std::make_shared<DailyEventDataModel>();
    }
};

}  // namespace pev
