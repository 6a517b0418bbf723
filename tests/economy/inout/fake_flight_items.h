/*
 * Lets a test start flights and check afterwards what was asked of them. Building a
 * FakeFlightCatalogue registers the fake component, turns one object carrying it into a template
 * and points an entry per name at that template. The catalogue translates between balance changes
 * and those entries. A flight notes itself in a program-wide list, waits its fixed time, calls
 * back and destroys its object. The list and the kill counter outlive single tests, so a test
 * counting from zero resets them first.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/inout/items/consumable_item_in_out.h"
#include "foundation/player_data/consumable_item.h"
#include "foundation/routines/wait_for.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/rendering/particle_system.h"
#include "platform/engine/rendering/rendering_types.h"
#include "ui/catalogue/consumable_item_data_helper.h"

namespace pev {

// A flying item that takes a fixed time in every mode and notes what it was asked.
class FakeFlightItem : public ConsumableItemInOut {
  public:
    static constexpr float kFlightSeconds = 0.5f;
    struct Flight {
        std::string mode;
        engine::Vector3 start;
        engine::Vector3 target;
        std::int64_t amount;
    };
    static std::vector<Flight>& Flights() {
        static std::vector<Flight> flights;
        return flights;
    }
    static int& Kills() {
        static int kills = 0;
        return kills;
    }

    engine::Routine PlayDefaultAnimation(Callback callback, engine::Transform*) override {
        return Fly("default", std::move(callback), {});
    }
    engine::Routine PlayFloatAnimation(Callback callback) override {
        return Fly("float", std::move(callback), {});
    }
    // The number passed in is ignored: the amount noted is the item's own member.
    engine::Routine PlaySuccessiveAnimation(Callback callback, std::int64_t,
                                            engine::Vector3 target) override {
        return Fly("successive", std::move(callback), target);
    }
    // A flight still waiting then finds its reference empty and ends without running its callback.
    void KillInOut() override {
        ++Kills();
        engine::Object::Destroy(gameObject());
    }

  private:
    engine::Routine Fly(std::string mode, Callback callback, engine::Vector3 target) {
        // Noted before the wait, so a flight killed halfway still has its entry.
        Flights().push_back({mode, transform()->position(), target, amount});
        gameObject()->SetActive(true);
        SetIsMoving(true);
        // The object may be gone when the wait ends, so this reference is checked before members
        // are touched again.
        engine::Ref<FakeFlightItem> self(this);
        co_yield WaitFor::Seconds(kFlightSeconds);
        if (!self) co_return;  // killed on the way, as a real item stops where it is
        SetIsMoving(false);
        // The callback runs while the object still exists, with moving already switched off.
        if (callback) callback();
        engine::Object::Destroy(gameObject());
    }
};

// The catalogue as the flights see it: entries by name, in the change set's order.
class FakeCatalogue : public ConsumableItemDataHelper {
  public:
    std::vector<std::pair<std::string, ConsumableItemObjectReference*>> byName;

    EntryAmounts GetConsumableItemByData(const ConsumableData& data, bool) override {
        EntryAmounts result;
        // The outer loop follows the change: with byName {B, A}, a change of A 2 and B 1 gives A
        // 2, B 1. Names without an entry are skipped.
        for (const auto& item : data.ConsumableItems)
            for (const auto& [name, entry] : byName)
                if (name == item->Name()) result.emplace_back(entry, item->Amount());
        return result;
    }
    EntryTexts GetConsumableItemByDataString(const ConsumableData&) override { return {}; }
    ConsumableData GetConsumableDataFromDictionary(const ConsumableItemObjectReference* reference,
                                                   std::int64_t amount) override {
        // The way back, matched by the entry's address; an unknown entry gives empty data.
        for (const auto& [name, entry] : byName)
            if (entry == reference) return ConsumableData{ConsumableItem(name, amount, -1)};
        return {};
    }
    bool IsUnlimited(const ConsumableItemObjectReference*) const override { return false; }
};

// Registers the fake item once for the whole test program.
inline void RegisterFakeFlightItem() {
    static const bool registered = [] {
        di::RegisterComponent<FakeFlightItem>("FakeFlightItem")
            .Field("particle", &FakeFlightItem::particle);
        return true;
    }();
    (void)registered;
}

// The fake item as a template (with its particle) and a catalogue entry flying it for each of
// `names`, in that order.
struct FakeFlightCatalogue {
    // Declared first and so destroyed last: the entries point at the template, and the catalogue
    // at the entries.
    std::unique_ptr<engine::ObjectTemplate> itemTemplate;
    std::vector<std::unique_ptr<ConsumableItemObjectReference>> entries;
    std::unique_ptr<FakeCatalogue> catalogue = std::make_unique<FakeCatalogue>();

    template <class Names>
    explicit FakeFlightCatalogue(const Names& names) {
        RegisterFakeFlightItem();
        engine::RegisterRenderingTypes();
        auto* original = engine::GameObject::Create("Item");
        auto* fake = original->AddComponent<FakeFlightItem>();
        fake->particle = engine::GameObject::Create("Particle", original->transform())
                             ->AddComponent<engine::ParticleSystem>();
        itemTemplate = engine::ObjectTemplate::FromObject(*original);
        engine::Object::Destroy(original);
        for (const char* name : names) {
            auto entry = std::make_unique<ConsumableItemObjectReference>();
            entry->inOutObject = itemTemplate.get();
            // The raw pointer is taken before the move below empties `entry`; the heap address
            // stays valid as the vector grows.
            catalogue->byName.emplace_back(name, entry.get());
            entries.push_back(std::move(entry));
        }
    }
};

}  // namespace pev
