#pragma once

#include "foundation/models/player_data.h"

namespace pev {

// A level starts only with a life or running unlimited-life time. Read on the saved model;
// the unlimited period is judged by the device clock, as every unlimited check of a view is.
struct PlayLifeCheck {
    static constexpr const char* kLifeShopPopup = "Popup_LifeShop";

    static bool CanPlay(const PlayerData& playerData);
};

}  // namespace pev
