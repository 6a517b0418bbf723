#pragma once

#include <string>
#include <vector>

#include "platform/engine/data_asset.h"

namespace pev {

// Names of the objects shown before a level starts, handed to the crown streak manager and
// the rewarded pre-play placement. The entries are editor data.
class PreGamePlayObjects : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "PreGamePlayObjects";

    std::vector<std::string> ObjectList;
};

}  // namespace pev
