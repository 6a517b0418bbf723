#pragma once

namespace pev {

// The play-on offer banner as the play-on bars see it: bought or not, and how often the
// offer was shown. Kept in memory until the offers bring the banner itself.
class BannersDataModel {
  public:
    bool IsBought = false;
    int NumberOfViews = 0;
};

// How often the play-on offer banner may be counted as shown.
class BannersSystemController {
  public:
    static constexpr int kMaxShowCount = 2;
    int MaxShowCount = kMaxShowCount;
};

}  // namespace pev
