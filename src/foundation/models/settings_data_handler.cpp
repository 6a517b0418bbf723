/*
 * Builds a new player's settings; the model has no listeners yet, so the setters' events reach
 * nobody.
 */
#include "foundation/models/settings_data_handler.h"

namespace pev {

std::shared_ptr<SettingsDataModel> SettingsDataHandler::CreateDefaultData() {
    auto data = std::make_shared<SettingsDataModel>();
    data->SetMusic(kDefaultMusic);
    data->SetSound(kDefaultSound);
    data->SetVibration(true);
    data->SetNotification(true);
    return data;
}

}  // namespace pev
