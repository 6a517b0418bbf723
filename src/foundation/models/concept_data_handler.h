#pragma once

#include <memory>
#include <string_view>

#include "foundation/models/concept_data_model.h"
#include "foundation/save/data_handler.h"

namespace pev {

// The decoration progress file. A new player starts in room 1 with one empty room list; that
// is not written until its first change. A file whose current room has no list is mended
// (logged) so that the room's quests can be written.
class ConceptDataHandler : public DataHandler<ConceptDataModel> {
  public:
    static constexpr const char* kName = "ConceptDataHandler";
    static constexpr std::int32_t kFirstConcept = 1;

    explicit ConceptDataHandler(std::string_view fileName) : DataHandler(fileName) {}

    std::string_view Name() const override { return kName; }

  protected:
    std::shared_ptr<ConceptDataModel> CreateDefaultData() override {
        return std::make_shared<ConceptDataModel>(kFirstConcept);
    }
    void OnFileRead(ConceptDataModel& model) override { model.MendAfterRead(); }
};

}  // namespace pev
