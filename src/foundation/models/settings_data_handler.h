#pragma once

#include <memory>
#include <string_view>

#include "foundation/models/settings_data_model.h"
#include "foundation/save/data_handler.h"

namespace pev {

// The settings file. A new player gets music and sound at 100 and vibration and
// notifications on, set before saving is subscribed, so they are written at the first change.
class SettingsDataHandler : public DataHandler<SettingsDataModel> {
  public:
    static constexpr const char* kName = "SettingsDataHandler";
    static constexpr float kDefaultMusic = 100.0f;
    static constexpr float kDefaultSound = 100.0f;

    explicit SettingsDataHandler(std::string_view fileName) : DataHandler(fileName) {}

    std::string_view Name() const override { return kName; }

  protected:
    std::shared_ptr<SettingsDataModel> CreateDefaultData() override;
};

}  // namespace pev
