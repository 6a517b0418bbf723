/*
 * Registers the map screen's components with the injectable registry, pairing a text name with
 * each C++ type and with the members set from outside. Each text repeats the C++ spelling exactly.
 * The compiler checks the member pointers but not the texts, so renaming a member means editing
 * its text by hand. The two banner carousels share one template because they expose the same
 * members; the other types are listed directly in a single function.
 */
#include "ui/buttons/register_map_feature_types.h"

#include "platform/di/injectable_registry.h"
#include "ui/buttons/banners/scroll_view_banner.h"
#include "ui/buttons/map_buttons/map_button.h"
#include "ui/buttons/new_levels/new_levels.h"
#include "ui/toolkit/popover/popover_ui.h"

namespace pev {

namespace {

// The return type is deduced, so this definition has to stay above its first use. A type passed as
// T must have all eight members under these names, or the instantiation fails to compile.
template <class T>
auto RegisterCarousel(const char* name) {
    // The chain's result is returned, so a caller could append a further Field for a member that
    // only its own type has; the present callers ignore it.
    return di::RegisterComponent<T>(name)
        .Field("_bannerElements", &T::_bannerElements)
        .Field("_bannerInstantiateParent", &T::_bannerInstantiateParent)
        .Field("_pageNavigatorInstantiateParent", &T::_pageNavigatorInstantiateParent)
        .Field("_scrollRect", &T::_scrollRect)
        .Field("_waitDuration", &T::_waitDuration)
        .Field("_pageNavigatorObject", &T::_pageNavigatorObject)
        .Field("_leftNavigatorArrowButton", &T::_leftNavigatorArrowButton)
        .Field("_rightNavigatorArrowButton", &T::_rightNavigatorArrowButton);
}

}  // namespace

void RegisterMapFeatureTypes() {
    // Underscored and plain member names are mixed here, and the texts keep that difference:
    // `_particle` but `jumpDuration`.
    di::RegisterComponent<MapButtonInOut>("MapButtonInOut")
        .Field("_inOutObjectTransform", &MapButtonInOut::_inOutObjectTransform)
        .Field("_inOutObjectImage", &MapButtonInOut::_inOutObjectImage)
        .Field("_particle", &MapButtonInOut::_particle)
        .Field("jumpDuration", &MapButtonInOut::jumpDuration)
        .Field("jumpPower", &MapButtonInOut::jumpPower)
        .Field("stretchDuration", &MapButtonInOut::stretchDuration)
        .Field("stretchYValue", &MapButtonInOut::stretchYValue);
    di::RegisterComponent<MapCanvasBarController>("MapCanvasBarController")
        .Field("barContainer", &MapCanvasBarController::barContainer)
        .Field("mapButtonsContainer", &MapCanvasBarController::mapButtonsContainer)
        .Field("normalOffset", &MapCanvasBarController::normalOffset)
        .Field("hasBarOffset", &MapCanvasBarController::hasBarOffset);
    // The activator and the deactivator each have their own `mapButtons` member, so each is
    // registered with its own entry.
    di::RegisterComponent<MapButtonsActivator>("MapButtonsActivator")
        .Field("mapButtons", &MapButtonsActivator::mapButtons);
    di::RegisterComponent<MapButtonDeactivator>("MapButtonDeactivator")
        .Field("mapButtons", &MapButtonDeactivator::mapButtons);
    // Registered by name alone, with no members listed.
    di::RegisterComponent<ConceptInteractionBlocker>("ConceptInteractionBlocker");

    di::RegisterComponent<PopoverUI>("PopoverUI")
        .Field("_uiHelper", &PopoverUI::_uiHelper)
        .Field("_canvasGroup", &PopoverUI::_canvasGroup)
        .Field("_gridLayoutGroup", &PopoverUI::_gridLayoutGroup)
        .Field("_textGroup", &PopoverUI::_textGroup)
        .Field("_popoverText", &PopoverUI::_popoverText)
        .Field("_rewardGroup", &PopoverUI::_rewardGroup)
        .Field("_rewardObjects", &PopoverUI::_rewardObjects)
        .Field("_rewardImages", &PopoverUI::_rewardImages)
        .Field("_rewardTexts", &PopoverUI::_rewardTexts)
        .Field("_topArrow", &PopoverUI::_topArrow)
        .Field("_bottomArrow", &PopoverUI::_bottomArrow);

    // A member added to RegisterCarousel applies to both the map and the game carousel, so both
    // classes must gain it together.
    RegisterCarousel<ScrollViewBannerMapController>("ScrollViewBannerMapController");
    RegisterCarousel<ScrollViewBannerGameController>("ScrollViewBannerGameController");
    di::RegisterComponent<ScrollViewBannerPageNavigator>("ScrollViewBannerPageNavigator")
        .Field("PageIndex", &ScrollViewBannerPageNavigator::PageIndex)
        .Field("_button", &ScrollViewBannerPageNavigator::_button)
        .Field("_buttonImage", &ScrollViewBannerPageNavigator::_buttonImage)
        .Field("_defaultColor", &ScrollViewBannerPageNavigator::_defaultColor)
        .Field("_activeColor", &ScrollViewBannerPageNavigator::_activeColor);
    // These three banner elements list no members either; only their type names are registered.
    di::RegisterComponent<ScrollViewBannerElementBattlePass>("ScrollViewBannerElementBattlePass");
    di::RegisterComponent<ScrollViewBannerElementIAPCampaignLifeShop>(
        "ScrollViewBannerElementIAPCampaignLifeShop");
    di::RegisterComponent<ScrollViewBannerElementIAPCampaignPlayOn>(
        "ScrollViewBannerElementIAPCampaignPlayOn");

    // `updatePeriod` is inherited, not declared in NewLevelsTimer. The countdown text needs no
    // entry because OnEnable finds it with GetComponent.
    di::RegisterComponent<NewLevelsTimer>("NewLevelsTimer")
        .Field("updatePeriod", &NewLevelsTimer::updatePeriod);
    // Only the inherited `_button` is listed; the button's services arrive through Construct.
    di::RegisterComponent<NewLevelsReadyButton>("NewLevelsReadyButton")
        .Field("_button", &NewLevelsReadyButton::_button);
}

}  // namespace pev
