#pragma once

namespace pev {

// The in-level magnet booster. Declared here ahead of the booster code so that its button
// signal, SignalEnableBoosterButton<MagnetController>, exists as a type of its own.
class MagnetController;

}  // namespace pev
