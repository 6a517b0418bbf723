#pragma once

namespace pev {

// The piggy bank as earlier subsystems reach it; the live-features subsystem implements it
// later in the include order. Nothing is bound until then, so lookups find none.
class IPiggyBankController {
  public:
    virtual ~IPiggyBankController() = default;

    // A new bank starts now for the player.
    virtual void StartPiggyBank() = 0;
};

}  // namespace pev
