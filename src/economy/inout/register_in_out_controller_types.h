#pragma once

namespace pev {

// The flight controller kinds, the claim-screen background and the installer that queues
// controller assets for injection.
void RegisterInOutControllerTypes();

}  // namespace pev
