#pragma once

#include <memory>

#include "platform/base/event.h"

namespace pev {

// What a level scene's initializer offers: the level asset it starts the level with, once,
// before the loop template is prepared.
template <class TLevel>
class ILevelInitializer {
  public:
    using LevelDataLoadedEvent = Event<const std::shared_ptr<TLevel>&>;

    virtual ~ILevelInitializer() = default;
    // Subscribing adds a subscriber; resetting the subscription removes it.
    virtual typename LevelDataLoadedEvent::Sink OnLevelDataLoaded() = 0;
};

}  // namespace pev
