/*
 * Registers the components of the play-on bars with the injection registry, pairing each field's
 * name with its member pointer. Three local templates hold the field lists that sibling types
 * share, so the out-of-space and timeout versions stay alike. RegisterPlayOnBarTypes then applies
 * them to the concrete types.
 */
#include "levelend/play_on/register_play_on_bar_types.h"

#include "levelend/play_on/play_on_bar_items.h"
#include "levelend/play_on/play_on_bar_ui.h"
#include "levelend/play_on/play_on_continue_button.h"
#include "platform/di/injectable_registry.h"

namespace pev {
namespace {

// Returns the registration so that a caller can chain further fields, as PlayOnLoseItems does with
// unlimitedDescription.
template <class T>
auto RegisterPage(const char* name) {
    return di::RegisterComponent<T>(name)
        .Field("description", &T::description)
        .Field("canOpen", &T::canOpen);
}

// Both bars must have these members under the same names and within reach of this code, or the
// template fails to compile. The strings are separate: renaming a member does not change its
// registered name.
template <class T>
void RegisterBar(const char* name) {
    di::RegisterComponent<T>(name)
        .Field("descriptionText", &T::descriptionText)
        .Field("closeButton", &T::closeButton)
        .Field("standardPlayOnGroup", &T::standardPlayOnGroup)
        .Field("rewardedPlayOnGroup", &T::rewardedPlayOnGroup)
        .Field("_audioSoundNameFirst", &T::_audioSoundNameFirst)
        .Field("_playOnFreeCoinSectionBaseController", &T::_playOnFreeCoinSectionBaseController);
}

// A field added here is registered for both free sections at once.
template <class T>
void RegisterFreeSection(const char* name) {
    di::RegisterComponent<T>(name)
        .Field("freeCoinText", &T::freeCoinText)
        .Field("gameCharacterSpeechText", &T::gameCharacterSpeechText)
        .Field("freePlayOnSection1", &T::freePlayOnSection1)
        .Field("freePlayOnSection2BgAndHandObjects", &T::freePlayOnSection2BgAndHandObjects)
        .Field("freePlayOnSection1NextButton", &T::freePlayOnSection1NextButton);
}

}  // namespace

void RegisterPlayOnBarTypes() {
    RegisterPage<PlayOnItemMoveAndTime>("PlayOnItemMoveAndTime");
    RegisterPage<PlayOnLoseItems>("PlayOnLoseItems")
        .Field("unlimitedDescription", &PlayOnLoseItems::unlimitedDescription);
    RegisterBar<PlayOnOutOfSpaceBarUI>("PlayOnOutOfSpaceBarUI");
    RegisterBar<PlayOnTimeoutBarUI>("PlayOnTimeoutBarUI");
    RegisterFreeSection<PlayOnOutOfSpaceFreeCoinSectionController>(
        "PlayOnOutOfSpaceFreeCoinSectionController");
    RegisterFreeSection<PlayOnTimeoutFreeCoinSectionController>(
        "PlayOnTimeoutFreeCoinSectionController");
    // This component shares its field list with no other type here, so it is registered directly.
    di::RegisterComponent<PlayOnContinueButtonListener>("PlayOnContinueButtonListener")
        .Field("_button", &PlayOnContinueButtonListener::_button)
        .Field("priceText", &PlayOnContinueButtonListener::priceText);
}

}  // namespace pev
