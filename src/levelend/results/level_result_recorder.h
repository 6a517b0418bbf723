/*
 * Turns a reported win or loss into one new entry of the shared result model, which then notifies
 * its own listeners. Both calls use the model without a null check, so the recorder must be built
 * with a real one.
 */
#pragma once

#include <memory>
#include <utility>

#include "levelend/results/level_result_data_model.h"
#include "platform/di/injection.h"
#include "ticks/level_end/i_level_end_services.h"

namespace pev {

// The level chains' way into the saved result history.
class LevelResultRecorder : public ILevelResultRecorder {
  public:
    using Interfaces = di::TypeList<ILevelResultRecorder>;
    PEV_INJECT(LevelResultRecorder, std::shared_ptr<LevelResultDataModel> model)
        : model_(std::move(model)) {}

    void RecordWin(int level) override { model_->AddLevelResult(LevelResult::Win, level); }
    void RecordLose(int level) override { model_->AddLevelResult(LevelResult::Lose, level); }

  private:
    std::shared_ptr<LevelResultDataModel> model_;
};

}  // namespace pev
