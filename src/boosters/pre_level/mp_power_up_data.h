#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/data_carrier/data_carrier.h"

namespace pev {

// One pre-level power-up chosen in the level-play popup.
struct MPPowerUpData {
    // (name, variant), e.g. ("Rocket", "Normal").
    std::pair<std::string, std::string> ballType;
    // Chosen through a running unlimited period: never taken from the stock.
    bool isUnlimited = false;
    bool isSpawned = false;
};

using MPPowerUpList = std::vector<MPPowerUpData>;
// The carrier "MenuPlayPowerUps": the chosen list, or null when none was chosen.
using MenuPlayPowerUpsCarrier = DataCarrier<std::shared_ptr<MPPowerUpList>>;

}  // namespace pev
