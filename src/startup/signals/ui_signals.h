#pragma once

#include <string>

namespace pev {

// Signal families of popups, screens, buttons and the loading effect.

struct IPlayOnEvents {
    struct OnShowPlayOnBar {};
};

struct ICloseAllPopupsRequestedEvent {
    struct CloseAllPopupsRequested {};
};

// Declared with optional subscribers. The popup stack does not fire it: flows that wait for
// an empty stack subscribe to PopupManager's AllPopupClosed event instead.
struct IAllPopupsClosedEvent {
    struct AllPopupsClosed {};
};

struct IFocusOnTutorialBalls {
    struct Focus {};
    struct ClearFocus {};
};

struct IEnableButtonsEvent {
    struct DarkenSettingsButton {
        bool darken = false;
    };
};

struct IPreWinScreenTopBarEvent {
    struct TopBarPreWinScreenAnimation {
        std::string AnimalAnimationName;
    };
};

struct ITestPopupEvents {
    struct OnRightClick {};
    struct OnToggleRightClicker {
        bool IsOn = false;
    };
};

struct ISocialMediaButtonEvents {
    struct SocialMediaButtonsEnd {};
};

struct ILoadingEffectEvent {
    struct OnRetryGame {};
    struct OnStartGame {};
    struct OnFadeOut {};
    struct OnReturnMap {};
};

struct ILevelPlayOpenerEvents {
    struct OnCloseTutorialArrow {};
};

struct IPlayOnTapToSee {
    struct TapToSee {};
};

struct IButtonActivateEvents {
    struct MapButtonDeactivate {};
    struct MapButtonActivate {};
    struct LevelPlayButtonButtonActivate {};
};

}  // namespace pev
