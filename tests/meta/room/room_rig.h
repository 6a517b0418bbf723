/*
 * Binds a fresh progress model, settings, player data, recorded sounds and a signal bus into a
 * container, then instantiates a room prefab from the asset library through it. The constructor
 * makes all bindings up front, so they are in place when Load has the container build the room.
 * Load writes the stored progress first, creates the room second, and leaves the pointers that the
 * quest helpers read. Signals fired on the bus are tallied by type, so a test can ask for a count
 * without subscribing itself.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/models/concept_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/models/settings_data_model.h"
#include "meta/room/concept.h"
#include "meta/room/concept_controller.h"
#include "meta/room/concept_quest_particle_target_provider.h"
#include "meta/room/quest_variations_controller.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/physics/physics_system.h"
#include "platform/tween/tween_manager.h"
#include "startup/signals/meta_signals.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"
#include "ui/audio/recording_audio_controller.h"

namespace pev::test {

// A shipped room instantiated through a container, as the room loader does, on the manual
// clock with tweens running; the progress, the stars, the sounds and the signals are the
// rig's own.
class RoomRig {
  public:
    static std::string ConceptKey(int room) {
        return "decoration/rooms/Concept_" + std::to_string(room);
    }

    RoomRig() {
        engine::RegisterRenderingTypes();
        physics::PhysicsSystem::RegisterTypes();
        // Runs before any room is loaded, so signals a room fires while it starts up are already
        // counted.
        DeclareSignals();
        auto& c = *container;
        c.Bind<di::SignalBus>().FromInstance(bus);
        c.Bind<ConceptDataModel>().FromInstance(model);
        c.Bind<AudioController>().FromInstance(audio);
        c.Bind<PlayerData>().FromInstance(player);
        c.Bind<SettingsDataModel>().FromInstance(settings);
        target = engine::GameObject::Create("StarTarget")
                     ->AddComponent<ConceptQuestParticleTargetProvider>();
        target->transform()->SetPosition({2.0f, 5.0f, 0.0f});
        // Bound under its interfaces as well as its own type, so a consumer asking for either gets
        // this one scene object.
        c.BindInterfacesAndSelfTo<ConceptQuestParticleTargetProvider>().FromInstance(target);
    }
    ~RoomRig() { container->Dispose(); }

    // Room `number` with `stored` as its progress list, its stored variations applied.
    ConceptController* Load(int number, std::vector<std::int32_t> stored) {
        // Each pass makes the room one past the current list size current, so a model holding one
        // entry gets 2 and then 3 on the way to room 3. The current room can therefore change here
        // as well as the list.
        while (model->Concepts().size() < static_cast<std::size_t>(number))
            model->SetCurrentConcept(static_cast<std::int32_t>(model->Concepts().size() + 1));
        // All quests start at 0, and the loop below overwrites them. Quest numbers start at 1, so
        // stored[0] belongs to quest 1.
        model->FillQuestList(number, static_cast<std::int32_t>(stored.size()), 0);
        for (std::size_t i = 0; i < stored.size(); ++i)
            model->ChangeQuestVariation(number, static_cast<std::int32_t>(i + 1), stored[i]);
        definition = engine::AssetLibrary::Instance().Load<Concept>(ConceptKey(number));
        // `room` is not assigned on this path, so callers should check the returned pointer and
        // not the field.
        if (!definition || !definition->ConceptController) return nullptr;
        room = container->InstantiatePrefabForComponent<ConceptController>(
            *definition->ConceptController, {}, static_cast<std::int32_t>(number));
        if (room) room->EnableQuestProgress();
        return room;
    }

    // Quest `number` (from 1) of the loaded room.
    QuestVariationsController* QuestAt(int number) const {
        // Needs a successful Load first. The `at` call throws for a number past the end, and also
        // for 0, because -1 becomes a huge index after the cast.
        return room->QuestObject(definition->Quests.at(static_cast<std::size_t>(number - 1)).Get());
    }
    static float Value(QuestVariationsController* quest, const std::string& property) {
        return quest->QuestMaterial()->GetFloat(property);
    }
    static float Blend(QuestVariationsController* quest, int variation) {
        return Value(quest, QuestVariationsController::BlendProperty(variation));
    }

    template <class T>
    int Count() const {
        // A type that has not been fired has no entry and counts as 0; `at` is used because
        // operator[] cannot be called on a const map.
        return counts_.count(typeid(T).name()) ? counts_.at(typeid(T).name()) : 0;
    }

    EngineWorld world;
    // Initialised from the loop of `world`, so it must stay declared after it.
    tween::TweenManager tweens{world.App().Loop()};
    TempDataFolder data;
    LogCapture log;
    std::shared_ptr<di::Container> container = std::make_shared<di::Container>(nullptr);
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    std::shared_ptr<ConceptDataModel> model = std::make_shared<ConceptDataModel>(1);
    std::shared_ptr<RecordingAudioController> audio = std::make_shared<RecordingAudioController>();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<SettingsDataModel> settings = std::make_shared<SettingsDataModel>();
    ConceptQuestParticleTargetProvider* target = nullptr;
    Concept* definition = nullptr;
    ConceptController* room = nullptr;
    std::vector<IConceptEvents::QuestInspectCompleted> completed;

  private:
    template <class T>
    void Declare() {
        bus->DeclareSignal<T>().OptionalSubscriber();
        // The callback writes to this rig's map through `this`, so the subscription is kept in a
        // member of the rig.
        subscriptions_.Add(bus->Subscribe<T>([this](const T&) { ++counts_[typeid(T).name()]; }));
    }
    void DeclareSignals() {
        Declare<IConceptEvents::QuestInspectStarted>();
        Declare<IConceptEvents::DecorationInspectStarted>();
        Declare<IConceptEvents::DecorationInspectCompleted>();
        Declare<IConceptEvents::QuestInspectCompleted>();
        Declare<IConceptPreviewEvent::ConceptPreviewStarted>();
        Declare<IConceptPreviewEvent::ConceptPreviewCloseButtonPressed>();
        Declare<IConceptPreviewEvent::ConceptPreviewQuestInspectStarted>();
        Declare<IConceptPreviewEvent::ConceptPreviewQuestInspectCompleted>();
        // A second subscription to a signal that is already counted: this one keeps the payloads
        // in firing order.
        subscriptions_.Add(bus->Subscribe<IConceptEvents::QuestInspectCompleted>(
            [this](const IConceptEvents::QuestInspectCompleted& s) { completed.push_back(s); }));
    }

    std::map<std::string, int> counts_;
    // Declared after `counts_` so that it is destroyed first, ahead of the map the callbacks write
    // to.
    SubscriptionBag subscriptions_;
};

}  // namespace pev::test
