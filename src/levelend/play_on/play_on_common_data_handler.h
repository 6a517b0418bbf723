#pragma once

#include <memory>
#include <string_view>

#include "foundation/save/data_handler.h"
#include "levelend/play_on/play_on_common_data_model.h"

namespace pev {

// The play-on state's file. A new player has not taken the free play-on and stands at a
// fail count of 1; nothing is written until the model first changes.
class PlayOnCommonDataHandler : public DataHandler<PlayOnCommonDataModel> {
  public:
    static constexpr const char* kName = "PlayOnCommonDataHandler";
    static constexpr int kDefaultGameFailCount = 1;

    explicit PlayOnCommonDataHandler(std::string_view fileName) : DataHandler(fileName) {}

    std::string_view Name() const override { return kName; }

  protected:
    // Set before the save is subscribed, so the defaults stay unwritten.
    std::shared_ptr<PlayOnCommonDataModel> CreateDefaultData() override {
        auto model = std::make_shared<PlayOnCommonDataModel>();
        model->SetHasPlayerGetFreePlayOn(false);
        model->SetGameFailCount(kDefaultGameFailCount);
        return model;
    }
};

}  // namespace pev
