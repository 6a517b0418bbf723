/*
 * Adapts the saved play-on model to the interface the level-end code uses, forwarding each call
 * without a cached copy.
 */
#pragma once

#include <memory>
#include <utility>

#include "levelend/play_on/play_on_common_data_model.h"
#include "platform/di/injection.h"
#include "ticks/level_end/i_level_end_services.h"

namespace pev {

// The level chains' view of the saved play-on state.
class PlayOnCommonState : public IPlayOnCommonState {
  public:
    using Interfaces = di::TypeList<IPlayOnCommonState>;
    PEV_INJECT(PlayOnCommonState, std::shared_ptr<PlayOnCommonDataModel> model)
        : model_(std::move(model)) {}

    bool HasPlayerGetFreePlayOn() const override { return model_->HasPlayerGetFreePlayOn(); }
    int GameFailCount() const override { return model_->GameFailCount(); }
    // Goes through the model's setter, so the model's listeners hear this change too.
    void SetGameFailCount(int value) override { model_->SetGameFailCount(value); }

  private:
    // Shared with the model's other users and dereferenced without a test, so the container has to
    // supply one.
    std::shared_ptr<PlayOnCommonDataModel> model_;
};

}  // namespace pev
