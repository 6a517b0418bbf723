/*
 * Turns one map of a shop row's rewards into cells under instantiateTarget. Start finds the row,
 * asks the subclass through GiftMapOf for its part of the rewards and passes the map to
 * InitialGiftObjects, which makes a cell per entry and fills it through ChangeGiftUI. The
 * subclasses differ in the getter they call on the row, and one also changes the text through
 * CellText.
 */
#pragma once

#include <string>

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "purchases/shop/in_app_shop_rows.h"

namespace pev {

// One group of a row's rewards (coins and lives, boosters, ...) as cells, built on the first
// frame from the row view T found among the parents. An empty group hides its area.
template <class T>
class ContentControllerAbstract : public engine::Behaviour {
  public:
    using EntryTexts = ConsumableItemDataHelper::EntryTexts;

    // Without a template, a group that has entries builds no cells, yet its area stays visible.
    engine::Ref<engine::ObjectTemplate> giftObjectTemplate;
    engine::Ref<engine::Transform> instantiateTarget;

    T* PackageUI() const { return _packageUI.Get(); }
    const EntryTexts& GiftDictionary() const { return _giftDictionary; }

  protected:
    void Start() override {
        _packageUI = engine::Ref<T>(GetComponentInParent<T>(true));
        // With no row among the parents the map stays empty, and the area is hidden like that of
        // an empty group.
        if (T* row = _packageUI.Get()) _giftDictionary = GiftMapOf(*row);
        // The map is read this one time, so the row needs its product before Start; rewards set
        // later do not reach the cells.
        InitialGiftObjects(_giftDictionary);
    }

    // The group's entries, from the row.
    virtual EntryTexts GiftMapOf(const T& row) const = 0;

    virtual void InitialGiftObjects(const EntryTexts& giftMap) {
        if (giftMap.empty()) {
            gameObject()->SetActive(false);
            return;
        }
        auto* prefab = giftObjectTemplate.Get();
        if (!prefab) return;
        for (const auto& entry : giftMap) {
            auto* cell = prefab->Instantiate(instantiateTarget.Get());
            if (!cell) continue;
            // A cell without an InAppGiftObject stays in the layout as the template made it.
            if (auto* gift = cell->template GetComponentInChildren<InAppGiftObject>(true))
                ChangeGiftUI(entry, *gift);
        }
    }

    virtual void ChangeGiftUI(const EntryTexts::value_type& entry, InAppGiftObject& gift) {
        // An entry without an item clears the picture, so the template's own sprite does not show
        // for it.
        if (auto* image = gift.GiftImage.Get())
            image->SetSprite(entry.first ? entry.first->sprite.Get() : nullptr);
        if (auto* text = gift.GiftText.Get()) text->SetText(CellText(entry.second));
    }

    virtual std::string CellText(const std::string& text) const { return text; }

  private:
    engine::Ref<T> _packageUI;
    EntryTexts _giftDictionary;
};

using InAppContentControllerAbstract = ContentControllerAbstract<InAppPackageUI>;

class InAppVirtualCurrencyAndEnergyContentController : public InAppContentControllerAbstract {
  protected:
    EntryTexts GiftMapOf(const InAppPackageUI& row) const override {
        return row.GetVirtualCurrencyAndEnergyData();
    }
};

class InAppGameplayBoostersContentController : public InAppContentControllerAbstract {
  protected:
    EntryTexts GiftMapOf(const InAppPackageUI& row) const override {
        return row.GetGameplayBoostersData();
    }
    // An entry text of "3" is shown as "x3"; the other groups show theirs as the row gives it.
    std::string CellText(const std::string& text) const override { return "x" + text; }
};

class InAppMenuPlayBoostersContentController : public InAppContentControllerAbstract {
  protected:
    EntryTexts GiftMapOf(const InAppPackageUI& row) const override {
        return row.GetMenuPlayBoostersData();
    }
};

class InAppUnlimitedMenuPlayBoostersContentController : public InAppContentControllerAbstract {
  protected:
    EntryTexts GiftMapOf(const InAppPackageUI& row) const override {
        return row.GetUnlimitedMenuPlayBoostersData();
    }
};

}  // namespace pev
