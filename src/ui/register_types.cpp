/*
 * Binds the UI's components, data assets, records and enums to the names used for them in data. A
 * registration takes a type and pairs field keys with member pointers; small templates add the
 * fields that families of types share. The compiler checks that each member exists, but not that
 * the string beside it fits, so a mistyped key still compiles. RegisterUiTypes runs the list in
 * order, calls further registration functions for map features, tween records and level views, and
 * gives the methods called by animation events their names.
 */
#include "ui/register_types.h"

#include "foundation/models/core_data_model.h"
#include "foundation/models/tutorial_data_model.h"
#include "foundation/player_data/consumable_data.h"
#include "foundation/time_spent/time_span_provider_behaviour.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/animation/named_methods.h"
#include "platform/engine/camera.h"
#include "platform/engine/rendering/renderer.h"
#include "platform/engine/serialization.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "startup/bundles/bundle_downloader_collection.h"
#include "startup/version/commit_hash_loader.h"
#include "ui/audio/audio_controller.h"
#include "ui/audio/audio_dictionary.h"
#include "ui/buttons/general/general_buttons.h"
#include "ui/buttons/register_map_feature_types.h"
#include "ui/buttons/settings/settings_buttons.h"
#include "ui/buttons/settings/settings_switches.h"
#include "ui/buttons/settings/social_media_reward.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"
#include "ui/haptics/haptic_constant_asset.h"
#include "ui/haptics/ui_haptic_constant_runner.h"
#include "ui/notifications/local_notification_base.h"
#include "ui/notifications/remote_notification_registration.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_animation.h"
#include "ui/popup/popup_container.h"
#include "ui/popup/popup_manager_installer.h"
#include "ui/popup/tween_data.h"
#include "ui/popup/tween_sequence.h"
#include "ui/sequence_chain/sequence_element_base.h"
#include "ui/toolkit/abstract_button_listener.h"
#include "ui/toolkit/bars/bundle_progress_bar_controller.h"
#include "ui/toolkit/bars/fill_bar_controller.h"
#include "ui/toolkit/bars/slider_controller.h"
#include "ui/toolkit/generic_timer.h"
#include "ui/toolkit/i_concept_loader.h"
#include "ui/toolkit/layout/content_size_fitter_ex.h"
#include "ui/toolkit/layout/layout_tools.h"
#include "ui/toolkit/list/recycling_list_view.h"
#include "ui/toolkit/parent_transform.h"
#include "ui/toolkit/state_modifiers/booster_selection_modifiers.h"
#include "ui/toolkit/state_modifiers/concept_slide_listed_items.h"
#include "ui/toolkit/state_modifiers/position_modifiers.h"
#include "ui/toolkit/state_modifiers/slide_meta_buttons.h"
#include "ui/toolkit/state_modifiers/tutorial_modifiers.h"
#include "ui/toolkit/texts/gameplay_reach_texts.h"
#include "ui/toolkit/texts/test_user_debug_texts.h"
#include "ui/toolkit/texts/timer_text_controller.h"
#include "ui/toolkit/texts/tmp_text_group.h"
#include "ui/toolkit/value_navigator_ui.h"
#include "ui/views/area_completed_animators.h"
#include "ui/views/button_animations_controller.h"
#include "ui/views/concept_quest_popover_fade_animation.h"
#include "ui/views/game_win_screen_animations.h"
#include "ui/views/random_visuals.h"
#include "ui/views/register_view_types.h"

namespace pev {

namespace {

// Binds the five fields the position modifiers share. T must offer all five members under these
// names, or the instantiation does not compile. Nothing is returned, so a caller cannot chain a
// sixth field; a type with more fields needs a helper that returns the registration, as
// RegisterColorModifier does.
template <class T>
void RegisterPositionModifier(const char* name) {
    di::RegisterComponent<T>(name)
        .Field("offset", &T::offset)
        .Field("moveDuration", &T::moveDuration)
        .Field("ease", &T::ease)
        .Field("useCustomDefaultPosition", &T::useCustomDefaultPosition)
        .Field("defaultPosition", &T::defaultPosition);
}

// Returns the registration so that a caller can chain fields of its own: the mesh colour modifier
// adds `colorPropertyName` as a fourth key after these three. A type with nothing to add just
// drops the result.
template <class T>
auto RegisterColorModifier(const char* name) {
    return di::RegisterComponent<T>(name)
        .Field("overrideDisabledColor", &T::overrideDisabledColor)
        .Field("disabledColorOverride", &T::disabledColorOverride)
        .Field("normalColor", &T::normalColor);
}

// Every button handler keeps its button reference in data.
template <class T>
auto RegisterButton(const char* name) {
    // Returned so that callers can go on adding fields. CloseThenOpenButtonListener, for example,
    // ends up with three keys: `_button` from here, then its two popups.
    return di::RegisterComponent<T>(name).Field("_button", &T::_button);
}

// Builds on RegisterButton, so T needs both `_button` and `lineObject`. A caller must not bind
// either key again.
template <class T>
auto RegisterStrikeThroughButton(const char* name) {
    return RegisterButton<T>(name).Field("lineObject", &T::lineObject);
}

}  // namespace

// The order matters where a type inherits the fields of another: the base goes first, as
// TweenSequence does before BottomBarButtonAnimationController. Keep that when moving or grouping
// registrations. A new UI type whose fields come from data needs its entry here or in one of the
// functions called from here.
void RegisterUiTypes() {
    // These two references are what InstallBindings passes on as arguments: data under
    // `_background` lands in the installer's member and from there becomes the PopupManager's
    // popup background. The same path leads from `_popupParent` to the parent under which windows
    // are placed.
    di::RegisterComponent<PopupManagerInstaller>("PopupManagerInstaller")
        .Field("_popupParent", &PopupManagerInstaller::_popupParent)
        .Field("_background", &PopupManagerInstaller::_background);
    // Each name is tied to its enumerator and not to a position in the list, so reordering the
    // enumerators in the header leaves the names pointing at the same values. A new mode needs a
    // pair here before data can name it.
    engine::RegisterEnum<NavigationMode>(
        {{"Clamp", NavigationMode::Clamp}, {"Loop", NavigationMode::Loop}});

    // installers

    RegisterMapFeatureTypes();
    // Without a Field call only the type's name is bound, so nothing on it is filled from data by
    // this entry. The other entries below that have no fields work the same way.
    di::RegisterComponent<SequenceElementBase>("SequenceElementBase");

    // buttons/settings
    RegisterStrikeThroughButton<GameSettingsMusicButtonListener>("GameSettingsMusicButtonListener");
    // The string repeats the class name by hand; nothing derives one from the other. Renaming the
    // class in code alone keeps existing data valid, while changing the string means changing the
    // data that uses it.
    RegisterStrikeThroughButton<GameSettingsSoundButtonListener>("GameSettingsSoundButtonListener");
    RegisterStrikeThroughButton<GameSettingsVibrationButtonListener>(
        "GameSettingsVibrationButtonListener");
    RegisterStrikeThroughButton<GameSettingsNotificationButtonListener>(
        "GameSettingsNotificationButtonListener");
    RegisterButton<SettingsButtonListener>("SettingsButtonListener");
    RegisterButton<SettingsGameButtonListener>("SettingsGameButtonListener");
    RegisterButton<GameSettingsScreenOpenContactUsButtonListener>(
        "GameSettingsScreenOpenContactUsButtonListener");
    RegisterButton<SupportButtonListener>("SupportButtonListener");
    // The name is spelled exactly as the class is, and so is the one on the next line. The
    // spelling is part of the link to the data, so it cannot be tidied here alone.
    RegisterButton<PravicyPolicyButtonListener>("PravicyPolicyButtonListener");
    RegisterButton<TermsOfSeviesButtonListener>("TermsOfSeviesButtonListener");
    RegisterButton<SaveProgressButtonListener>("SaveProgressButtonListener");
    RegisterButton<SettingsGameScreenQuitButtonListener>("SettingsGameScreenQuitButtonListener");
    RegisterButton<UpdateButtonListener>("UpdateButtonListener");
    // The four settings elements bind no references here, unlike the strike-through buttons above,
    // which need a button and a line object from data.
    di::RegisterComponent<SettingsElementMusic>("SettingsElementMusic");
    di::RegisterComponent<SettingsElementSound>("SettingsElementSound");
    di::RegisterComponent<SettingsElementVibration>("SettingsElementVibration");
    di::RegisterComponent<SettingsElementNotification>("SettingsElementNotification");
    // The off and on positions are two separate keys, so each end of the slide is set on its own.
    // Crossing the two strings could go unnoticed by the compiler and would exchange the ends.
    di::RegisterComponent<SettingsToggleUI>("SettingsToggleUI")
        .Field("handlerObject", &SettingsToggleUI::handlerObject)
        .Field("selectedBackground", &SettingsToggleUI::selectedBackground)
        .Field("offTargetPosition", &SettingsToggleUI::offTargetPosition)
        .Field("onTargetPosition", &SettingsToggleUI::onTargetPosition)
        .Field("slideAnimationDuration", &SettingsToggleUI::slideAnimationDuration);
    // The button is kept as `mediaRewardButton` in this type and the next, so they register
    // directly: RegisterButton would bind `_button` instead.
    di::RegisterComponent<FacebookRewardButtonListener>("FacebookRewardButtonListener")
        .Field("mediaRewardButton", &FacebookRewardButtonListener::mediaRewardButton);
    di::RegisterComponent<InstagramRewardButtonListener>("InstagramRewardButtonListener")
        .Field("mediaRewardButton", &InstagramRewardButtonListener::mediaRewardButton);
    di::RegisterComponent<SocialMediaBackgroundUI>("SocialMediaBackgroundUI");
    // A data asset and not a component, so the addresses live in one asset and not on objects in a
    // scene. They can be changed in data without touching this code; only a new address needs a
    // new member and key.
    di::RegisterDataAsset<WebAddressSettings>("WebAddressSettings")
        .Field("privacyPolicyURL", &WebAddressSettings::privacyPolicyURL)
        .Field("termsOfServiceURL", &WebAddressSettings::termsOfServiceURL)
        .Field("FacebookURL", &WebAddressSettings::FacebookURL)
        .Field("InstagramURL", &WebAddressSettings::InstagramURL);

    // buttons/general
    RegisterButton<CloseButtonListener>("CloseButtonListener")
        .Field("popup", &CloseButtonListener::popup);
    // One key names the popup to close and the other the popup to open. They are alike in form, so
    // check each string against its member when editing: a swap would reverse the two roles.
    RegisterButton<CloseThenOpenButtonListener>("CloseThenOpenButtonListener")
        .Field("_willClosePopup", &CloseThenOpenButtonListener::_willClosePopup)
        .Field("_willOpenPopup", &CloseThenOpenButtonListener::_willOpenPopup);
    RegisterButton<PrePlayCloseButtonListener>("PrePlayCloseButtonListener");
    RegisterButton<CoinBarButtonListener>("CoinBarButtonListener");
    RegisterButton<CoinBarGameSceneButtonListener>("CoinBarGameSceneButtonListener");
    RegisterButton<StarBarButtonListener>("StarBarButtonListener");
    RegisterButton<NoConnectionPopupButtonListener>("NoConnectionPopupButtonListener");
    // Three keys in all, counting the `_button` that the helper binds before `rate` and
    // `starObjects`.
    RegisterButton<RateUsOpenShopButtonListener>("RateUsOpenShopButtonListener")
        .Field("rate", &RateUsOpenShopButtonListener::rate)
        .Field("starObjects", &RateUsOpenShopButtonListener::starObjects);

    // buttons/slider_menu
    di::RegisterComponent<SliderMenuController>("SliderMenuController")
        .Field("_mapCanvas", &SliderMenuController::_mapCanvas)
        .Field("_mapCameraTransform", &SliderMenuController::_mapCameraTransform)
        .Field("_bottomBarContainer", &SliderMenuController::_bottomBarContainer)
        .Field("_windowsRectTransform", &SliderMenuController::_windowsRectTransform)
        .Field("_defaultPage", &SliderMenuController::_defaultPage)
        .Field("_screenList", &SliderMenuController::_screenList)
        .Field("canSlide", &SliderMenuController::canSlide)
        .Field("_slideDuration", &SliderMenuController::_slideDuration)
        .Field("_ease", &SliderMenuController::_ease);
    // `_mapCameraTransform` and `_bottomBarContainer` are also keys of SliderMenuController, but
    // keys belong to the type they are registered on. The two components are filled independently,
    // so the data has to set the references on both.
    di::RegisterComponent<PageSwiper>("PageSwiper")
        .Field("percentThreshold", &PageSwiper::percentThreshold)
        .Field("_mapCameraTransform", &PageSwiper::_mapCameraTransform)
        .Field("_bottomBarContainer", &PageSwiper::_bottomBarContainer);
    // Six keys with the helper's `_button`. `screenIndex` is set per button, so the link between a
    // button and its screen rests on the data and not on the order of registration.
    RegisterButton<MapBottomBarButtonListener>("MapBottomBarButtonListener")
        .Field("textAnimationController", &MapBottomBarButtonListener::textAnimationController)
        .Field("iconAnimationController", &MapBottomBarButtonListener::iconAnimationController)
        .Field("screenIndex", &MapBottomBarButtonListener::screenIndex)
        .Field("background", &MapBottomBarButtonListener::background)
        .Field("_tweenDuration", &MapBottomBarButtonListener::_tweenDuration);

    // toolkit
    di::RegisterComponent<GenericTimer>("GenericTimer")
        .Field("updatePeriod", &GenericTimer::updatePeriod)
        .Field("source", &GenericTimer::source)
        .Field("textTimer", &GenericTimer::textTimer);
    di::RegisterComponent<ParentTransform>("ParentTransform");
    // `mode` is kept as data beside `values`, so two navigators over the same values can behave
    // differently without a second class.
    di::RegisterComponent<ValueNavigatorUi>("ValueNavigatorUi")
        .Field("prevBtn", &ValueNavigatorUi::prevBtn)
        .Field("nextBtn", &ValueNavigatorUi::nextBtn)
        .Field("text", &ValueNavigatorUi::text)
        .Field("mode", &ValueNavigatorUi::mode)
        .Field("values", &ValueNavigatorUi::values);

    // toolkit/bars
    di::RegisterComponent<BundleProgressBarController>("BundleProgressBarController")
        .Field("updatePeriod", &BundleProgressBarController::updatePeriod)
        .Field("_slider", &BundleProgressBarController::_slider);
    di::RegisterComponent<FillBarController>("FillBarController")
        .Field("fillBar", &FillBarController::fillBar);
    di::RegisterComponent<SliderController>("SliderController");

    // toolkit/layout
    di::RegisterComponent<ContentSizeFitterEx>("ContentSizeFitterEx")
        .Inherit<engine::ContentSizeFitter>()
        .Field("sizeMin", &ContentSizeFitterEx::sizeMin)
        .Field("sizeMax", &ContentSizeFitterEx::sizeMax);
    // Both ends are separate references, so data has to fill `firstObject` and `secondObject` for
    // the component to have two objects to work with.
    di::RegisterComponent<DistanceCalculator>("DistanceCalculator")
        .Field("firstObject", &DistanceCalculator::firstObject)
        .Field("secondObject", &DistanceCalculator::secondObject);
    di::RegisterComponent<GenericContentSizeFixer>("GenericContentSizeFixer")
        .Field("_targetContent", &GenericContentSizeFixer::_targetContent)
        .Field("_offset", &GenericContentSizeFixer::_offset);
    di::RegisterComponent<RectTransformBoundsFinder>("RectTransformBoundsFinder")
        .Field("_rect", &RectTransformBoundsFinder::_rect);
    // The scroll rect is an explicit reference from data, and `_scrollSpeed` is set per component,
    // so several layers can share one rect and have different speeds.
    di::RegisterComponent<ScrollRectParallaxEffect>("ScrollRectParallaxEffect")
        .Field("_scrollRect", &ScrollRectParallaxEffect::_scrollRect)
        .Field("_scrollSpeed", &ScrollRectParallaxEffect::_scrollSpeed);

    // toolkit/texts
    di::RegisterComponent<CommitHashText>("CommitHashText")
        .Field("tmpText", &CommitHashText::tmpText)
        .Field("length", &CommitHashText::length);
    di::RegisterComponent<CurrentLevelDebugText>("CurrentLevelDebugText")
        .Field("tmpText", &CurrentLevelDebugText::tmpText);
    di::RegisterComponent<GameplayReachCoinText>("GameplayReachCoinText");
    di::RegisterComponent<GameplayReachStarText>("GameplayReachStarText");
    di::RegisterComponent<TimerTextController>("TimerTextController")
        .Field("timerText", &TimerTextController::timerText);
    // `tmpTexts` holds the members of the group, so a text joins or leaves it through data alone.
    di::RegisterComponent<TmpTextGroup>("TmpTextGroup")
        .Field("resizeOnStart", &TmpTextGroup::resizeOnStart)
        .Field("tmpTexts", &TmpTextGroup::tmpTexts);
    // The name comes from a constant of the class and not from a literal, so code that uses
    // `kTypeName` and this entry cannot drift apart. Changing the constant changes the registered
    // name and therefore the name that data must use.
    di::RegisterComponent<RecyclingListView>(RecyclingListView::kTypeName)
        .Field("childObj", &RecyclingListView::childObj)
        .Field("scrollRect", &RecyclingListView::scrollRect)
        .Field("rowHeight", &RecyclingListView::rowHeight)
        .Field("rowPadding", &RecyclingListView::rowPadding);
    // The key has the same spelling as the member. If the member is ever renamed, keep the string
    // as it is unless the data is changed with it.
    di::RegisterComponent<VersionText>("VersionText")
        .Field("verisonText", &VersionText::verisonText);

    // toolkit/state_modifiers
    di::RegisterComponent<OnTutorialFocusChangeButtonState>("OnTutorialFocusChangeButtonState");
    // This and the next two types have exactly the three shared colour keys, so the helper's
    // result is dropped. `overrideDisabledColor` and `disabledColorOverride` differ only in word
    // order: the first is the switch, the second the colour.
    RegisterColorModifier<OnTutorialFocusChangeImageColor>("OnTutorialFocusChangeImageColor");
    RegisterColorModifier<OnTutorialFocusChangeSpriteColor>("OnTutorialFocusChangeSpriteColor");
    RegisterColorModifier<OnTutorialFocusChangeTextColor>("OnTutorialFocusChangeTextColor");
    // The fourth key is chained onto the shared three and exists for this type alone; adding it to
    // the helper would demand the member of every colour modifier and stop the others from
    // compiling.
    RegisterColorModifier<OnTutorialFocusChangeMeshColor>("OnTutorialFocusChangeMeshColor")
        .Field("colorPropertyName", &OnTutorialFocusChangeMeshColor::colorPropertyName);
    RegisterColorModifier<OnSettingsButtonDarkenChangeImageColor>(
        "OnSettingsButtonDarkenChangeImageColor");
    di::RegisterComponent<OnBoosterSelectedChangeButtonState>("OnBoosterSelectedChangeButtonState");
    // `boosterType` is chained here, after the shared keys. The sprite modifier registered next
    // binds the shared three and no booster type.
    RegisterColorModifier<OnBoosterSelectedChangeImageColor>("OnBoosterSelectedChangeImageColor")
        .Field("boosterType", &OnBoosterSelectedChangeImageColor::boosterType);
    RegisterColorModifier<OnBoosterSelectedChangeSpriteColor>("OnBoosterSelectedChangeSpriteColor");
    // This and the four position modifiers after it bind identical keys, so a field added to the
    // helper must exist in all five classes. `defaultPosition` goes with the flag
    // `useCustomDefaultPosition`, and both have to be bound for data to supply a position of its
    // own.
    RegisterPositionModifier<OnBoosterSelectedChangeLocalPosition>(
        "OnBoosterSelectedChangeLocalPosition");
    RegisterPositionModifier<OnGameWinChangeLocalPosition>("OnGameWinChangeLocalPosition");
    RegisterPositionModifier<DecorationChangeLocalPosition>("DecorationChangeLocalPosition");
    RegisterPositionModifier<DecorationQuestInspectChangeLocalPosition>(
        "DecorationQuestInspectChangeLocalPosition");
    RegisterPositionModifier<DecorationTopBarChangeLocalPosition>(
        "DecorationTopBarChangeLocalPosition");
    // The key is spelled `_changePoisitionsList` in this type and the next, but
    // `_changePositionsList` in ConceptSlideListedItems below. They are different strings, so a
    // search for one misses the other, and the data must use the spelling of its own type.
    di::RegisterComponent<SlideInMetaButtons>("SlideInMetaButtons")
        .Field("_changePoisitionsList", &SlideInMetaButtons::_changePoisitionsList);
    di::RegisterComponent<SlideOutMetaButtons>("SlideOutMetaButtons")
        .Field("_changePoisitionsList", &SlideOutMetaButtons::_changePoisitionsList);
    // Two lists under two keys: entries put in one are not seen through the other, so an item that
    // belongs to both has to be listed twice.
    di::RegisterComponent<ConceptSlideListedItems>("ConceptSlideListedItems")
        .Field("_changePositionsList", &ConceptSlideListedItems::_changePositionsList)
        .Field("_dialogChangePositionsList", &ConceptSlideListedItems::_dialogChangePositionsList);

    // popup/
    RegisterTweenDataTypes();
    // Its `sequences` are TweenDataList records, whose form the call just above registers. The
    // built sequences and the `built_` flag are left out because they are run-time state made
    // again from these fields. With `sequenceOnEnable` 0, `enableLoop` true and `enableLoopCount`
    // 3, OnEnable restarts the first list and plays it three times.
    di::RegisterComponent<TweenSequence>("TweenSequence")
        .Field("sequenceOnEnable", &TweenSequence::sequenceOnEnable)
        .Field("enableLoop", &TweenSequence::enableLoop)
        .Field("enableLoopCount", &TweenSequence::enableLoopCount)
        .Field("sequences", &TweenSequence::sequences);
    // An asset of its own, so several popups can refer to one animation and a change to it reaches
    // all of them.
    di::RegisterDataAsset<PopupAnimation>("PopupAnimation")
        .Field("tweenAnimation", &PopupAnimation::tweenAnimation);
    // A data asset because PopupManager looks popups up by name under "popups/" and gets the same
    // object for the same name. These fields are therefore shared by everyone who holds the popup.
    // The pop-in and pop-out animations are separate references, so the two directions can differ.
    di::RegisterDataAsset<Popup>("Popup")
        .Field("prefab", &Popup::prefab)
        .Field("popInAnimation", &Popup::popInAnimation)
        .Field("popOutAnimation", &Popup::popOutAnimation)
        .Field("additionals", &Popup::additionals)
        .Field("canCloseWithDeviceBack", &Popup::canCloseWithDeviceBack);
    // The keys start with a capital while the members do not: data under "Popup" fills `popup` and
    // data under "SubContainer" fills `subContainer`. Making the strings match the members would
    // cut the link to the data.
    di::RegisterComponent<PopupContainer>("PopupContainer")
        .Field("Popup", &PopupContainer::popup)
        .Field("SubContainer", &PopupContainer::subContainer);

    // audio
    di::RegisterDataAsset<GameAudio>("GameAudio")
        .Field("audioListDictionary", &GameAudio::audioListDictionary);
    // Two keys on one asset: the dictionary of sounds, and a separate reference beside it that is
    // not an entry of that dictionary.
    di::RegisterDataAsset<MiddlewareAudioDictionary>("MiddlewareAudioDictionary")
        .Field("soundDictionary", &MiddlewareAudioDictionary::soundDictionary)
        .Field("itemEventReference", &MiddlewareAudioDictionary::itemEventReference);

    // haptics
    di::RegisterDataAsset<GameHapticConstantAsset>("GameHapticConstantAsset")
        .Field("hapticConstants", &GameHapticConstantAsset::hapticConstants);
    // It has the same `hapticConstants` key as GameHapticConstantAsset above. The key is bound per
    // type, so the two assets keep separate constants and a change to one leaves the other alone.
    di::RegisterDataAsset<UIHapticConstantAsset>("UIHapticConstantAsset")
        .Field("hapticConstants", &UIHapticConstantAsset::hapticConstants);
    di::RegisterDataAsset<GamePlayHapticDataHolder>("GamePlayHapticDataHolder")
        .Field("gamePlayHapticDictionary", &GamePlayHapticDataHolder::gamePlayHapticDictionary);
    // This and the next four components each bind their own `hapticConstantAsset`. There is no
    // common default here, so the data has to set the reference on every one of them, and
    // different components may point at different assets.
    di::RegisterComponent<ButtonClickUIHaptic>("ButtonClickUIHaptic")
        .Field("hapticConstantAsset", &ButtonClickUIHaptic::hapticConstantAsset)
        .Field("_button", &ButtonClickUIHaptic::_button);
    di::RegisterComponent<ToggleClickUIHaptic>("ToggleClickUIHaptic")
        .Field("hapticConstantAsset", &ToggleClickUIHaptic::hapticConstantAsset)
        .Field("_toggle", &ToggleClickUIHaptic::_toggle);
    // The reference to `menuPlayBoosterUI` is bound here and again for the destroyed variant
    // below, so an object that carries both components needs it set twice.
    di::RegisterComponent<MenuPlayBoosterInstantiateHaptic>("MenuPlayBoosterInstantiateHaptic")
        .Field("hapticConstantAsset", &MenuPlayBoosterInstantiateHaptic::hapticConstantAsset)
        .Field("menuPlayBoosterUI", &MenuPlayBoosterInstantiateHaptic::menuPlayBoosterUI);
    di::RegisterComponent<MenuPlayBoosterUIDestroyedHaptic>("MenuPlayBoosterUIDestroyedHaptic")
        .Field("hapticConstantAsset", &MenuPlayBoosterUIDestroyedHaptic::hapticConstantAsset)
        .Field("menuPlayBoosterUI", &MenuPlayBoosterUIDestroyedHaptic::menuPlayBoosterUI);
    di::RegisterComponent<TickShowPreWinScreenUIHaptic>("TickShowPreWinScreenUIHaptic")
        .Field("hapticConstantAsset", &TickShowPreWinScreenUIHaptic::hapticConstantAsset);

    // notifications
    di::RegisterDataAsset<LocalNotificationContentBaseSo>("LocalNotificationContentBaseSo")
        .Field("NotificationID", &LocalNotificationContentBaseSo::NotificationID)
        .Field("NotificationBases", &LocalNotificationContentBaseSo::NotificationBases);
    // A record is registered without a type name, unlike components and data assets: only its
    // field keys appear in data. It pairs a day count with a content asset, so the same content
    // can be used again under another count.
    engine::RegisterStruct<MultipleNotificationModel>()
        .Field("notificationDayCount", &MultipleNotificationModel::notificationDayCount)
        .Field("localNotificationContentBaseSo",
               &MultipleNotificationModel::localNotificationContentBaseSo);
    di::RegisterComponent<RemoteNotificationRegistration>("RemoteNotificationRegistration");

    // haptics, the win screen's trigger
    di::RegisterComponent<GameWinScreenAnimationHaptics>("GameWinScreenAnimationHaptics")
        .Field("hapticConstantAsset", &GameWinScreenAnimationHaptics::hapticConstantAsset)
        .Field("gameWinScreenAnimationEventTrigger",
               &GameWinScreenAnimationHaptics::gameWinScreenAnimationEventTrigger);

    // views (their animation events are called by name)
    auto& messages = engine::MessageTable::Instance();
    // Only the button reference comes from data. The two methods below are reached by name through
    // the message table, which is separate from the component registration, so a type with
    // animation events needs both.
    di::RegisterComponent<AreaCompletedAnimatorController>("AreaCompletedAnimatorController")
        .Field("_takePhotoButton", &AreaCompletedAnimatorController::_takePhotoButton);
    // An event called "ClosePopup" in an animation ends in this method. The string must equal the
    // name stored in the animation, so renaming the method in code is free while renaming the
    // string is not.
    messages.Register<AreaCompletedAnimatorController>(
        "ClosePopup", &AreaCompletedAnimatorController::ClosePopup);
    messages.Register<AreaCompletedAnimatorController>(
        "OpenTakePhotoButton", &AreaCompletedAnimatorController::OpenTakePhotoButton);
    di::RegisterComponent<AreaCompletedPhotoAnimatorController>(
        "AreaCompletedPhotoAnimatorController")
        .Field("_tapToContinueButton", &AreaCompletedPhotoAnimatorController::_tapToContinueButton);
    // The type argument says whose method the name belongs to, so another class could use the same
    // event name for a method of its own.
    messages.Register<AreaCompletedPhotoAnimatorController>(
        "EnableTapToContinueButton",
        &AreaCompletedPhotoAnimatorController::EnableTapToContinueButton);
    messages.Register<AreaCompletedPhotoAnimatorController>(
        "TriggerCameraSound", &AreaCompletedPhotoAnimatorController::TriggerCameraSound);
    messages.Register<AreaCompletedPhotoAnimatorController>(
        "TriggerTapeStickSound", &AreaCompletedPhotoAnimatorController::TriggerTapeStickSound);
    // Scale, duration and ease are set per component, so buttons can differ in feel without
    // subclasses. `buttonBackground` is a reference and has to be set on each object that uses the
    // component.
    di::RegisterComponent<ButtonAnimationsController>("ButtonAnimationsController")
        .Field("scaleSize", &ButtonAnimationsController::scaleSize)
        .Field("animationDuration", &ButtonAnimationsController::animationDuration)
        .Field("ease", &ButtonAnimationsController::ease)
        .Field("buttonBackground", &ButtonAnimationsController::buttonBackground);
    // Two durations with different roles: `_fadeDuration` times the fade of the canvas group,
    // while `_stayOpenDuration` is how long the popover stays. Changing one in data leaves the
    // other as it is.
    di::RegisterComponent<ConceptQuestPopoverFadeAnimation>("ConceptQuestPopoverFadeAnimation")
        .Field("_canvasGroup", &ConceptQuestPopoverFadeAnimation::_canvasGroup)
        .Field("_fadeDuration", &ConceptQuestPopoverFadeAnimation::_fadeDuration)
        .Field("_stayOpenDuration", &ConceptQuestPopoverFadeAnimation::_stayOpenDuration);
    // There are no fields to fill: animations reach this component through the three names
    // registered next, and GameWinScreenAnimationHaptics holds a reference to it.
    di::RegisterComponent<GameWinScreenAnimationEventTrigger>("GameWinScreenAnimationEventTrigger");
    messages.Register<GameWinScreenAnimationEventTrigger>(
        "TriggerWinScreenStarSound",
        &GameWinScreenAnimationEventTrigger::TriggerWinScreenStarSound);
    messages.Register<GameWinScreenAnimationEventTrigger>(
        "TriggerGameWinSound", &GameWinScreenAnimationEventTrigger::TriggerGameWinSound);
    messages.Register<GameWinScreenAnimationEventTrigger>(
        "TriggerFireworksSound", &GameWinScreenAnimationEventTrigger::TriggerFireworksSound);
    di::RegisterComponent<GameWinScreenFireworksSound>("GameWinScreenFireworksSound");
    di::RegisterComponent<AnimRandomFrame>("AnimRandomFrame");
    // Four keys in two pairs, plural and singular. `particles` and `_particle` are different
    // members, as are `shadowParticles` and `_shadowParticle`, so filling one does not fill the
    // other.
    di::RegisterComponent<ParticleShadowSeed>("ParticleShadowSeed")
        .Field("particles", &ParticleShadowSeed::particles)
        .Field("shadowParticles", &ParticleShadowSeed::shadowParticles)
        .Field("_particle", &ParticleShadowSeed::_particle)
        .Field("_shadowParticle", &ParticleShadowSeed::_shadowParticle);
    // The range is given as two keys, `randomMin` and `randomMax`, so data that changes one end
    // should be checked against the other.
    di::RegisterComponent<TeddyIdleAnimationRandomizer>("TeddyIdleAnimationRandomizer")
        .Field("animator", &TeddyIdleAnimationRandomizer::animator)
        .Field("randomMin", &TeddyIdleAnimationRandomizer::randomMin)
        .Field("randomMax", &TeddyIdleAnimationRandomizer::randomMax)
        .Field("animatorRandomMultiplierStr",
               &TeddyIdleAnimationRandomizer::animatorRandomMultiplierStr);
    // buttons/slider_menu, after the tween sequence it extends
    di::RegisterComponent<BottomBarButtonAnimationController>("BottomBarButtonAnimationController")
        .Inherit<TweenSequence>();
    // Called from here, like the map feature and tween record functions above, so that a single
    // call of RegisterUiTypes covers these types too.
    RegisterLevelViewTypes();
}

}  // namespace pev
