/*
 * Writes offer configurations as JSON and runs the offers of an app on them inside a test. The
 * document builders turn a version, date ranges and tiers into text, with product ids and coin
 * amounts that reveal which version, tier and package a value came from. OffersWorld stores that
 * text as a resource or a cache in temporary folders, and Boot then builds saved state,
 * converters, controllers and finally the holder, which selects an offer while it is constructed.
 * Documents, clock and levels therefore have to be in place before Boot. Shutdown releases the run
 * and flushes it, so that Restart continues from the saved files, while the clock, the core model
 * and the probe states carry over in memory.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "foundation/async/sync_context_util.h"
#include "foundation/models/core_data_model.h"
#include "foundation/save/save_test_support.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "foundation/time/unix_time.h"
#include "live_events/win_streak/win_streak_test_support.h"
#include "offers/config/offer_config_paths.h"
#include "offers/core/active_offer_holder.h"
#include "offers/core/offer_controller.h"
#include "offers/core/offer_handler.h"
#include "offers/kinds/buy_one_get_two/buy_one_get_two_controller.h"
#include "offers/kinds/choose_one/choose_one_controller.h"
#include "offers/kinds/enchanted_path/enchanted_path_controller.h"
#include "offers/kinds/growing/growing_controller.h"
#include "offers/kinds/pick_one_buy_all/pick_one_buy_all_controller.h"
#include "offers/kinds/traditional/traditional_controller.h"
#include "offers/kinds/traditional/traditional_current_data_provider.h"
#include "offers/kinds/traditional/traditional_data_converter.h"
#include "offers/kinds/traditional/traditional_data_model.h"
#include "offers/state/offers_state_models.h"
#include "offers/tiers/tier_data_model.h"
#include "offers/tiers/tier_manager.h"
#include "platform/base/file_system.h"
#include "platform/di/container.h"
#include "platform/engine/animation/animation_types.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/ui_types.h"
#include "startup/remote_data/fake_remote_config.h"
#include "support/temp_folder.h"
#include "tutorial/containers/tutorials_container_remote.h"

namespace pev::test {

// The game clock at a time the test sets; it can be made to throw.
using FakeOfferClock = FakeWinStreakClock;

inline DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return DateTime(year, month, day, hour, minute, second, DateTimeKind::Utc);
}
// "yyyy-MM-dd HH:mm:ss", as the configurations write their ranges.
inline std::string RangeText(const DateTime& utc) {
    // The text has no fraction and no zone mark, so anything below a second is lost and the caller
    // must pass a UTC time.
    return utc.ToString("yyyy-MM-dd HH:mm:ss");
}

// Start and end are written out as given; nothing here checks that the start comes first.
struct Range {
    DateTime start;
    DateTime end;
};

inline nlohmann::json RangesJson(const std::vector<Range>& ranges) {
    // Starts as an explicit array, because a default json value would be written as null when
    // there are no ranges. An empty list gives a document that is in range on no date.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : ranges)
        list.push_back({{"utcDateRange",
                         {{"_start", RangeText(r.start)},
                          {"_end", RangeText(r.end)},
                          {"_isRepeating", false}}}});
    return list;
}

inline nlohmann::json PackageJson(const std::string& productId, float price, float discount,
                                  int coins) {
    // The three stores get the same product id, so a test finds the same id whichever platform is
    // read. The items are wrapped in array() to keep a single item a list of one object.
    return {{"OffersBase",
             {{"ProductID",
               {{"ProductIdAndroid", productId},
                {"ProductIdAmazon", productId},
                {"ProductIdIOS", productId}}},
              {"DefaultPrice", price},
              {"DiscountPercentage", discount}}},
            {"ConsumableData",
             {{"ConsumableItems",
               nlohmann::json::array({{{"_name", "VirtualCurrency"}, {"_amount", coins}}})}}}};
}

// A Traditional document: per listed tier t the product "trad_v<version>_t<t>", 100 x t coins
// and the discount of `discounts` (50 when none is given).
inline std::string TraditionalDocument(int version, const std::vector<Range>& ranges,
                                       const std::vector<int>& tiers = {1, 2, 3, 4},
                                       const std::map<int, float>& discounts = {}) {
    // For version 2 and tier 3 this gives the product "trad_v2_t3" at 5.97 with 300 coins. A tier
    // left out of `tiers` is missing from the document, which is how a test gets an incomplete
    // one.
    nlohmann::json list = nlohmann::json::array();
    for (int tier : tiers) {
        // A tier listed in `discounts` takes that value even if it is 0; the 50 applies just to
        // tiers without an entry.
        auto discount = discounts.count(tier) ? discounts.at(tier) : 50.0f;
        list.push_back({{"TierLevel", tier},
                        {"OfferBase", PackageJson("trad_v" + std::to_string(version) + "_t" +
                                                      std::to_string(tier),
                                                  1.99f * tier, discount, 100 * tier)}});
    }
    // The header key carries the version, so a test can tell from the header which of several
    // documents is in force.
    nlohmann::json doc = {{"DateRange", RangesJson(ranges)},
                          {"CanShowStore", true},
                          {"PopupHeaderLocalizationKey", "Header_v" + std::to_string(version)},
                          {"PopupSloganLocalizationKey", "Slogan"},
                          {"FeatureType", "Traditional"},
                          {"version", version},
                          {"TraditionalModelList", list}};
    return doc.dump();
}

// The fields shared by the builders below; each adds its own list to the returned object before
// writing it as text. Unlike a Traditional document, these do not allow the store.
inline nlohmann::json CommonJson(int version, const std::vector<Range>& ranges) {
    return {{"DateRange", RangesJson(ranges)},
            {"CanShowStore", false},
            {"PopupHeaderLocalizationKey", "Header_v" + std::to_string(version)},
            {"PopupSloganLocalizationKey", "Slogan"},
            {"FeatureType", "Kind"},
            {"version", version}};
}

// A multi-package document (`listKey` of the kind): per tier t, `packages` packages with the
// products "<prefix>_v<version>_t<t>_<j>" and 100 x t + j coins.
inline std::string PackageListDocument(const char* listKey, const std::string& prefix, int version,
                                       const std::vector<Range>& ranges, int packages,
                                       const std::vector<int>& tiers = {1, 2, 3, 4}) {
    nlohmann::json list = nlohmann::json::array();
    for (int tier : tiers) {
        nlohmann::json offers = nlohmann::json::array();
        // Prices rise by 1 and discounts by 10 per package, except that the fourth has no
        // discount: four packages get 0, 10, 20 and 0. With prefix "co", version 1 and tier 2,
        // package 1 is "co_v1_t2_1" at 2.00 with 201 coins.
        for (int j = 0; j < packages; ++j)
            offers.push_back(PackageJson(prefix + "_v" + std::to_string(version) + "_t" +
                                             std::to_string(tier) + "_" + std::to_string(j),
                                         1.0f + j, j == 3 ? 0.0f : 10.0f * j, 100 * tier + j));
        list.push_back({{"TierLevel", tier}, {"OfferBase", {{"OfferList", offers}}}});
    }
    auto doc = CommonJson(version, ranges);
    // The list goes in under the kind's own key, which is the one structural difference between
    // the kinds that use this builder.
    doc[listKey] = list;
    return doc.dump();
}

// Per tier t the paid package "bogt_v<version>_t<t>" and `freeRewards` free rewards of
// 10 x t + order coins.
inline std::string BuyOneGetTwoDocument(int version, const std::vector<Range>& ranges,
                                        int freeRewards = 2) {
    // All four tiers are written each time. For tier 3 the paid package holds 3000 coins and the
    // free rewards 30 and 31, so the amount alone shows the tier and the order.
    nlohmann::json list = nlohmann::json::array();
    for (int tier = 1; tier <= 4; ++tier) {
        nlohmann::json free = nlohmann::json::array();
        // The second reward is the one marked for the chest. With `freeRewards` at 0 the list
        // stays an empty array and with 1 no reward is in the chest.
        for (int order = 0; order < freeRewards; ++order)
            free.push_back({{"ShouldItBeInTheChest", order == 1},
                            {"FreeConsumableData",
                             {{"ConsumableItems",
                               nlohmann::json::array({{{"_name", "VirtualCurrency"},
                                                       {"_amount", 10 * tier + order}}})}}}});
        list.push_back(
            {{"TierLevel", tier},
             {"Offer", PackageJson("bogt_v" + std::to_string(version) + "_t" + std::to_string(tier),
                                   2.99f, 50.0f, 1000 * tier)},
             {"FreeConsumableReward", free}});
    }
    auto doc = CommonJson(version, ranges);
    doc["BuyOneGetTwoOfferList"] = list;
    return doc.dump();
}

// A path step: tier 0 is a free step; any other tier a paid step "ep_<tier>_<index>".
inline nlohmann::json PathStepJson(int index, int tier) {
    // Step 5 with tier 2 becomes "ep_2_5" at 3.98 with a discount of 25 and 15 coins. The id has
    // no version in it, so documents of different versions share their product ids.
    const std::string id = tier ? "ep_" + std::to_string(tier) + "_" + std::to_string(index) : "";
    // The tier decides the step type, the price and the discount together, so a free step has 0 in
    // all three. The first step is the one that starts uncovered.
    return {{"EnchantedPathStepType", tier ? 1 : 0},
            {"IsItCovered", index > 0},
            {"DontShowTheCloseButton", false},
            {"TieredOffer",
             {{"TierLevel", tier},
              {"TieredOffer",
               {{"ProductID",
                 {{"ProductIdAndroid", id}, {"ProductIdAmazon", id}, {"ProductIdIOS", id}}},
                {"DefaultPrice", tier ? 1.99f * tier : 0.0f},
                {"DiscountPercentage", tier ? 25.0f : 0.0f}}}}},
            {"ConsumableData",
             {{"ConsumableItems",
               nlohmann::json::array({{{"_name", "VirtualCurrency"}, {"_amount", 10 + index}}})}}}};
}

// `tiers[i]` is step i's paid tier, 0 for a free step.
inline std::string EnchantedPathDocument(int version, const std::vector<Range>& ranges,
                                         const std::vector<int>& tiers, int colours = 3) {
    nlohmann::json steps = nlohmann::json::array();
    // A step's index is its place in `tiers`, so moving a paid step also changes its product id
    // and its coins.
    for (std::size_t i = 0; i < tiers.size(); ++i)
        steps.push_back(PathStepJson(static_cast<int>(i), tiers[i]));
    nlohmann::json palette = nlohmann::json::array();
    // Red grows by 0.1 per colour (0, 0.1 and 0.2 for the default three), which keeps the colours
    // distinguishable. 0 colours leave an empty palette.
    for (int c = 0; c < colours; ++c)
        palette.push_back({{"r", 0.1f * c}, {"g", 0.5f}, {"b", 0.5f}, {"a", 1.0f}});
    auto doc = CommonJson(version, ranges);
    doc["StepBgColorsList"] = palette;
    doc["EnchantedPathOfferTierList"] = steps;
    return doc.dump();
}

// The ten-step path: paid steps of tiers 1 to 4 at 3, 5, 7 and 9.
inline const std::vector<int>& TenStepPath() {
    static const std::vector<int> path{0, 0, 0, 1, 0, 2, 0, 3, 0, 4};
    return path;
}

// A kind the selection tests stand in for the kinds not under test: its ranges and its saved
// state live in the fixture, so they outlast a restart.
struct ProbeKindState {
    // Empty by default, so a probe is out of range until a test gives it dates.
    std::vector<Range> ranges;
    // Start and finish are Unix times, stored by the controller's Reset and read back by
    // Initialize when a saved offer goes on.
    std::int64_t start = 0;
    std::int64_t finish = 0;
    // Set by a successful purchase and cleared when Reset starts a new run of the offer.
    bool purchased = false;
    int resets = 0;  // ResetData calls of its converter
    // Makes the purchase action throw before it has recorded anything.
    bool throwsOnPurchase = false;
    const engine::ObjectTemplate* mapButton = nullptr;
};

// Answers from the fixture's state at the moment of each call, so a test can change ranges or the
// map button after Boot and the next question sees it.
class ProbeConverter : public IOfferDataConverter {
  public:
    // The state is held by reference and must outlive the converter; in OffersWorld it is an entry
    // of `probes`, which stays through restarts.
    explicit ProbeConverter(ProbeKindState& state) : state_(state) {}
    bool CanOfferShowStore() override { return false; }
    std::string GetOfferLocalizedHeaderKey() override { return ""; }
    std::string GetOfferLocalizedSloganKey() override { return ""; }
    const engine::ObjectTemplate* GetOfferMapButtonTemplate() override { return state_.mapButton; }
    // Builds a new list on each call, turning each range into one that does not repeat.
    std::vector<OffersDateRangeModel> GetDateRangeList() override {
        std::vector<OffersDateRangeModel> list;
        for (const auto& r : state_.ranges) {
            OffersDateRangeModel model;
            model.utcDateRange = DateTimeUtcRange(r.start, r.end, false);
            list.push_back(model);
        }
        return list;
    }
    std::string GetFeatureType() override { return ""; }
    // Counts the call and leaves the ranges alone, so a test can check that a reset reached this
    // kind.
    void ResetData() override { ++state_.resets; }

  private:
    ProbeKindState& state_;
};

// Stands in under a kind's class name.
class ProbeController : public OfferController {
  public:
    // All probes carry the same typeid, so they are told apart by name. State and converter are
    // kept as references and not owned: the caller has to keep the converter alive as long as this
    // controller.
    ProbeController(std::string kindName, ProbeKindState& state, ProbeConverter& converter,
                    std::shared_ptr<TierManager> tierManager,
                    std::shared_ptr<IDateTimeNowProvider> clock,
                    std::shared_ptr<TutorialsContainerRemoteInitializer> tutorials,
                    std::shared_ptr<CoreDataModel> core, std::shared_ptr<OffersDataModel> odm,
                    std::shared_ptr<OffersNotificationDataModel> ondm)
        : OfferController(std::move(tierManager), std::move(clock), std::move(tutorials),
                          std::move(core), std::move(odm), std::move(ondm)),
          type_{typeid(ProbeController), std::move(kindName)},
          state_(state),
          converter_(converter) {}

    // A restored purchase takes the same path as a new one, and so throws as well when
    // `throwsOnPurchase` is set.
    void OnPurchaseRestoreSucceed() override { OnPurchaseSucceededActions(); }
    void OnPurchaseFailedActions() override {}
    void OnTimerFinished() override {}
    // Both cases activate the kind. When a saved offer remains, its dates are also taken from the
    // fixture's state, since a controller built after a restart has none of its own yet; otherwise
    // the dates are left as they are.
    void Initialize(bool isRemaining) override {
        SetIsActive(true);
        if (isRemaining) SetDateTime(state_.start, state_.finish);
    }
    // Starts a new run of the offer: stores the dates the controller holds right now, clears the
    // purchase and enters the kind as current in the shared model. The dates must be set before
    // this call, or the stored times are not those of the new run.
    void Reset() override {
        state_.start = Unix(StartDate());
        state_.finish = Unix(FinishDate());
        state_.purchased = false;
        offersDataModel->SetCurrentOffer(type_.name, state_.start, state_.finish, false);
    }
    bool IsAvailable() override {
        // All four conditions must hold. The activity flag starts false in each new controller, so
        // a probe is unavailable after a restart until Initialize has run.
        return IsTheRunningOffer() && IsActive() && !state_.purchased && IsAtRightLevelForOffer();
    }
    bool IsActive() const override { return active_; }
    void SetIsActive(bool value) override { active_ = value; }
    const OfferType& GetOfferType() const override { return type_; }
    // Accepts a single id per kind: for a kind named X it is "probe_X".
    bool CanPurchaseSucceeded(const std::string& productID) override {
        return productID == "probe_" + type_.name;
    }
    void OnPurchaseSucceededActions() override {
        // Throws ahead of both writes, so a failed purchase leaves the shared model and the
        // probe's own state unpurchased.
        if (state_.throwsOnPurchase) throw std::runtime_error("the kind failed");
        offersDataModel->SetPurchased(true);
        state_.purchased = true;
    }
    std::string PopupName() const override { return "Popup_" + type_.name; }
    // Counts down to the stored finish time and not to the controller's own finish date.
    std::int64_t GetDuration() override { return RemainingTimeSeconds(state_.finish); }
    void OnOfferAnimationDone() override {}
    // The qualified name is needed, because this override hides the base overload that takes a
    // converter.
    bool IsActiveInDateRange() override { return OfferController::IsActiveInDateRange(converter_); }
    void OnPurchaseCompletePopupClaimButtonClick() override {}

  private:
    OfferType type_;
    // Belongs to one run and is lost on a restart, unlike the values in `state_`.
    bool active_ = false;
    ProbeKindState& state_;
    ProbeConverter& converter_;
};

// The offers of one app run over a fresh data folder: the real Traditional kind, the five
// other kinds as probes, the tier, the three offer documents and the holder. Restart() drops
// the run and boots a new one on what was saved.
// Popups of these names open the tests' plain window ("tests/popup/View_A") while it lives.
class StandInPopups {
  public:
    // Registers a popup asset "popups/<name>" for each name and remembers the key for the
    // destructor. The asset points to the tests' window by its key, so that window has to be
    // available when the popup opens.
    explicit StandInPopups(std::initializer_list<std::string> names) {
        for (const std::string& name : names) {
            const std::string key = "popups/" + name;
            engine::AssetLibrary::Instance().LoadFromJson(
                key,
                {{"type", "Popup"}, {"fields", {{"prefab", {{"asset", "tests/popup/View_A"}}}}}});
            keys_.push_back(key);
        }
    }
    ~StandInPopups() {
        for (const auto& key : keys_) engine::AssetLibrary::Instance().Unload(key);
    }
    // A copy would unload the same keys in its own destructor, while the first object still counts
    // on them.
    StandInPopups(const StandInPopups&) = delete;
    StandInPopups& operator=(const StandInPopups&) = delete;

  private:
    std::vector<std::string> keys_;
};

// A padlock's animator controller: one "Locked" state and the "LockShake" trigger.
inline void MakeLockController(engine::AnimatorController& controller) {
    // The parameter is appended to what the controller already has, while the layers further down
    // are replaced. The function is therefore meant for a new controller.
    controller.parameters().push_back(
        {"LockShake", engine::AnimatorControllerParameterType::Trigger});
    engine::AnimatorControllerLayer layer;
    // Has to match the name of the state added below, as the default is found by name.
    layer.defaultState = "Locked";
    engine::AnimatorState locked;
    locked.name = "Locked";
    layer.states = {locked};
    controller.layers() = {layer};
    // Comes last, when the parameter, the state and the layer are all in place.
    controller.Validate();
}

// The base for offer tests. The constructor prepares an empty assets folder, the tutorial list and
// a Traditional default; a test then adjusts these and calls Boot itself. Pointers to the run's
// objects are null before Boot, and Restart replaces those objects, so a reference taken earlier
// must be fetched again.
class OffersWorld : public SaveFixture {
  protected:
    static constexpr const char* kTutorialCache =
        TutorialsContainerRemoteInitializer::kPersistentFileName;

    OffersWorld() : previousAssets_(engine::Resources::AssetsDirectory()) {
        SyncContextUtil::Initialize();
        engine::Resources::SetAssetsDirectory(assets_.Path());
        std::filesystem::create_directories(assets_.File("Offers"));
        // Set before the schedule below, whose tutorial initializer runs with this remote
        // configuration.
        remote->fetchComplete = true;
        // Offers open at level 15 and the player stands at 20, so the level condition holds unless
        // a test changes one of the two.
        ScheduleOffersAt(15);
        core->SetCurrentLevel(20);
        // The shipped-like default: in range all through the tests' clock.
        WriteTraditionalResource(TraditionalDocument(1, {{Utc(2024, 1, 1), Utc(2030, 1, 1)}}));
    }
    // The run ends while the data and assets folders still exist, since it flushes its saved
    // state. The assets directory is global and goes back to its earlier value for the tests that
    // follow.
    ~OffersWorld() override {
        Shutdown();
        engine::Resources::SetAssetsDirectory(previousAssets_);
    }

    // The remote tutorial list with "Offers" at `level`, or without it.
    void ScheduleOffersAt(std::optional<int> level) {
        // The first entry is always present, so leaving out `level` gives a list without "Offers"
        // and not an empty list.
        nlohmann::json list =
            nlohmann::json::array({{{"level", 2}, {"tutorials", {"Decoration"}}}});
        // "Offers" stands second in its entry, so it has to be found behind another name.
        if (level) list.push_back({{"level", *level}, {"tutorials", {"Other", "Offers"}}});
        const nlohmann::json document = {{"version", 3}, {"tutorialsRemoteData", list}};
        ASSERT_TRUE(File::WriteAllText(data.File(kTutorialCache), document.dump()));
        auto container = di::Container::Create();
        container->Bind<IRemoteConfig>().FromInstance(remote);
        // Replaces the shared initializer. Probes already built keep the one they were given, so
        // after Boot a new level reaches them through Restart.
        tutorials = container->Instantiate<TutorialsContainerRemoteInitializer>(
            PathData(kTutorialCache, TutorialsContainerRemoteInitializer::kRemoteConfigKey,
                     TutorialsContainerRemoteInitializer::kResourcesFilePath));
        // Nothing here waits on the returned task or looks at its outcome.
        static_cast<void>(tutorials->InitializeAsync());
    }

    void WriteTraditionalResource(const std::string& text) {
        WriteResource(OfferConfigPaths::Traditional, text);
    }
    void WriteResource(const OfferConfigPath& path, const std::string& text) {
        // The configured path has no extension, hence the added ".json". A failed write ends this
        // helper but not the calling test.
        ASSERT_TRUE(
            File::WriteAllText(assets_.File(std::string(path.ResourcesFilePath) + ".json"), text));
    }
    // Every kind in code, each with a default document out of range.
    void UseRealKinds() {
        // Boot reads this flag, so the call belongs before Boot or before the next Restart. The
        // documents have no ranges, so a test brings a kind into play by writing its document
        // again with dates.
        realKinds = true;
        WriteResource(OfferConfigPaths::ChooseOne,
                      PackageListDocument("ChooseOneOfferTierList", "co", 1, {}, 3));
        // Four packages here against three for the others, which includes the fourth package
        // without a discount.
        WriteResource(OfferConfigPaths::PickOneBuyAll,
                      PackageListDocument("PickOneBuyAllOfferTierList", "poba", 1, {}, 4));
        WriteResource(OfferConfigPaths::Growing,
                      PackageListDocument("GrowingOfferTierList", "grw", 1, {}, 3));
        WriteResource(OfferConfigPaths::BuyOneGetTwo, BuyOneGetTwoDocument(1, {}));
        WriteResource(OfferConfigPaths::EnchantedPath, EnchantedPathDocument(1, {}, TenStepPath()));
    }
    // What the remote initializer leaves in the cache "tradj".
    void WriteTraditionalCache(const std::string& text) {
        // The file is read when Boot creates the data provider, so it must be written before Boot
        // or before a Restart.
        ASSERT_TRUE(
            File::WriteAllText(data.File(OfferConfigPaths::Traditional.PersistentFileName), text));
    }

    // Builds the run's offers and its holder (the selection runs in its constructor).
    void Boot() {
        // Saved state comes first, because the tier manager, the controllers and the holder all
        // take the models loaded here.
        odm = std::make_unique<OffersDataProvider>();
        ondm = std::make_unique<OffersNotificationDataProvider>();
        osdm = std::make_unique<OffersSequenceDataProvider>();
        tier = std::make_unique<TierDataProvider>();
        tierManager = std::make_shared<TierManager>(tier->Model);
        tradm = std::make_unique<TraditionalDataProvider>();
        traditionalData = std::make_shared<TraditionalCurrentDataProvider>(
            OfferConfigPaths::Traditional.ToPathData());
        traditionalConverter =
            std::make_shared<TraditionalDataConverter>(traditionalData, traditionalMapButton);
        traditional = std::make_shared<TraditionalController>(tierManager, clock, tutorials, core,
                                                              odm->Model, ondm->Model,
                                                              traditionalConverter, tradm->Model);
        // Slots 0 to 4 are the kinds other than Traditional in priority order; the same index
        // holds a kind's controller and its converter.
        std::shared_ptr<IOfferController> controllers[5];
        std::shared_ptr<IOfferDataConverter> converters[5];
        if (realKinds) BootRealKinds(controllers, converters);
        // The condition also tests `realKinds`, so the loop does nothing when the slots were
        // filled by BootRealKinds.
        for (int i = 0; i < 5 && !realKinds; ++i) {
            const std::string name = OfferKindNames::InPriority[i];
            // The lookup creates a default state for a kind the test has not touched and otherwise
            // finds the one it prepared. References to std::map entries stay valid when others are
            // added, so the probes can keep them.
            auto converter = std::make_shared<ProbeConverter>(probes[name]);
            converters[i] = converter;
            controllers[i] =
                std::make_shared<ProbeController>(name, probes[name], *converter, tierManager,
                                                  clock, tutorials, core, odm->Model, ondm->Model);
        }
        // The constructor expects controller and converter in turns, in slot order, with
        // Traditional behind the other five. The selection happens in this call, so everything it
        // looks at has to be ready by now.
        holder = std::make_shared<ActiveOfferHolder>(
            controllers[0], converters[0], controllers[1], converters[1], controllers[2],
            converters[2], controllers[3], converters[3], controllers[4], converters[4],
            traditional, traditionalConverter, odm->Model, tier->Model, tierManager, osdm->Model,
            clock);
        handler = std::make_shared<OfferHandler>(holder);
    }
    // Builds one kind and hands it out twice: as concrete types, for tests that call the kind's
    // own methods, and through the two interface slots, for the holder. Both refer to the same
    // objects.
    template <class TController, class TConverter, class TProvider, class TModelProvider>
    void MakeKind(std::shared_ptr<TController>& controller, std::shared_ptr<TConverter>& converter,
                  std::unique_ptr<TModelProvider>& model, const OfferConfigPath& path,
                  std::shared_ptr<IOfferController>& slot,
                  std::shared_ptr<IOfferDataConverter>& converterSlot) {
        // The saved model comes first, since the controller and some converters are built on it.
        model = std::make_unique<TModelProvider>();
        auto provider = std::make_shared<TProvider>(path.ToPathData());
        // Some converters also take the kind's saved model and others just the provider and a
        // template. The choice is made while compiling, and the branch not taken is not
        // instantiated, so one helper fits both. The null template means no map button.
        if constexpr (std::is_constructible_v<TConverter, std::shared_ptr<TProvider>,
                                              decltype(model->Model),
                                              const engine::ObjectTemplate*>)
            converter = std::make_shared<TConverter>(provider, model->Model, nullptr);
        else
            converter = std::make_shared<TConverter>(provider, nullptr);
        controller = std::make_shared<TController>(tierManager, clock, tutorials, core, odm->Model,
                                                   ondm->Model, converter, model->Model);
        slot = controller;
        converterSlot = converter;
    }
    void BootRealKinds(std::shared_ptr<IOfferController> (&controllers)[5],
                       std::shared_ptr<IOfferDataConverter> (&converters)[5]) {
        // The slot numbers must match the order the holder expects: BuyOneGetTwo 0, ChooseOne 1,
        // EnchantedPath 2, Growing 3 and PickOneBuyAll 4. A swapped pair would still compile, as
        // all slots have the same interface types.
        MakeKind<BuyOneGetTwoController, BuyOneGetTwoDataConverter,
                 BuyOneGetTwoCurrentDataProvider>(bogt, bogtConverter, bogtdm,
                                                  OfferConfigPaths::BuyOneGetTwo, controllers[0],
                                                  converters[0]);
        MakeKind<ChooseOneController, ChooseOneDataConverter, ChooseOneCurrentDataProvider>(
            chooseOne, chooseOneConverter, codm, OfferConfigPaths::ChooseOne, controllers[1],
            converters[1]);
        MakeKind<EnchantedPathController, EnchantedPathDataConverter,
                 EnchantedPathCurrentDataProvider>(enchanted, enchantedConverter, epdm,
                                                   OfferConfigPaths::EnchantedPath, controllers[2],
                                                   converters[2]);
        MakeKind<GrowingController, GrowingDataConverter, GrowingCurrentDataProvider>(
            growing, growingConverter, grwdm, OfferConfigPaths::Growing, controllers[3],
            converters[3]);
        MakeKind<PickOneBuyAllController, PickOneBuyAllDataConverter,
                 PickOneBuyAllCurrentDataProvider>(pickOne, pickOneConverter, pobadm,
                                                   OfferConfigPaths::PickOneBuyAll, controllers[4],
                                                   converters[4]);
    }
    void Shutdown() {
        // Releases users before what they use: handler and holder, then controllers, converters
        // and finally the saved state. Resetting an empty pointer does nothing, so this also works
        // before any Boot and again from the destructor after a test has called it.
        handler.reset();
        holder.reset();
        bogt.reset();
        chooseOne.reset();
        enchanted.reset();
        growing.reset();
        pickOne.reset();
        bogtConverter.reset();
        chooseOneConverter.reset();
        enchantedConverter.reset();
        growingConverter.reset();
        pickOneConverter.reset();
        bogtdm.reset();
        codm.reset();
        epdm.reset();
        grwdm.reset();
        pobadm.reset();
        traditional.reset();
        traditionalConverter.reset();
        traditionalData.reset();
        tradm.reset();
        tierManager.reset();
        tier.reset();
        osdm.reset();
        ondm.reset();
        odm.reset();
        // Runs once the providers are gone, so that the next Boot finds the state in the files.
        Flush();
    }
    // Clock, core model, tutorials and probe states stay as they are, so a test can move the time
    // or edit a document first and then see how the saved offers react.
    void Restart() {
        Shutdown();
        Boot();
    }

    // The shipped assets in place of the test's own configuration folder while it lives:
    // shipped templates, the display catalogue and the localisation tables load through it.
    class ShippedAssets {
      public:
        // Remembers the current folder before switching, and registers the engine types first so
        // that shipped templates can load. A Boot during this object's life would look for the
        // offer documents in the shipped folder and not in the test's own.
        explicit ShippedAssets(const OffersWorld& world)
            : own_(engine::Resources::AssetsDirectory()) {
            engine::RegisterUiTypes();
            engine::RegisterRenderingTypes();
            engine::RegisterAnimationTypes();
            engine::Resources::SetAssetsDirectory(world.previousAssets_);
        }
        // Goes back to the folder that was in use at construction, which is the test's own and not
        // the shipped one.
        ~ShippedAssets() { engine::Resources::SetAssetsDirectory(own_); }
        ShippedAssets(const ShippedAssets&) = delete;
        ShippedAssets& operator=(const ShippedAssets&) = delete;

      private:
        std::string own_;
    };

    // Needs a booted run, as the holder is used directly; "none" means that the holder has no
    // active offer.
    std::string ActiveName() const {
        auto* active = holder->GetActiveOfferController();
        return active ? active->GetOfferType().name : "none";
    }
    // Searches the holder's offers by name and throws for an unknown one, so a misspelt name fails
    // at once. The reference is good until the next Shutdown or Restart.
    IOfferController& Kind(const std::string& name) const {
        for (const auto& [key, entry] : holder->Offers())
            if (key == name) return *entry.ActiveOfferController;
        throw std::out_of_range(name);
    }

    std::shared_ptr<FakeOfferClock> clock = std::make_shared<FakeOfferClock>();
    std::shared_ptr<FakeRemoteConfig> remote = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<TutorialsContainerRemoteInitializer> tutorials;
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    // Keyed by kind name. Fill it before Boot to influence the first selection; entries keep their
    // dates, purchases and counters through a restart.
    std::map<std::string, ProbeKindState> probes;

    std::unique_ptr<OffersDataProvider> odm;
    std::unique_ptr<OffersNotificationDataProvider> ondm;
    std::unique_ptr<OffersSequenceDataProvider> osdm;
    std::unique_ptr<TierDataProvider> tier;
    std::shared_ptr<TierManager> tierManager;
    std::unique_ptr<TraditionalDataProvider> tradm;
    std::shared_ptr<TraditionalCurrentDataProvider> traditionalData;
    std::shared_ptr<TraditionalDataConverter> traditionalConverter;
    std::shared_ptr<TraditionalController> traditional;
    // Passed to the Traditional converter in Boot, so a change takes effect with the next one.
    const engine::ObjectTemplate* traditionalMapButton = nullptr;
    std::shared_ptr<ActiveOfferHolder> holder;
    std::shared_ptr<OfferHandler> handler;

    bool realKinds = false;
    // The members from here to `pickOne` are filled when `realKinds` is set and stay null in a run
    // with probes.
    std::unique_ptr<BuyOneGetTwoDataProvider> bogtdm;
    std::unique_ptr<ChooseOneDataProvider> codm;
    std::unique_ptr<EnchantedPathDataProvider> epdm;
    std::unique_ptr<GrowingDataProvider> grwdm;
    std::unique_ptr<PickOneBuyAllDataProvider> pobadm;
    std::shared_ptr<BuyOneGetTwoDataConverter> bogtConverter;
    std::shared_ptr<ChooseOneDataConverter> chooseOneConverter;
    std::shared_ptr<EnchantedPathDataConverter> enchantedConverter;
    std::shared_ptr<GrowingDataConverter> growingConverter;
    std::shared_ptr<PickOneBuyAllDataConverter> pickOneConverter;
    std::shared_ptr<BuyOneGetTwoController> bogt;
    std::shared_ptr<ChooseOneController> chooseOne;
    std::shared_ptr<EnchantedPathController> enchanted;
    std::shared_ptr<GrowingController> growing;
    std::shared_ptr<PickOneBuyAllController> pickOne;

  private:
    // Deleted after the destructor's body has run, by which time the assets directory no longer
    // points into it.
    TempFolder assets_;
    std::string previousAssets_;
};

}  // namespace pev::test
