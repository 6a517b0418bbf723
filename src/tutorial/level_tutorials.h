#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/data_asset.h"
#include "platform/engine/ref.h"
#include "tutorial/definitions/tutorial_abstract.h"

namespace pev {

// The tutorials of one level, in the order they are due.
class LevelTutorials : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "LevelTutorials";

    std::int32_t levelNumber = 0;
    std::vector<engine::Ref<TutorialAbstract>> tutorials;
};

}  // namespace pev
