/*
 * Shows a room's quest progress as a slider, a text and a row of reward markers. The
 * ConceptStarted signal leads to SetUI, which reads the counts, sets the slider and text and
 * rebuilds the markers. Within a room, SetProgressBar animates the slider and SetRewardUI changes
 * the marker sprites. SetUI has to read the counts first, because the slider value, the text and
 * the marker spacing are all worked out from the cached numbers.
 */
#include "meta/screen/decoration_lotus_progress_bar_ui.h"

#include <algorithm>

#include "platform/base/composite_format.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/image.h"
#include "platform/tween/tweens.h"
#include "startup/signals/meta_signals.h"

namespace pev {

void DecorationLotusProgressBarUI::Construct(
    std::shared_ptr<di::IInstantiator> instantiator, engine::Ref<ConceptLoader> conceptLoader,
    std::shared_ptr<MetaRewardController> metaRewardController,
    std::shared_ptr<di::SignalBus> signalBus) {
    _instantiator = std::move(instantiator);
    _conceptLoader = conceptLoader;
    _metaRewardController = std::move(metaRewardController);
    _signalBus = std::move(signalBus);
    _conceptStarted = _signalBus->Subscribe<IConceptEvents::ConceptStarted>([this] { SetUI(); });
}

void DecorationLotusProgressBarUI::OnDestroy() {
    _conceptStarted.Reset();
    // The fill is stopped with the component so that it does not go on driving the slider.
    _fill.Kill();
}

void DecorationLotusProgressBarUI::ReadProgress() {
    // Without a loader both counts are 0, which the divisions elsewhere treat as an empty bar.
    const auto [done, quests] =
        _conceptLoader ? _conceptLoader->GetConceptProgress() : std::pair<int, int>{0, 0};
    _currentProgress = static_cast<float>(done);
    _capacity = static_cast<float>(quests);
}

void DecorationLotusProgressBarUI::SetUI() {
    // A fill still running belongs to the room before.
    _fill.Kill();
    ReadProgress();
    if (progressBarSlider) progressBarSlider->SetValue(0.0f);
    if (chestContainer) {
        engine::Transform* container = chestContainer->transform();
        // Walking backwards keeps the remaining indexes valid even if a destroyed child leaves the
        // container at once.
        for (std::size_t i = container->childCount(); i-- > 0;)
            engine::Object::Destroy(container->GetChild(i)->gameObject());
    }
    _chestObjects.clear();
    // The slider takes a fraction: 3 of 12 quests gives 0.25. A room without quests gives 0
    // instead of a division by zero.
    if (progressBarSlider)
        progressBarSlider->SetValue(_capacity > 0.0f ? _currentProgress / _capacity : 0.0f);
    SetText(0);
    CreateChests();
    // Runs after CreateChests, since it sets the sprites of the markers just made.
    SetRewardUI();
}

void DecorationLotusProgressBarUI::SetText(int offset) {
    if (progressBarText)
        progressBarText->SetText(
            Format(kTextFormat, _currentProgress + static_cast<float>(offset), _capacity));
}

std::vector<int> DecorationLotusProgressBarUI::RewardStepsOfRoom() const {
    ConceptController* room = _conceptLoader ? _conceptLoader->ConceptController() : nullptr;
    if (!room || !_metaRewardController) return {};
    std::vector<int> steps =
        _metaRewardController->GetRewardIndexListForConcept(room->ConceptIndex());
    std::sort(steps.begin(), steps.end());
    return steps;
}

void DecorationLotusProgressBarUI::CreateChests() {
    // Filled before the checks below, so RewardSteps() still answers when no marker can be built.
    _currentDecorationRewardStepsList = RewardStepsOfRoom();
    if (!chestContainer || !chestTemplate || !_instantiator) return;
    // Each quest gets an equal share of the container's width. At width 600 with 12 quests a share
    // is 50, so the marker for step 4 gets x = 200.
    const float width = _capacity > 0.0f ? chestContainer->rect().width / _capacity : 0.0f;
    for (int step : _currentDecorationRewardStepsList) {
        engine::GameObject* chest =
            _instantiator->InstantiatePrefab(*chestTemplate, chestContainer->transform());
        if (!chest) continue;
        _chestObjects.emplace_back(chest);
        chest->transform()->SetLocalScale({1.0f, 1.0f, 0.0f});
        if (auto* rect = chest->rectTransform())
            rect->SetAnchoredPosition({width * static_cast<float>(step), 0.0f});
    }
}

void DecorationLotusProgressBarUI::SetRewardUI() {
    ConceptController* room = _conceptLoader ? _conceptLoader->ConceptController() : nullptr;
    // Without a room nothing counts as done, so a marker with step 1 or higher shows the chest.
    const int done = room ? room->LastCompletedQuestIndex() : 0;
    for (std::size_t i = 0; i < _chestObjects.size(); ++i) {
        engine::GameObject* chest = _chestObjects[i].Get();
        auto* image = chest ? chest->GetComponentInChildren<engine::Image>(true) : nullptr;
        if (!image || i >= _currentDecorationRewardStepsList.size()) continue;
        // Equality already counts as reached: with 4 as the last completed quest, step 4 shows the
        // tick and step 5 the chest.
        image->SetSprite(done < _currentDecorationRewardStepsList[i] ? chestSprite.Get()
                                                                     : tickSprite.Get());
    }
}

void DecorationLotusProgressBarUI::SetProgressBar(int offset) {
    if (!progressBarSlider) return;
    // With 3 of 12 quests cached, an offset of 1 fills to 4 / 12, about 0.33.
    const float end =
        _capacity > 0.0f ? (_currentProgress + static_cast<float>(offset)) / _capacity : 0.0f;
    // Two fills would pull the same slider to different ends, so a running one is stopped first.
    _fill.Kill();
    // The callback holds a reference instead of this, so it can tell when the component is gone
    // and return.
    engine::Ref<DecorationLotusProgressBarUI> self(this);
    _fill = tween::To(progressBarSlider.Get(), &engine::Slider::value, &engine::Slider::SetValue,
                      end, progressBarFillDuration)
                .OnComplete([self, offset] {
                    DecorationLotusProgressBarUI* bar = self.Get();
                    if (!bar) return;
                    // The text has to come before the new count. SetText adds the offset to the
                    // cached value, so 3 + 1 shows 4; if the count had already been read again as
                    // 4, the text would show 5.
                    bar->SetText(offset);
                    const auto progress =
                        bar->_conceptLoader ? bar->_conceptLoader->GetConceptProgress().first : 0;
                    bar->_currentProgress = static_cast<float>(progress);
                });
}

}  // namespace pev
