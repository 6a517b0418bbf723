#pragma once

#include <functional>

#include "platform/base/event.h"

namespace pev {

// The play-on offer banner as the play-on bars see it: bought or not, and how often the
// offer was shown. Kept in memory until the offers bring the banner itself.
class BannersDataModel {
  public:
    using OnChangeHandler =
        std::function<void(BannersDataModel& updated, const BannersDataModel& old)>;

    BannersDataModel() = default;
    // A copy of the values, without the handlers.
    BannersDataModel(const BannersDataModel& other)
        : isBought_(other.isBought_), numberOfViews_(other.numberOfViews_) {}
    BannersDataModel& operator=(const BannersDataModel&) = delete;

    bool IsBought() const { return isBought_; }
    // Assigns and raises OnChanged.
    void SetIsBought(bool value) {
        const BannersDataModel old(*this);
        isBought_ = value;
        onChanged_.Invoke(*this, old);
    }
    int NumberOfViews() const { return numberOfViews_; }
    void SetNumberOfViews(int value) {
        const BannersDataModel old(*this);
        numberOfViews_ = value;
        onChanged_.Invoke(*this, old);
    }

    // After every change: the model and a copy taken before it.
    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) {
        return onChanged_.Subscribe(std::move(handler));
    }

  private:
    bool isBought_ = false;
    int numberOfViews_ = 0;
    Event<BannersDataModel&, const BannersDataModel&> onChanged_;
};

// How often the play-on offer banner may be counted as shown.
class BannersSystemController {
  public:
    static constexpr int kMaxShowCount = 2;
    int MaxShowCount = kMaxShowCount;
};

}  // namespace pev
