#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/player_data/consumable_data.h"
#include "foundation/player_data/i_has_on_changed_event.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"

namespace pev {

// A purchase started with a package of its own: what was sold, so that a delivery in a
// later run still pays it and its seller can tell which sale it was.
struct IAPSaleRecord {
    std::string ProductId;
    ConsumableData Package;
    // The seller's own name for what it sold.
    std::string SaleKey;

    IAPSaleRecord() = default;
    IAPSaleRecord(std::string productId, ConsumableData package, std::string saleKey)
        : ProductId(std::move(productId)),
          Package(std::move(package)),
          SaleKey(std::move(saleKey)) {}
    IAPSaleRecord Copy() const { return IAPSaleRecord(ProductId, Package.Copy(), SaleKey); }

    PEV_JSON_FIELDS(IAPSaleRecord, ProductId, Package, SaleKey)
};

// The store transactions whose purchase the game has granted, file "iapt". The store
// controller records one after its grant ran and before it confirms it to the store, so a
// transaction the store delivers again is never granted twice. It also keeps the sales
// started with a package of their own until their transaction is granted (a file without
// the list has none).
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
    // Records the transaction and forgets the product's sale in one change (one write).
    void AddGrantedSale(const std::string& transactionId, const std::string& productId);

    // The pending sale of the product; null when none.
    const IAPSaleRecord* FindSale(const std::string& productId) const;
    // Keeps the sale in place of an earlier one of the same product; raises OnChanged.
    void AddSale(IAPSaleRecord sale);
    // Forgets the product's sale; raises OnChanged only when there was one.
    void RemoveSale(const std::string& productId);
    const std::vector<IAPSaleRecord>& PendingSales() const { return _pendingSales; }

    IAPTransactionDataModel Copy() const { return IAPTransactionDataModel(*this); }

  private:
    bool EraseSale(const std::string& productId);

    std::vector<std::string> _grantedTransactions;
    std::vector<IAPSaleRecord> _pendingSales;
    Event<IAPTransactionDataModel&, const IAPTransactionDataModel&> onChanged_;

  public:
    PEV_JSON_FIELDS(IAPTransactionDataModel, _grantedTransactions, _pendingSales)
};

}  // namespace pev
