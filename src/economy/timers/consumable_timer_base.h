#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "foundation/behaviours/slow_behaviour.h"
#include "foundation/date/timer_formatter.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/player_data/consumable_data.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/text.h"

namespace pev {

// A countdown text of one consumable, on the display copy: the time left while something
// counts down, else the count (or the localised "Full" at the cap). It only shows and
// re-reads; regeneration happens where the values come from. Ticks once per updatePeriod.
template <class T>
class ConsumableTimerBase : public SlowBehaviour {
  public:
    static constexpr const char* kFullKey = "Full";

    bool _canBeFull = false;
    engine::Ref<engine::Text> _timerText;

    // Raised whenever the timer needs fresh values; listeners refresh with it.
    EventSink<> ShouldValuesUpdate() { return shouldValuesUpdate_.AsSink(); }

    std::int64_t FullCount() const { return _fullCount; }
    std::int64_t ConsumableCount() const { return _consumableCount; }
    std::int64_t RemainingTime() const { return _remainingTime; }

    void Construct(di::WithId<"UIPlayerData", std::shared_ptr<T>> playerData) {
        PlayerData = std::move(playerData).Get();
    }

  protected:
    void SlowUpdate() override {
        if (_remainingTime < 0) return;
        UpdateText(_remainingTime);
        if (_remainingTime == 0) {
            shouldValuesUpdate_.Invoke();
            CheckAndStartCounter();
        }
        --_remainingTime;
    }

    // Creation: the values, the two subscriptions, the first text.
    void Start() override {
        GetValues();
        if (PlayerData) {
            dataSubscription_ = PlayerData->ConsumableData().OnChanged(
                [this](ConsumableData& updated, const ConsumableData& old) {
                    UpdateValueAndTimerData(updated, old);
                });
        }
        valuesSubscription_ = shouldValuesUpdate_.Subscribe([this] { GetValues(); });
        CheckAndStartCounter();
    }

    void OnDestroy() override {
        dataSubscription_.Reset();
        valuesSubscription_.Reset();
    }

    // Only on resume: what ran out in the background is shown at once.
    void OnApplicationPause(bool paused) override {
        if (paused || !gameObject()->activeInHierarchy()) return;
        GetValues();
        CheckAndStartCounter();
    }

    virtual void GetValues() = 0;

    virtual void UpdateValueAndTimerData(ConsumableData&, const ConsumableData&) {
        GetValues();
        CheckAndStartCounter();
    }

    virtual void UpdateText(const std::string& text) {
        if (_timerText) _timerText->SetText(text);
    }

    virtual void UpdateText(std::int64_t seconds) {
        UpdateText(TimerFormatter::GetFormatTimeToHourMinute(seconds));
    }

    void CheckAndStartCounter() {
        if (_remainingTime > 0) {
            UpdateText(_remainingTime);
            return;
        }
        UpdateText(std::to_string(_consumableCount));
        shouldValuesUpdate_.Invoke();
        if (_canBeFull && _fullCount != 0 && _consumableCount >= _fullCount)
            UpdateText(GetTranslationFromLocalizedTexts::GetLocalizedText(kFullKey));
    }

    void RaiseShouldValuesUpdate() { shouldValuesUpdate_.Invoke(); }

    std::shared_ptr<T> PlayerData;
    std::int64_t _fullCount = 0;
    std::int64_t _consumableCount = 0;
    std::int64_t _remainingTime = -1;

  private:
    Event<> shouldValuesUpdate_;
    Subscription dataSubscription_;
    Subscription valuesSubscription_;
};

}  // namespace pev
