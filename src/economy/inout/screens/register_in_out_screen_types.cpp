/*
 * Tells the injection registry which claim screen types exist and which of their members can be
 * filled by name. Screen parts that sit on objects go in as components, and the three flight
 * controllers go in as data assets. Each entry pairs a text key with a member pointer, so renaming
 * a member in C++ leaves its key as it was until the string is changed as well.
 */
#include "economy/inout/screens/register_in_out_screen_types.h"

#include "economy/inout/screens/chest_animation_event_triggering.h"
#include "economy/inout/screens/chest_in_out_controller.h"
#include "economy/inout/screens/claim_in_out_controllers.h"
#include "economy/inout/screens/claim_screen_reference_holders.h"
#include "economy/inout/screens/in_out_background_controller.h"
#include "platform/di/container.h"
#include "platform/di/injectable_registry.h"
#include "ui/audio/audio_controller.h"

namespace pev {

void RegisterInOutScreenTypes() {
    using Background = InOutBackgroundController;
    // The running tween, fade_, is left out because it is state the controller makes for itself
    // while fading.
    di::RegisterComponent<Background>("InOutBackgroundController")
        .Field("backgroundButton", &Background::backgroundButton)
        .Field("backgroundImage", &Background::backgroundImage)
        .Field("actionText", &Background::actionText)
        .Field("fadeInDuration", &Background::fadeInDuration)
        .Field("opacity", &Background::opacity)
        .Field("fadeOutDuration", &Background::fadeOutDuration);
    using Multiple = MultipleInOutScreenReferenceHolder;
    // The keys follow each member's exact spelling: the background has a leading underscore here
    // and in the chest holder, but none in the tap-to-claim holder. Copying a line between the
    // blocks would give the wrong key.
    di::RegisterComponent<Multiple>("MultipleInOutScreenReferenceHolder")
        .Field("gridInoutPlaces", &Multiple::gridInoutPlaces)
        .Field("_inOutBackgroundController", &Multiple::_inOutBackgroundController);
    using Tap = TapToClaimInOutScreenReferenceHolder;
    di::RegisterComponent<Tap>("TapToClaimInOutScreenReferenceHolder")
        .Field("gridInoutPlaces", &Tap::gridInoutPlaces)
        .Field("inOutBackgroundController", &Tap::inOutBackgroundController)
        .Field("tapToClaimButton", &Tap::tapToClaimButton)
        .Field("tapToClaimText", &Tap::tapToClaimText);
    using ChestScreen = ChestScreenReferenceHolder;
    di::RegisterComponent<ChestScreen>("ChestScreenReferenceHolder")
        .Field("gridInoutPlaces", &ChestScreen::gridInoutPlaces)
        .Field("_inOutBackgroundController", &ChestScreen::_inOutBackgroundController)
        .Field("chestParent", &ChestScreen::chestParent);
    // No fields are listed for this component; its methods are registered by name in a separate
    // call.
    di::RegisterComponent<ChestAnimationEventTriggering>("ChestAnimationEventTriggering");
    ChestAnimationEventTriggering::RegisterNamedMethods();

    // _consumableDataItemHelper and UsingButtonActivator are inherited members, yet they are
    // listed again for each of the three controllers. Another inherited field that should be
    // filled by name has to be added to all three blocks. The screen holder, the coroutine and the
    // runner are left out because they belong to a running flight.
    di::RegisterDataAsset<MultipleInOutController>("MultipleInOutController")
        .Field("_consumableDataItemHelper", &MultipleInOutController::_consumableDataItemHelper)
        .Field("UsingButtonActivator", &MultipleInOutController::UsingButtonActivator)
        .Field("multipleClaimScreenPrefab", &MultipleInOutController::multipleClaimScreenPrefab)
        .Field("waitAfterOpeningBackground", &MultipleInOutController::waitAfterOpeningBackground)
        .Field("willWait", &MultipleInOutController::willWait)
        .Field("inoutAnimationInterval", &MultipleInOutController::inoutAnimationInterval)
        .Field("spawnAnimationDuration", &MultipleInOutController::spawnAnimationDuration)
        .Field("UseBackground", &MultipleInOutController::UseBackground);
    // This controller has no entry for the pop duration: it is the constant
    // kSpawnAnimationDuration, 0.4 s, whereas MultipleInOutController exposes a
    // spawnAnimationDuration field. The tap flag and the flight's data are run-time state and stay
    // unregistered.
    di::RegisterDataAsset<TapToClaimInOutController>("TapToClaimInOutController")
        .Field("_consumableDataItemHelper", &TapToClaimInOutController::_consumableDataItemHelper)
        .Field("UsingButtonActivator", &TapToClaimInOutController::UsingButtonActivator)
        .Field("tapToClaimScreenPrefab", &TapToClaimInOutController::tapToClaimScreenPrefab)
        .Field("waitAfterOpeningBackground",
               &TapToClaimInOutController::waitAfterOpeningBackground);
    di::RegisterDataAsset<ChestInOutController>("ChestInOutController")
        .Field("_consumableDataItemHelper", &ChestInOutController::_consumableDataItemHelper)
        .Field("UsingButtonActivator", &ChestInOutController::UsingButtonActivator)
        .Field("chestClaimScreen", &ChestInOutController::chestClaimScreen)
        .Field("chestObjectPrefab", &ChestInOutController::chestObjectPrefab)
        .Field("willWait", &ChestInOutController::willWait)
        .Field("inoutAnimationInterval", &ChestInOutController::inoutAnimationInterval)
        .Field("exitChestAnimationDuration", &ChestInOutController::exitChestAnimationDuration);
}

}  // namespace pev
