#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "../goals/goal_fixture.h"
#include "../loop/loop_fixture.h"
#include "gameplay/topbar/game_top_bar.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/ui_types.h"
#include "startup/signals/match3d_signals.h"

namespace pev::topbartest {

// A level's looper on the manual clock with the signals the top bar listens to, a record and
// a fake level; MakeView adds the shipped top bar view, NewTopBar a top bar over it.
class TopBarFixture : public ::testing::Test, public looptest::LoopFixture {
  protected:
    using Carrier = GameTopBar::LevelEndCarrier;

    TopBarFixture() {
        engine::RegisterUiTypes();
        engine::RegisterRenderingTypes();
        bus = container->Resolve<di::SignalBus>();
        bus->DeclareSignal<IPevSignalCrownItemsEvents::HourglassMoveDone>();
        bus->DeclareSignal<IPevSignalBottomBoosterEvents::FreezeStart>();
        bus->DeclareSignal<PevSignalPlayOnSuccessTimeout>();
        bus->DeclareSignal<PevSignalPlayOnSuccessTimeoutRewarded>();
        bus->DeclareSignal<PevSignalPlayOnBannerPurchaseSuccessTimeout>();
        bus->DeclareSignal<IPevSignalDailyEventGameplayEvents::DailyEventItemCollectCount>();
        bus->DeclareSignal<SignalEnableSettingsButton>();
    }

    // A fresh record and the shipped top bar view under a new canvas.
    void MakeView() {
        carrier->Data = std::make_shared<LevelEndDataVared3A>();
        auto* canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        const auto* prefab = engine::AssetLibrary::Instance().LoadTemplate("gameplay/LevelTopBar");
        EXPECT_NE(prefab, nullptr) << ::testing::PrintToString(log.Messages());
        ui = prefab->Instantiate(canvas->transform())->GetComponent<GameTopBarUI>();
        ui->Construct(carrier, nullptr, bus, {});
    }

    // A top bar over the view for the provider's level, not yet showing its data.
    std::shared_ptr<GameTopBar> NewTopBar() {
        auto topBar = std::make_shared<GameTopBar>();
        topBar->Constructor(provider, engine::Ref<GameTopBarUI>(ui), bus, carrier,
                            engine::Ref<GameLooperManager>(looper), {},
                            engine::Ref<GameStateManager>(state));
        return topBar;
    }

    std::shared_ptr<di::SignalBus> bus;
    std::shared_ptr<Carrier> carrier = std::make_shared<Carrier>();
    std::shared_ptr<test::FakeLevelDataProvider> provider =
        std::make_shared<test::FakeLevelDataProvider>();
    GameTopBarUI* ui = nullptr;
};

}  // namespace pev::topbartest
