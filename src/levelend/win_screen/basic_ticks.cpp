#include "levelend/win_screen/basic_ticks.h"

#include "platform/tween/tweens.h"

namespace pev {

namespace {

engine::Routine ShowThenWait(engine::GameObject* target, engine::Routine wait) {
    if (!target) co_return;
    target->SetActive(true);
    co_yield wait;
}

}  // namespace

engine::Routine BasicTickBase::Wait() {
    co_yield engine::WaitForSeconds(delay);
}

engine::Routine BasicTickBase::Done() {
    co_return;
}

void BasicTickControllerBase::StartTickSequence() {
    StartCoroutine(StartTickSequenceCor());
}

engine::Routine BasicTickControllerBase::StartTickSequenceCor() {
    // A copy: the list is editor data, but a step may be removed while the reveal runs.
    const std::vector<engine::Ref<BasicTickBase>> steps = tickList;
    _running = true;
    for (const auto& step : steps) {
        BasicTickBase* tick = step.Get();
        if (!tick) continue;
        // Run as a nested body: a step with nothing to show ends in this frame and the next
        // starts at once, and a waiting step hands over in the frame its wait ends.
        _currentTickAction = tick->Tick();
        co_yield _currentTickAction;
    }
    _currentTickAction = {};
    _running = false;
}

void BasicTickControllerBase::OnDisable() {
    // Disabling ends the routines; the next enable starts afresh.
    _currentTickAction = {};
    _running = false;
}

void BasicTickControllerGameWin::OnEnable() {
    StartTickSequence();
}

engine::Routine BasicTickOpenCoinAndRewarded::Tick() {
    const RewardedAdsWithDeeplink* entry = _rewardedAds ? _rewardedAds->CurrentEntry() : nullptr;
    const int mode = entry ? entry->GameWinRewardedType : 0;
    const auto set = [](const engine::Ref<engine::GameObject>& target, bool active) {
        if (target) target->SetActive(active);
    };
    if (mode == kStandardRewarded) {
        set(standartRewarded, true);
        set(coinParent, true);
    } else if (mode == kBarRewarded) {
        set(barRewarded, true);
    } else {
        set(standartRewarded, false);
        set(barRewarded, false);
        set(coinParent, true);
    }
    return Wait();
}

engine::Routine BasicTickOpenGem::Tick() {
    engine::Image* image = gemImage.Get();
    if (!image || !image->sprite()) return Done();
    tween::ToAlpha(image, &engine::Image::color, &engine::Image::SetColor, 1.0f, kFadeDuration);
    return Wait();
}

engine::Routine BasicTickOpenStarRewarded::Tick() {
    return ShowThenWait(starRewarded.Get(), Wait());
}

engine::Routine BasicTickCheckAndOpenLevelReach::Tick() {
    if (!_levelReachController || !_levelReachController->IsSystemAvailable()) return Done();
    if (levelReachBarObject) levelReachBarObject->SetActive(true);
    return Wait();
}

engine::Routine BasicTickCheckAndOpenStarReach::Tick() {
    if (!_starReachController || !_starReachController->IsSystemAvailable()) return Done();
    if (starReachBarObject) starReachBarObject->SetActive(true);
    return Wait();
}

engine::Routine BasicTickOpenObject::Tick() {
    if (Object) Object->SetActive(enable);
    return Done();
}

engine::Routine BasicTickOpenObjectWithScale::Tick() {
    return ShowThenWait(object.Get(), Wait());
}

}  // namespace pev
