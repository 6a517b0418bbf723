/*
 * Animates the win screen's level and star tracks, each in a coroutine that places the slider at
 * the old progress, tweens it to the present one and waits on a shared flag. The numbers come from
 * the track's controller, and the text changes to the final value only when the tween completes.
 * The star track can run again on the rewarded-ad signal; _dataSetBefore then makes it go on from
 * where the slider stands.
 */
#include "reward_features/reach/reach_progress_bars.h"

#include "platform/tween/tweens.h"
#include "startup/signals/match3d_signals.h"

namespace pev {

namespace reach {

std::string ProgressText(std::int32_t progress, std::int32_t range) {
    return std::to_string(progress) + "/" + std::to_string(range);
}

}  // namespace reach

namespace {

// 3 of 12 gives 0.25; without the casts the integer division would give 0. A range of 0, as when
// no step applies, gives an empty bar instead of a division by zero.
float ReachFill(std::int32_t progress, std::int32_t range) {
    return range > 0 ? static_cast<float>(progress) / static_cast<float>(range) : 0.0f;
}

// Tweens the slider to `end`; `done` runs when the tween completes. The flag says when it
// has ended (completed or killed).
std::shared_ptr<bool> FillReachSlider(engine::Slider* slider, float end, float duration,
                                      std::function<void()> done) {
    // The flag is shared because the tween's callbacks and the waiting coroutine hold it after
    // this function has returned.
    auto ended = std::make_shared<bool>(false);
    tween::Tween fill =
        tween::To(slider, &engine::Slider::value, &engine::Slider::SetValue, end, duration);
    // A killed tween sets the flag without running `done`, so the final text and the chest effect
    // need a full count.
    fill.OnComplete([ended, done] {
            if (done) done();
            *ended = true;
        })
        .OnKill([ended] { *ended = true; });
    // A tween that is already inactive may call neither callback, and the waiting coroutine would
    // then never end.
    if (!fill.IsActive()) *ended = true;
    return ended;
}

}  // namespace

void LevelReachProgressBarUI::OnEnable() {
    if (_levelReachController && _levelReachController->IsSystemAvailable())
        StartCoroutine(LevelReachCor());
}

engine::Routine LevelReachProgressBarUI::LevelReachCor() {
    if (!levelReachSlider) co_return;
    levelReachSlider->gameObject()->SetActive(true);
    const auto [p, range] = _levelReachController->GetProgress();
    // With p = 7 and a range of 10 the bar starts at 0.6 with "6/10" and ends at 0.7 with "7/10".
    levelReachSlider->SetValue(ReachFill(p - 1, range));
    if (levelReachSliderText) levelReachSliderText->SetText(reach::ProgressText(p - 1, range));
    // The callback gets its own reference and plain copies of the numbers, so it does not touch
    // this component.
    engine::Ref<engine::Text> text = levelReachSliderText;
    const std::int32_t shown = p;
    const std::int32_t of = range;
    auto ended = FillReachSlider(levelReachSlider.Get(), ReachFill(p, range), kFillDuration,
                                 [text, shown, of] {
                                     if (text) text->SetText(reach::ProgressText(shown, of));
                                 });
    while (!*ended) co_yield nullptr;
}

void StarReachProgressBarUI::Construct(di::Optional<StarReachController> starReachController,
                                       std::shared_ptr<di::SignalBus> signalBus) {
    _starReachController = std::move(starReachController).Get();
    _signalBus = std::move(signalBus);
    if (!_signalBus) return;
    restart_ = _signalBus->Subscribe<PevSignalStarRewardedSuccess>(
        [this](const PevSignalStarRewardedSuccess&) {
            if (gameObject()->activeInHierarchy()) StartCoroutine(StarReachCor());
        });
}

void StarReachProgressBarUI::OnEnable() {
    if (_starReachController && _starReachController->IsSystemAvailable())
        StartCoroutine(StarReachCor());
}

void StarReachProgressBarUI::OnDisable() {
    restart_.Reset();
    // The next enable places the slider at the level-start progress again.
    _dataSetBefore = false;
}

engine::Routine StarReachProgressBarUI::StarReachCor() {
    if (!starReachSlider || !_starReachController) co_return;
    starReachSlider->gameObject()->SetActive(true);
    const auto [p, range] = _starReachController->GetProgress();
    // With 12 at level start, 15 now and a range of 20, the first run goes from 0.6 to 0.75. If an
    // ad then brings 17, the flag is set and the tween goes on from 0.75 to 0.85.
    if (!_dataSetBefore) {
        _previousProgress = _starReachController->GetPlayerPreviousProgress();
        starReachSlider->SetValue(ReachFill(_previousProgress.first, range));
        if (starReachSliderText)
            starReachSliderText->SetText(reach::ProgressText(_previousProgress.first, range));
    }
    // The tween may outlast the component, so the callback goes through this reference and stops
    // when it is empty.
    engine::Ref<StarReachProgressBarUI> self(this);
    const std::int32_t shown = p;
    const std::int32_t of = range;
    auto ended = FillReachSlider(
        starReachSlider.Get(), ReachFill(p, range), kFillDuration, [self, shown, of] {
            if (!self) return;
            if (self->starReachSliderText)
                self->starReachSliderText->SetText(reach::ProgressText(shown, of));
            // Asked when the count completes, so the effect follows the controller's state at that
            // moment.
            if (!self->_starReachController->IsRewardAvailable()) return;
            if (self->starReachParticle) self->starReachParticle->SetActive(true);
            if (self->completeTweenSequence) self->completeTweenSequence->StartSequence(0);
        });
    while (!*ended) co_yield nullptr;
    if (self) _dataSetBefore = true;
}

}  // namespace pev
