/*
 * Holds the price table as 32-bit numbers that start at 0 and are handed out unchanged by the
 * getters. No range is checked here; ConsumablePriceInitializer does that for a remote copy before
 * it is passed on.
 */
#pragma once

#include <cstdint>

#include "foundation/save/i_has_version.h"
#include "platform/base/json_fields.h"

namespace pev {

// The coin prices of what the player can buy inside the game. A key the document leaves out
// reads as 0.
class ConsumablePrice : public IHasVersion {
  public:
    // Declaring the copy constructor suppresses the implicit default one, so it has to be asked
    // for.
    ConsumablePrice() = default;
    ConsumablePrice(const ConsumablePrice& other) = default;
    ConsumablePrice& operator=(const ConsumablePrice& other) = default;

    int Version() const override { return version; }
    std::int32_t MpPowerUp1Price() const { return _mpPowerUp1Price; }
    std::int32_t MpPowerUp2Price() const { return _mpPowerUp2Price; }
    std::int32_t MpPowerUp3Price() const { return _mpPowerUp3Price; }
    std::int32_t GpBooster1Price() const { return _gpBooster1Price; }
    std::int32_t GpBooster2Price() const { return _gpBooster2Price; }
    std::int32_t GpBooster3Price() const { return _gpBooster3Price; }
    std::int32_t GpBooster4Price() const { return _gpBooster4Price; }
    std::int32_t EnergyRefillPrice() const { return _energyRefillPrice; }

    // Not one of the price keys, so the remote price check does not look for it.
    std::int32_t version = 0;
    std::int32_t _mpPowerUp1Price = 0;
    std::int32_t _mpPowerUp2Price = 0;
    std::int32_t _mpPowerUp3Price = 0;
    std::int32_t _gpBooster1Price = 0;
    std::int32_t _gpBooster2Price = 0;
    std::int32_t _gpBooster3Price = 0;
    std::int32_t _gpBooster4Price = 0;
    std::int32_t _energyRefillPrice = 0;

    // The member names serve as the JSON keys, so renaming one changes the document format.
    // ConsumablePriceInitializer::PriceKeys repeats the eight price names and has to be kept in
    // step.
    PEV_JSON_FIELDS(ConsumablePrice, version, _mpPowerUp1Price, _mpPowerUp2Price, _mpPowerUp3Price,
                    _gpBooster1Price, _gpBooster2Price, _gpBooster3Price, _gpBooster4Price,
                    _energyRefillPrice)
};

}  // namespace pev
