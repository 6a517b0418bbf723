#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/data_asset.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/type_registry.h"
#include "platform/sdk/store.h"
#include "purchases/products/consumable_data_field_codec.h"
#include "purchases/products/product_id.h"

namespace pev {

// One product the game sells through the platform stores: its store ids, the price shown
// before the store answers, its texts and picture, and the reward set a purchase grants.
// Products are shared data assets; nothing changes one at run time (a purchase with a
// reward set of its own changes a Clone()).
template <class T>
class IAPProduct : public engine::DataAsset {
  public:
    IAPProduct() { _canIAPProductPackageShownInStore = true; }

    // The reward set a purchase grants.
    T ConsumableDataPackage;

    // The store id of this platform.
    const std::string& ProductID() const { return _productID.GetProductID(); }
    const pev::ProductID& ProductIDInstance() const { return _productID; }
    float DefaultPrice() const { return _defaultPrice; }
    bool IsCampaign() const { return _isCampaign; }
    bool CanIAPProductPackageShownInStore() const { return _canIAPProductPackageShownInStore; }
    const std::string& Description() const { return _description; }
    sdk::ProductType ProductType() const { return _productType; }
    const std::string& GetAttributionProductIDToken() const {
        return _attributionProductIDTokens.GetProductIDToken();
    }
    engine::Sprite* Sprite() const { return _sprite.Get(); }
    const std::string& BadgeDescription() const { return _badgeDescription; }

    // A new product of the same kind with the same fields and its own copy of the reward set.
    std::shared_ptr<IAPProduct> Clone() const {
        std::shared_ptr<IAPProduct> clone;
        if (const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(typeid(*this)))
            clone.reset(dynamic_cast<IAPProduct*>(info->create().release()));
        if (!clone) clone = std::make_shared<IAPProduct>();
        clone->SetName(this->name());
        clone->_productID = _productID;
        clone->_defaultPrice = _defaultPrice;
        clone->_isCampaign = _isCampaign;
        clone->_description = _description;
        clone->_canIAPProductPackageShownInStore = _canIAPProductPackageShownInStore;
        clone->_productType = _productType;
        clone->_attributionProductIDTokens = _attributionProductIDTokens;
        clone->_sprite = _sprite;
        clone->_badgeDescription = _badgeDescription;
        clone->ConsumableDataPackage = ConsumableDataPackage.Copy();
        return clone;
    }

    // Adds the serialised fields (keys in their stored order) to a type's registration.
    template <class Registration>
    static Registration& WithFields(Registration& r) {
        r.Field("_productID", &IAPProduct::_productID)
            .Field("_defaultPrice", &IAPProduct::_defaultPrice)
            .Field("_isCampaign", &IAPProduct::_isCampaign)
            .Field("_description", &IAPProduct::_description)
            .Field("_canIAPProductPackageShownInStore",
                   &IAPProduct::_canIAPProductPackageShownInStore)
            .Field("_productType", &IAPProduct::_productType)
            .Field("_attributionProductIDTokens", &IAPProduct::_attributionProductIDTokens)
            .Field("_sprite", &IAPProduct::_sprite)
            .Field("_badgeDescription", &IAPProduct::_badgeDescription)
            .Field("ConsumableDataPackage", &IAPProduct::ConsumableDataPackage);
        return r;
    }

    // For products built in code (tests, tools): the fields a document would set.
    void SetFields(pev::ProductID productID, float defaultPrice,
                   sdk::ProductType productType = sdk::ProductType::Consumable,
                   bool isCampaign = false) {
        _productID = std::move(productID);
        _defaultPrice = defaultPrice;
        _productType = productType;
        _isCampaign = isCampaign;
    }
    void SetTexts(std::string description, std::string badgeDescription) {
        _description = std::move(description);
        _badgeDescription = std::move(badgeDescription);
    }
    void SetAttributionTokens(AttributionProductIDTokens tokens) {
        _attributionProductIDTokens = std::move(tokens);
    }

  private:
    pev::ProductID _productID;
    float _defaultPrice = 0;
    bool _isCampaign = false;
    std::string _description;
    bool _canIAPProductPackageShownInStore = true;
    sdk::ProductType _productType = sdk::ProductType::Consumable;
    AttributionProductIDTokens _attributionProductIDTokens;
    engine::Ref<engine::Sprite> _sprite;
    std::string _badgeDescription;
};

// The shop's single-item products (a banner of one item).
template <class T>
class IAPSingleProduct : public IAPProduct<T> {};

// The shop's packages of several items.
template <class T>
class IAPPackageProduct : public IAPProduct<T> {};

// The piggy bank's product.
template <class T>
class IAPPiggyBankProduct : public IAPProduct<T> {};

// The endless treasure chain's product.
template <class T>
class IAPEndlessTreasureProduct : public IAPProduct<T> {};

// The battle pass's premium track. Its reward set stays empty: the pass's controller pays the
// premium rewards, not the purchase grant.
template <class T>
class IAPBattlePassProduct : public IAPProduct<T> {};

// Every product the game sells, in order: the store registers them by index, a lookup by
// id takes the first match and the shop shows them in this order.
template <class T>
class IAPProductCatalog : public engine::DataAsset {
  public:
    const std::vector<engine::Ref<IAPProduct<T>>>& ProductCatalog() const {
        return _productCatalog;
    }

    template <class Registration>
    static Registration& WithFields(Registration& r) {
        r.Field("_productCatalog", &IAPProductCatalog::_productCatalog);
        return r;
    }

    void Add(IAPProduct<T>* product) { _productCatalog.emplace_back(product); }

  private:
    std::vector<engine::Ref<IAPProduct<T>>> _productCatalog;
};

}  // namespace pev
