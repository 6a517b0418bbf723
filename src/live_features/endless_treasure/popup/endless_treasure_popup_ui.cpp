/*
 * Builds the treasure popup's step views and, after a claim, plays the shift that brings the next
 * step in. Construct stores the controllers, then the layout creates one view per window from the
 * saved step progress on; stepUIBaseList keeps them in window order, with the current step in
 * front. While the popup is enabled, a claim event runs ShiftTreasure, which starts the layout's
 * ShiftTreasureRoutine under the shifting_ flag. Both layouts remove the front view, append a new
 * last one and move the views to their places: three windows together, six in a staggered
 * sequence.
 */
#include "live_features/endless_treasure/popup/endless_treasure_popup_ui.h"

#include <string>
#include <utility>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/routines/wait_for.h"
#include "live_features/endless_treasure/controller/endless_treasure_data_controller.h"
#include "live_features/endless_treasure/controller/endless_treasure_system_controller.h"
#include "live_features/endless_treasure/data/endless_treasure_data_model.h"
#include "live_features/endless_treasure/steps/endless_treasure_step_ui.h"
#include "platform/engine/debug.h"

namespace pev {

// ---- the common popup

void EndlessTreasurePopupUIBase::Construct(
    std::shared_ptr<EndlessTreasureDataController> endlessTreasureDataController,
    std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel,
    std::shared_ptr<di::IInstantiator> instantiator,
    std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController) {
    _endlessTreasureDataController = std::move(endlessTreasureDataController);
    _endlessTreasureDataModel = std::move(endlessTreasureDataModel);
    _instantiator = std::move(instantiator);
    _endlessTreasureSystemController = std::move(endlessTreasureSystemController);
    // The templates must be in the dictionary before the views are built, because CreateStepView
    // looks them up through GetCorrectPopup.
    InitTreasurePopupModelDictionary();
    InitEndlessTreasurePopupUI();
    ControlCloseButtonState();
}

void EndlessTreasurePopupUIBase::OnEnable() {
    // Without an injected controller there is nothing to subscribe to, so the popup is then
    // enabled without reacting to claims.
    if (_endlessTreasureSystemController)
        claimed_ =
            _endlessTreasureSystemController->AfterEndlessTreasureStepClaimedAction.Subscribe(
                [this] { ShiftTreasure(); });
    SetHeaderAndSloganLocalization();
}

void EndlessTreasurePopupUIBase::OnDisable() {
    // Dropping the subscription keeps a disabled popup from starting a shift; OnEnable subscribes
    // again.
    claimed_.Reset();
}

const std::vector<engine::Color>& EndlessTreasurePopupUIBase::BgColorsList() const {
    return _endlessTreasureDataController->GetActiveEndlessTreasureStepBgColorsList();
}

void EndlessTreasurePopupUIBase::InitTreasurePopupModelDictionary() {
    // When two entries name the same step type, the later one wins.
    for (const auto& model : treasurePopupModelList)
        _treasurePopupModelDictionary[model.EndlessTreasureStepType] = model.PopupObject;
}

const engine::ObjectTemplate* EndlessTreasurePopupUIBase::GetCorrectPopup(
    EndlessTreasureStepType type) const {
    // Any value other than Free or Rewarded is looked up as IAP: a stored type 7 becomes 2, and
    // the error below then reports 2.
    if (type != EndlessTreasureStepType::Free && type != EndlessTreasureStepType::Rewarded)
        type = EndlessTreasureStepType::IAP;
    const auto found = _treasurePopupModelDictionary.find(type);
    if (found == _treasurePopupModelDictionary.end() || !found->second) {
        engine::Debug::LogError("EndlessTreasurePopupUI | No step template for step type " +
                                std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    return found->second.Get();
}

void EndlessTreasurePopupUIBase::ControlCloseButtonState() {
    // With the button or a dependency missing, the button keeps the state it has.
    if (!endlessTreasurePopupCloseButtonObject || !_endlessTreasureDataController ||
        !_endlessTreasureDataModel)
        return;
    const bool hidden = _endlessTreasureDataController->DontShowTheCloseButton(
        _endlessTreasureDataModel->CurrentStepProgress());
    endlessTreasurePopupCloseButtonObject->SetActive(!hidden);
}

void EndlessTreasurePopupUIBase::SetHeaderAndSloganLocalization() {
    // OnEnable calls this whether or not the controller is set, so a missing controller or
    // treasure leaves both texts as they are.
    if (!_endlessTreasureDataController ||
        !_endlessTreasureDataController->IsThereAnActiveTreasure())
        return;
    if (headerText)
        headerText->SetText(GetTranslationFromLocalizedTexts::GetLocalizedText(
            _endlessTreasureDataController->GetHeaderLocalizationKey()));
    if (sloganText)
        sloganText->SetText(GetTranslationFromLocalizedTexts::GetLocalizedText(
            _endlessTreasureDataController->GetSloganLocalizationKey()));
}

void EndlessTreasurePopupUIBase::ShiftTreasure() {
    // A second claim event while the views move would shift views that are on their way.
    if (shifting_) {
        engine::Debug::Log("EndlessTreasurePopupUI | A shift runs: this one is ignored.");
        return;
    }
    ControlCloseButtonState();
    shifting_ = true;
    // If the coroutine does not start, RunShift never clears the flag, and every later claim would
    // be ignored as a running shift.
    if (!StartCoroutine(RunShift())) shifting_ = false;
}

// Wraps the layout's routine so that shifting_ falls only after the whole shift has ended,
// whichever layout runs it.
engine::Routine EndlessTreasurePopupUIBase::RunShift() {
    engine::Routine shift = ShiftTreasureRoutine();
    co_yield std::move(shift);
    shifting_ = false;
}

engine::Routine EndlessTreasurePopupUIBase::WaitTreasure(float seconds) {
    // A zero or negative wait still yields once, so the caller never continues within the same
    // step.
    if (seconds <= 0.0f) {
        co_yield nullptr;
        co_return;
    }
    co_yield WaitFor::Seconds(seconds);
}

// Gives the transform of a window place, counted from 0. InstantiateNewStep also asks for index
// Windows(), so the list needs one entry more than there are windows: four for three windows.
engine::Transform* EndlessTreasurePopupUIBase::Place(std::size_t index) const {
    if (index < StepTransformList.size() && StepTransformList[index])
        return StepTransformList[index].Get();
    engine::Debug::LogError("EndlessTreasurePopupUI | No window place " + std::to_string(index));
    return nullptr;
}

// Colours belong to window places, not to steps. The pointer refers into the controller's list, so
// use it at once and do not keep it.
const engine::Color* EndlessTreasurePopupUIBase::Colour(std::size_t index) const {
    const auto& colours = BgColorsList();
    if (index < colours.size()) return &colours[index];
    engine::Debug::LogError("EndlessTreasurePopupUI | No step colour " + std::to_string(index));
    return nullptr;
}

// Creates the view for one step, with its place and its colour chosen separately, since an
// incoming view starts one place beyond the colour it wears. Null means there is no template, no
// instantiator or no step view on the template. A missing place or colour is only logged, and the
// view is still returned.
EndlessTreasureStepUIBase* EndlessTreasurePopupUIBase::CreateStepView(std::int32_t stepProgress,
                                                                      std::size_t place,
                                                                      std::size_t colour) {
    const auto& step = _endlessTreasureDataController->GetStepViaStepsOrder(stepProgress);
    const engine::ObjectTemplate* stepTemplate = GetCorrectPopup(step.EndlessTreasureStepType);
    if (!stepTemplate || !_instantiator) return nullptr;
    engine::InstantiateOptions options;
    options.parent = StepGroupTransform ? StepGroupTransform.Get() : transform();
    auto* view = _instantiator->InstantiatePrefabForComponent<EndlessTreasureStepUIBase>(
        *stepTemplate, options);
    if (!view) {
        engine::Debug::LogError("EndlessTreasurePopupUI | A step template holds no step view.");
        return nullptr;
    }
    view->gameObject()->SetActive(true);
    if (engine::Transform* at = Place(place)) view->transform()->SetPosition(at->position());
    view->InitPopup(stepProgress);
    if (const engine::Color* bg = Colour(colour)) view->SetBgColor(*bg);
    return view;
}

// ---- both layouts

const EndlessTreasureShiftAnimationDurationHelper& EndlessTreasureWindowsPopupUI::Durations()
    const {
    // Without an assigned helper asset, the popup's own defaults_ supply the timings and eases.
    return durationHelper ? *durationHelper : defaults_;
}

void EndlessTreasureWindowsPopupUI::InitEndlessTreasurePopupUI() {
    if (!_endlessTreasureDataController || !_endlessTreasureDataModel ||
        !_endlessTreasureDataController->IsThereAnActiveTreasure()) {
        engine::Debug::LogError("EndlessTreasurePopupUI | No active treasure to show.");
        return;
    }
    const std::int32_t current = _endlessTreasureDataModel->CurrentStepProgress();
    // With progress 4 and three windows, this shows steps 4, 5 and 6 at places 0, 1 and 2. A view
    // that could not be created is still stored as null, so list index and window place stay
    // equal.
    for (std::size_t k = 0; k < Windows(); ++k)
        stepUIBaseList.emplace_back(CreateStepView(current + static_cast<std::int32_t>(k), k, k));
}

EndlessTreasureStepUIBase* EndlessTreasureWindowsPopupUI::InstantiateNewStep() {
    // Relies on the progress having already advanced past the claimed step. With three windows and
    // progress moved from 4 to 5, the views left are 5 and 6, and the new one is 5 + 2 = 7, placed
    // at index 3 with colour 2.
    const std::int32_t last = static_cast<std::int32_t>(Windows()) - 1;
    auto* view = CreateStepView(_endlessTreasureDataModel->CurrentStepProgress() + last, Windows(),
                                Windows() - 1);
    // Starts at zero size so that ScaleIn can grow it while it moves into the last window.
    if (view) view->transform()->SetLocalScale(0.0f);
    return view;
}

EndlessTreasureStepUIBase* EndlessTreasureWindowsPopupUI::CurrentStepView() const {
    return stepUIBaseList.empty() ? nullptr : stepUIBaseList.front().Get();
}

engine::Routine EndlessTreasureWindowsPopupUI::ClaimAndRemoveFirst() {
    if (stepUIBaseList.empty()) co_return;
    // The view leaves the list before its animations run, so the list already describes the
    // remaining steps; this reference keeps track of it across the waits.
    engine::Ref<EndlessTreasureStepUIBase> first = stepUIBaseList.front();
    stepUIBaseList.erase(stepUIBaseList.begin());
    if (!first) co_return;
    const auto& d = Durations();
    engine::Routine claim = first->StartClaimAnimations();
    co_yield std::move(claim);
    // The view may have been destroyed while the claim animation played, so it is checked again
    // before use.
    if (!first) co_return;
    engine::Routine remove =
        first->StartScaleDownAndDelete(d.ScaleDownAndDeleteAnimationDuration,
                                       tween::EaseFromCode(d.ScaleDownAndDeleteAnimationEase));
    co_yield std::move(remove);
}

void EndlessTreasureWindowsPopupUI::MoveTo(EndlessTreasureStepUIBase* view, std::size_t place) {
    // List entries can be null when a step view could not be created; such a window is skipped and
    // the others still move.
    if (!view) return;
    const auto& d = Durations();
    view->Move(Place(place), d.MoveAnimationDuration, tween::EaseFromCode(d.MoveAnimationEase));
}

void EndlessTreasureWindowsPopupUI::ScaleIn(EndlessTreasureStepUIBase* view) {
    if (!view) return;
    const auto& d = Durations();
    view->ScaleUp(d.ScaleUpAnimationDuration, tween::EaseFromCode(d.ScaleUpAnimationEase));
}

void EndlessTreasureWindowsPopupUI::EndShift() {
    // Only the front view gets its button listener switched on, as it holds the current step; the
    // claim buttons of all views become interactable again.
    if (auto* first = CurrentStepView()) first->SetButtonListenerStateAfterShiftAnimation(true);
    for (const auto& view : stepUIBaseList)
        if (view) view->SetStepClaimButtonInteractable(true);
}

// ---- three windows

engine::Routine EndlessTreasureThreeLayoutPopupUI::ShiftTreasureRoutine() {
    const auto& d = Durations();
    engine::Routine removed = ClaimAndRemoveFirst();
    co_yield std::move(removed);
    // The list now holds the former second and third.
    const tween::Ease colourEase = tween::EaseFromCode(d.ShiftBgColorAnimationEase);
    // Each remaining view moves one place forward and takes that place's colour: the former second
    // gets colour 0 and the former third colour 1. The new view is created with colour 2 and needs
    // no change.
    if (auto* second = CurrentStepView()) {
        second->StartUnlockAnimations();
        if (const engine::Color* c = Colour(0))
            second->ShiftBgColor(*c, d.ShiftBgColorAnimationDuration, colourEase);
    }
    if (stepUIBaseList.size() > 1 && stepUIBaseList[1])
        if (const engine::Color* c = Colour(1))
            stepUIBaseList[1]->ShiftBgColor(*c, d.ShiftBgColorAnimationDuration, colourEase);
    engine::Routine wait = WaitTreasure(d.WaitBeforeMoveDuration);
    co_yield std::move(wait);

    // Appended only after the wait, so that it becomes the third entry and the loop below sends it
    // from the extra place to place 2, together with the other two.
    stepUIBaseList.emplace_back(InstantiateNewStep());
    ScaleIn(stepUIBaseList.back().Get());
    for (std::size_t k = 0; k < stepUIBaseList.size(); ++k) MoveTo(stepUIBaseList[k].Get(), k);
    engine::Routine settle = WaitTreasure(d.WaitBeforeMoveDuration);
    co_yield std::move(settle);
    EndShift();
}

// ---- six windows

engine::Routine EndlessTreasureSixLayoutPopupUI::ShiftTreasureRoutine() {
    const float w = Durations().WaitBeforeMoveDuration;
    engine::Routine removed = ClaimAndRemoveFirst();
    co_yield std::move(removed);
    stepUIBaseList.emplace_back(InstantiateNewStep());
    const std::size_t count = stepUIBaseList.size();
    // Looks the view up afresh on each use, because the list or the view may have changed while
    // the routine was waiting; a null result is skipped by ScaleIn, MoveTo and the unlock check.
    const auto view = [this](std::size_t k) {
        return k < stepUIBaseList.size() ? stepUIBaseList[k].Get() : nullptr;
    };
    // With six views, places 0 to 3 each move and then wait, place 4 moves without waiting, and
    // place 5 scales in, moves and waits. That makes five waits: at 0.9 seconds each, 4.5 seconds
    // before EndShift.
    for (std::size_t k = 0; k < count; ++k) {
        if (k == count - 1) ScaleIn(view(k));
        MoveTo(view(k), k);
        // The fifth and the incoming sixth move together.
        if (k + 2 == count) continue;
        if (k == 0) {
            engine::Routine first = WaitTreasure(w);
            co_yield std::move(first);
            // The new current step unlocks only after its own move has had its wait, while the
            // views behind it have yet to move.
            if (auto* unlocked = view(0)) unlocked->StartUnlockAnimations();
            continue;
        }
        engine::Routine wait = WaitTreasure(w);
        co_yield std::move(wait);
    }
    EndShift();
}

}  // namespace pev
