#pragma once

#include "foundation/player_data/consumable_data.h"
#include "purchases/products/iap_product.h"

namespace pev {

// The premium track's product, a kind of its own. Its reward set stays empty: the pass's
// controller pays the premium rewards, not the purchase grant.
template <class T>
class IAPBattlePassProduct : public IAPProduct<T> {};

class IAPBattlePassProductSO : public IAPBattlePassProduct<ConsumableData> {
  public:
    static constexpr const char* kTypeName = "IAPBattlePassProductSO";
};

}  // namespace pev
