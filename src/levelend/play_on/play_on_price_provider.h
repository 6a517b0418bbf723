#pragma once

#include <cstdint>
#include <memory>

#include "levelend/play_on/play_on_common_data_model.h"
#include "levelend/play_on/vared3a_play_on_initializer.h"
#include "platform/di/injection.h"

namespace pev {

// The coin price of a play-on.
class IPlayOnPriceProvider {
  public:
    virtual ~IPlayOnPriceProvider() = default;
    // The price for the stored play-on fail counter.
    virtual std::int32_t GetPlayOnPrice() = 0;
    virtual std::int32_t GetPlayOnPriceBasedFailCount(int failCount) = 0;
};

// Reads the current price list at each call: the entry of the fail counter, counting from 1.
// A counter below 1 reads as 1 and one past the list reads the last entry; without a list
// at all the play-on costs 0 (logged).
class Vared3APlayOnPriceProvider : public IPlayOnPriceProvider {
  public:
    using Interfaces = di::TypeList<IPlayOnPriceProvider>;
    static constexpr const char* kNoPrices =
        "Vared3APlayOnPriceProvider | There is no play-on price list; the price is 0.";

    PEV_INJECT(Vared3APlayOnPriceProvider, std::shared_ptr<PlayOnCommonDataModel> model,
               std::shared_ptr<Vared3APlayOnInitializer> initializer)
        : _playOnCommonDataModel(std::move(model)), _initializer(std::move(initializer)) {}

    std::int32_t GetPlayOnPrice() override;
    std::int32_t GetPlayOnPriceBasedFailCount(int failCount) override;

  private:
    std::shared_ptr<PlayOnCommonDataModel> _playOnCommonDataModel;
    std::shared_ptr<Vared3APlayOnInitializer> _initializer;
};

}  // namespace pev
