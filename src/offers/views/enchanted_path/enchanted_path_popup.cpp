/*
 * Builds the path popup's windows once its services are injected, and moves them on by one step
 * for each claim heard while the popup is enabled. Construct fills the template dictionary and
 * then creates the windows; OnEnable and OnDisable take and drop the claim subscription.
 * ShiftTreasure counts a claim, and RunShifts plays the counted shifts one after another in a
 * single coroutine. In the three-window layout a settled window has the same index in
 * stepUIBaseList, among the anchors and among the colours, and a shift restores that match.
 */
#include "offers/views/enchanted_path/enchanted_path_popup.h"

#include <string>
#include <utility>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/routines/wait_for.h"
#include "offers/views/enchanted_path/enchanted_path_steps.h"
#include "platform/engine/debug.h"
#include "platform/tween/ease.h"

namespace pev {

// ---- the popup

void EnchantedPathPopupUI::Construct(
    di::Optional<OfferSystemController> offerSystemController,
    std::shared_ptr<di::IInstantiator> instantiator,
    di::Optional<EnchantedPathDataConverter> enchantedPathDataConverter,
    di::Optional<EnchantedPathController> enchantedPathController,
    di::Optional<EnchantedPathDataModel> enchantedPathDataModel) {
    _offerSystemController = std::move(offerSystemController).Get();
    _instantiator = std::move(instantiator);
    _enchantedPathDataConverter = std::move(enchantedPathDataConverter).Get();
    _enchantedPathController = std::move(enchantedPathController).Get();
    _enchantedPathDataModel = std::move(enchantedPathDataModel).Get();
    // Must come before the windows are made: CreateStepView finds its templates in this
    // dictionary, and also needs the converter and instantiator stored above.
    InitTreasurePopupModelDictionary();
    InitEndlessTreasurePopupUI();
    ControlCloseButtonState();
    // Injected after the window's first enable, the popup still hears the claims.
    if (isActiveAndEnabled()) ListenForClaims();
}

void EnchantedPathPopupUI::OnEnable() {
    SetHeaderAndSloganLocalization();
    ListenForClaims();
}

void EnchantedPathPopupUI::OnDisable() {
    // A hidden popup hears no claims, which is why the claim after a purchase is told only once
    // this popup is shown again or the wait for it has run out. Clearing the flag lets the next
    // enable subscribe again.
    claimed_.Reset();
    listening_ = false;
}

void EnchantedPathPopupUI::ListenForClaims() {
    // Construct and OnEnable both come here in either order. Without the controller the call does
    // nothing and leaves the flag clear, so Construct can still subscribe later; the flag keeps a
    // second subscription from shifting the windows twice for one claim.
    if (!_offerSystemController || listening_) return;
    listening_ = true;
    claimed_ = _offerSystemController->OnOfferClaimedAction([this] { ShiftTreasure(); });
}

const std::vector<engine::Color>& EnchantedPathPopupUI::BgColorsList() const {
    // Static, so the returned reference stays valid when there is no converter.
    static const std::vector<engine::Color> none;
    return _enchantedPathDataConverter
               ? _enchantedPathDataConverter->GetEnchantedPathStepBgColorsList()
               : none;
}

void EnchantedPathPopupUI::InitTreasurePopupModelDictionary() {
    // Rebuilt from scratch on each call; if the list names a step type twice, the later entry
    // wins.
    _treasurePopupModelDictionary.clear();
    for (const auto& model : treasurePopupModelList)
        _treasurePopupModelDictionary[model.EnchantedPathStepType] = model.PopupObject;
}

const engine::ObjectTemplate* EnchantedPathPopupUI::GetCorrectPopup(
    EnchantedPathOfferType type) const {
    // Folded before the lookup, so a list entry under a type other than Free or IAP is never used.
    if (type != EnchantedPathOfferType::Free) type = EnchantedPathOfferType::IAP;
    const auto found = _treasurePopupModelDictionary.find(type);
    if (found == _treasurePopupModelDictionary.end() || !found->second) {
        // The number logged is the folded type: a missing template for some other paid type is
        // reported as IAP.
        engine::Debug::LogError("EnchantedPathPopupUI | No window template for step type " +
                                std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    return found->second.Get();
}

void EnchantedPathPopupUI::ControlCloseButtonState() {
    // With one of these missing the button keeps the state it has.
    if (!enchantedPathPopupCloseButtonObject || !_enchantedPathDataConverter ||
        !_enchantedPathDataModel)
        return;
    const auto* step =
        _enchantedPathDataConverter->GetOfferStep(_enchantedPathDataModel->CurrentStepProgress());
    // A path without a current step leaves the player a way out.
    enchantedPathPopupCloseButtonObject->SetActive(!step || !step->DontShowTheCloseButton);
}

void EnchantedPathPopupUI::SetHeaderAndSloganLocalization() {
    // The texts come from whichever offer is active in the offer system, not from the injected
    // path converter; with no active offer they stay as they are.
    IOfferDataConverter* converter =
        _offerSystemController ? _offerSystemController->GetActiveOfferDataConverter() : nullptr;
    if (!converter) return;
    if (headerText)
        headerText->SetText(GetTranslationFromLocalizedTexts::GetLocalizedText(
            converter->GetOfferLocalizedHeaderKey()));
    if (sloganText)
        sloganText->SetText(GetTranslationFromLocalizedTexts::GetLocalizedText(
            converter->GetOfferLocalizedSloganKey()));
}

void EnchantedPathPopupUI::ShiftTreasure() {
    ControlCloseButtonState();
    // Only the claim that finds the count at zero starts the coroutine. Two more claims during its
    // first shift raise the count to 3, and the same coroutine then plays all three in turn.
    if (++pendingShifts_ > 1) return;
    // If the coroutine cannot start, the count goes back to zero; left at 1, it would make every
    // later claim believe a shift is running.
    if (!StartCoroutine(RunShifts())) pendingShifts_ = 0;
}

engine::Routine EnchantedPathPopupUI::RunShifts() {
    while (pendingShifts_ > 0) {
        engine::Routine shift = ShiftTreasureRoutine();
        co_yield std::move(shift);
        // Counted down after the shift, not before, so IsShifting holds until the end and a claim
        // in the last shift still joins this loop.
        --pendingShifts_;
    }
}

engine::Transform* EnchantedPathPopupUI::Anchor(std::size_t index) const {
    // An empty entry counts as missing, like an index past the end. Three windows need four
    // anchors: 0 to 2 for the places and 3 for the entry.
    if (index < StepTransformList.size() && StepTransformList[index])
        return StepTransformList[index].Get();
    engine::Debug::LogError("EnchantedPathPopupUI | No window anchor " + std::to_string(index));
    return nullptr;
}

const engine::Color* EnchantedPathPopupUI::Colour(std::size_t index) const {
    const auto& colours = BgColorsList();
    // Points into the colour list itself, so callers use it at once and do not keep it across
    // frames.
    if (index < colours.size()) return &colours[index];
    engine::Debug::LogError("EnchantedPathPopupUI | No window colour " + std::to_string(index));
    return nullptr;
}

EnchantedPathStepUIBase* EnchantedPathPopupUI::CreateStepView(std::int32_t stepOrder,
                                                              std::size_t place,
                                                              std::size_t colour) {
    const auto* step = _enchantedPathDataConverter
                           ? _enchantedPathDataConverter->GetOfferStep(stepOrder)
                           : nullptr;
    // Checked before anything is instantiated, so a step past the end of the path leaves no empty
    // window behind.
    if (!step) {
        engine::Debug::LogError("EnchantedPathPopupUI | The path has no step " +
                                std::to_string(stepOrder));
        return nullptr;
    }
    const engine::ObjectTemplate* stepTemplate = GetCorrectPopup(step->EnchantedPathStepType);
    if (!stepTemplate || !_instantiator) return nullptr;
    engine::InstantiateOptions options;
    options.parent = StepGroupTransform ? StepGroupTransform.Get() : transform();
    auto* view = _instantiator->InstantiatePrefabForComponent<EnchantedPathStepUIBase>(
        *stepTemplate, options);
    if (!view) {
        engine::Debug::LogError("EnchantedPathPopupUI | A window template holds no step window.");
        return nullptr;
    }
    view->gameObject()->SetActive(true);
    // Only the position is taken; the window stays under the step group. With no anchor it remains
    // where it was instantiated, and with no colour below it keeps the template's own.
    if (engine::Transform* at = Anchor(place)) view->transform()->SetPosition(at->position());
    view->InitPopup(stepOrder);
    if (const engine::Color* bg = Colour(colour)) view->SetBgColor(*bg);
    return view;
}

// ---- three windows

const EndlessTreasureShiftAnimationDurationHelper& EnchantedPathThreeLayoutPopupUI::Durations()
    const {
    return durationHelper ? *durationHelper : defaults_;
}

void EnchantedPathThreeLayoutPopupUI::InitEndlessTreasurePopupUI() {
    if (!_enchantedPathDataModel) {
        engine::Debug::LogError("EnchantedPathPopupUI | No running path to show.");
        return;
    }
    // With current step 4 the windows show steps 4, 5 and 6. A window that could not be made is
    // still stored as an empty entry, so the list has three entries and the indices keep their
    // meaning.
    firstStep_ = _enchantedPathDataModel->CurrentStepProgress();
    for (std::size_t i = 0; i < kWindows; ++i)
        stepUIBaseList.emplace_back(
            CreateStepView(firstStep_ + static_cast<std::int32_t>(i), i, i));
}

EnchantedPathStepUIBase* EnchantedPathThreeLayoutPopupUI::InstantiateNewStep() {
    // Expects firstStep_ to be moved on already: after a shift from 4 to 5 this is step 5 + 3 - 1
    // = 7, placed at the entry anchor 3 and given colour 2, that of the last place it is about to
    // slide into.
    auto* view = CreateStepView(firstStep_ + static_cast<std::int32_t>(kWindows) - 1, kWindows,
                                kWindows - 1);
    // Starts at nothing so that ScaleUp can grow it to full size.
    if (view) view->transform()->SetLocalScale(0.0f);
    return view;
}

engine::Routine EnchantedPathThreeLayoutPopupUI::ShiftTreasureRoutine() {
    // The list is empty when the popup was set up without a running path.
    if (stepUIBaseList.size() < kWindows) co_return;
    const auto& d = Durations();
    engine::Ref<EnchantedPathStepUIBase> first = stepUIBaseList[0];
    engine::Ref<EnchantedPathStepUIBase> second = stepUIBaseList[1];
    engine::Ref<EnchantedPathStepUIBase> third = stepUIBaseList[2];
    // The claim runs over several frames, so the window is tested again before it is shrunk.
    if (first) {
        engine::Routine claim = first->StartClaimAnimations(d.ClaimAnimationDuration);
        co_yield std::move(claim);
    }
    // Ends after one frame; the window goes when it has shrunk.
    if (first) {
        engine::Routine remove =
            first->StartScaleDownAndDelete(d.ScaleDownAndDeleteAnimationDuration,
                                           tween::EaseFromCode(d.ScaleDownAndDeleteAnimationEase));
        co_yield std::move(remove);
    }
    const tween::Ease colourEase = tween::EaseFromCode(d.ShiftBgColorAnimationEase);
    // Each remaining window fades to the colour of the place it is moving to: the second takes
    // colour 0 and the third colour 1.
    if (second) {
        second->StartUnlockAnimations();
        if (const engine::Color* c = Colour(0))
            second->ShiftBgColor(*c, d.ShiftBgColorAnimationDuration, colourEase);
    }
    if (third)
        if (const engine::Color* c = Colour(1))
            third->ShiftBgColor(*c, d.ShiftBgColorAnimationDuration, colourEase);
    co_yield WaitFor::Seconds(d.WaitBeforeMoveDuration);

    // Must precede InstantiateNewStep, which works out the entering step from it.
    ++firstStep_;
    // The claimed window leaves the list here while it may still be shrinking. Near the end of the
    // path the new entry is empty, and later shifts skip it.
    stepUIBaseList = {second, third, engine::Ref<EnchantedPathStepUIBase>(InstantiateNewStep())};
    if (auto* entering = stepUIBaseList[2].Get())
        entering->ScaleUp(d.ScaleUpAnimationDuration, tween::EaseFromCode(d.ScaleUpAnimationEase));
    const tween::Ease moveEase = tween::EaseFromCode(d.MoveAnimationEase);
    // The list already has its new order, so each window goes to the anchor of its new index: 1 to
    // 0, 2 to 1, and the entering one from 3 to 2.
    for (std::size_t i = 0; i < kWindows; ++i)
        if (auto* view = stepUIBaseList[i].Get())
            view->Move(Anchor(i), d.MoveAnimationDuration, moveEase);
    co_yield WaitFor::Seconds(d.WaitBeforeMoveDuration);

    // Index 0 now holds the step to be claimed next. Its listener was off since InitPopup, when
    // the step was not yet current.
    if (auto* current = stepUIBaseList[0].Get())
        current->SetButtonListenerStateAfterShiftAnimation(true);
    for (const auto& view : stepUIBaseList)
        if (view) view->SetStepClaimButtonInteractable(true);
}

}  // namespace pev
