/*
 * Draws the streak track whenever the object is enabled. Chest levels are loaded first because
 * labels and ticks both use them; then the slider is placed and tweened to its target, and the
 * ticks follow when the fill ends. After a lost streak the slider runs from the saved old value
 * down to zero, and finishing that clears the loss from the model.
 */
#include "reward_features/daily_reward/chest/daily_reward_big_reward_ui.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/tween/tweens.h"

namespace pev {

void DailyRewardBigRewardUIManager::Construct(
    std::shared_ptr<DailyRewardConsumableDataHandler> dataHandler,
    std::shared_ptr<DailyRewardDataModel> model,
    std::shared_ptr<DailyRewardBigPackageController> bigPackageController) {
    _dataHandler = std::move(dataHandler);
    _model = std::move(model);
    _bigPackageController = std::move(bigPackageController);
}

void DailyRewardBigRewardUIManager::OnEnable() {
    InitValues();
    SetStreakIndexes();
    SetInitSliderValue();
    FillSlider();
}

void DailyRewardBigRewardUIManager::InitValues() {
    _bigRewardStreakIndexes.clear();
    if (!_dataHandler) return;
    for (const auto& chest : _dataHandler->GetBigRewardConsumableDatas())
        _bigRewardStreakIndexes.push_back(chest.BigDailyRewardLevel);
}

void DailyRewardBigRewardUIManager::SetStreakIndexes() {
    for (std::size_t i = 0; i < _bigRewardStreakIndexes.size() && i < _streakIndex.size(); ++i)
        if (_streakIndex[i]) _streakIndex[i]->SetText(std::to_string(_bigRewardStreakIndexes[i]));
}

void DailyRewardBigRewardUIManager::SetInitSliderValue() {
    if (!_slider || !_model) return;
    // The model's streak is already 0 after a loss, so the start comes from the saved value: 12
    // gives 12 / 30 = 0.4.
    const float start = _model->DailyRewardLoseStreak()
                            ? std::clamp(static_cast<float>(_model->DailyRewardSliderLastValue()) /
                                             MaxDailyRewardIndex,
                                         0.0f, 1.0f)
                            : 0.0f;
    _slider->SetValue(start);
}

void DailyRewardBigRewardUIManager::FillSlider() {
    if (!_model) return;
    _fillSliderValue = _model->DailyRewardLoseStreak()
                           ? 0.0f
                           : static_cast<float>(_model->DailyRewardStreak()) / MaxDailyRewardIndex;
    // Runs when the tween completes, or at once without a slider. The loss flag must last until
    // here, since both the start and the target are chosen by it.
    auto done = [this] {
        if (_fillSliderValue != 0.0f) SetTicks();
        // The drop has been shown.
        _model->SetDailyRewardLoseStreak(false);
        _model->SetDailyRewardSliderLastValue(0);
    };
    if (!_slider) {
        done();
        return;
    }
    // A tween left from an earlier fill would drive the same slider against the new one.
    fill_.Kill();
    fill_ = tween::To(_slider.Get(), &engine::Slider::value, &engine::Slider::SetValue,
                      _fillSliderValue, kFillDuration)
                .OnComplete(done);
}

void DailyRewardBigRewardUIManager::SetTicks() {
    for (auto& mark : _sliderProperties)
        if (mark.Tick) mark.Tick->gameObject()->SetActive(false);
    const std::int32_t streak = _model ? _model->DailyRewardStreak() : 0;
    // The count is used as an index limit, so marks and levels must both run in ascending order:
    // with levels 7, 14 and 30, a streak of 15 counts 2 and ticks the first two marks.
    const auto reached = static_cast<std::size_t>(
        std::count_if(_bigRewardStreakIndexes.begin(), _bigRewardStreakIndexes.end(),
                      [streak](std::int32_t level) { return level <= streak; }));
    for (std::size_t i = 0; i < reached && i < _sliderProperties.size(); ++i) {
        auto& mark = _sliderProperties[i];
        if (mark.Tick) mark.Tick->gameObject()->SetActive(true);
        if (mark.GreenBackground) mark.GreenBackground->gameObject()->SetActive(true);
        if (mark.BlueBackground) mark.BlueBackground->gameObject()->SetActive(false);
        if (mark.StreakIndexGO) mark.StreakIndexGO->SetActive(false);
    }
}

// Needs a level equal to the streak, so it finds a chest once the claim has raised the streak. A
// result of 0 means the first chest or no match.
int DailyRewardBigRewardUIManager::GetCurrentBigRewardChestIndex() const {
    const std::int32_t streak = _model ? _model->DailyRewardStreak() : 0;
    for (std::size_t i = 0; i < _bigRewardStreakIndexes.size(); ++i)
        if (_bigRewardStreakIndexes[i] == streak) return static_cast<int>(i);
    return 0;
}

}  // namespace pev
