#pragma once

#include <memory>
#include <string>

#include "levelend/hard_levels/hard_level_names.h"
#include "levelend/hard_levels/hard_levels_base_so.h"
#include "platform/di/injection.h"
#include "ticks/lose/i_hard_level_variants.h"
#include "ticks/start/i_hard_level_pre_play_ads_variant.h"

namespace pev {

class IHardLevelVariant {
  public:
    virtual ~IHardLevelVariant() = default;
    // `hard`, `superHard` or `normal` for the last refreshed state, else `currentPopup`.
    virtual std::string VariantAction(const std::string& currentPopup, const std::string& hard,
                                      const std::string& superHard, const std::string& normal) = 0;
};

// Turns one popup or bar into the name of its edition for the current level. The state is
// refreshed at every ask, so an opener always gets the edition of the level it opens for.
class HardLevelAbstractVariant : public IHardLevelVariant {
  public:
    std::string VariantAction(const std::string& currentPopup, const std::string& hard,
                              const std::string& superHard, const std::string& normal) override;
    virtual void SetLevelState();

    int LevelState() const { return _levelState; }

  protected:
    std::shared_ptr<HardLevelsBaseSO> _hardLevelSO;
    int _levelState = 0;

  private:
    friend struct di::InjectAccess;
    // Without lists (no asset bound) there is no state and nothing changes.
    void Construct(di::Optional<HardLevelsBaseSO> hardLevelSO);
};

// A variant over one table of names. SetLevelString() stores the choice in _popupName;
// SetLevelString(popup) answers `popup` for a state outside the table and leaves _popupName.
template <class TNames, class TInterface = IHardLevelNameVariant>
class HardLevelNameVariant : public HardLevelAbstractVariant, public TInterface {
  public:
    explicit HardLevelNameVariant(std::string initialPopupName = TNames::normalPopup)
        : _popupName(std::move(initialPopupName)) {}

    std::string SetLevelString() override {
        SetLevelState();
        _popupName = VariantAction(_popupName, TNames::hardPopup, TNames::superHardPopup,
                                   TNames::normalPopup);
        return _popupName;
    }
    std::string SetLevelString(const std::string& popup) override {
        SetLevelState();
        return VariantAction(popup, TNames::hardPopup, TNames::superHardPopup, TNames::normalPopup);
    }

    const std::string& PopupName() const { return _popupName; }

  protected:
    std::string _popupName;
};

// Only the variants the lose chain, the level start or the level-play opener ask through an
// interface list it; the others are resolved by their own type.
class HardLevelPlayVariant : public HardLevelNameVariant<HardLevelPlay> {
  public:
    using Interfaces = di::TypeList<>;
};

class HardLevelCrownTutorialVariant : public HardLevelNameVariant<HardLevelCrownTutorial> {
  public:
    using Interfaces = di::TypeList<>;
};

class HardLevelRetryVariant : public HardLevelNameVariant<HardLevelRetry, IHardLevelRetryVariant> {
  public:
    using Interfaces = di::TypeList<IHardLevelRetryVariant>;
};

class HardLevelPrePlayAdsVariant : public HardLevelNameVariant<HardLevelPrePlayAds>,
                                   public IHardLevelPrePlayAdsVariant {
  public:
    using Interfaces = di::TypeList<IHardLevelPrePlayAdsVariant>;
    using HardLevelNameVariant::SetLevelString;
    std::string SetLevelString() override { return HardLevelNameVariant::SetLevelString(); }
};

// The game-lite play-on bar: its own bar name until a level asks.
class HardLevelPlayOnVariant
    : public HardLevelNameVariant<HardLevelPlayOn, IHardLevelPlayOnVariant> {
  public:
    static constexpr const char* kInitialPopup = "Bar_GameLitePlayOn";
    using Interfaces = di::TypeList<IHardLevelPlayOnVariant>;
    HardLevelPlayOnVariant() : HardLevelNameVariant(kInitialPopup) {}
};

class HardLevelPlayOnRewardedVariant : public HardLevelNameVariant<HardLevelPlayOnRewarded> {
  public:
    using Interfaces = di::TypeList<>;
};

class HardLevelPlayOnOutOfSpaceVariant
    : public HardLevelNameVariant<HardLevelPlayOnOutOfSpaceNames,
                                  IHardLevelPlayOnOutOfSpaceVariant> {
  public:
    using Interfaces = di::TypeList<IHardLevelPlayOnOutOfSpaceVariant>;
};

class HardLevelPlayOnTimeOutVariant
    : public HardLevelNameVariant<HardLevelPlayOnTimeOutNames, IHardLevelPlayOnTimeOutVariant> {
  public:
    using Interfaces = di::TypeList<IHardLevelPlayOnTimeOutVariant>;
};

class HardLevelOutOfMovesPlayonVariant
    : public HardLevelNameVariant<HardLevelOutOfMoves, IHardLevelOutOfMovesPlayonVariant> {
  public:
    using Interfaces = di::TypeList<IHardLevelOutOfMovesPlayonVariant>;
};

class HardLevelTimeOutPlayonVariant
    : public HardLevelNameVariant<HardLevelTimeOut, IHardLevelTimeOutPlayonVariant> {
  public:
    using Interfaces = di::TypeList<IHardLevelTimeOutPlayonVariant>;
};

class HardLevelPlayOnRewardedOutOfSpaceVariant
    : public HardLevelNameVariant<HardLevelPlayOnRewardedOutOfSpaceNames> {
  public:
    using Interfaces = di::TypeList<>;
};

class HardLevelPlayOnRewardedTimeOutVariant
    : public HardLevelNameVariant<HardLevelPlayOnRewardedTimeOutNames> {
  public:
    using Interfaces = di::TypeList<>;
};

}  // namespace pev
