#pragma once

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/data_asset.h"

namespace pev {

struct LocalizationHelper {
    // Every key of the current language, loading the device's language if none is loaded.
    static std::vector<std::string> LocalizationStrings();
};

// Bases of the localised views and data assets: they offer the keys of the loaded language
// for choosing a key.
class LocalizedBehaviour : public engine::Behaviour {
  public:
    std::vector<std::string> LocalizationStrings() const {
        return LocalizationHelper::LocalizationStrings();
    }
};

class LocalizedDataAsset : public engine::DataAsset {
  public:
    std::vector<std::string> LocalizationStrings() const {
        return LocalizationHelper::LocalizationStrings();
    }
};

// An empty component, kept so documents that name it still load.
class LocalizationTest : public engine::Behaviour {};

}  // namespace pev
