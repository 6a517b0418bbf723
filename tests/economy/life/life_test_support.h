#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/life/fake_life_data_provider.h"
#include "economy/life/life_controller.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "foundation/time/mocked_now_scope.h"
#include "foundation/time/unix_time.h"

namespace pev::test {

// 2024-03-01 00:00:00 UTC: the start S of the stored period in most cases.
inline constexpr std::int64_t kS = 1'709'251'200;

// A manual game clock, apart from the device clock the items read.
class GameClock {
  public:
    explicit GameClock(std::int64_t seconds = kS) { Set(seconds); }
    void Set(std::int64_t seconds) {
        seconds_ = seconds;
        provider->SetMockUtcNow(DateTimeSerializer::Timestamp::FromUnixTimeSecondsUtc(seconds));
    }
    std::int64_t Seconds() const { return seconds_; }

    std::shared_ptr<DefaultDateTimeNowProvider> provider =
        std::make_shared<DefaultDateTimeNowProvider>();

  private:
    std::int64_t seconds_ = 0;
};

// The balances the life rules touch: lives with cap and start, unlimited time, the bank.
inline ConsumableData LifeBalances(std::int64_t lives, std::int64_t cap, std::int64_t start,
                                   std::int64_t unlimitedEnd = 0) {
    ConsumableData data{ConsumableItem(ConsumableNames::VirtualCurrency, 100),
                        ConsumableItem(ConsumableNames::Energy, lives, cap),
                        ConsumableItem(ConsumableNames::UnlimitedEnergy, unlimitedEnd),
                        ConsumableItem(ConsumableNames::EnergyBank, 0)};
    data.Item(ConsumableNames::Energy)->SetLastConsumeTime(start);
    data.Item(ConsumableNames::UnlimitedEnergy)->SetIsUnlimited(true);
    return data;
}

inline std::shared_ptr<PlayerData> LifeModel(std::int64_t lives, std::int64_t cap,
                                             std::int64_t start, std::int64_t unlimitedEnd = 0) {
    auto model = std::make_shared<PlayerData>();
    model->SetConsumableData(LifeBalances(lives, cap, start, unlimitedEnd));
    return model;
}

inline ConsumableItem& EnergyOf(PlayerData& data) {
    return *data.ConsumableData().Item(ConsumableNames::Energy);
}

// A controller on two in-memory copies of the same balances, recording its earned lives.
struct LifeRig {
    LifeRig(std::int64_t lives, std::int64_t cap, std::int64_t start, std::int64_t now,
            std::int64_t unlimitedEnd = 0)
        : clock(std::min(start, now)),
          model(LifeModel(lives, cap, start, unlimitedEnd)),
          ui(LifeModel(lives, cap, start, unlimitedEnd)) {
        controller = std::make_shared<LifeController>(
            std::make_shared<FakeLifeDataProvider>(model, ui), clock.provider);
        // Made before the time has passed, so the catch-ups of the test are all recorded.
        earnedSub = Listen();
        clock.Set(now);
    }
    Subscription Listen() {
        return controller->OnLifeAdded().Subscribe(
            [this](const std::string& source, const ConsumableData& change) {
                const auto energy = change.Item(ConsumableNames::Energy);
                earned.emplace_back(source, energy ? energy->Amount() : -1);
            });
    }
    std::int64_t Lives() { return EnergyOf(*model).Amount(); }
    std::int64_t Start() { return EnergyOf(*model).LastConsumeTime(); }
    std::int64_t UILives() { return EnergyOf(*ui).Amount(); }
    std::int64_t UIStart() { return EnergyOf(*ui).LastConsumeTime(); }

    GameClock clock;
    std::shared_ptr<PlayerData> model;
    std::shared_ptr<PlayerData> ui;
    std::shared_ptr<LifeController> controller;
    std::vector<std::pair<std::string, std::int64_t>> earned;
    Subscription earnedSub;
};

}  // namespace pev::test
