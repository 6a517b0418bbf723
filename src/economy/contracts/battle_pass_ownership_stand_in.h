#pragma once

#include <string>

#include "ui/buttons/banners/banner_contracts.h"

namespace pev {

// The battle pass's owned flag until the live events bind their battle-pass model: read once
// from that model's save file ("bps", field "_isOwned") when the file exists and can be
// read, false otherwise. Never writes the file, so the real model later finds it untouched.
class BattlePassOwnershipStandIn : public IBattlePassOwnership {
  public:
    static constexpr const char* kName = "BattlePassOwnershipStandIn";

    BattlePassOwnershipStandIn();
    // Reads the save file at `path` (tests).
    explicit BattlePassOwnershipStandIn(const std::string& path);

    bool IsOwned() const override { return isOwned_; }
    // Not known before the battle pass lands; nothing changes meanwhile.
    bool IsBpBuyer() const override { return false; }
    [[nodiscard]] Subscription OnChanged(OnChangeHandler) override { return {}; }

  private:
    bool isOwned_ = false;
};

}  // namespace pev
