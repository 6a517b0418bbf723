#pragma once

#include <cstdint>
#include <string>

#include "platform/base/event.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"

namespace pev {

// A mission of the common gameplay package. Nothing in this game implements it or uses its
// events; the goals of this game have their own system.
class IMissionEntry {
  public:
    using CountEvent = Event<const std::string&, std::int32_t>;

    virtual ~IMissionEntry() = default;
    virtual std::string GetMainType() const = 0;
    virtual std::string GetSubType() const = 0;
    virtual std::int32_t GetMaxAmount() const = 0;
    virtual bool IsMissionCompleted() const = 0;
    virtual engine::Ref<engine::Sprite> GetSprite() const = 0;
    virtual const std::string& MissionTypeCache() const = 0;
    virtual void SetMissionTypeCache(std::string value) = 0;

    // Process-wide counts of (type, count), raised only through the Invoke operations.
    static CountEvent::Sink OnDynamicObjectCountChanged() {
        return DynamicObjectCountChanged().AsSink();
    }
    static CountEvent::Sink OnRemainingCountChanged() { return RemainingCountChanged().AsSink(); }
    static CountEvent::Sink OnCollectCountChanged() { return CollectCountChanged().AsSink(); }

    static void InvokeDynamicObjectCountChanged(const std::string& type, std::int32_t count) {
        DynamicObjectCountChanged().Invoke(type, count);
    }
    static void InvokeRemainingCountChanged(const std::string& type, std::int32_t count) {
        RemainingCountChanged().Invoke(type, count);
    }
    static void InvokeCollectCountChanged(const std::string& type, std::int32_t count) {
        CollectCountChanged().Invoke(type, count);
    }

  private:
    static CountEvent& DynamicObjectCountChanged() {
        static CountEvent event;
        return event;
    }
    static CountEvent& RemainingCountChanged() {
        static CountEvent event;
        return event;
    }
    static CountEvent& CollectCountChanged() {
        static CountEvent event;
        return event;
    }
};

}  // namespace pev
