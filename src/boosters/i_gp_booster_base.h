#pragma once

namespace pev {

// The common contract of the in-level boosters. Declared here ahead of the booster code so
// that the generic button signal, SignalEnableBoosterButton<IGPBoosterBase>, exists.
class IGPBoosterBase;

}  // namespace pev
