#include "purchases/store/iap_transaction_data_model.h"

#include <algorithm>
#include <utility>

namespace pev {

IAPTransactionDataModel::IAPTransactionDataModel(const IAPTransactionDataModel& other)
    : IHasOnChangedEvent<IAPTransactionDataModel>(),
      _grantedTransactions(other._grantedTransactions) {}

Subscription IAPTransactionDataModel::OnChanged(OnChangeHandler handler) {
    return onChanged_.Subscribe(std::move(handler));
}

bool IAPTransactionDataModel::Contains(const std::string& transactionId) const {
    return std::find(_grantedTransactions.begin(), _grantedTransactions.end(), transactionId) !=
           _grantedTransactions.end();
}

void IAPTransactionDataModel::Add(const std::string& transactionId) {
    if (transactionId.empty() || Contains(transactionId)) return;
    const IAPTransactionDataModel old = Copy();
    _grantedTransactions.push_back(transactionId);
    onChanged_.Invoke(*this, old);
}

}  // namespace pev
