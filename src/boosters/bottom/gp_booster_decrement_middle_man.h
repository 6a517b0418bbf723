#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/di/disposable.h"
#include "platform/di/injection.h"

namespace pev {

class PlayerData;
struct PevSignalGPBoosterTryDecrement;
namespace di {
class SignalBus;
}

// What the last decrement of a booster's unit came to; asked by the use right after it fired
// the decrement signal, which is delivered inside the fire call.
class IGPBoosterSpendResult {
  public:
    virtual ~IGPBoosterSpendResult() = default;
    // Whether the last decrement of that consumable committed; none when no decrement of it
    // was handled since the last question. Asking forgets the answer.
    virtual std::optional<bool> TakeLastSpend(const std::string& boosterName) = 0;
};

// Spends one unit of a booster on the saved model when a use asks for it; the display copy is
// left alone.
class GPBoosterDecrementMiddleMan : public IGPBoosterSpendResult, public di::IDisposable {
  public:
    static constexpr const char* kNotFoundLog =
        "GPBoosterDecrementMiddleMan ConvertBoosterTypeStr boosterStr: ";
    static constexpr const char* kNotFoundLogEnd = " not found in ConsumableNames";

    using Interfaces = di::TypeList<IGPBoosterSpendResult, di::IDisposable>;

    std::string ConvertBoosterTypeStr(const std::string& boosterStr) const;
    std::optional<bool> TakeLastSpend(const std::string& boosterName) override;
    void Dispose() override;

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(std::shared_ptr<PlayerData> playerData,
                     std::shared_ptr<di::SignalBus> signalBus);
    void OnTryDecrement(const PevSignalGPBoosterTryDecrement& signal);

    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::optional<std::string> _lastName;
    bool _lastSpent = false;
};

}  // namespace pev
