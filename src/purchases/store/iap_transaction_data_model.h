#pragma once

#include <string>
#include <vector>

#include "foundation/player_data/i_has_on_changed_event.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"

namespace pev {

// The store transactions whose purchase the game has granted, file "iapt". The store
// controller records one after its grant ran and before it confirms it to the store, so a
// transaction the store delivers again is never granted twice.
class IAPTransactionDataModel : public IHasOnChangedEvent<IAPTransactionDataModel> {
  public:
    IAPTransactionDataModel() = default;
    // Copies the values; listeners stay with the original.
    IAPTransactionDataModel(const IAPTransactionDataModel& other);
    IAPTransactionDataModel& operator=(const IAPTransactionDataModel&) = delete;
    ~IAPTransactionDataModel() override = default;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override;

    bool Contains(const std::string& transactionId) const;
    // Records the id and raises OnChanged (so the file is written); nothing for a known one.
    void Add(const std::string& transactionId);
    const std::vector<std::string>& GrantedTransactionIds() const { return _grantedTransactions; }

    IAPTransactionDataModel Copy() const { return IAPTransactionDataModel(*this); }

  private:
    std::vector<std::string> _grantedTransactions;
    Event<IAPTransactionDataModel&, const IAPTransactionDataModel&> onChanged_;

  public:
    PEV_JSON_FIELDS(IAPTransactionDataModel, _grantedTransactions)
};

}  // namespace pev
