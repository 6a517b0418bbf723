/*
 * Builds and moves the horizontal strip of bank steps and decides how its cells and piggies look.
 * The scroller creates one data entry and one cell per step, and a cell keeps a pointer to its
 * entry in the scroller's vector. The bank model's current step drives everything: it places the
 * strip, picks the paid, current or locked look, and chooses the cell to unlock. After a claim,
 * the model must advance first; then the scroller marks and refreshes the new current cell and
 * glides to it.
 */
#include "live_features/piggy_bank/strip/piggy_bank_strip.h"

#include <algorithm>
#include <utility>

#include "platform/engine/debug.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/engine/ui/ui_types.h"

namespace pev {

// ---- Strip ---------------------------------------------------------------------------------

void PiggyBankScrollerController::Construct(
    std::shared_ptr<PiggyBankController> piggyBankController,
    std::shared_ptr<di::IInstantiator> instantiator) {
    _piggyBankController = std::move(piggyBankController);
    _instantiator = std::move(instantiator);
}

void PiggyBankScrollerController::Start() {
    _data.clear();
    SetUI();
}

void PiggyBankScrollerController::SetUI() {
    if (!_piggyBankController) return;
    // Old cells are destroyed before their data is cleared, because they point into that vector.
    for (auto& cell : _cells)
        if (auto* view = cell.Get()) engine::Object::Destroy(view->gameObject());
    _cells.clear();
    _data.clear();
    const std::int32_t count = _piggyBankController->StepCount();
    // A negative count would become a huge size after the cast, hence the lower bound of zero.
    _data.reserve(static_cast<std::size_t>(std::max(0, count)));
    for (std::int32_t i = 1; i <= count; ++i) _data.push_back(PiggyBankCellData{i, false});
    // Cells are built only after all entries are in place, so the pointers they receive are not
    // invalidated by the vector growing.
    for (std::int32_t i = 0; i < GetNumberOfCells(); ++i) _cells.emplace_back(GetCellView(i));
    const std::int32_t current = _piggyBankController->Model().CurrentStep();
    // With a width of 200, step 4 starts at 600 and the strip scrolls to 300. Step 2 gives 200 -
    // 300 = -100, which SetScrollPosition raises to 0. The inner maximum keeps the clamp's bounds
    // in order when there are no steps.
    SetScrollPosition(CellPosition(std::clamp(current, 1, std::max(1, count)) - 1) - kLeadIn);
}

// Builds a new cell on every call and does not look for an existing one. Returns null for a
// missing prefab, an index out of range or a copy without the view component.
PiggyBankCellView* PiggyBankScrollerController::GetCellView(std::int32_t dataIndex) {
    auto* prefab = _piggyBankCellViewPrefab.Get();
    if (!prefab || dataIndex < 0 || dataIndex >= GetNumberOfCells()) return nullptr;
    engine::InstantiateOptions options;
    options.parent = _content ? _content->transform() : transform();
    PiggyBankCellView* cell = nullptr;
    // The instantiator is preferred because a cell's SetUI returns early unless its bank
    // controller has been injected.
    if (_instantiator) {
        cell = _instantiator->InstantiatePrefabForComponent<PiggyBankCellView>(*prefab, options);
    } else if (engine::GameObject* copy = prefab->Instantiate(options.parent)) {
        cell = copy->GetComponent<PiggyBankCellView>();
    }
    if (!cell) return nullptr;
    cell->gameObject()->SetActive(true);
    if (auto* rect = cell->gameObject()->rectTransform())
        rect->SetAnchoredPosition({CellPosition(dataIndex), 0.0f});
    // The data must be set before SetUI, which draws nothing without it.
    cell->SetData(&_data[static_cast<std::size_t>(dataIndex)]);
    cell->SetUI();
    return cell;
}

float PiggyBankScrollerController::ScrollPosition() const {
    // The content moves left as the strip scrolls forward, so position and x have opposite signs:
    // an x of -300 means position 300.
    return _content ? -_content->anchoredPosition().x : 0.0f;
}

void PiggyBankScrollerController::SetScrollPosition(float position) {
    if (auto* content = _content.Get())
        content->SetAnchoredPosition({-std::max(0.0f, position), content->anchoredPosition().y});
}

void PiggyBankScrollerController::RefreshCellViewsForLockAnimation() {
    if (!_piggyBankController) return;
    // A completed bank has no new current cell, so nothing is marked.
    if (!_piggyBankController->IsPiggyBankCompleted()) {
        const std::int32_t index = _piggyBankController->Model().CurrentStep() - 1;
        if (index >= 0 && index < GetNumberOfCells())
            _data[static_cast<std::size_t>(index)].IsOpened = true;
    }
    // Every cell is asked, but one whose entry is not marked returns at once.
    for (auto& cell : _cells)
        if (auto* view = cell.Get()) view->RefreshCellView();
}

void PiggyBankScrollerController::JumpScrollerAnimation() {
    // An empty strip has to leave here, since the clamp below would get an upper bound of -1.
    if (!_piggyBankController || GetNumberOfCells() == 0) return;
    // One past the last cell once the bank is completed: the last cell is the target.
    const std::int32_t index =
        std::clamp(_piggyBankController->Model().CurrentStep() - 1, 0, GetNumberOfCells() - 1);
    StartCoroutine(JumpRoutine(CellPosition(index)));
}

engine::Routine PiggyBankScrollerController::JumpRoutine(float to) {
    jumping_ = true;
    const float from = ScrollPosition();
    for (float t = 0.0f; t < kJumpDuration;) {
        // Time is capped at the duration, so the last step has a ratio of 1 and lands on the
        // target. Halfway, at 0.4 seconds, a glide from 300 to 600 stands at 450.
        t = std::min(kJumpDuration, t + engine::Time::deltaTime());
        SetScrollPosition(from + (to - from) * (t / kJumpDuration));
        // Leaves in the frame that reaches the target instead of waiting one more.
        if (t >= kJumpDuration) break;
        co_yield nullptr;
    }
    jumping_ = false;
}

// ---- Cell ----------------------------------------------------------------------------------

void PiggyBankCellView::Construct(std::shared_ptr<PiggyBankController> piggyBankController,
                                  di::Optional<FlyTextProvider> animationTextProvider,
                                  di::Optional<AudioController> audioController) {
    _piggyBankController = std::move(piggyBankController);
    _animationTextProvider = std::move(animationTextProvider).Get();
    _audioController = std::move(audioController).Get();
}

// Safe to repeat on the same cell: a refresh runs it again after the step changes, so it first
// removes the old piggy and the old tap handler. Without data or a controller it leaves the cell
// as it is.
void PiggyBankCellView::SetUI() {
    if (!_piggyBankCellData || !_piggyBankController) return;
    const std::int32_t i = _piggyBankCellData->Index;
    const std::int32_t c = _piggyBankController->Model().CurrentStep();
    if (auto* parent = _piggyParent.Get()) {
        for (std::size_t k = 0; k < parent->childCount(); ++k)
            engine::Object::Destroy(parent->GetChild(k)->gameObject());
        const PiggyBankConfig* config = _piggyBankController->Config();
        if (const engine::ObjectTemplate* piggy = config ? config->PiggyFor(i) : nullptr) {
            engine::GameObject* copy = piggy->Instantiate(parent);
            // The current step goes first and this cell's step second. Both are integers, so
            // swapping them would compile and reverse the dark and lit cases.
            if (auto* visual = copy ? copy->GetComponent<PiggyBankVisualController>() : nullptr)
                visual->SetPiggyMaterial(c, i, *_piggyBankController);
        }
    }
    if (auto* text = _piggyStepText.Get()) text->SetText(std::to_string(i));
    // A cell that was locked may now be current, so its hint must no longer answer taps.
    clicked_.Reset();
    if (auto* button = _cellButton.Get()) button->onClick.Clear();
    // The arrow leads to the next cell: none after the bank's last.
    if (auto* arrow = _arrowImages.Get()) arrow->SetActive(i != _piggyBankController->StepCount());
    auto* padlock = _lockAnimator ? _lockAnimator->gameObject() : nullptr;
    auto* piggy = _piggyParent ? _piggyParent->gameObject() : nullptr;
    auto* cracked = _mainCrackedPiggyImage ? _mainCrackedPiggyImage->gameObject() : nullptr;
    // With current step 3, cell 2 takes this paid branch, cell 3 is drawn as current and cell 4 as
    // locked. When the current step is one past the last, all cells count as paid.
    if (i < c) {
        if (auto* tick = _tickObject.Get()) tick->SetActive(true);
        if (padlock) padlock->SetActive(false);
        if (piggy) piggy->SetActive(false);
        SetPiggyCrackedImage();
        if (cracked) cracked->SetActive(true);
        return;
    }
    if (piggy) piggy->SetActive(true);
    if (auto* tick = _tickObject.Get()) tick->SetActive(false);
    if (cracked) cracked->SetActive(false);
    if (padlock) padlock->SetActive(i > c);
    if (i > c) {
        if (auto* button = _cellButton.Get())
            clicked_ = button->onClick.Subscribe([this] { PiggyCellButtonAction(); });
    }
}

void PiggyBankCellView::PiggyCellButtonAction() {
    InstantiateCannotBeClaimedAnimation();
}

void PiggyBankCellView::InstantiateCannotBeClaimedAnimation() {
    if (_animationTextProvider)
        _animationTextProvider->InstantiateAnimationText(_animationTextPosition.Get(), kLockedHint,
                                                         0.8f, 0.5f, 1.5f);
}

void PiggyBankCellView::SetPiggyCrackedImage() {
    auto* image = _mainCrackedPiggyImage.Get();
    if (!image || !_piggyBankCellData) return;
    // The kind picks the sprite. A kind outside the list leaves the image's present sprite in
    // place.
    const std::int32_t kind =
        _piggyBankController->GetCurrentPiggyObjectListIndex(_piggyBankCellData->Index);
    if (kind >= 0 && static_cast<std::size_t>(kind) < _crackedPiggyImages.size())
        image->SetSprite(_crackedPiggyImages[static_cast<std::size_t>(kind)].Get());
}

void PiggyBankCellView::CompleteStepAnimation() {
    if (auto* animator = _lockAnimator.Get()) {
        animator->gameObject()->SetActive(true);
        animator->SetTrigger("Unlock");
    }
    // The sound does not depend on the cell having a lock animator.
    if (_audioController) _audioController->PlayOneShot("PiggyBankSounds", "PadlockUnlock");
}

void PiggyBankCellView::RefreshCellView() {
    if (!_piggyBankCellData || !_piggyBankCellData->IsOpened) return;
    CompleteStepAnimation();
    SetUI();
    // Clearing the mark makes the unlock play once; a later refresh skips this cell until it is
    // marked again.
    _piggyBankCellData->IsOpened = false;
}

// ---- Piggy looks ---------------------------------------------------------------------------

void PiggyBankVisualController::SetPiggyMaterial(std::int32_t currentStep, std::int32_t rowIndex,
                                                 const PiggyBankController& controller) {
    const std::int32_t kind = controller.GetCurrentPiggyObjectListIndex(rowIndex);
    // One kind indexes both the normal and the dark list, so the two must keep the same order. An
    // index outside the list gives a null material.
    auto materialAt = [kind](const std::vector<engine::Ref<engine::Material>>& list) {
        return kind >= 0 && static_cast<std::size_t>(kind) < list.size()
                   ? list[static_cast<std::size_t>(kind)].Get()
                   : nullptr;
    };
    if (currentStep == rowIndex) {
        if (auto* glow = _glowGO.Get()) glow->SetActive(true);
        if (auto* main = _piggyMainImage.Get())
            main->SetMaterial(materialAt(_piggyBankNormalMaterials));
        // The current piggy's other images drop whatever material they had; only the main image
        // gets one of its own.
        for (auto& image : _piggyImages)
            if (auto* i = image.Get()) i->SetMaterial(nullptr);
    } else if (currentStep < rowIndex) {
        if (auto* glow = _glowGO.Get()) glow->SetActive(false);
        auto* dark = materialAt(_piggyBankDarkMaterials);
        if (auto* main = _piggyMainImage.Get()) main->SetMaterial(dark);
        for (auto& image : _piggyImages)
            if (auto* i = image.Get()) i->SetMaterial(dark);
    }
}

}  // namespace pev
