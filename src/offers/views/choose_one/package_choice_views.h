/*
 * Builds the screens that offer a tier's packages side by side, written once as templates and
 * instantiated for two offer kinds. A traits struct picks the controller, converter and model
 * types. The step view loads its package by tier and order number when it is injected, and two
 * content controllers take their entries from it, one for each half of the contents. The buy
 * button looks up the package itself on each enable. The tier comes from the shared TierManager,
 * and the aliases at the end give each combination its name.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/player_data/consumable_data.h"
#include "offers/core/offers_source_helpers.h"
#include "offers/kinds/choose_one/choose_one_controller.h"
#include "offers/kinds/pick_one_buy_all/pick_one_buy_all_controller.h"
#include "offers/tiers/tier_manager.h"
#include "offers/views/common/discounted_offer_buy_button_listener.h"
#include "platform/base/composite_format.h"
#include "platform/base/number_text.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/text.h"
#include "purchases/shop/content_controller_abstract.h"

namespace pev {

// The kinds that show the tier's packages side by side share one set of views; the traits
// name the kind's types and whether its screen advertises one package with a badge.
struct ChooseOneViews {
    using Controller = ChooseOneController;
    using Converter = ChooseOneDataConverter;
    using Model = ChooseOneDataModel;
    // A negative order means no badge: SetUI tests for it at compile time, so this kind never
    // calls the badge code from there.
    static constexpr int kBadgeOrder = -1;
};
struct PickOneBuyAllViews {
    using Controller = PickOneBuyAllController;
    using Converter = PickOneBuyAllDataConverter;
    using Model = PickOneBuyAllDataModel;
    // The fourth package, the bundle of all.
    static constexpr int kBadgeOrder = 3;
};

// The screen's header, subtitle and, where the kind has one, the badge of the advertised
// package (its percentage also when it has no discount).
template <class Kind>
class PackageChoiceOfferUIManager : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> headerTitle;
    engine::Ref<engine::Text> headerSubtitle;
    engine::Ref<engine::Text> badgeText;
    // Serves as the lookup key, and the text found for it is the format pattern. With the pattern
    // "%{0} Off" a discount of 30 reads "%30 Off".
    std::string _discountPercentageLocalizationKey = "%{0} Off";

    // Only stores the services; the texts are written later, in Start.
    void Construct(di::Optional<typename Kind::Converter> converter,
                   di::Optional<TierManager> tierManager) {
        _converter = std::move(converter).Get();
        _tierManager = std::move(tierManager).Get();
    }

    // Without a converter the texts keep what the scene gave them.
    void SetUI() {
        if (!_converter) return;
        SetLocalized(headerTitle.Get(), _converter->GetOfferLocalizedHeaderKey());
        SetLocalized(headerSubtitle.Get(), _converter->GetOfferLocalizedSloganKey());
        // Decided per kind while compiling: 3 >= 0 keeps the call, -1 >= 0 drops it.
        if constexpr (Kind::kBadgeOrder >= 0) SetDiscountBadgeText();
    }
    // Relies on the converter that SetUI has already checked. A missing label or tier manager
    // leaves the badge as it is.
    void SetDiscountBadgeText() {
        auto* badge = badgeText.Get();
        if (!badge || !_tierManager) return;
        const DiscountModel discount =
            _converter->GetOfferDiscountModel(_tierManager->TierLevel(), Kind::kBadgeOrder);
        // The number is written in the current culture, so its decimal separator follows the
        // player's settings.
        badge->SetText(Format(
            GetTranslationFromLocalizedTexts::GetLocalizedText(_discountPercentageLocalizationKey),
            FloatToText(discount.DiscountPercentage, Culture::Current())));
    }

  protected:
    void Start() override { SetUI(); }

  private:
    static void SetLocalized(engine::Text* text, const std::string& key) {
        if (text) text->SetText(GetTranslationFromLocalizedTexts::GetLocalizedText(key));
    }

    std::shared_ptr<typename Kind::Converter> _converter;
    std::shared_ptr<TierManager> _tierManager;
};

// One package of the screen, by its order number in the tier read when the window is made.
template <class Kind>
class PackageChoiceOfferStepViewUI : public engine::Behaviour {
  public:
    using EntryTexts = ConsumableItemDataHelper::EntryTexts;

    // Counted from 0, as the badge order 3 for the fourth package shows. It must be set before
    // Construct, which uses it to look up the package.
    std::int32_t orderNumber = 0;
    engine::Ref<ConsumableItemUIHelper> consumableItemUIHelper;

    // The lookup happens here, not on enable, so the contents belong to the tier at the time of
    // injection.
    void Construct(di::Optional<typename Kind::Model> model,
                   di::Optional<typename Kind::Controller> controller,
                   di::Optional<typename Kind::Converter> converter,
                   di::Optional<TierManager> tierManager) {
        _converter = std::move(converter).Get();
        _tierManager = std::move(tierManager).Get();
        auto product = _converter && _tierManager
                           ? _converter->GetOfferProduct(_tierManager->TierLevel(), orderNumber)
                           : nullptr;
        // A missing service or product gives empty contents instead of a null, so the getters
        // below need no check for it. The copy keeps the view's contents apart from the product's.
        _consumableData = product ? product->ConsumableDataPackage.Copy() : ConsumableData();
    }

    // Supplies the first content controller with the currency and energy entries. Without a helper
    // the result is empty.
    EntryTexts GetLifeAndCoinData() const {
        auto* helper = consumableItemUIHelper.Get();
        return helper ? helper->GetVirtualCurrencyAndEnergyData(_consumableData) : EntryTexts{};
    }
    // The counterpart for the second content controller: the entries left when currency and energy
    // are taken out.
    EntryTexts GetConsumableWithoutVirtualCurrencyAndEnergyData() const {
        auto* helper = consumableItemUIHelper.Get();
        return helper ? helper->GetConsumableWithoutVirtualCurrencyAndEnergyData(_consumableData)
                      : EntryTexts{};
    }
    const ConsumableData& Contents() const { return _consumableData; }

  private:
    std::shared_ptr<typename Kind::Converter> _converter;
    std::shared_ptr<TierManager> _tierManager;
    ConsumableData _consumableData;
};

// Feeds one of the two content areas of a package. The base asks through GiftMapOf for the
// entries, so this class only chooses which getter of the step view answers.
template <class Kind>
class PackageChoiceFirstContentController final
    : public ContentControllerAbstract<PackageChoiceOfferStepViewUI<Kind>> {
    using EntryTexts = ConsumableItemDataHelper::EntryTexts;

  protected:
    EntryTexts GiftMapOf(const PackageChoiceOfferStepViewUI<Kind>& view) const override {
        return view.GetLifeAndCoinData();
    }
};

// The same arrangement for the other area. It reads the same step view as the first controller, so
// both areas describe one package.
template <class Kind>
class PackageChoiceSecondContentController final
    : public ContentControllerAbstract<PackageChoiceOfferStepViewUI<Kind>> {
    using EntryTexts = ConsumableItemDataHelper::EntryTexts;

  protected:
    EntryTexts GiftMapOf(const PackageChoiceOfferStepViewUI<Kind>& view) const override {
        return view.GetConsumableWithoutVirtualCurrencyAndEnergyData();
    }
};

// The buy button of one package: the current tier's package of its order number, read each
// time it is enabled; its click event goes through its own kind's controller with the
// product id as item id, so it tells which package was tapped.
template <class Kind>
class PackageChoiceOfferBuyButtonListener final : public DiscountedOfferBuyButtonListener {
  public:
    // Separate from the step view's number of the same name. The two must be set alike for the
    // button to sell the package shown beside it.
    std::int32_t orderNumber = 0;

    void Constructor(di::Optional<typename Kind::Controller> controller,
                     di::Optional<typename Kind::Converter> converter,
                     di::Optional<TierManager> tierManager) {
        _controller = std::move(controller).Get();
        _converter = std::move(converter).Get();
        _tierManager = std::move(tierManager).Get();
        // Injected before the window's first enable, or after it in a scene.
        if (isActiveAndEnabled()) SetOfferProduct();
    }
    // May run more than once, from injection and from each enable, and replaces the discount and
    // the product each time. Without a converter or tier manager both stay as they were.
    void SetOfferProduct() {
        if (!_converter || !_tierManager) return;
        // Read once into a local, so that the discount and the product come from the same tier.
        const int tier = _tierManager->TierLevel();
        // Set before the product, because the price text overrides of the base read
        // discountPercentage and need the value that belongs to this package.
        SetDiscount(_converter->GetOfferDiscountModel(tier, orderNumber));
        OffersBuyButtonListener::SetOfferProduct(_converter->GetOfferProduct(tier, orderNumber));
    }

  protected:
    void OnEnable() override { SetOfferProduct(); }
    void SendPopupClickEvent() override {
        // Without a controller there is no source or offer type to report, so the event is left
        // out.
        if (!_controller) return;
        _controller->SendPopupClickEvent(
            OffersSourceHelpers::GetOffersSource(_controller->Source(),
                                                 _controller->GetOfferType().name),
            productID);
    }

  private:
    std::shared_ptr<typename Kind::Controller> _controller;
    std::shared_ptr<typename Kind::Converter> _converter;
    std::shared_ptr<TierManager> _tierManager;
};

using ChooseOneOfferUIManager = PackageChoiceOfferUIManager<ChooseOneViews>;
using ChooseOneOfferStepViewUI = PackageChoiceOfferStepViewUI<ChooseOneViews>;
using ChooseOnePackageFirstContentController = PackageChoiceFirstContentController<ChooseOneViews>;
using ChooseOnePackageSecondContentController =
    PackageChoiceSecondContentController<ChooseOneViews>;
using ChooseOneOfferBuyButtonListener = PackageChoiceOfferBuyButtonListener<ChooseOneViews>;

using PickOneBuyAllOfferUIManager = PackageChoiceOfferUIManager<PickOneBuyAllViews>;
using PickOneBuyAllOfferStepViewUI = PackageChoiceOfferStepViewUI<PickOneBuyAllViews>;
using PickOneBuyAllPackageFirstContentController =
    PackageChoiceFirstContentController<PickOneBuyAllViews>;
using PickOneBuyAllPackageSecondContentController =
    PackageChoiceSecondContentController<PickOneBuyAllViews>;
using PickOneBuyAllOfferBuyButtonListener = PackageChoiceOfferBuyButtonListener<PickOneBuyAllViews>;

}  // namespace pev
