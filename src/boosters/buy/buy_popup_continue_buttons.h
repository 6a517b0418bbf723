/*
 * Builds the concrete buy buttons from templates, so that a button is no more than a report name,
 * a price getter and an item name. The base class asks GetConsumablePrice once at creation, and
 * that calls the getter on the current price table. The goods come from Bought, which the two
 * adapters hand to their family through GetBoosterToAdd or GetPowerUpToAdd. The rest of the
 * purchase stays in the base classes, so a new button normally needs no code of its own.
 */
#pragma once

#include <cstdint>
#include <string>

#include "boosters/buy/buy_booster_popup_continue_button_abstract.h"
#include "economy/prices/consumable_price.h"

namespace pev {

namespace buy_button_names {
// These are named arrays because a string literal can't be a template argument. Being inline, each
// has one address in the whole program, so the same arguments name the same class in every
// translation unit.
inline constexpr char kUndo[] = "Undo";
inline constexpr char kMagnet[] = "Magnet";
inline constexpr char kFreezeBomb[] = "FreezeBomb";
inline constexpr char kMix[] = "Mix";
inline constexpr char kHammer[] = "Hammer";
inline constexpr char kArrow[] = "Arrow";
inline constexpr char kAnvil[] = "Anvil";
inline constexpr char kBackpack[] = "Backpack";
inline constexpr char kRocket[] = "Rocket";
inline constexpr char kBomb[] = "Bomb";
inline constexpr char kRubicCube[] = "RubicCube";
}  // namespace buy_button_names

// Each purchase grants this many units.
inline constexpr std::int64_t kBoughtUnits = 3;

// A buy button of one family with its report name, its price in the table and its goods.
template <class Family, const char* Name, std::int32_t (ConsumablePrice::*PriceOf)() const,
          const char* Item>
class BuyPopupContinueButtonOf : public Family {
  protected:
    // The name is only reported and logged; it picks neither the price nor the goods.
    std::string _boosterName() const override { return Name; }
    std::int32_t GetConsumablePrice() const override {
        // The this-> is required: Prices belongs to a base that depends on Family, where a plain
        // name would not be looked up.
        const ConsumablePrice* prices = this->Prices();
        // For the Undo button this calls GpBooster1Price(); without a price table the price is 0.
        return prices ? (prices->*PriceOf)() : 0;
    }
    ConsumableData Bought() const {
        // The price covers the whole pack: at a price of 900 one click takes 900 coins, not 2700,
        // and this set holds 3 units.
        return ConsumableData{ConsumableItem(Item, kBoughtUnits, ConsumableItem::kNoCap)};
    }
};

// The families name their goods hook differently, so each needs a thin adapter that forwards it to
// Bought.
template <const char* Name, std::int32_t (ConsumablePrice::*PriceOf)() const, const char* Item>
class BuyBoosterButtonOf
    : public BuyPopupContinueButtonOf<BuyBoosterPopupContinueButtonAbstract, Name, PriceOf, Item> {
  protected:
    ConsumableData GetBoosterToAdd() const override { return this->Bought(); }
};

// The power-up counterpart, which fills GetPowerUpToAdd instead.
template <const char* Name, std::int32_t (ConsumablePrice::*PriceOf)() const, const char* Item>
class BuyPowerUpButtonOf
    : public BuyPopupContinueButtonOf<BuyPowerUpPopupContinueButtonAbstract, Name, PriceOf, Item> {
  protected:
    ConsumableData GetPowerUpToAdd() const override { return this->Bought(); }
};

namespace buy_button_items {
// The display catalogue groups items by these same strings, so a renamed item has to change in
// ConsumableItemUIHelper's lists as well.
inline constexpr char kGPBooster1[] = "GPBooster1";
inline constexpr char kGPBooster2[] = "GPBooster2";
inline constexpr char kGPBooster3[] = "GPBooster3";
inline constexpr char kGPBooster4[] = "GPBooster4";
inline constexpr char kMPPowerUp1[] = "MPPowerUp1";
inline constexpr char kMPPowerUp2[] = "MPPowerUp2";
inline constexpr char kMPPowerUp3[] = "MPPowerUp3";
}  // namespace buy_button_items

// The buttons of the four booster buy popups.
class BuyBoosterPopupContinueButtonUndo final
    : public BuyBoosterButtonOf<buy_button_names::kUndo, &ConsumablePrice::GpBooster1Price,
                                buy_button_items::kGPBooster1> {};
// The getter and the item must belong together, here both number 2; the compiler accepts any
// pairing.
class BuyBoosterPopupContinueButtonMagnet final
    : public BuyBoosterButtonOf<buy_button_names::kMagnet, &ConsumablePrice::GpBooster2Price,
                                buy_button_items::kGPBooster2> {};
class BuyBoosterPopupContinueButtonFreezeBomb final
    : public BuyBoosterButtonOf<buy_button_names::kFreezeBomb, &ConsumablePrice::GpBooster3Price,
                                buy_button_items::kGPBooster3> {};
class BuyBoosterPopupContinueButtonMix final
    : public BuyBoosterButtonOf<buy_button_names::kMix, &ConsumablePrice::GpBooster4Price,
                                buy_button_items::kGPBooster4> {};

// Variants under other booster names that no popup of this game uses.
class BuyBoosterPopupContinueButtonHammer final
    : public BuyBoosterButtonOf<buy_button_names::kHammer, &ConsumablePrice::GpBooster1Price,
                                buy_button_items::kGPBooster1> {};
// Sells the same item at the same price as the Magnet button; only the report name, Arrow,
// differs.
class BuyBoosterPopupContinueButtonHorizontal final
    : public BuyBoosterButtonOf<buy_button_names::kArrow, &ConsumablePrice::GpBooster2Price,
                                buy_button_items::kGPBooster2> {};
class BuyBoosterPopupContinueButtonVertical final
    : public BuyBoosterButtonOf<buy_button_names::kAnvil, &ConsumablePrice::GpBooster3Price,
                                buy_button_items::kGPBooster3> {};
class BuyBoosterPopupContinueButtonShuffle final
    : public BuyBoosterButtonOf<buy_button_names::kBackpack, &ConsumablePrice::GpBooster4Price,
                                buy_button_items::kGPBooster4> {};
class BuyPowerUpPopupContinueButtonRocket final
    : public BuyPowerUpButtonOf<buy_button_names::kRocket, &ConsumablePrice::MpPowerUp1Price,
                                buy_button_items::kMPPowerUp1> {};
// Class and report names cross here: this class reports Bomb, while the class ending in Bomb
// reports RubicCube.
class BuyPowerUpPopupContinueButtonCrossRocket final
    : public BuyPowerUpButtonOf<buy_button_names::kBomb, &ConsumablePrice::MpPowerUp2Price,
                                buy_button_items::kMPPowerUp2> {};
class BuyPowerUpPopupContinueButtonBomb final
    : public BuyPowerUpButtonOf<buy_button_names::kRubicCube, &ConsumablePrice::MpPowerUp3Price,
                                buy_button_items::kMPPowerUp3> {};

}  // namespace pev
