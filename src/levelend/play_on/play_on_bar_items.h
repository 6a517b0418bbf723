#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/localization/localized_behaviour.h"
#include "foundation/models/player_data.h"
#include "platform/di/injection.h"
#include "platform/engine/routine.h"

namespace pev {

// A page of a play-on bar.
class IPlayOnBarItem {
  public:
    virtual ~IPlayOnBarItem() = default;
    virtual std::string Description() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual engine::Routine ShowCoroutine() = 0;
    virtual engine::Routine HideCoroutine() = 0;
};

// Whether a page takes part in its bar's page sequence.
class ICanOpen {
  public:
    virtual ~ICanOpen() = default;
    virtual bool CanOpen() const = 0;
    virtual void SetCanOpen(bool value) = 0;
};

// A page that plays the tween sequences of its own object: 0 when shown by a turn, 1 when
// hidden by one, 2 and 3 when shown or hidden at once.
class PlayOnBarItem : public LocalizedBehaviour, public IPlayOnBarItem, public ICanOpen {
  public:
    static constexpr int kShowCoroutineSequence = 0;
    static constexpr int kHideCoroutineSequence = 1;
    static constexpr int kShowSequence = 2;
    static constexpr int kHideSequence = 3;

    // A localisation key.
    std::string description;
    bool canOpen = true;

    std::string Description() const override { return description; }
    void Show() override;
    void Hide() override;
    engine::Routine ShowCoroutine() override;
    engine::Routine HideCoroutine() override;
    bool CanOpen() const override { return canOpen; }
    void SetCanOpen(bool value) override { canOpen = value; }

  private:
    void StartSequence(int index);
};

// Unlimited-life time runs in the saved consumables, so giving up costs no life.
bool HasUnlimitedLives(const PlayerData& playerData);

// The offer of more room or more time; its texts are data.
class PlayOnItemMoveAndTime : public PlayOnBarItem {};

// The page of what giving up costs; it says so differently while unlimited lives run.
class PlayOnLoseItems : public PlayOnBarItem {
  public:
    std::string unlimitedDescription;

    void ControlUnlimited(const PlayerData& playerData);

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PlayerData> playerData) {
        if (playerData) ControlUnlimited(*playerData);
    }
};

// The pages of a bar in order; index -1 until the first page is shown.
class PlayOnItemController {
  public:
    struct Transition {
        IPlayOnBarItem* from = nullptr;
        IPlayOnBarItem* to = nullptr;
    };

    explicit PlayOnItemController(std::vector<IPlayOnBarItem*> items)
        : _prePlayOnItems(std::move(items)) {}

    // (none, first page) before the first turn, else (page index, the next page clamped to
    // the last one). Empty pages give (none, none).
    Transition CurrentTransition() const;
    // False on the last page (nothing changes), else one page on.
    bool MoveNext();
    int Index() const { return _index; }
    std::size_t Count() const { return _prePlayOnItems.size(); }

  private:
    std::vector<IPlayOnBarItem*> _prePlayOnItems;
    int _index = -1;
};

}  // namespace pev
