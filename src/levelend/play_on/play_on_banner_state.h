#pragma once

#include <cstdint>

#include "foundation/player_data/i_has_on_changed_event.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"

namespace pev {

// The play-on purchase banner's saved state (file "bandm"): bought at least once, and how
// many paid play-on failures were counted while the banner was still unbought. The play-on
// bars count the views; the banners read both to price the next banner.
class BannersDataModel : public IHasOnChangedEvent<BannersDataModel> {
  public:
    BannersDataModel() = default;
    // A copy of the values, without the handlers.
    BannersDataModel(const BannersDataModel& other)
        : _isBought(other._isBought), _numberOfViews(other._numberOfViews) {}
    BannersDataModel& operator=(const BannersDataModel&) = delete;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override {
        return onChanged_.Subscribe(std::move(handler));
    }

    bool IsBought() const { return _isBought; }
    // Raises also when the value stays: callers compare first.
    void SetIsBought(bool value) {
        const BannersDataModel old = Copy();
        _isBought = value;
        onChanged_.Invoke(*this, old);
    }
    int NumberOfViews() const { return _numberOfViews; }
    void SetNumberOfViews(int value) {
        const BannersDataModel old = Copy();
        _numberOfViews = value;
        onChanged_.Invoke(*this, old);
    }

    BannersDataModel Copy() const { return BannersDataModel(*this); }

  private:
    bool _isBought = false;
    std::int32_t _numberOfViews = 0;
    Event<BannersDataModel&, const BannersDataModel&> onChanged_;

  public:
    PEV_JSON_FIELDS(BannersDataModel, _isBought, _numberOfViews)
};

// How many paid play-on failures may count as banner views. The banner controller answers
// it in the map and level scenes.
class IPlayOnBannerViewLimit {
  public:
    virtual ~IPlayOnBannerViewLimit() = default;
    virtual int BannerMaxShowCount() const = 0;
};

}  // namespace pev
