#pragma once

#include <memory>
#include <string_view>

#include "foundation/models/tutorial_data_model.h"
#include "foundation/save/data_handler.h"

namespace pev {

// The shown-tutorials file. A new player's empty list is not written until its first change;
// every save first drops duplicate names, so the file never holds one.
class TutorialDataHandler : public DataHandler<TutorialDataModel> {
  public:
    static constexpr const char* kName = "TutorialDataHandler";

    explicit TutorialDataHandler(std::string_view fileName) : DataHandler(fileName) {}

    std::string_view Name() const override { return kName; }

    void Save(std::shared_ptr<TutorialDataModel> data) override {
        if (data) data->DistinctShownTutorials();
        DataHandler::Save(std::move(data));
    }

  protected:
    std::shared_ptr<TutorialDataModel> CreateDefaultData() override {
        return std::make_shared<TutorialDataModel>();
    }
};

}  // namespace pev
