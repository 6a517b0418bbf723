#pragma once

// Every signal type of the game, by family: include this where a header of its own would
// be too narrow (the installer, the tests).
#include "startup/signals/analytics_signals.h"
#include "startup/signals/feature_signals.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/level_signals.h"
#include "startup/signals/match3d_signals.h"
#include "startup/signals/meta_signals.h"
#include "startup/signals/sequence_signals.h"
#include "startup/signals/ui_signals.h"
