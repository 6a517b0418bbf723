#pragma once

#include <cstdint>
#include <string>

#include "foundation/lifecycle/signal_application_pause.h"

namespace pev {

// Value signals of the gameplay package, and the two app-wide ones (a scene-load request
// and the application pause, declared in the foundation). Records with public fields and no
// behaviour; a handler gets the fired record (a copy when it takes it by value).

struct SignalPlayOnSuccess {
    bool withCoin = false;
};

struct SignalPlayOnSuccessWithRewarded {
    std::int32_t moveAmount = 0;
};

struct SignalPlayOnFail {};

// One signal type per booster kind: T names the booster's controller type, so the button of
// one booster never hears the signal meant for another.
template <class T>
struct SignalEnableBoosterButton {
    bool enable = false;
};

struct SignalEnableSettingsButton {
    bool enable = false;
};

struct PevSignalBoosterSelected {
    std::int32_t boosterType = 0;
};

struct PevSignalBoosterUsageAborted {};

struct PevSignalBoosterUsageCompleted {};

struct PevSignalBoosterTargetSelected {};

struct PevSignalBoosterDisabled {
    bool isDisabled = false;
};

struct PevSignalGPBoosterTryDecrement {
    std::string boosterType;
};

struct PevSignalTapToSkipActivated {};

// A scene-load request; an empty name means the map.
struct PevSignalLoadScene {
    std::string sceneName;
};

struct SignalLevelQuit {
    bool isFirstInputReceived = false;
    bool isGameWin = false;
};

struct SignalGameQuit {
    bool isFirstInputReceived = false;
    bool isGameWin = false;
    bool isGameLose = false;
};

struct SignalContinueGameplay {};

struct SignalPauseGameplay {};

struct SignalOnTutorialShow {};

struct SignalPlayOnBannerPurchaseSuccess {
    bool withCoin = false;
};

struct PevSignalMPPowerUpsSpawned {};

}  // namespace pev
