/*
 * Builds the steps popup's list and dresses its rows. The panel waits a frame, copies the current
 * event's steps into row data in reverse, clones the template for the entries and hands each clone
 * its own, then sets the scroll position. A row compares its step index with the data model's step
 * to pick its look and takes its reward from RewardViewOf. Chest presses leave through the signal
 * bus, not by a direct call to the popover. The panel fills its list from Start, so a row reflects
 * a later step only when SetUpRow is called on it.
 */
#include "live_events/daily_event/popups/daily_event_steps_list.h"

#include <algorithm>
#include <string>
#include <utility>

#include "live_events/daily_event/popups/daily_event_reward_view.h"
#include "platform/engine/rect_transform.h"
#include "startup/signals/feature_signals.h"

namespace pev {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// --- Row

void DailyEventStageView::Construct(std::shared_ptr<DailyEventManager> dailyEventManager,
                                    std::shared_ptr<DailyEventDataModel> dailyEventDataModel,
                                    di::Optional<di::SignalBus> signalBus,
                                    di::Optional<FlyTextProvider> flyTextProvider) {
    _dailyEventManager = std::move(dailyEventManager);
    _dailyEventDataModel = std::move(dailyEventDataModel);
    _signalBus = std::move(signalBus).Get();
    _flyTextProvider = std::move(flyTextProvider).Get();
}

void DailyEventStageView::SetDailyEventStepData(const EventStepData& data) {
    _dailyEventStepData = data;
    SetUpRow(_dailyEventDataModel ? _dailyEventDataModel->EventStep() : 0);
}

// With five steps and `currentIndex` 2, indices 0 and 1 are completed, 2 is in progress, 3 and 4
// are locked, and index 4 is also the big prize because 4 + 1 equals the step count. Without a
// manager the count is 0 and no row is the big prize.
void DailyEventStageView::SetUpRow(std::int32_t currentIndex) {
    const std::int32_t index = _dailyEventStepData.stepIndex;
    ApplyLook(index < currentIndex    ? Look::Completed
              : index == currentIndex ? Look::InProgress
                                      : Look::Locked);
    const std::size_t steps =
        _dailyEventManager ? _dailyEventManager->CurrentEvent().eventSteps.size() : 0;
    // Must follow ApplyLook, which shows the normal background on a row that isn't completed; on
    // the last row this hides it again in favour of the big prize's.
    OpenBigPrizeContent(static_cast<std::size_t>(index) + 1 == steps);
    if (step) step->SetText(std::to_string(index + 1));
    // Runs last because ApplyLook has just subscribed the chest button through SetRewardUI; called
    // earlier, its reset would be undone.
    ControlProgress();
}

void DailyEventStageView::ApplyLook(Look look) {
    const bool completed = look == Look::Completed;
    const bool inProgress = look == Look::InProgress;
    const bool locked = look == Look::Locked;
    Show(lockStep, locked);
    Show(completedStep, completed);
    Show(inProgressStep, inProgress);
    Show(texTick, completed);
    Show(texLock, locked);
    Show(normalBackgroundGreen, completed);
    Show(normalBackground, !completed);
    Show(currentStepParticle, inProgress);
    if (step) {
        const engine::Ref<engine::Material>& material = completed    ? completedTextMaterial
                                                        : inProgress ? normalTextMaterial
                                                                     : lockTextMaterial;
        step->SetFontMaterial(material.Get());
    }
    // However often the row is set up, one press runs the reaction once.
    if (locked && lockButton && !lockClick_.Active())
        lockClick_ = lockButton->onClick.Subscribe([this] { AddLockButtonListener(); });
    // The reward is redrawn on each change of look, which also renews the chest's subscription.
    SetRewardUI();
}

void DailyEventStageView::OpenBigPrizeContent(bool isLast) {
    Show(bigPrizeBadge, isLast);
    Show(bigPrizeBackground, isLast);
    Show(normalBackground, !isLast);
    if (rewardAmount)
        rewardAmount->SetFontMaterial(isLast ? bigPrizeTextMaterial.Get()
                                             : normalTextRewardMaterial.Get());
}

void DailyEventStageView::ControlProgress() {
    if (!_dailyEventManager) return;
    // Steps count from 1 here: the row with index 1 has number 2, so its chest stays live while
    // the player's `currentStep` is 1 and goes quiet once it reaches 2.
    const std::int32_t number = _dailyEventStepData.stepIndex + 1;
    // A completed step's chest has nothing left to show.
    if (_dailyEventManager->DailyEventController().PlayerData().currentStep >= number)
        popoverClick_.Reset();
}

void DailyEventStageView::SetRewardUI() {
    const daily_event::RewardView view =
        daily_event::RewardViewOf(uiHelper.Get(), _dailyEventStepData.stepGifts);
    Show(rewardParents, !view.isChest);
    Show(chest, view.isChest);
    if (view.isChest) {
        // Dropping the old subscription first means a row set up again doesn't fire the signal
        // twice for one press, and none is left if the button is absent.
        popoverClick_.Reset();
        if (popoverButton)
            popoverClick_ = popoverButton->onClick.Subscribe([this] {
                if (!_signalBus) return;
                IDailyEventOpenChestPopoverEvent::DailyEventOpenChestPopoverEvent signal;
                signal.Position =
                    rewardPopoverSpawn ? rewardPopoverSpawn->position() : transform()->position();
                // The signal carries its own copy of the gifts, apart from the row's data, which
                // SetDailyEventStepData may replace.
                signal.Gifts = _dailyEventStepData.stepGifts.Copy();
                _signalBus->Fire(signal);
            });
        return;
    }
    if (rewardSprite) rewardSprite->SetSprite(view.sprite);
    if (rewardAmount) rewardAmount->SetText(view.amountText);
}

void DailyEventStageView::AddLockButtonListener() {
    if (lockAnimator) lockAnimator->SetTrigger(kLockTrigger);
    if (_flyTextProvider)
        _flyTextProvider->InstantiateAnimationText(animationTextPosition.Get(), kLockFlyText,
                                                   kFlyTextScaleUp, kFlyTextScaleDown,
                                                   kFlyTextScale);
}

// --- List

void DailyEventPanel::Construct(std::shared_ptr<DailyEventDataModel> dailyEventDataModel,
                                std::shared_ptr<DailyEventManager> dailyEventManager,
                                std::shared_ptr<di::IInstantiator> instantiator) {
    _dailyEventDataModel = std::move(dailyEventDataModel);
    _dailyEventManager = std::move(dailyEventManager);
    _instantiator = std::move(instantiator);
}

void DailyEventPanel::Start() {
    StartCoroutine(FillAfterAFrame());
}

engine::Routine DailyEventPanel::FillAfterAFrame() {
    // The list's layout settles in the popup's first frame.
    co_yield nullptr;
    // The data must be in place before the rows are made, since SetRowCount fills each row from it
    // as it goes; the scroll comes last because it needs the content's height.
    RetrieveData();
    SetRowCount(_data.size());
    const std::int32_t steps = static_cast<std::int32_t>(_data.size());
    ScrollIndexTest(steps - (_dailyEventDataModel ? _dailyEventDataModel->EventStep() : 0));
}

void DailyEventPanel::RetrieveData() {
    _data.clear();
    if (!_dailyEventManager) return;
    const auto& steps = _dailyEventManager->CurrentEvent().eventSteps;
    // Counts down so that row 0 holds the last step: with five steps, row 0 gets index 4 and row 4
    // gets index 0. Testing before decrementing keeps the unsigned index from wrapping, and an
    // empty event adds nothing.
    for (std::size_t i = steps.size(); i-- > 0;)
        _data.emplace_back(steps[i].gift, static_cast<std::int32_t>(i));
}

void DailyEventPanel::SetRowCount(std::size_t count) {
    engine::RectTransform* content = theList ? theList->content() : nullptr;
    // Old rows go before the checks below, so a missing template, instantiator or content leaves
    // an empty list rather than stale rows.
    for (auto& row : _rows)
        if (row) engine::Object::Destroy(row->gameObject());
    _rows.clear();
    if (!_instantiator || !rowTemplate || content == nullptr) return;
    for (std::size_t row = 0; row < count; ++row) {
        engine::InstantiateOptions options;
        options.parent = content;
        auto* view = _instantiator->InstantiatePrefabForComponent(*rowTemplate, options);
        if (view == nullptr) continue;
        _rows.emplace_back(view);
        // The copy is filled before it is activated, so it is already dressed when it first
        // appears.
        PopulateItem(view, static_cast<std::int32_t>(row));
        view->gameObject()->SetActive(true);
    }
}

void DailyEventPanel::PopulateItem(engine::Component* item, std::int32_t row) {
    auto* view = dynamic_cast<DailyEventStageView*>(item);
    // Another component type or a row outside the data is ignored, and the item keeps what it
    // shows.
    if (view == nullptr || row < 0 || static_cast<std::size_t>(row) >= _data.size()) return;
    view->SetDailyEventStepData(_data[static_cast<std::size_t>(row)]);
}

// Position 1 is the top of the list and 0 the bottom. Ten rows in a content 1000 high with a
// viewport of 400 leave 600 to scroll: row 3 starts at 300, giving 1 - 300/600 = 0.5, while row 8
// starts at 800, past the end, and gives 0. Content that fits the viewport stays at 1.
void DailyEventPanel::ScrollIndexTest(std::int32_t row) {
    engine::ScrollRect* list = theList.Get();
    if (list == nullptr || _data.empty()) return;
    const float rows = static_cast<float>(_data.size());
    const float clamped = std::clamp(static_cast<float>(row), 0.0f, rows - 1.0f);
    // Rows are of one height: row r's top lies r rows below the content's top.
    const engine::RectTransform* content = list->content();
    const float contentHeight = content ? content->rect().height : 0.0f;
    const float scrollable = contentHeight - list->viewportSize().y;
    float position = 1.0f;
    if (contentHeight > 0.0f) {
        if (scrollable > 0.0f)
            position = 1.0f - std::clamp(clamped * contentHeight / rows / scrollable, 0.0f, 1.0f);
    } else if (rows > 1.0f) {
        // Without a content height the row's share of the list stands in: row 2 of five gives 1 -
        // 2/4 = 0.5.
        position = 1.0f - clamped / (rows - 1.0f);
    }
    list->SetVerticalNormalizedPosition(position);
}

}  // namespace pev
