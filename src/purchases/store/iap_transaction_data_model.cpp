/*
 * Keeps the ids of granted transactions and the sales still awaiting their grant, and tells
 * listeners when either list changes. The public mutators snapshot the model with Copy before
 * editing, then raise the event with the live model and that snapshot, so a listener can compare
 * the two states.
 */
#include "purchases/store/iap_transaction_data_model.h"

#include <algorithm>
#include <utility>

namespace pev {

// The event starts out empty in the copy, so the snapshots handed to listeners have no subscribers
// of their own.
IAPTransactionDataModel::IAPTransactionDataModel(const IAPTransactionDataModel& other)
    : IHasOnChangedEvent<IAPTransactionDataModel>(),
      _grantedTransactions(other._grantedTransactions) {
    _pendingSales.reserve(other._pendingSales.size());
    for (const auto& sale : other._pendingSales) _pendingSales.push_back(sale.Copy());
}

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

void IAPTransactionDataModel::AddGrantedSale(const std::string& transactionId,
                                             const std::string& productId) {
    const IAPTransactionDataModel old = Copy();
    // Both edits share the single event below. With a known id and a pending sale, the sale goes
    // and the id is not added twice; a repeat call raises nothing.
    bool changed = EraseSale(productId);
    if (!transactionId.empty() && !Contains(transactionId)) {
        _grantedTransactions.push_back(transactionId);
        changed = true;
    }
    if (changed) onChanged_.Invoke(*this, old);
}

// The pointer refers into the vector, so it must not be kept across a change to the sales.
const IAPSaleRecord* IAPTransactionDataModel::FindSale(const std::string& productId) const {
    for (const auto& sale : _pendingSales)
        if (sale.ProductId == productId) return &sale;
    return nullptr;
}

void IAPTransactionDataModel::AddSale(IAPSaleRecord sale) {
    const IAPTransactionDataModel old = Copy();
    // Erasing first keeps one sale per product, so FindSale's first match is the latest.
    EraseSale(sale.ProductId);
    _pendingSales.push_back(std::move(sale));
    onChanged_.Invoke(*this, old);
}

void IAPTransactionDataModel::RemoveSale(const std::string& productId) {
    if (!FindSale(productId)) return;
    const IAPTransactionDataModel old = Copy();
    EraseSale(productId);
    onChanged_.Invoke(*this, old);
}

// Raises no event itself; callers do that, using the result where they need it.
bool IAPTransactionDataModel::EraseSale(const std::string& productId) {
    const auto before = _pendingSales.size();
    std::erase_if(_pendingSales,
                  [&](const IAPSaleRecord& sale) { return sale.ProductId == productId; });
    return _pendingSales.size() != before;
}

}  // namespace pev
