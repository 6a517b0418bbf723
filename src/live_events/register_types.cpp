/*
 * Enters the daily event, battle pass and win streak types into the injection registry, each as a
 * data asset or a component under a string name. RegisterLiveEventsTypes is the one way in; it
 * calls the helpers of the unnamed namespace group by group and registers a few types directly. A
 * Register call opens the entry for a type, and the Field calls chained to it pair a name with a
 * pointer to a member. The compiler checks the pointer but not the spelling of the name, so the
 * two have to be kept in step by hand. No state is kept here: the result of these calls lies in
 * the registry.
 */
#include "live_events/register_types.h"

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "live_events/battle_pass/data/battle_pass_config.h"
#include "live_events/battle_pass/map/battle_pass_map_button.h"
#include "live_events/battle_pass/popups/battle_pass_buttons.h"
#include "live_events/battle_pass/popups/battle_pass_screens.h"
#include "live_events/battle_pass/screen/battle_pass_row.h"
#include "live_events/battle_pass/screen/battle_pass_row_bonus_bank.h"
#include "live_events/battle_pass/screen/battle_pass_row_button_listener.h"
#include "live_events/battle_pass/screen/battle_pass_row_progress_bar.h"
#include "live_events/battle_pass/screen/battle_pass_screen_ui.h"
#include "live_events/battle_pass/screen/battle_pass_tutorial_animation_controller.h"
#include "live_events/battle_pass/sequence/battle_pass_sequence_controller.h"
#include "live_events/battle_pass/ticks/tick_battle_pass_reward.h"
#include "live_events/daily_event/gameplay/daily_event_gameplay_in_out.h"
#include "live_events/daily_event/gameplay/daily_event_in_out_parameters.h"
#include "live_events/daily_event/kinds/daily_event_kinds.h"
#include "live_events/daily_event/kinds/daily_event_types_place_holder.h"
#include "live_events/daily_event/map/daily_event_in_out_object.h"
#include "live_events/daily_event/map/daily_event_map_in_out_controller.h"
#include "live_events/daily_event/map/daily_event_progress_bar_controller.h"
#include "live_events/daily_event/map/daily_event_progress_bar_ui.h"
#include "live_events/daily_event/play_on/daily_event_play_on_displays.h"
#include "live_events/daily_event/popups/daily_event_popovers.h"
#include "live_events/daily_event/popups/daily_event_popup_bar_ui.h"
#include "live_events/daily_event/popups/daily_event_popups.h"
#include "live_events/daily_event/popups/daily_event_steps_list.h"
#include "live_events/daily_event/sequence/daily_event_sequence_controller.h"
#include "live_events/win_streak/audio/win_streak_audio_controller.h"
#include "live_events/win_streak/buttons/win_streak_button_listeners.h"
#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "live_events/win_streak/ladder/win_streak_chest_helper.h"
#include "live_events/win_streak/ladder/win_streak_main_popup_animation_controller.h"
#include "live_events/win_streak/ladder/win_streak_main_popup_controller.h"
#include "live_events/win_streak/ladder/win_streak_progress_bar_ui.h"
#include "live_events/win_streak/ladder/win_streak_step_ui.h"
#include "live_events/win_streak/level_end/win_streak_level_end_views.h"
#include "live_events/win_streak/map/win_streak_map_button.h"
#include "live_events/win_streak/screens/win_streak_screens.h"
#include "live_events/win_streak/sequence/win_streak_sequence_controllers.h"
#include "live_events/win_streak/timers/win_streak_timers.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/text.h"
#include "platform/skeleton/skeleton_animation.h"

namespace pev {
namespace {

// Kind must supply a static kTypeName for its entry. The helper adds no fields and returns nothing
// to chain on, so a kind with a field of its own would need either a separate chain or a helper
// that hands its chain back, as RegisterBattlePassCell does.
template <class Kind>
void RegisterDailyEventKind() {
    // The `template` keyword is required here: the type returned by RegisterDataAsset<Kind>
    // depends on Kind, and without the keyword the `<` after Inherit would be parsed as a
    // less-than sign.
    di::RegisterDataAsset<Kind>(Kind::kTypeName).template Inherit<DailyEventType>();
}

// Works from the general to the particular: the base asset, the kinds that inherit from it, the
// holder of event types, the in-out settings, and then the gameplay and map components, two of
// which have a field for those settings.
void RegisterDailyEventTypes() {
    // The six fields shared by the daily event kinds are listed in this one chain, and the kinds
    // refer to it through Inherit instead of repeating them. The entry comes before theirs, so the
    // base is already registered when the first kind names it. Its name is a literal, unlike the
    // kinds' kTypeName, so a rename has to reach this string too.
    di::RegisterDataAsset<DailyEventType>("DailyEventType")
        .Field("EventIcon", &DailyEventType::EventIcon)
        .Field("MapInOutObject", &DailyEventType::MapInOutObject)
        .Field("GameplayInOutObject", &DailyEventType::GameplayInOutObject)
        .Field("TargetPopupBackground", &DailyEventType::TargetPopupBackground)
        .Field("TitleLocalization", &DailyEventType::TitleLocalization)
        .Field("TargetPopupDescriptionLocalization",
               &DailyEventType::TargetPopupDescriptionLocalization);
    // C++ cannot list the subclasses of a type, so each kind is named by hand, in alphabetical
    // order. A new kind that is left out still compiles; this function just makes no entry for it.
    RegisterDailyEventKind<DailyEventTypeBlank>();
    RegisterDailyEventKind<DailyEventTypeBlueBall>();
    RegisterDailyEventKind<DailyEventTypeBomb>();
    RegisterDailyEventKind<DailyEventTypeCrossRocket>();
    RegisterDailyEventKind<DailyEventTypeFirstTry>();
    RegisterDailyEventKind<DailyEventTypeGreenBall>();
    RegisterDailyEventKind<DailyEventTypePinkBall>();
    RegisterDailyEventKind<DailyEventTypePurpleBall>();
    RegisterDailyEventKind<DailyEventTypeRedBall>();
    RegisterDailyEventKind<DailyEventTypeRemainingMoves>();
    RegisterDailyEventKind<DailyEventTypeRocket>();
    RegisterDailyEventKind<DailyEventTypeThreeStars>();
    RegisterDailyEventKind<DailyEventTypeYellowBall>();
    // Follows the kinds, so the base and the thirteen kinds above have their entries before the
    // asset with the EventTypes field gets its own.
    di::RegisterDataAsset<DailyEventTypesPlaceHolder>(DailyEventTypesPlaceHolder::kTypeName)
        .Field("EventTypes", &DailyEventTypesPlaceHolder::EventTypes);
    // One asset serves two places: DailyEventGameplayInOut and DailyEventMapInOutController both
    // have a dailyEventInOutParameters field. The prefixes mapInOut and gameInOut tell most
    // settings apart, but scaleCurve and jumpPower carry neither, so look at both components
    // before changing those. Note the capital S in gameInOutOffSetY, which the name and the member
    // share.
    di::RegisterDataAsset<DailyEventInOutParameters>(DailyEventInOutParameters::kTypeName)
        .Field("mapInOutDuration", &DailyEventInOutParameters::mapInOutDuration)
        .Field("mapInOutWaitDuration", &DailyEventInOutParameters::mapInOutWaitDuration)
        .Field("mapInOutBackgroundOpenDuration",
               &DailyEventInOutParameters::mapInOutBackgroundOpenDuration)
        .Field("mapInOutBackgroundCloseDuration",
               &DailyEventInOutParameters::mapInOutBackgroundCloseDuration)
        .Field("mapInOutScaleDuration", &DailyEventInOutParameters::mapInOutScaleDuration)
        .Field("scaleCurve", &DailyEventInOutParameters::scaleCurve)
        .Field("jumpPower", &DailyEventInOutParameters::jumpPower)
        .Field("mapInOutEase", &DailyEventInOutParameters::mapInOutEase)
        .Field("gameInOutDuration", &DailyEventInOutParameters::gameInOutDuration)
        .Field("gameInOutOffSetY", &DailyEventInOutParameters::gameInOutOffSetY)
        .Field("gameInOutFadeValue", &DailyEventInOutParameters::gameInOutFadeValue);
    // Two fields point at what is drawn, the sprite and the text; the third is for the settings
    // asset registered just above.
    di::RegisterComponent<DailyEventGameplayInOut>(DailyEventGameplayInOut::kTypeName)
        .Field("spriteRenderer", &DailyEventGameplayInOut::spriteRenderer)
        .Field("text", &DailyEventGameplayInOut::text)
        .Field("dailyEventInOutParameters", &DailyEventGameplayInOut::dailyEventInOutParameters);
    // With no Field call, the entry holds the type and its name alone. A member added to this
    // class later stays unknown to the registry until a Field line is chained here.
    di::RegisterComponent<DailyEventMatch3GameplayController>(
        DailyEventMatch3GameplayController::kTypeName);
    // The count text is the sole named member, so whatever else the object needs has to reach it
    // by some way other than this chain.
    di::RegisterComponent<DailyEventInOutObject>(DailyEventInOutObject::kTypeName)
        .Field("countText", &DailyEventInOutObject::countText);
    // The controller exposes just its dailyEventBar; the bar's own images, texts and buttons are
    // listed under DailyEventProgressBarUI.
    di::RegisterComponent<DailyEventProgressBarController>(
        DailyEventProgressBarController::kTypeName)
        .Field("dailyEventBar", &DailyEventProgressBarController::dailyEventBar);
    // Three separate particle fields, target, glow and sparkle, stand beside the background and
    // the parent for the in-out objects. Their names differ by one word, so match each string to
    // its pointer with care.
    di::RegisterComponent<DailyEventMapInOutController>(DailyEventMapInOutController::kTypeName)
        .Field("background", &DailyEventMapInOutController::background)
        .Field("inOutParent", &DailyEventMapInOutController::inOutParent)
        .Field("dailyEventInOutParameters",
               &DailyEventMapInOutController::dailyEventInOutParameters)
        .Field("dailyEventTargetParticle", &DailyEventMapInOutController::dailyEventTargetParticle)
        .Field("dailyEventGlowParticle", &DailyEventMapInOutController::dailyEventGlowParticle)
        .Field("dailyEventSparkleParticle",
               &DailyEventMapInOutController::dailyEventSparkleParticle);
    // Ten of these thirteen names come back in DailyEventPopupBarUI. The other three,
    // _multipleInOutController, dailyEventMapInOutController and _rewardChangeParticle, belong to
    // this bar alone. The two lists are independent, as each pointer is taken from its own class,
    // so a renamed shared field has to be changed in both chains.
    di::RegisterComponent<DailyEventProgressBarUI>(DailyEventProgressBarUI::kTypeName)
        .Field("_consumableItemUIHelper", &DailyEventProgressBarUI::_consumableItemUIHelper)
        .Field("_multipleInOutController", &DailyEventProgressBarUI::_multipleInOutController)
        .Field("dailyEventMapInOutController",
               &DailyEventProgressBarUI::dailyEventMapInOutController)
        .Field("progressBar", &DailyEventProgressBarUI::progressBar)
        .Field("progressText", &DailyEventProgressBarUI::progressText)
        .Field("chest", &DailyEventProgressBarUI::chest)
        .Field("popoverButton", &DailyEventProgressBarUI::popoverButton)
        .Field("rewardPopoverSpawn", &DailyEventProgressBarUI::rewardPopoverSpawn)
        .Field("rewardImage", &DailyEventProgressBarUI::rewardImage)
        .Field("rewardAmount", &DailyEventProgressBarUI::rewardAmount)
        .Field("_rewardChangeParticle", &DailyEventProgressBarUI::_rewardChangeParticle)
        .Field("remainingTimeText", &DailyEventProgressBarUI::remainingTimeText)
        .Field("targetImage", &DailyEventProgressBarUI::targetImage);
    // This listener names no _button field, unlike the popup listeners registered in
    // RegisterDailyEventPopupTypes, so the registry knows of no button member for it.
    di::RegisterComponent<DailyEventProgressBarButtonListener>(
        DailyEventProgressBarButtonListener::kTypeName);
    // Registered by type and name alone; the sequence controller has no members listed for wiring.
    di::RegisterComponent<DailyEventSequenceController>(DailyEventSequenceController::kTypeName);
}

// Covers the daily event's popups, the bar and step list shown in them, the popovers and the
// play-on displays. The short aliases declared inside are local to this function, so other
// functions can give the same alias to other classes.
void RegisterDailyEventPopupTypes() {
    // The reward is described by an image and a count, the event by a background, a header and a
    // description. The last three echo TargetPopupBackground, TitleLocalization and
    // TargetPopupDescriptionLocalization of DailyEventType.
    di::RegisterComponent<DailyEventTargetPopupUI>(DailyEventTargetPopupUI::kTypeName)
        .Field("bigPrizeImage", &DailyEventTargetPopupUI::bigPrizeImage)
        .Field("bigPrizeCountText", &DailyEventTargetPopupUI::bigPrizeCountText)
        .Field("eventConceptBackgroundImage", &DailyEventTargetPopupUI::eventConceptBackgroundImage)
        .Field("headerText", &DailyEventTargetPopupUI::headerText)
        .Field("descriptionText", &DailyEventTargetPopupUI::descriptionText)
        .Field("_consumableItemUIHelper", &DailyEventTargetPopupUI::_consumableItemUIHelper);
    // Besides its button, the listener names the popup it belongs to, as the steps close listener
    // does. DailyEventInfoButtonListener lists the button alone.
    di::RegisterComponent<DailyEventTargetPlayButtonListener>(
        DailyEventTargetPlayButtonListener::kTypeName)
        .Field("_button", &DailyEventTargetPlayButtonListener::_button)
        .Field("popup", &DailyEventTargetPlayButtonListener::popup);
    // The header is the one field named here. The bar and the step rows have entries of their own
    // below and are not reached through this chain.
    di::RegisterComponent<DailyEventPopupUI>(DailyEventPopupUI::kTypeName)
        .Field("headerText", &DailyEventPopupUI::headerText);
    di::RegisterComponent<DailyEventInfoButtonListener>(DailyEventInfoButtonListener::kTypeName)
        .Field("_button", &DailyEventInfoButtonListener::_button);
    // Has the same two fields as the target play listener. The pointers still have to come from
    // this class, since a member pointer of one class does not fit an unrelated one.
    di::RegisterComponent<DailyEventStepsCloseButtonListener>(
        DailyEventStepsCloseButtonListener::kTypeName)
        .Field("_button", &DailyEventStepsCloseButtonListener::_button)
        .Field("popup", &DailyEventStepsCloseButtonListener::popup);
    // Repeats the single headerText of DailyEventPopupUI in a separate entry, as neither chain
    // uses Inherit; a field added to one popup does not appear in the other.
    di::RegisterComponent<DailyEventCompletedPopupUI>(DailyEventCompletedPopupUI::kTypeName)
        .Field("headerText", &DailyEventCompletedPopupUI::headerText);
    using Bar = DailyEventPopupBarUI;
    // Within this function Bar means DailyEventPopupBarUI; RegisterBattlePassScreenTypes uses the
    // same alias for its own class. Compared with the map bar, this list adds stepContent and has
    // neither the in-out controllers nor the reward change particle.
    di::RegisterComponent<Bar>(Bar::kTypeName)
        .Field("_consumableItemUIHelper", &Bar::_consumableItemUIHelper)
        .Field("progressBar", &Bar::progressBar)
        .Field("progressText", &Bar::progressText)
        .Field("chest", &Bar::chest)
        .Field("popoverButton", &Bar::popoverButton)
        .Field("rewardPopoverSpawn", &Bar::rewardPopoverSpawn)
        .Field("rewardImage", &Bar::rewardImage)
        .Field("rewardAmount", &Bar::rewardAmount)
        .Field("remainingTimeText", &Bar::remainingTimeText)
        .Field("targetImage", &Bar::targetImage)
        .Field("stepContent", &Bar::stepContent);
    using Row = DailyEventStageView;
    // One row type carries the parts for its different looks together: inProgressStep,
    // completedStep and lockStep, five text materials, and the bigPrize background and badge. A
    // new look needs its parts added to this chain as well as to the class, or they have no name
    // in the registry.
    di::RegisterComponent<Row>(Row::kTypeName)
        .Field("uiHelper", &Row::uiHelper)
        .Field("inProgressStep", &Row::inProgressStep)
        .Field("completedStep", &Row::completedStep)
        .Field("lockStep", &Row::lockStep)
        .Field("step", &Row::step)
        .Field("texTick", &Row::texTick)
        .Field("lockAnimator", &Row::lockAnimator)
        .Field("texLock", &Row::texLock)
        .Field("rewardParents", &Row::rewardParents)
        .Field("chest", &Row::chest)
        .Field("rewardSprite", &Row::rewardSprite)
        .Field("rewardAmount", &Row::rewardAmount)
        .Field("normalBackground", &Row::normalBackground)
        .Field("normalBackgroundGreen", &Row::normalBackgroundGreen)
        .Field("currentStepParticle", &Row::currentStepParticle)
        .Field("lockButton", &Row::lockButton)
        .Field("animationTextPosition", &Row::animationTextPosition)
        .Field("normalTextMaterial", &Row::normalTextMaterial)
        .Field("normalTextRewardMaterial", &Row::normalTextRewardMaterial)
        .Field("completedTextMaterial", &Row::completedTextMaterial)
        .Field("lockTextMaterial", &Row::lockTextMaterial)
        .Field("bigPrizeTextMaterial", &Row::bigPrizeTextMaterial)
        .Field("bigPrizeBackground", &Row::bigPrizeBackground)
        .Field("bigPrizeBadge", &Row::bigPrizeBadge)
        .Field("popoverButton", &Row::popoverButton)
        .Field("rewardPopoverSpawn", &Row::rewardPopoverSpawn);
    // The panel names one list and one row template rather than a field per row, so the number of
    // rows is not fixed by this chain.
    di::RegisterComponent<DailyEventPanel>(DailyEventPanel::kTypeName)
        .Field("theList", &DailyEventPanel::theList)
        .Field("rowTemplate", &DailyEventPanel::rowTemplate);
    using Chest = DailyEventChestPopover;
    // rewardGroup and rewardGroups are two different fields one letter apart, and backGround has a
    // capital G where DailyEventLockPopover writes background. Three durations are listed, for
    // fade in, idle and fade out.
    di::RegisterComponent<Chest>(Chest::kTypeName)
        .Field("uiHelper", &Chest::uiHelper)
        .Field("rewardGroup", &Chest::rewardGroup)
        .Field("backGround", &Chest::backGround)
        .Field("rewardGroups", &Chest::rewardGroups)
        .Field("rewardImage", &Chest::rewardImage)
        .Field("rewardText", &Chest::rewardText)
        .Field("closePopoverButton", &Chest::closePopoverButton)
        .Field("_firstParent", &Chest::_firstParent)
        .Field("fadeInDuration", &Chest::fadeInDuration)
        .Field("idleDuration", &Chest::idleDuration)
        .Field("fadeOutDuration", &Chest::fadeOutDuration);
    // Unlike the chest popover, this one lists no idleDuration and no close button, so its named
    // timings are the two fades.
    di::RegisterComponent<DailyEventLockPopover>(DailyEventLockPopover::kTypeName)
        .Field("background", &DailyEventLockPopover::background)
        .Field("description", &DailyEventLockPopover::description)
        .Field("fadeInDuration", &DailyEventLockPopover::fadeInDuration)
        .Field("fadeOutDuration", &DailyEventLockPopover::fadeOutDuration);
    // Images and texts come in pairs, targetImage with targetText and giftImage with
    // giftCountText; chestSprite has no text beside it.
    di::RegisterComponent<DailyEventPlayOnBarUI>(DailyEventPlayOnBarUI::kTypeName)
        .Field("_consumableItemUIHelper", &DailyEventPlayOnBarUI::_consumableItemUIHelper)
        .Field("targetImage", &DailyEventPlayOnBarUI::targetImage)
        .Field("giftImage", &DailyEventPlayOnBarUI::giftImage)
        .Field("targetText", &DailyEventPlayOnBarUI::targetText)
        .Field("giftCountText", &DailyEventPlayOnBarUI::giftCountText)
        .Field("chestSprite", &DailyEventPlayOnBarUI::chestSprite)
        .Field("content", &DailyEventPlayOnBarUI::content);
    // Has a content field as DailyEventPlayOnBarUI does, but a single image and text in place of
    // that bar's target and gift pairs.
    di::RegisterComponent<DailyEventPlayOnLoseItem>(DailyEventPlayOnLoseItem::kTypeName)
        .Field("itemImage", &DailyEventPlayOnLoseItem::itemImage)
        .Field("itemText", &DailyEventPlayOnLoseItem::itemText)
        .Field("content", &DailyEventPlayOnLoseItem::content);
}

// The skeleton types go in first, ahead of WinStreakMainPopupAnimationController, which has a
// skeletonAnimation field. The two helper assets likewise come before the components that have
// fields for them, so keep new shared assets near the top.
void RegisterWinStreakLadderTypes() {
    // The cat's skeleton player; nothing else in the game plays skeletons.
    skeleton::RegisterSkeletonTypes();
    // Two chest lists and one single final chest. WinStreakStepUI and WinStreakMainPopupController
    // each have a winStreakChestHelper field, so a change to this asset's shape concerns both.
    di::RegisterDataAsset<WinStreakChestHelper>(WinStreakChestHelper::kTypeName)
        .Field("firstPartWinStreakChestList", &WinStreakChestHelper::firstPartWinStreakChestList)
        .Field("randomWinStreakChestList", &WinStreakChestHelper::randomWinStreakChestList)
        .Field("finalChest", &WinStreakChestHelper::finalChest);
    // Full progress has one ease and one duration, while partial progress has an ease for each
    // direction and a minimum and maximum duration. Swapping the two bounds, or Up and Down, in a
    // string would still compile, so check these lines by eye.
    di::RegisterDataAsset<WinStreakAnimationControllerDurationHelper>(
        WinStreakAnimationControllerDurationHelper::kTypeName)
        .Field("FullProgressEase", &WinStreakAnimationControllerDurationHelper::FullProgressEase)
        .Field("PartialProgressEaseUp",
               &WinStreakAnimationControllerDurationHelper::PartialProgressEaseUp)
        .Field("PartialProgressEaseDown",
               &WinStreakAnimationControllerDurationHelper::PartialProgressEaseDown)
        .Field("FullProgressDuration",
               &WinStreakAnimationControllerDurationHelper::FullProgressDuration)
        .Field("PartialProgressDurationMin",
               &WinStreakAnimationControllerDurationHelper::PartialProgressDurationMin)
        .Field("PartialProgressDurationMax",
               &WinStreakAnimationControllerDurationHelper::PartialProgressDurationMax);
    // The first step has members of its own, _firstCompletedBadgeImage and _firstStepBadge, next
    // to the ordinary _completedBadgeImage. The divider lines are named by one container and one
    // template, not one by one.
    di::RegisterComponent<WinStreakProgressBarUI>(WinStreakProgressBarUI::kTypeName)
        .Field("_progressBarFill", &WinStreakProgressBarUI::_progressBarFill)
        .Field("_completedBadgeImage", &WinStreakProgressBarUI::_completedBadgeImage)
        .Field("_firstCompletedBadgeImage", &WinStreakProgressBarUI::_firstCompletedBadgeImage)
        .Field("_badgeStepText", &WinStreakProgressBarUI::_badgeStepText)
        .Field("_firstStepBadge", &WinStreakProgressBarUI::_firstStepBadge)
        .Field("_claimButton", &WinStreakProgressBarUI::_claimButton)
        .Field("_progressBarLineObjectContainer",
               &WinStreakProgressBarUI::_progressBarLineObjectContainer)
        .Field("_lineTemplate", &WinStreakProgressBarUI::_lineTemplate);
    // Two popover buttons are listed, popoverButton and catHomePopoverButton, but one
    // popoverObject, with a top and a bottom position for it.
    di::RegisterComponent<WinStreakStepUI>(WinStreakStepUI::kTypeName)
        .Field("winStreakChestHelper", &WinStreakStepUI::winStreakChestHelper)
        .Field("catHomeInitPosition", &WinStreakStepUI::catHomeInitPosition)
        .Field("popoverObject", &WinStreakStepUI::popoverObject)
        .Field("topPopoverPosition", &WinStreakStepUI::topPopoverPosition)
        .Field("bottomPopoverPosition", &WinStreakStepUI::bottomPopoverPosition)
        .Field("popoverButton", &WinStreakStepUI::popoverButton)
        .Field("catHomePopoverButton", &WinStreakStepUI::catHomePopoverButton);
    // Read _templeInstantiatePoint closely: it says temple, not template, although it stands next
    // to three fields that end in Template. The string has to follow the member letter for letter,
    // and winStreakChestHelper has no leading underscore, unlike its neighbours.
    di::RegisterComponent<WinStreakMainPopupController>(WinStreakMainPopupController::kTypeName)
        .Field("_stepTemplate", &WinStreakMainPopupController::_stepTemplate)
        .Field("_finalStepTemplate", &WinStreakMainPopupController::_finalStepTemplate)
        .Field("_progressBarTemplate", &WinStreakMainPopupController::_progressBarTemplate)
        .Field("_templeInstantiatePoint", &WinStreakMainPopupController::_templeInstantiatePoint)
        .Field("_progressBarInstantiatePoint",
               &WinStreakMainPopupController::_progressBarInstantiatePoint)
        .Field("_scrollRect", &WinStreakMainPopupController::_scrollRect)
        .Field("_headerText", &WinStreakMainPopupController::_headerText)
        .Field("_claimAllButtonBackground",
               &WinStreakMainPopupController::_claimAllButtonBackground)
        .Field("_claimAllButton", &WinStreakMainPopupController::_claimAllButton)
        .Field("winStreakChestHelper", &WinStreakMainPopupController::winStreakChestHelper);
    // Ties the ladder together: it has fields for the popup controller, the skeleton animation and
    // the duration asset, the last two backed by registrations made earlier in this function.
    di::RegisterComponent<WinStreakMainPopupAnimationController>(
        WinStreakMainPopupAnimationController::kTypeName)
        .Field("_winStreakMainPopupController",
               &WinStreakMainPopupAnimationController::_winStreakMainPopupController)
        .Field("skeletonAnimation", &WinStreakMainPopupAnimationController::skeletonAnimation)
        .Field("characterRectTransform",
               &WinStreakMainPopupAnimationController::characterRectTransform)
        .Field("progressText", &WinStreakMainPopupAnimationController::progressText)
        .Field("_winStreakAnimationControllerDurationHelper",
               &WinStreakMainPopupAnimationController::_winStreakAnimationControllerDurationHelper);
}

// Groups what the player meets outside the ladder: the two sequence controllers, the map button
// with its balloons, the button listeners, and the win, retry and play-on displays.
void RegisterWinStreakMapAndLevelEndTypes() {
    // The map and session controllers are separate types with separate names, and neither lists a
    // field.
    di::RegisterComponent<WinStreakMapSequenceController>(
        WinStreakMapSequenceController::kTypeName);
    di::RegisterComponent<WinStreakSessionSequenceController>(
        WinStreakSessionSequenceController::kTypeName);
    // The controller names the button object as a whole; the badge, bar and timer parts are listed
    // under WinStreakMapButtonUI.
    di::RegisterComponent<WinStreakMapButtonController>(WinStreakMapButtonController::kTypeName)
        .Field("mapButtonObject", &WinStreakMapButtonController::mapButtonObject);
    // Three groups, notifGroup, claimGroup and timerGroup, are wired as separate members, each
    // under its own name. Just the notification group has a text listed with it; no timer text is
    // named in this chain.
    di::RegisterComponent<WinStreakMapButtonUI>(WinStreakMapButtonUI::kTypeName)
        .Field("_mapButtonInOut", &WinStreakMapButtonUI::_mapButtonInOut)
        .Field("notifGroup", &WinStreakMapButtonUI::notifGroup)
        .Field("notifCountText", &WinStreakMapButtonUI::notifCountText)
        .Field("progressBar", &WinStreakMapButtonUI::progressBar)
        .Field("claimGroup", &WinStreakMapButtonUI::claimGroup)
        .Field("timerGroup", &WinStreakMapButtonUI::timerGroup)
        .Field("lifeAnimator", &WinStreakMapButtonUI::lifeAnimator);
    // Three positions, each with an on and an off balloon, make six fields. Pairing the string
    // "balloonOffLeft" with &WinStreakMapBalloons::balloonLeft would compile without complaint,
    // since a name is only text, so compare both halves of each line when editing.
    di::RegisterComponent<WinStreakMapBalloons>(WinStreakMapBalloons::kTypeName)
        .Field("balloonLeft", &WinStreakMapBalloons::balloonLeft)
        .Field("balloonMid", &WinStreakMapBalloons::balloonMid)
        .Field("balloonRight", &WinStreakMapBalloons::balloonRight)
        .Field("balloonOffLeft", &WinStreakMapBalloons::balloonOffLeft)
        .Field("balloonOffMid", &WinStreakMapBalloons::balloonOffMid)
        .Field("balloonOffRight", &WinStreakMapBalloons::balloonOffRight);
    // This listener and the two after it list the same single _button, yet each needs a chain of
    // its own because the member pointer is taken from its own class.
    di::RegisterComponent<WinStreakMapButtonListener>(WinStreakMapButtonListener::kTypeName)
        .Field("_button", &WinStreakMapButtonListener::_button);
    di::RegisterComponent<WinStreakScreenInfoButtonListener>(
        WinStreakScreenInfoButtonListener::kTypeName)
        .Field("_button", &WinStreakScreenInfoButtonListener::_button);
    di::RegisterComponent<WinStreakClaimAllButtonListener>(
        WinStreakClaimAllButtonListener::kTypeName)
        .Field("_button", &WinStreakClaimAllButtonListener::_button);
    // Alone among these button listeners in naming particles, one for each side. Its
    // floatInOutController has no leading underscore, while the battle pass listeners write
    // _floatInOutController.
    di::RegisterComponent<WinStreakStepClaimButtonListener>(
        WinStreakStepClaimButtonListener::kTypeName)
        .Field("_button", &WinStreakStepClaimButtonListener::_button)
        .Field("floatInOutController", &WinStreakStepClaimButtonListener::floatInOutController)
        .Field("claimParticleTop", &WinStreakStepClaimButtonListener::claimParticleTop)
        .Field("claimParticleBottom", &WinStreakStepClaimButtonListener::claimParticleBottom)
        .Field("claimParticleLeft", &WinStreakStepClaimButtonListener::claimParticleLeft)
        .Field("claimParticleRight", &WinStreakStepClaimButtonListener::claimParticleRight);
    // The controller field is called _inOutController here, whereas
    // BattlePassUnclaimedRewardButtonListener calls its own _floatInOutController. A chain copied
    // from one to the other does not compile until the member is renamed.
    di::RegisterComponent<WinStreakUnclaimedRewardButtonListener>(
        WinStreakUnclaimedRewardButtonListener::kTypeName)
        .Field("_button", &WinStreakUnclaimedRewardButtonListener::_button)
        .Field("_inOutController", &WinStreakUnclaimedRewardButtonListener::_inOutController);
    // Shares four names with WinStreakRetryLevelUI and adds progressText. The flag
    // _isAnimationEnable is registered like the object references, through the same Field call.
    di::RegisterComponent<WinStreakGameWinUI>(WinStreakGameWinUI::kTypeName)
        .Field("winStreakObject", &WinStreakGameWinUI::winStreakObject)
        .Field("winStreakStatus", &WinStreakGameWinUI::winStreakStatus)
        .Field("catImage", &WinStreakGameWinUI::catImage)
        .Field("progressText", &WinStreakGameWinUI::progressText)
        .Field("_isAnimationEnable", &WinStreakGameWinUI::_isAnimationEnable);
    // The same fields as the win display except progressText, so code that handles both cannot
    // count on a progress text in this entry.
    di::RegisterComponent<WinStreakRetryLevelUI>(WinStreakRetryLevelUI::kTypeName)
        .Field("winStreakObject", &WinStreakRetryLevelUI::winStreakObject)
        .Field("winStreakStatus", &WinStreakRetryLevelUI::winStreakStatus)
        .Field("catImage", &WinStreakRetryLevelUI::catImage)
        .Field("_isAnimationEnable", &WinStreakRetryLevelUI::_isAnimationEnable);
    // Three lantern positions, each with an enable and a disable member, in the same scheme as the
    // on and off balloons of WinStreakMapBalloons. There is no flag for animation in this list,
    // unlike the win and retry displays.
    di::RegisterComponent<WinStreakPlayOnLoseItemsUI>(WinStreakPlayOnLoseItemsUI::kTypeName)
        .Field("winStreakObject", &WinStreakPlayOnLoseItemsUI::winStreakObject)
        .Field("lanternEnableLeft", &WinStreakPlayOnLoseItemsUI::lanternEnableLeft)
        .Field("lanternEnableMid", &WinStreakPlayOnLoseItemsUI::lanternEnableMid)
        .Field("lanternEnableRight", &WinStreakPlayOnLoseItemsUI::lanternEnableRight)
        .Field("lanternDisableLeft", &WinStreakPlayOnLoseItemsUI::lanternDisableLeft)
        .Field("lanternDisableMid", &WinStreakPlayOnLoseItemsUI::lanternDisableMid)
        .Field("lanternDisableRight", &WinStreakPlayOnLoseItemsUI::lanternDisableRight);
}

// Registers the thirteen fields common to both step cells and returns the chain, so that a caller
// can add what its own cell has on top. Cell needs a kTypeName and accessible members with exactly
// these names; a missing one stops the build at the call for that cell.
template <class Cell>
auto RegisterBattlePassCell() {
    // Plain `auto` never deduces a reference, so the caller gets an object of its own to go on
    // chaining with. Field deduces its types from its arguments, which is why this chain needs no
    // `template` keyword, unlike the Inherit call in RegisterDailyEventKind.
    return di::RegisterComponent<Cell>(Cell::kTypeName)
        .Field("IsTutorialStep", &Cell::IsTutorialStep)
        .Field("UIHelper", &Cell::UIHelper)
        .Field("_floatInOutController", &Cell::_floatInOutController)
        .Field("RewardImage", &Cell::RewardImage)
        .Field("RewardCount", &Cell::RewardCount)
        .Field("ChestImage", &Cell::ChestImage)
        .Field("RewardClaimButton", &Cell::RewardClaimButton)
        .Field("_tickImage", &Cell::_tickImage)
        .Field("PopoverObject", &Cell::PopoverObject)
        .Field("RowRect", &Cell::RowRect)
        .Field("TopPopoverPosition", &Cell::TopPopoverPosition)
        .Field("BotPopoverPosition", &Cell::BotPopoverPosition)
        .Field("PopoverButton", &Cell::PopoverButton);
}

// Registers the pieces of the battle pass screen before the screen itself: the free and paid
// cells, the row button, the row bar and the bonus bank, then the screen with its fields for them
// and the two animation controllers.
void RegisterBattlePassScreenTypes() {
    // The returned chain is dropped on purpose of need: the free step has nothing beyond the
    // thirteen shared fields.
    RegisterBattlePassCell<BattlePassFreeStep>();
    // Goes on from the returned chain with a fourteenth field, the lock animator, which is taken
    // from BattlePassPaidStep because the free step's chain has none. A field that both cells gain
    // belongs in RegisterBattlePassCell instead.
    RegisterBattlePassCell<BattlePassPaidStep>().Field("_lockAnimator",
                                                       &BattlePassPaidStep::_lockAnimator);
    // The _isForTutorial flag is separate from the cell's IsTutorialStep; they sit in different
    // classes under different names, so setting one through its entry does not set the other.
    di::RegisterComponent<BattlePassRowButtonListener>(BattlePassRowButtonListener::kTypeName)
        .Field("_button", &BattlePassRowButtonListener::_button)
        .Field("_isForTutorial", &BattlePassRowButtonListener::_isForTutorial)
        .Field("_floatInOutController", &BattlePassRowButtonListener::_floatInOutController)
        .Field("_tickObject", &BattlePassRowButtonListener::_tickObject);
    using Bar = BattlePassRowProgressBar;
    // Completed and not completed states each have a group with its own step text, while
    // _firstGroup has no text listed. The popover fields match those of the cells in purpose but
    // are written with an underscore and a small letter, as in _topPopoverPosition against
    // TopPopoverPosition.
    di::RegisterComponent<Bar>(Bar::kTypeName)
        .Field("_fillImage", &Bar::_fillImage)
        .Field("_glowImage", &Bar::_glowImage)
        .Field("_firstGroup", &Bar::_firstGroup)
        .Field("_notCompGroup", &Bar::_notCompGroup)
        .Field("_notCompStepText", &Bar::_notCompStepText)
        .Field("_compGroup", &Bar::_compGroup)
        .Field("_compStepText", &Bar::_compStepText)
        .Field("_popoverObject", &Bar::_popoverObject)
        .Field("_rowRect", &Bar::_rowRect)
        .Field("_popoverButton", &Bar::_popoverButton)
        .Field("_topPopoverPosition", &Bar::_topPopoverPosition)
        .Field("_botPopoverPosition", &Bar::_botPopoverPosition);
    using Bank = BattlePassRowBonusBank;
    // Lists one _popoverPosition where the cells and the row bar have a top and a bottom one.
    // RegisterBattlePassMapAndPopupTypes uses the alias Bank for a different class, so do not move
    // lines between the two functions unread.
    di::RegisterComponent<Bank>(Bank::kTypeName)
        .Field("_popoverObject", &Bank::_popoverObject)
        .Field("_descriptionText", &Bank::_descriptionText)
        .Field("_progressBarGroup", &Bank::_progressBarGroup)
        .Field("_progressBarSlider", &Bank::_progressBarSlider)
        .Field("_progressBarText", &Bank::_progressBarText)
        .Field("_popoverButton", &Bank::_popoverButton)
        .Field("_popoverPosition", &Bank::_popoverPosition)
        .Field("_lockAnimator", &Bank::_lockAnimator);
    using Screen = BattlePassScreenUI;
    // The screen reaches its rows through three fields, _freeSteps, _progressBars and _paidSteps,
    // and has one more for the bonus bank. Two blockers are kept apart, _interactionBlocker and
    // _contentInteractionBlocker, and the strings must not be crossed.
    di::RegisterComponent<Screen>(Screen::kTypeName)
        .Field("_freeSteps", &Screen::_freeSteps)
        .Field("_progressBars", &Screen::_progressBars)
        .Field("_paidSteps", &Screen::_paidSteps)
        .Field("_bonusBank", &Screen::_bonusBank)
        .Field("_progressFill", &Screen::_progressFill)
        .Field("_progressText", &Screen::_progressText)
        .Field("_rewardGroup", &Screen::_rewardGroup)
        .Field("_rewardCountText", &Screen::_rewardCountText)
        .Field("_stepBadge", &Screen::_stepBadge)
        .Field("_stepText", &Screen::_stepText)
        .Field("_scrollRect", &Screen::_scrollRect)
        .Field("_particleProgressBarTop", &Screen::_particleProgressBarTop)
        .Field("_particleProgressBarBottom", &Screen::_particleProgressBarBottom)
        .Field("_particleProgressBarStepBadge", &Screen::_particleProgressBarStepBadge)
        .Field("_interactionBlocker", &Screen::_interactionBlocker)
        .Field("_contentInteractionBlocker", &Screen::_contentInteractionBlocker)
        .Field("_battlePassAnimationController", &Screen::_battlePassAnimationController)
        .Field("_unlockAnimation", &Screen::_unlockAnimation);
    // The screen has a field for this controller, _battlePassAnimationController, while the
    // controller itself lists none.
    di::RegisterComponent<BattlePassAnimationController>(BattlePassAnimationController::kTypeName);
    // The link runs the other way here: the tutorial controller has a field for the screen, and
    // the screen's chain has none for the tutorial controller.
    di::RegisterComponent<BattlePassTutorialAnimationController>(
        BattlePassTutorialAnimationController::kTypeName)
        .Field("_battlePassScreenUI", &BattlePassTutorialAnimationController::_battlePassScreenUI);
}

// Covers the battle pass outside its main screen: the map button, timer, purchase, info, reminder
// and unclaimed reward screens, and finally the sequence controller. Six local aliases keep the
// longer chains short and end with this function.
void RegisterBattlePassMapAndPopupTypes() {
    using Button = BattlePassMapButtonController;
    // Unlike the win streak, where a controller and a UI class share the work, this one class
    // lists both the button's parent and its display parts. The timer and claim texts are separate
    // fields.
    di::RegisterComponent<Button>(Button::kTypeName)
        .Field("_mapButtonInOut", &Button::_mapButtonInOut)
        .Field("_buttonParent", &Button::_buttonParent)
        .Field("_notifGroup", &Button::_notifGroup)
        .Field("_notifCountText", &Button::_notifCountText)
        .Field("_progressBar", &Button::_progressBar)
        .Field("_claimGroup", &Button::_claimGroup)
        .Field("_timerText", &Button::_timerText)
        .Field("_claimText", &Button::_claimText);
    di::RegisterComponent<BattlePassMapButtonListener>(BattlePassMapButtonListener::kTypeName)
        .Field("_button", &BattlePassMapButtonListener::_button);
    // Carries a text and an updatePeriod, the same two names as WinStreakWhileActiveDurationTimer,
    // though the two timers are registered independently.
    di::RegisterComponent<BattlePassTimer>(BattlePassTimer::kTypeName)
        .Field("_timerText", &BattlePassTimer::_timerText)
        .Field("updatePeriod", &BattlePassTimer::updatePeriod);
    // The source field is _source here but _eventSource in the banner listener and the reminder
    // popup, so the three strings are not interchangeable.
    di::RegisterComponent<BattlePassBuyButtonListener>(BattlePassBuyButtonListener::kTypeName)
        .Field("_button", &BattlePassBuyButtonListener::_button)
        .Field("priceText", &BattlePassBuyButtonListener::priceText)
        .Field("_source", &BattlePassBuyButtonListener::_source);
    // A separate component for a price text; its field is _text, not the priceText of the buy
    // button listener.
    di::RegisterComponent<BattlePassWritePrice>(BattlePassWritePrice::kTypeName)
        .Field("_text", &BattlePassWritePrice::_text);
    di::RegisterComponent<BattlePassBannerButtonListener>(BattlePassBannerButtonListener::kTypeName)
        .Field("_button", &BattlePassBannerButtonListener::_button)
        .Field("_eventSource", &BattlePassBannerButtonListener::_eventSource);
    di::RegisterComponent<BattlePassBannerDestroyer>(BattlePassBannerDestroyer::kTypeName);
    // The name is long but has to stay exact, since kTypeName supplies it for the entry and the
    // class is spelled out again in the member pointer.
    di::RegisterComponent<BattlePassOpenAdditivelyPurchasePopupButtonListener>(
        BattlePassOpenAdditivelyPurchasePopupButtonListener::kTypeName)
        .Field("_button", &BattlePassOpenAdditivelyPurchasePopupButtonListener::_button);
    // Two objects are named, one for the activated text and one for the button, so each can be
    // wired separately.
    di::RegisterComponent<BattlePassActivateButtonUI>(BattlePassActivateButtonUI::kTypeName)
        .Field("_activatedTextObject", &BattlePassActivateButtonUI::_activatedTextObject)
        .Field("_activateButtonObject", &BattlePassActivateButtonUI::_activateButtonObject);
    // The purchase and info screens list no fields; their buttons, such as the buy and info
    // listeners, are registered as components in their own right.
    di::RegisterComponent<BattlePassPurchaseScreenUI>(BattlePassPurchaseScreenUI::kTypeName);
    di::RegisterComponent<BattlePassInfoScreenUI>(BattlePassInfoScreenUI::kTypeName);
    di::RegisterComponent<BattlePassScreenInfoButtonListener>(
        BattlePassScreenInfoButtonListener::kTypeName)
        .Field("_button", &BattlePassScreenInfoButtonListener::_button);
    di::RegisterComponent<BattlePassStartButtonListener>(BattlePassStartButtonListener::kTypeName)
        .Field("_button", &BattlePassStartButtonListener::_button);
    using Reminder = BattlePassReminderPopupUI;
    // Names one reward template and a parent for the rewards, not a field per reward. The cell
    // registered next has its own entry.
    di::RegisterComponent<Reminder>(Reminder::kTypeName)
        .Field("_scrollRect", &Reminder::_scrollRect)
        .Field("_paidRewardTemplate", &Reminder::_paidRewardTemplate)
        .Field("_rewardsParentTransform", &Reminder::_rewardsParentTransform)
        .Field("_eventSource", &Reminder::_eventSource);
    using ReminderCell = BattlePassReminderPopupReward;
    // Has a _chestImage that BattlePassUnclaimedScreenReward lacks, so the two reward cells do not
    // offer the same set of names.
    di::RegisterComponent<ReminderCell>(ReminderCell::kTypeName)
        .Field("_uiHelper", &ReminderCell::_uiHelper)
        .Field("_rewardImage", &ReminderCell::_rewardImage)
        .Field("_rewardCount", &ReminderCell::_rewardCount)
        .Field("_chestImage", &ReminderCell::_chestImage);
    using Unclaimed = BattlePassUnclaimedRewardScreenUI;
    // Uses _rewardTemplate where the reminder popup has _paidRewardTemplate, and lists neither a
    // scroll rect nor an event source.
    di::RegisterComponent<Unclaimed>(Unclaimed::kTypeName)
        .Field("_rewardTemplate", &Unclaimed::_rewardTemplate)
        .Field("_rewardsParentTransform", &Unclaimed::_rewardsParentTransform);
    using UnclaimedCell = BattlePassUnclaimedScreenReward;
    // The same three names as WinStreakUnclaimedScreenReward, held in a separate class and
    // therefore in a separate chain.
    di::RegisterComponent<UnclaimedCell>(UnclaimedCell::kTypeName)
        .Field("_uiHelper", &UnclaimedCell::_uiHelper)
        .Field("_rewardImage", &UnclaimedCell::_rewardImage)
        .Field("_rewardCount", &UnclaimedCell::_rewardCount);
    using Claim = BattlePassUnclaimedRewardButtonListener;
    di::RegisterComponent<Claim>(Claim::kTypeName)
        .Field("_button", &Claim::_button)
        .Field("_floatInOutController", &Claim::_floatInOutController);
    using Bank = BattlePassBonusBankClaimController;
    // A single field whose name is plural, _chestInOutControllerReferences; the bank's own display
    // parts are under BattlePassRowBonusBank in the screen function.
    di::RegisterComponent<Bank>(Bank::kTypeName)
        .Field("_chestInOutControllerReferences", &Bank::_chestInOutControllerReferences);
    di::RegisterComponent<BattlePassSequenceController>(BattlePassSequenceController::kTypeName);
}

}  // namespace

// The one function here with a name visible to other translation units. The helpers above are
// local to this one, so a new helper does nothing until it is called from here. The order is daily
// event, battle pass, win streak, with each feature's loose types registered between its helper
// calls.
void RegisterLiveEventsTypes() {
    RegisterDailyEventTypes();
    RegisterDailyEventPopupTypes();
    // The shared config goes in before the battle pass screens and popups. It is a data asset,
    // unlike the components registered around it.
    di::RegisterDataAsset<BattlePassConfig>(BattlePassConfig::kTypeName)
        .Field("ReminderPopupCheckPoints", &BattlePassConfig::ReminderPopupCheckPoints)
        .Field("ChestSprites", &BattlePassConfig::ChestSprites);
    // The name is given as a literal rather than through kTypeName, so a rename of the class has
    // to be carried into this string by hand.
    di::RegisterComponent<TickBattlePassReward>("TickBattlePassReward");
    RegisterBattlePassScreenTypes();
    RegisterBattlePassMapAndPopupTypes();
    RegisterWinStreakLadderTypes();
    di::RegisterComponent<WinStreakInfoPopup>(WinStreakInfoPopup::kTypeName);
    // The class name starts with WinScreen, not WinStreak, although it is registered among the win
    // streak types; search for it under that spelling. Its two fields match those of
    // BattlePassUnclaimedRewardScreenUI.
    di::RegisterComponent<WinScreenUnclaimedRewardScreenUI>(
        WinScreenUnclaimedRewardScreenUI::kTypeName)
        .Field("_rewardTemplate", &WinScreenUnclaimedRewardScreenUI::_rewardTemplate)
        .Field("_rewardsParentTransform",
               &WinScreenUnclaimedRewardScreenUI::_rewardsParentTransform);
    // The cell that goes with the unclaimed reward screen has its own entry, separate from that
    // screen's template field.
    di::RegisterComponent<WinStreakUnclaimedScreenReward>(WinStreakUnclaimedScreenReward::kTypeName)
        .Field("_uiHelper", &WinStreakUnclaimedScreenReward::_uiHelper)
        .Field("_rewardImage", &WinStreakUnclaimedScreenReward::_rewardImage)
        .Field("_rewardCount", &WinStreakUnclaimedScreenReward::_rewardCount);
    RegisterWinStreakMapAndLevelEndTypes();
    // Another name written as a literal. The chain comes last, after the map and level end types,
    // and lists the text together with the update period.
    di::RegisterComponent<WinStreakWhileActiveDurationTimer>("WinStreakWhileActiveDurationTimer")
        .Field("_timerText", &WinStreakWhileActiveDurationTimer::_timerText)
        .Field("updatePeriod", &WinStreakWhileActiveDurationTimer::updatePeriod);
}

}  // namespace pev
