#include "economy/prices/consumable_price_initializer.h"

#include <cstdint>
#include <utility>

#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {
namespace {

// A whole number of coins that the 32-bit field holds and that costs something.
bool IsCoinAmount(const json::Json& value) {
    if (!value.is_number_integer()) return false;
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX) &&
               value.get<std::uint64_t>() > 0;
    const auto amount = value.get<std::int64_t>();
    return amount > 0 && amount <= INT32_MAX;
}

}  // namespace

const std::array<const char*, 8>& ConsumablePriceInitializer::PriceKeys() {
    static const std::array<const char*, 8> keys = {
        "_mpPowerUp1Price", "_mpPowerUp2Price", "_mpPowerUp3Price", "_gpBooster1Price",
        "_gpBooster2Price", "_gpBooster3Price", "_gpBooster4Price", "_energyRefillPrice"};
    return keys;
}

void ConsumablePriceInitializer::ProcessNewRemoteData(std::shared_ptr<ConsumablePrice> remoteData,
                                                      const std::string& json) {
    if (!HasEveryPrice(json)) {
        engine::Debug::LogError(kRefused);
        return;
    }
    RemoteServiceDataInitializer::ProcessNewRemoteData(std::move(remoteData), json);
}

bool ConsumablePriceInitializer::HasEveryPrice(const std::string& json) {
    // The text has been read as a document already; only the keys are looked at here, so a
    // key left out is told from one set to 0.
    auto parsed = json::Parse(json);
    if (!parsed || !parsed.Value().is_object()) {
        engine::Debug::LogError(Format(kMissingPrice, PriceKeys().front()));
        return false;
    }
    const auto& document = parsed.Value();
    bool complete = true;
    for (const char* key : PriceKeys()) {
        auto it = document.find(key);
        if (it == document.end()) {
            engine::Debug::LogError(Format(kMissingPrice, key));
            complete = false;
            continue;
        }
        if (!IsCoinAmount(*it)) {
            engine::Debug::LogError(Format(kNotPositivePrice, key, it->dump()));
            complete = false;
        }
    }
    return complete;
}

}  // namespace pev
