#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/scene_builders/level_scene_fixture.h"
#include "platform/engine/game_object.h"
#include "startup/ads/i_ads_controller.h"
#include "ticks/level_end/i_level_end_services.h"
#include "ticks/lose/i_hard_level_variants.h"
#include "ui/popup/popup_manager.h"

namespace pev::losetest {

// An ad service that answers only when the test says so.
class FakeAds : public IAdsController {
  public:
    struct Ask {
        std::function<void()> onSuccess;
        std::function<void()> onFailed;
        std::string adUnitId;
        std::string tag;
    };
    bool refuse = false;
    bool throws = false;
    std::vector<Ask> asks;

    void ShowInterstitialAds(std::function<void()> onSuccess, std::function<void()> onFailed,
                             const std::string& adUnitId, const std::string& tag) override {
        if (throws) throw std::runtime_error("mediation broke");
        asks.push_back({std::move(onSuccess), std::move(onFailed), adUnitId, tag});
        if (refuse) asks.back().onFailed();
    }
};

struct FakeRecorder : ILevelResultRecorder {
    std::vector<int> wins;
    std::vector<int> loses;
    void RecordWin(int level) override { wins.push_back(level); }
    void RecordLose(int level) override { loses.push_back(level); }
};

// A difficulty variant that answers a fixed name, whatever the level.
template <class I>
struct FixedName : I {
    explicit FixedName(std::string n) : name(std::move(n)) {}
    std::string SetLevelString() override { return name; }
    std::string SetLevelString(const std::string&) override { return name; }
    std::string name;
};

// Level 1 in the composed level scene; the loop list is empty, so only the ticks a test
// runs start chains. Level 1 has one goal kind (id 0) of three items.
class LoseTicksFixture : public test::LevelSceneFixture {
  protected:
    void Start(Groups groups = {{"loops", {}}}) {
        UseShippedLevel(1);
        UseTemplate(std::move(groups));
        LoadUntilPlay();
    }
    // A tick injected by the scene, with the extra arguments in place of bound services.
    template <class T, class... A>
    T* Make(A&&... extras) {
        return Scene().InstantiateComponent<T>(*engine::GameObject::Create("TestTick"),
                                               std::forward<A>(extras)...);
    }
    std::shared_ptr<PopupManager> Popups() { return Scene().Resolve<PopupManager>(); }
    bool TopIs(const std::string& name) {
        auto popups = Popups();
        Popup* top = popups->ActivePopup();
        return top != nullptr && top == popups->GetPopupWithGiveName(name);
    }
    bool NoPopup() { return Popups()->ActivePopup() == nullptr; }
    // Pop-ins and pop-outs take a few frames; a closing ends a frame after its pop-out.
    void Settle() { world->RunSeconds(1.0); }
};

}  // namespace pev::losetest
